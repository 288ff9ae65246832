// Model entity types: vertices, triangles, groups, materials, joints and keyframes.
#ifndef ULO_MS3D_ENTITY_H
#define ULO_MS3D_ENTITY_H

#endif
