// Images and textures: surfaces, readers, writers and the texture manager (subsystem 2).
#ifndef ULO_IMAGE_H
#define ULO_IMAGE_H

#endif
