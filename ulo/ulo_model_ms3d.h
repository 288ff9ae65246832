// MilkShape 3D models: loading, rendering, joints, animation, shadow volumes (subsystem 3).
#ifndef ULO_MODEL_MS3D_H
#define ULO_MODEL_MS3D_H

#endif
