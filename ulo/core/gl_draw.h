// 2D and glass modes, textured quads and the text-file reader.
#ifndef ULO_CORE_GL_DRAW_H
#define ULO_CORE_GL_DRAW_H

#endif
