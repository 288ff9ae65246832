// MilkShape 3D file records as stored on disk (little-endian, packed).
#ifndef ULO_MS3D_MS3D_H
#define ULO_MS3D_MS3D_H

#include <cstdint>

#pragma pack(push, 1)

// File header: "MS3D000000" over all ten bytes, then version 3 or 4.
struct MS3DHeader {
  char ID[10];
  int32_t version;
};

// One vertex: flags, position, joint (-1 none), reference count.
struct MS3DVertex {
  uint8_t flags;
  float vertex[3];
  int8_t boneID;
  uint8_t refCount;
};

// One triangle: flags, vertex indices, a normal per corner, texture coordinates, smoothing group, group.
struct MS3DTriangle {
  uint16_t flags;
  uint16_t VertexIndex[3];
  float VertexNormals[3][3];
  float s[3];
  float t[3];
  uint8_t smoothingGroup;
  uint8_t groupIndex;
};

// Start of a group record; the triangle indices (uint16 each) and the material index (int8) follow.
struct MS3DGroupHead {
  uint8_t flags;
  char name[32];
  uint16_t numTriangles;
};

// One material: colours, shininess, transparency, mode (0x80: sphere map), texture and alpha-map names.
struct MS3DMaterial {
  char name[32];
  float ambient[4];
  float diffuse[4];
  float specular[4];
  float emissive[4];
  float shininess;
  float transparency;
  uint8_t mode;
  char texture[128];
  char alphamap[128];
};

// Animation header after the materials.
struct MS3DAnimation {
  float fps;
  float currentTime;
  int32_t totalFrames;
};

// One joint; its rotation keys, then its translation keys follow (MS3DKeyframe each).
struct MS3DJoint {
  uint8_t flags;
  char name[32];
  char parentName[32];
  float rotation[3];
  float translation[3];
  uint16_t numRotationKeyframes;
  uint16_t numTranslationKeyframes;
};

// One key: time in seconds and Euler angles (radians) or a position.
struct MS3DKeyframe {
  float time;
  float parameter[3];
};

#pragma pack(pop)

static_assert(sizeof(MS3DHeader) == 14, "header record");
static_assert(sizeof(MS3DVertex) == 15, "vertex record");
static_assert(sizeof(MS3DTriangle) == 70, "triangle record");
static_assert(sizeof(MS3DGroupHead) == 35, "group record head");
static_assert(sizeof(MS3DMaterial) == 361, "material record");
static_assert(sizeof(MS3DAnimation) == 12, "animation header");
static_assert(sizeof(MS3DJoint) == 93, "joint record");
static_assert(sizeof(MS3DKeyframe) == 16, "key record");

#endif
