// MilkShape 3D models: loading, rendering, joints, animation, shadow volumes.
// OpenGL names and enums are held as unsigned int (GLuint / GLenum), so no GL header is needed here.
#ifndef ULO_MODEL_MS3D_H
#define ULO_MODEL_MS3D_H

#include <cstddef>
#include <cstdint>

#include "ulo/model_ms3d/entity.h"
#include "ulo/model_ms3d/math.h"
#include "ulo/model_ms3d/ms3d.h"

class ULO_joint_animation;

// One MilkShape 3D model with its meshes, materials, joints, textures and render settings.
class ULO_model_ms3d {
 public:
  float startTime;  // animation start, ms
  float endTime;    // animation end, ms
  float animFPS;    // frames per second from the file
  bool looping;     // the animation wraps round
  float Time;       // current animation time, ms
  int lastTime;     // wall-clock ms of the last restart or animation start
  int frames;       // total frames; 0 when no joint has a key
  Vector3D Center;  // (0, 0, 0)
  uint16_t numJoints, numVertex, numTriangles, numMeshes, numMaterials, numTextures, numTexturesAlpha;
  bool env_mode;    // shadow-map layer added instead of modulated
  int render_type;  // 0 hidden, 1 normal, 2 outline
  int render_mode;  // 0 normal, 2 no depth writes
  unsigned int ShadowMapTexture;
  char* ShadowtexFile;  // optional shadow-map image path (not owned)
  float rad;            // largest distance of a vertex from the origin
  float box_min_x, box_min_y, box_min_z, box_max_x, box_max_y, box_max_z;  // box holding the origin
  bool vbo;                                                                // meshes live in buffer objects
  Vertex* vertex;
  Triangle* tri;
  Mesh* mesh;
  Material* materials;
  unsigned int* textures;       // colour textures, numTextures used entries
  unsigned int* texturesAlpha;  // alpha-map textures, numTexturesAlpha used entries
  Joint* joints;
  JointState* jointStates;
  int lod_max;
  ULO_model_ms3d* lod;
  int element_max;
  ULO_model_ms3d* element;
  int link_max;
  LinkData* data;
  ULO_model_ms3d** link;
  float m_jointSize;
  int m_transparencyMode;
  float m_alphaRef;
  char* m_comment;  // model comment or null

  // Everything zero, false or null (render type 0: hidden).
  ULO_model_ms3d();
  // Unload; does nothing more on a model already unloaded.
  ~ULO_model_ms3d();
  ULO_model_ms3d(const ULO_model_ms3d&) = delete;
  ULO_model_ms3d& operator=(const ULO_model_ms3d&) = delete;

  // ---- loading and release ----
  // Reads an .ms3d file, releasing earlier contents first; true on success. A file that cannot be
  // opened is fatal: a message box names it and the process exits with status 1. A malformed file
  // gives false and an empty model; an unknown parent joint gives false and keeps what was read.
  bool Load(const char* path);
  // Load from bytes already in memory; path only gives the folder of the texture names. Never fatal.
  bool LoadFromMemory(const uint8_t* bytes, size_t size, const char* path);
  // Loads the materials' textures through the texture manager (earlier ones released first).
  void LoadTextures();
  // Releases one manager reference per held texture; arrays, counts and materials stay (names become 0).
  void RemoveTextures();
  // Releases the materials and the texture arrays with one reference each.
  void FreeTextures();
  // Releases everything; the model is empty afterwards and Unload may run again.
  void Unload();
  // Drops all keyframes and the animation length.
  void DeleteJointKeyFrame();
  // Stores key index of the joint's rotation (or translation) list; out-of-range indexes are ignored.
  void setJointKeyframe(int joint, int index, float time, float* parameter, bool rotation);
  // Bind pose: joint matrices, vertices and normals into joint-local space.
  void SetupJoints();
  // Key indexes back to 0, poses back to the bind pose, clock restarted.
  void Restart();

  // ---- rendering ----
  // Builds every mesh's per-corner arrays (and buffer objects in buffer-object mode).
  void ArrayBuffer();
  // Builds the shadow-map coordinates; nothing unless ShadowMapTexture is set or force is true.
  void ArrayBufferShadow(bool force);
  // Tangent and bitangent of the triangle into three corners of the mesh from first.
  void ComputeLocalSpace(Triangle& triangle, int meshIndex, int first);
  // Draws the model (nothing for render type 0 or below).
  void Render();
  // 0 hidden, 1 normal, 2 outline.
  void SetRenderType(int type);
  // 2 without depth writes, anything else normal.
  void SetRenderMode(int mode);
  // The mesh's primitive (0 triangles, 1 lines, 2 points); out-of-range values are ignored.
  void SetRenderMeshType(uint16_t meshIndex, uint16_t type);

  // ---- animation ----
  // Restart, then the frame range [first, last] in ms.
  void StartAnimation(float first, float last);
  // Poses all joints for the wall-clock time times speed.
  void Animate(float speed);
  // Poses the skeleton with one joint turned by angle[0] degrees; always true.
  bool NewtonAnimate(int joint, float* angle);
  // Draws the skinned model in immediate mode, then the linked models at their joints.
  void RenderAnim();
  // Writes frames, loop flag, fps and key lists as a gzip joint-animation file; false when it cannot be created.
  bool SaveAnimation(const char* path);
  // Takes the source's key lists (shared) when its joint count equals the model's.
  void SetJointAnimation(ULO_joint_animation* source);
  // Takes the other model's key lists (shared) when its joint count equals the model's.
  void SetJointAnimation(ULO_model_ms3d* source);

  // ---- shadow volumes, links, debug drawing ----
  // Plane equations of every triangle from the posed corners.
  void CalcPlane();
  // CalcPlane, then visibility from light (4 floats, w 1 for a point, 0 for a direction).
  void CalcVisiblePlaneAnim(float* light);
  // Visibility of every triangle from the stored planes.
  void CalcVisiblePlane(float* light);
  // Neighbours across every edge within each mesh.
  void SetConnectivity();
  // Draws the shadow volume away from light (3 floats); caps closes its ends.
  void RenderShadow(float* light, bool caps);
  // count empty link slots (earlier slots released); true when they exist.
  bool InitLinks(int count);
  // Releases the link slots.
  void DeleteLinks();
  // Links model to the first joint whose name contains jointName; false when there is none or slot is out of range.
  bool Link(int slot, const char* jointName, ULO_model_ms3d* model);
  // Links model to joint by index; false when slot or joint is out of range.
  bool Link(int slot, int joint, ULO_model_ms3d* model);
  // Empties the slot; false when out of range.
  bool UnLink(int slot);
  // The slot's joint, -1 for an unused or out-of-range slot.
  int GetLinkJointNum(int slot);
  // Draws the posed skeleton and the linked models' skeletons (only after ULO_ms3d_InitDebug).
  void RenderJoints();
  // ShaderProgram = program for every material whose flags share a bit with mask.
  void AssignMaterialShader(int mask, int program);
  // Recomputes the corner normals (smooth: averaged over the triangles sharing the vertex).
  void CalcNormals(bool smooth);

 private:
  bool m_inDraw;      // guards link cycles while drawing
  bool* m_texDirect;  // per colour texture: made directly (with its alpha map), not by the manager
  // Every count, time, flag, pointer and number back to zero (the arrays already released).
  void Clear();
  // Releases the texture references and the texture arrays; the counts become 0, the materials stay.
  void DropTextureArrays();
  // Loading from the file's bytes (path gives the texture folder); Load's result.
  bool Parse(const uint8_t* bytes, size_t size, const char* path);
  // The optional blocks from pos on; stops at the end of the bytes or at a block that runs past it.
  void ReadOptionalBlocks(const uint8_t* bytes, size_t size, size_t pos);
  // One mesh in immediate mode, its bound corners through their joints' poses.
  void DrawAnimMesh(int meshIndex);
  // A frame number in ms at animFPS; 0 when animFPS is not above 0.
  float FrameToMs(float frame) const;
  // The vertex's position through its joint's pose (as stored when it has no joint).
  Vector3D Posed(int vertexIndex) const;
};

// Key lists kept apart from a model, stored in gzip joint-animation files.
class ULO_joint_animation {
 public:
  int frames;
  bool looping;
  float animFPS;
  uint16_t numJoints;
  JointAnimation* joints;

  // All zero, false or null.
  ULO_joint_animation();
  // Unload.
  ~ULO_joint_animation();
  ULO_joint_animation(const ULO_joint_animation&) = delete;
  ULO_joint_animation& operator=(const ULO_joint_animation&) = delete;
  // Reads a joint-animation file (earlier contents released first); false when it cannot be opened
  // or is malformed (then empty).
  bool Load(const char* path);
  // Releases the key lists; all fields back to zero.
  void Unload();
};

// ---- module switches ----
extern bool ms3d_vbo;             // buffer objects for models loaded from now on
extern int16_t ms3d_textured;     // 0 none, 1 all layers, 2 colour only, 3 extra layers only
extern bool ulo_ms3d_underwater;  // forced colouring on
extern float ulo_ms3d_forced_color[4];
extern bool ulo_ms3d_shader;  // shader mode for the "#fx_*" materials
extern unsigned int gt_ms3d_refraction;
extern dMatrix ulo_cubemap_matrix;
extern uint16_t ULO_MS3D_RENDER[3];  // GL_TRIANGLES, GL_LINES, GL_POINTS
extern bool ulo_ms3d_debug;

// Sets ms3d_vbo; only models loaded afterwards are affected.
void ULO_ms3d_SetVBO(bool on);
// Forced colouring on with rgba (only RGB is used).
void ULO_ms3d_ForceColor(float* rgba);
// Forced colouring off; the stored colour becomes (0, 0, 0, 0).
void ULO_ms3d_FreeColor();
// Sets ms3d_textured.
void ULO_ms3d_Textured(short level);
// Sets the shader mode.
void ULO_ms3d_SetShaderMode(bool on);
// Sets the refraction texture of "#fx_glass" materials.
void ULO_ms3d_SetRefraction(unsigned int texture);
// Debug drawing on, with its sphere quadric.
void ULO_ms3d_InitDebug();

#endif
