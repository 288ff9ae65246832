// OpenGL utilities: texture options, GL state switches, 2D modes, quads, shaders, frustum (subsystem 1).
#ifndef ULO_GL_H
#define ULO_GL_H

#endif
