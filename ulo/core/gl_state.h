// Texture options and GL state switches.
#ifndef ULO_CORE_GL_STATE_H
#define ULO_CORE_GL_STATE_H

#endif
