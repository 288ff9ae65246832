// GLSL and ARB shader loading and the engine's packed shader file.
#ifndef ULO_CORE_SHADER_H
#define ULO_CORE_SHADER_H

#include <string>

// Every loader needs a current OpenGL context with GLEW initialised. Each one reports a missing source
// file, a failed compile or a failed link (with the driver's log) on standard error and returns 0;
// otherwise it returns the linked program's name.

// Program of one fragment shader from a text file.
unsigned int ULO_LoadFragmentShader(const char* path);
// The same through the ARB shader-object entry points; returns the program object's handle.
unsigned int ULO_LoadFragmentShaderARB(const char* path);
// Program of a vertex and a fragment shader from two text files (the vertex shader attached first).
unsigned int ULO_LoadFragmentVertexShader(const char* fragment, const char* vertex);
// The same through the ARB shader-object entry points.
unsigned int ULO_LoadFragmentVertexShaderARB(const char* fragment, const char* vertex);
// Program from a packed shader file: its fragment shader and, when the file holds one, its vertex shader.
unsigned int ULO_LoadShaderProgram(const char* path);

// Packed shader file: gzip stream of a flag byte (1: a vertex text follows), then per text its
// character count with the terminating zero and one scrambled 32-bit little-endian value per character.

// Writes the packed file from two source files read in text mode; the vertex text only when its file
// could be read (an empty name leaves it out). False, and nothing written, when the fragment file cannot
// be read or the output cannot be written.
bool ULO_GenerateShaderFile(const char* fragment, const char* vertex, const char* out);
// Packed file with the fragment text only.
bool ULO_GenerateShaderFile(const char* fragment, const char* out);
// Writes the packed file from texts in memory; vertex may be null (fragment only). False when the output
// cannot be written.
bool ULO_WriteShaderFile(const char* out, const char* fragment, const char* vertex);
// Reads a packed file into its texts; has_vertex tells whether a vertex text was stored. False, with a
// message on standard error, for a file that cannot be opened, is no gzip stream, ends early, has a
// count that is not positive or too large, a text without its terminating zero, or an unknown flag.
bool ULO_ReadShaderFile(const char* path, std::string& fragment, std::string& vertex, bool& has_vertex);

#endif
