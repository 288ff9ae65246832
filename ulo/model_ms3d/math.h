// Math types of the model code: vectors, matrices, quaternion helpers.
#ifndef ULO_MS3D_MATH_H
#define ULO_MS3D_MATH_H

#endif
