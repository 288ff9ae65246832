// OpenGL utilities: texture options, GL state switches, the engine window, 2D modes, quads, shaders, frustum (subsystem
// 1).
#ifndef ULO_GL_H
#define ULO_GL_H

#include "ulo/core/frustum.h"
#include "ulo/core/gl_draw.h"
#include "ulo/core/gl_state.h"
#include "ulo/core/shader.h"
#include "ulo/core/window.h"

#endif
