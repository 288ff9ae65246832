// The full-screen picture that starts a 2D screen (the menu's background, the profile chooser's), kept as a
// copy of the screen so that later frames copy it back instead of drawing the stretched picture again.
#ifndef GAME_PRESENT_BACKDROP_H
#define GAME_PRESENT_BACKDROP_H

// Draws texture tex over the whole w x h screen (texture coordinates 0..1, as DrawFront2dQuad from (0, 0) to
// (w, h)) with the current colour and 2D state; the caller draws it in the same state every frame. When
// the picture is opaque (TextureIsOpaque), the colour is white, the viewport is the whole screen, no
// scissor test runs and the GL can blit between framebuffers, the first frame draws the picture and keeps
// the screen's pixels; later frames blit those pixels back, the same pixels for a fraction of the cost on
// a software rasteriser. The copy is taken again when the texture, its generation (TextureGeneration) or
// the screen size changes. Leaves tex bound, like DrawFront2dQuad.
void DrawBackdrop(unsigned int tex, int w, int h);
// True when the last DrawBackdrop showed the kept copy rather than drawing the picture.
bool BackdropFromCopy();
// Deletes the copy and its framebuffer (before the GL context goes); the next DrawBackdrop starts afresh.
void ReleaseBackdrop();

#endif
