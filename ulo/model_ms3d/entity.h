// Model entity types: vertices, triangles, meshes, materials, joints, keyframes and link slots.
// OpenGL names are held as unsigned int (the type of GLuint), so no GL header is needed here.
#ifndef ULO_MS3D_ENTITY_H
#define ULO_MS3D_ENTITY_H

#include <cstdint>

#include "ulo/model_ms3d/math.h"

// One vertex: its joint (-1 none) and position (joint-local after loading when bound).
struct Vertex {
  int8_t boneID = -1;
  Vector3D Position;
  int8_t boneIds[3] = {-1, -1, -1};  // vertex-extra block only
  uint8_t weights[3] = {0, 0, 0};    // vertex-extra block only
  uint32_t extra = 0;                // vertex-extra block only
};

// One triangle: corner normals, texture coordinates, vertex indices and its shadow-volume data.
struct Triangle {
  Vector3D VertexNormals[3];
  float s[3] = {0, 0, 0};
  float t[3] = {0, 0, 0};
  float u[3] = {0, 0, 0};  // shadow-map coordinates (not filled by loading)
  float v[3] = {0, 0, 0};
  uint16_t VertexIndex[3] = {0, 0, 0};
  float PlaneEq[4] = {0, 0, 0, 0};  // a, b, c, d of the plane
  int neigh[3] = {-1, -1, -1};      // triangle across edge k (corner k to k + 1), -1 none
  bool visible = false;             // the plane faces the light
};

// One mesh (a group of the file) with its drawing arrays and buffer objects.
struct Mesh {
  char name[32] = {0};
  int8_t MaterialIndex = -1;  // -1 = no material
  uint16_t numTriangles = 0;
  uint16_t* TriIndices = nullptr;  // numTriangles triangle indices
  uint16_t* Index = nullptr;       // 3 * numTriangles vertex indices, corners 0, 1, 2
  uint16_t renderType = 0;         // primitive: index into ULO_MS3D_RENDER
  Vector3D* Vertex = nullptr;      // per-corner arrays (client copies; null in buffer-object mode)
  Vector3D* Normal = nullptr;
  Vector3D* Tangents = nullptr;
  Vector3D* Binormals = nullptr;
  Vector2D* TexCoord = nullptr;
  Vector2D* TexCoordShadow = nullptr;
  float* Fog = nullptr;
  bool ShadowMap = false;
  bool Render = true;  // draw this mesh
  int flags = 0;       // 1 = group keyword "#cf"
  unsigned int VBONormals = 0, VBOFog = 0, VBOVertices = 0, VBOTexCoords = 0, VBOTexCoordsShadow = 0, VBOTangents = 0,
               VBOBinormals = 0;
  char* comment = nullptr;  // group comment or null
};

// Material keyword flags.
enum {
  ULO_MAT_MASK = 1,       // "#mask"
  ULO_MAT_CULL = 2,       // "#cull"
  ULO_MAT_FX_BUMP = 4,    // "#fx_bump"
  ULO_MAT_FX_GLASS = 8,   // "#fx_glass"
  ULO_MAT_FX_LAVA = 16,   // "#fx_lava"
  ULO_MAT_NOLIGHT = 32,   // "#nl"
  ULO_MAT_NOSHADOW = 64,  // "#ns"
  ULO_MAT_ENV = 128       // "#env"
};

// One material: colours, texture references and keyword effects.
struct Material {
  char name[32] = {0};
  float ambient[4] = {0, 0, 0, 0};
  float diffuse[4] = {0, 0, 0, 0};
  float specular[4] = {0, 0, 0, 0};
  float emissive[4] = {0, 0, 0, 0};
  float shininess = 0;
  float transparency = 0;
  unsigned int texID = 0;       // 1-based index into the model's textures, 0 none
  unsigned int texIDAlpha = 0;  // 1-based index into the model's alpha textures, 0 none
  char* texFile = nullptr;      // full colour-image path or null
  char* alphamap = nullptr;     // full alpha-image path or null
  int flags = 0;                // ULO_MAT_* keywords
  uint8_t Mode = 0;             // 1 sphere-mapped, 2 cube map, 0 plain
  int blend = 0;                // 0 none, 1 additive, 2 alpha
  unsigned int ShaderProgram = 0;
  unsigned int cubemapID = 0;
  float cubemap_scale = 0;
  char* comment = nullptr;  // material comment or null
};

// One key: the joint, the time in ms and the Euler angles (radians) or position.
struct Keyframe {
  int JointIndex = 0;
  float time = 0;
  float parameter[3] = {0, 0, 0};
};

// A joint's key lists. Shared between a model and a joint animation by reference count.
struct JointKeyFrame {
  int numRotationKeyframes = 0;
  int numTranslationKeyframes = 0;
  Keyframe* RotationKeyframes = nullptr;
  Keyframe* TranslationKeyframes = nullptr;
  int refs = 1;  // owners holding these lists; the last release frees them
};

// Releases one reference to k; frees the lists and k at the last one. Null does nothing.
void ULO_ReleaseKeyFrame(JointKeyFrame* k);

// One joint: names, bind pose and key lists.
struct Joint {
  char name[32] = {0};
  char parentName[32] = {0};  // not filled by loading
  float localRotation[3] = {0, 0, 0};
  float localTranslation[3] = {0, 0, 0};
  Matrix absolute, relative;
  JointKeyFrame* keyframe = nullptr;
  int CurrentTranslationKeyframe = 0;
  int CurrentRotationKeyframe = 0;
  Matrix final;
  int parent = -1;  // -1 = root
  char* comment = nullptr;
  float color[3] = {0, 0, 0};  // joint-extra block
};

// Per-joint animation state.
struct JointState {
  int currentTranslationKeyframe = 0;
  int currentRotationKeyframe = 0;
  Matrix final;  // joint-local space to model space
};

// One link slot: the joint a linked model follows (-1 unused).
struct LinkData {
  int joint_num = -1;
};

// One joint of a joint animation: its key lists.
struct JointAnimation {
  JointKeyFrame* keyframe = nullptr;
};

#endif
