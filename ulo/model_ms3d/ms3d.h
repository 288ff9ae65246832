// MilkShape 3D file records as stored on disk.
#ifndef ULO_MS3D_MS3D_H
#define ULO_MS3D_MS3D_H

#endif
