// Byte-aligned GL pixel transfers for the image code: packed RGB rows are not 4-byte multiples.
#ifndef ULO_IMAGE_GL_PIXELS_H
#define ULO_IMAGE_GL_PIXELS_H

#include <GL/gl.h>

namespace ulo_img {

// Sets GL's pack and unpack alignment to 1 for its lifetime and restores the previous values.
struct PixelAlign1 {
  GLint pack = 4;
  GLint unpack = 4;
  PixelAlign1() {
    glGetIntegerv(GL_PACK_ALIGNMENT, &pack);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpack);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  }
  ~PixelAlign1() {
    glPixelStorei(GL_PACK_ALIGNMENT, pack);
    glPixelStorei(GL_UNPACK_ALIGNMENT, unpack);
  }
  PixelAlign1(const PixelAlign1&) = delete;
  PixelAlign1& operator=(const PixelAlign1&) = delete;
};

}  // namespace ulo_img

#endif
