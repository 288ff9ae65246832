// 2D and glass modes, textured quads, look-at angles and the text-file reader.
#ifndef ULO_CORE_GL_DRAW_H
#define ULO_CORE_GL_DRAW_H

// ---- 2D and glass modes ----
// Depth test off; projection and modelview pushed and set to identity (modelview left current):
// drawing then uses normalised device coordinates -1..1.
void ULO_Beg2dMode();
// Pops the projection and the modelview matrix (modelview left current) and turns the depth test on.
void ULO_End2dMode();
// Sphere-mapped texture coordinates generated for S and T.
void ULO_BegGlassMode();
// Stops the generation of S and T.
void ULO_EndGlassMode();

// Mouse pixel x to -1..1 for scale 2: (scale / 100) * (mx * 100 / width) - 1, all in float.
float ULO_GetGlMouseX(int mx, int width, float scale);
// Mouse pixel y to 1..-1 for scale 2 (y up): 1 - (scale / 100) * (my * 100 / height), all in float.
float ULO_GetGlMouseY(int my, int height, float scale);

// ---- textured quads: one GL_QUADS primitive with the normal (1, 0, 1); the caller binds the texture ----
// Quad at depth z + d from (x, y) to (x + w, y + h); texture (0,0) top left, (s,t) bottom right.
void ULO_SimpleFront(float x, float y, float z, float w, float h, float d, float s, float t);
// The same corners with the texture's t mirrored (t at the top, 0 at the bottom).
void ULO_SimpleFront_Rev(float x, float y, float z, float w, float h, float d, float s, float t);
// Quad centred on (x, y, z): ULO_SimpleFront(x - w/2, y - h/2, z - d/2, w, h, d, s, t); a, b unused.
void ULO_CreateQuad(unsigned a, unsigned b, float x, float y, float z, float w, float h, float d, float s, float t);
// Centred quad with s = t = 1; a, b unused.
void ULO_CreateQuad(unsigned a, unsigned b, float x, float y, float z, float w, float h, float d);
// Centred quad drawn with the mirrored t of ULO_SimpleFront_Rev; a, b unused.
void ULO_CreateQuad_Rev(unsigned a, unsigned b, float x, float y, float z, float w, float h, float d, float s, float t);
// Quad with (x, y) its lower-left corner: ULO_SimpleFront(x, y, z, w, h, d, s, t); a, b unused.
void ULO_CreateQuadL(unsigned a, unsigned b, float x, float y, float z, float w, float h, float d, float s, float t);
// Centred quad in the 2D mode (normalised device coordinates), texture 0..1; a, b unused.
void ULO_CreateQuad2d(unsigned a, unsigned b, float x, float y, float w, float h);

// ---- angles in degrees ----
// Heading from (x1, z1) to (x2, z2): atan2(x2 - x1, z2 - z1), 0 along +Z.
float ULO_LookAtX(float x1, float z1, float x2, float z2);
// Elevation from the first point to the second: atan2(dy, horizontal distance).
float ULO_LookAtY(float x1, float y1, float z1, float x2, float y2, float z2);

// ---- files ----
// Whole file as zero-terminated text, or null for a null path, a file that cannot be opened, an empty
// file or one that is no regular file (directory, pipe). Mode "rt" (or any mode without 'b') turns
// CR LF into LF. The caller releases the text with free().
char* ULO_TextFileRead(const char* path, const char* mode);

#endif
