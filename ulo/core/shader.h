// GLSL and ARB shader loading and the packed shader file.
#ifndef ULO_CORE_SHADER_H
#define ULO_CORE_SHADER_H

#endif
