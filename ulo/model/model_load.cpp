// Model construction, .ms3d parsing with every count and index checked, release, and the bind pose.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ulo/model/model_internal.h"
#include "ulo/sys/sys.h"
#include "ulo/ulo_model_ms3d.h"

// Turns the bytes of an .ms3d file into the arrays of a model and releases them again. Load reads
// the file and LoadFromMemory takes a buffer; both hand over to Parse, which moves one cursor
// through vertices, triangles, groups, materials, animation times and joints in file order. That
// order matters, because each index is checked against a count read earlier, or, for materials and
// joints, as soon as the count is known. Once the joints are in, SetupJoints moves vertices and
// normals into joint space, Restart sets the starting pose, and the optional blocks follow. Unload
// frees the arrays and ends in Clear, so the model can be loaded again.
bool ms3d_vbo = false;

// The switch is copied into a model at the end of Parse, so a change affects later loads and not
// models already loaded.
void ULO_ms3d_SetVBO(bool on) { ms3d_vbo = on; }

// Drops one reference and frees the two key lists only when the last one goes, so a key set can be
// shared. With refs at 2 the call leaves 1 and returns; the next call deletes.
void ULO_ReleaseKeyFrame(JointKeyFrame* k) {
  if (!k) return;
  if (--k->refs > 0) return;
  delete[] k->RotationKeyframes;
  delete[] k->TranslationKeyframes;
  delete k;
}

namespace {

using Reader = ulo_model_detail::ByteReader;

// A fixed name field copied with its terminator (names that fill the field are cut to fit).
void copy_name(char (&dst)[32], const char* src, size_t field) {
  // The field may fill its whole width without a terminator, so the search for one is bounded by
  // the field size.
  size_t n = strnlen(src, field);
  // A 32-byte name without a terminator gives n = 32, which is cut to 31 to leave dst[31] for the
  // NUL.
  if (n > sizeof dst - 1) n = sizeof dst - 1;
  std::memcpy(dst, src, n);
  dst[n] = 0;
}

// The model path's folder prefix: up to the last "/", else up to the last "\", else empty.
std::string folder_prefix(const char* path) {
  std::string p = path ? path : "";
  size_t cut = p.rfind('/');
  // A backslash counts only when there is no "/" at all: "a/b\c.ms3d" gives "a/", not "a/b\".
  if (cut == std::string::npos) cut = p.rfind('\\');
  // The separator is kept so that a file name can be appended directly: "models/tank.ms3d" has its
  // cut at 6 and gives the 7 characters "models/".
  return cut == std::string::npos ? std::string() : p.substr(0, cut + 1);
}

// A new NUL-terminated string of prefix + the field's text, or null when the field is empty.
char* join_path(const std::string& prefix, const char* field, size_t size) {
  size_t n = strnlen(field, size);
  // Null, rather than a bare folder name, marks a material without this texture.
  if (n == 0) return nullptr;
  std::string s = prefix + std::string(field, n);
  return ulo_model_detail::dup_text(s.data(), s.size());
}

// Case-insensitive comparison of two names of at most 32 bytes.
bool same_name(const char* a, const char* b) {
  for (size_t i = 0; i < 32; ++i) {
    unsigned char ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
    // Only the ASCII letters are folded; other bytes must match exactly.
    if (ca >= 'A' && ca <= 'Z') ca = static_cast<unsigned char>(ca + 32);
    if (cb >= 'A' && cb <= 'Z') cb = static_cast<unsigned char>(cb + 32);
    if (ca != cb) return false;
    // Both bytes are equal here, so a zero ends both names at once, and whatever follows the
    // terminator in the field is ignored.
    if (ca == 0) return true;
  }
  return true;
}

// Files beyond this size are not models; reading stops there.
constexpr size_t kMaxModelFile = 256u << 20;

}  // namespace

namespace ulo_model_detail {

// The text needs no terminator of its own, so callers can pass a pointer straight into the file's
// bytes. A length of 0 gives an empty string, not null.
char* dup_text(const char* text, size_t len) {
  char* s = new char[len + 1];
  std::memcpy(s, text, len);
  s[len] = 0;
  return s;
}

}  // namespace ulo_model_detail

// Clear does not touch these two members, so they get their first values here and keep their
// current ones when Unload calls Clear.
ULO_model_ms3d::ULO_model_ms3d() : ShadowtexFile(nullptr), m_inDraw(false) { Clear(); }

ULO_model_ms3d::~ULO_model_ms3d() { Unload(); }

// Every count, time, flag, pointer and number back to zero (the caller has released the arrays).
void ULO_model_ms3d::Clear() {
  startTime = endTime = animFPS = 0;
  looping = false;
  Time = 0;
  lastTime = 0;
  frames = 0;
  Center = Vector3D();
  numJoints = numVertex = numTriangles = numMeshes = numMaterials = numTextures = numTexturesAlpha = 0;
  env_mode = false;
  render_type = 0;
  render_mode = 0;
  ShadowMapTexture = 0;
  rad = 0;
  box_min_x = box_min_y = box_min_z = box_max_x = box_max_y = box_max_z = 0;
  vbo = false;
  vertex = nullptr;
  tri = nullptr;
  mesh = nullptr;
  materials = nullptr;
  textures = nullptr;
  texturesAlpha = nullptr;
  m_texDirect = nullptr;
  joints = nullptr;
  jointStates = nullptr;
  lod_max = 0;
  lod = nullptr;
  element_max = 0;
  element = nullptr;
  link_max = 0;
  data = nullptr;
  link = nullptr;
  m_jointSize = 0;
  m_transparencyMode = 0;
  m_alphaRef = 0;
  m_comment = nullptr;
}

bool ULO_model_ms3d::Load(const char* path) {
  FILE* f = std::fopen(path ? path : "", "rb");
  // fatal_open does not return, so f is valid from here on.
  if (!f) ulo_model_detail::fatal_open(path ? path : "", "rb");
  std::vector<uint8_t> bytes;
  uint8_t chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
    // Tested before the chunk is appended, so the buffer stays within the limit. Parse has not run
    // yet, so a model loaded earlier is still intact after this failure.
    if (bytes.size() + n > kMaxModelFile) {
      std::fclose(f);
      std::fprintf(stderr, "%s: too large for a model\n", path);
      return false;
    }
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  std::fclose(f);
  return Parse(bytes.data(), bytes.size(), path);
}

// The path is not opened here; it only supplies the folder for the texture names. What the model
// keeps is copied out of the buffer.
bool ULO_model_ms3d::LoadFromMemory(const uint8_t* bytes, size_t size, const char* path) {
  return Parse(bytes, size, path);
}

namespace {

// Vertices, with the radius and the box (which always holds the origin).
bool read_vertices(ULO_model_ms3d& m, Reader& r) {
  uint16_t count;
  // The whole block is checked before anything is allocated, which is why the reads in the loop
  // can ignore their result.
  if (!r.get(count) || count * sizeof(MS3DVertex) > r.left()) return false;
  m.numVertex = count;
  m.vertex = new Vertex[count];
  for (uint16_t i = 0; i < count; ++i) {
    MS3DVertex v{};
    r.get(v);
    float x = v.vertex[0], y = v.vertex[1], z = v.vertex[2];
    m.vertex[i].boneID = v.boneID;
    m.vertex[i].Position = Vector3D(x, y, z);
    // The radius is measured from the origin, not from the centre of the box: a vertex at (3, 4,
    // 0) raises it to at least 5.
    m.rad = MAX(m.rad, std::sqrt(x * x + y * y + z * z));
    // The limits start at the 0 set by Clear: vertices with x from 2 to 5 give box_min_x 0 and
    // box_max_x 5.
    m.box_min_x = MIN(m.box_min_x, x);
    m.box_min_y = MIN(m.box_min_y, y);
    m.box_min_z = MIN(m.box_min_z, z);
    m.box_max_x = MAX(m.box_max_x, x);
    m.box_max_y = MAX(m.box_max_y, y);
    m.box_max_z = MAX(m.box_max_z, z);
  }
  return true;
}

// Triangles, each vertex index checked against the vertices.
bool read_triangles(ULO_model_ms3d& m, Reader& r) {
  uint16_t count;
  if (!r.get(count) || count * sizeof(MS3DTriangle) > r.left()) return false;
  m.numTriangles = count;
  m.tri = new Triangle[count];
  for (uint16_t i = 0; i < count; ++i) {
    MS3DTriangle t{};
    r.get(t);
    for (int c = 0; c < 3; ++c) {
      // Later code indexes the vertex array with these values unchecked, so one bad index rejects
      // the file; Parse then releases the partly filled arrays.
      if (t.VertexIndex[c] >= m.numVertex) return false;
      m.tri[i].VertexIndex[c] = t.VertexIndex[c];
      m.tri[i].VertexNormals[c] = Vector3D(t.VertexNormals[c][0], t.VertexNormals[c][1], t.VertexNormals[c][2]);
      m.tri[i].s[c] = t.s[c];
      m.tri[i].t[c] = t.t[c];
    }
  }
  return true;
}

// Groups, each triangle index checked; the material index is checked once the materials are known.
bool read_groups(ULO_model_ms3d& m, Reader& r) {
  uint16_t count;
  // This is only a lower bound, a head and one material byte per group, since the triangle lists
  // vary in length. Each group is checked again in the loop.
  if (!r.get(count) || count * (sizeof(MS3DGroupHead) + 1) > r.left()) return false;
  m.numMeshes = count;
  m.mesh = new Mesh[count];
  for (uint16_t i = 0; i < count; ++i) {
    MS3DGroupHead g{};
    if (!r.get(g)) return false;
    uint16_t n = g.numTriangles;
    // Two bytes per triangle index plus one for the material: a group of 10 triangles needs 21
    // bytes. This covers the unchecked reads below.
    if (n * 2u + 1u > r.left()) return false;
    Mesh& ms = m.mesh[i];
    copy_name(ms.name, g.name, sizeof g.name);
    ms.TriIndices = new uint16_t[n];
    ms.Index = new uint16_t[3 * static_cast<size_t>(n)];
    ms.numTriangles = n;
    for (uint16_t k = 0; k < n; ++k) {
      uint16_t ti = 0;
      r.get(ti);
      if (ti >= m.numTriangles) return false;
      ms.TriIndices[k] = ti;
      // Flattens the triangles into vertex indices: triangle k of the group fills Index[3k] to
      // Index[3k + 2], so 2 triangles give 6 entries.
      for (int c = 0; c < 3; ++c) ms.Index[3 * k + c] = m.tri[ti].VertexIndex[c];
    }
    r.get(ms.MaterialIndex);
  }
  return true;
}

// Materials, with texture names joined to the model's folder; then every group's material index.
bool read_materials(ULO_model_ms3d& m, Reader& r, const char* path) {
  uint16_t count;
  if (!r.get(count) || count * sizeof(MS3DMaterial) > r.left()) return false;
  m.numMaterials = count;
  m.materials = new Material[count];
  const std::string prefix = folder_prefix(path);
  for (uint16_t i = 0; i < count; ++i) {
    MS3DMaterial src{};
    r.get(src);
    Material& mat = m.materials[i];
    copy_name(mat.name, src.name, sizeof src.name);
    std::memcpy(mat.ambient, src.ambient, sizeof mat.ambient);
    std::memcpy(mat.diffuse, src.diffuse, sizeof mat.diffuse);
    std::memcpy(mat.specular, src.specular, sizeof mat.specular);
    std::memcpy(mat.emissive, src.emissive, sizeof mat.emissive);
    mat.shininess = src.shininess;
    mat.transparency = src.transparency;
    // Mode 1 makes begin_material turn on sphere mapping. The cube-map mode, 2, is not set by the
    // loader.
    mat.Mode = src.mode == 0x80 ? 1 : 0;
    // The name is taken relative to the model: "skin.tga" in "models/tank.ms3d" becomes
    // "models/skin.tga".
    mat.texFile = join_path(prefix, src.texture, sizeof src.texture);
    mat.alphamap = join_path(prefix, src.alphamap, sizeof src.alphamap);
  }
  for (uint16_t i = 0; i < m.numMeshes; ++i) {
    int mi = m.mesh[i].MaterialIndex;
    // -1 means the group has no material. With 4 materials the other accepted values are 0 to 3.
    if (mi != -1 && (mi < 0 || mi >= m.numMaterials)) return false;
  }
  return true;
}

// Parse treats the two failures differently: malformed releases everything, while missing_parent
// makes the load fail but keeps what was read.
enum class JointsRead { ok, malformed, missing_parent };

// Joints in two passes: sizes and names first, then parents by name (ignoring case) and keys.
JointsRead read_joints(ULO_model_ms3d& m, Reader& r) {
  uint16_t count;
  if (!r.get(count) || count * sizeof(MS3DJoint) > r.left()) return JointsRead::malformed;
  m.numJoints = count;
  for (uint16_t i = 0; i < m.numVertex; ++i) {
    // A vertex with bone -1 hangs on no joint and stays in model space. The others must name a
    // joint of this file, because SetupJoints reads it.
    int b = m.vertex[i].boneID;
    if (b != -1 && (b < 0 || b >= count)) return JointsRead::malformed;
  }
  // The states come with the joints, so that a model kept after a missing parent is whole.
  m.joints = new Joint[count];
  m.jointStates = new JointState[count];
  std::vector<const char*> names(count);
  const size_t start = r.pos;
  for (uint16_t i = 0; i < count; ++i) {
    MS3DJoint j{};
    // The name starts one byte into the record. The pointers refer to the file's own bytes, so
    // they hold only while the buffer lives.
    names[i] = reinterpret_cast<const char*>(r.p + r.pos + 1);
    if (!r.get(j)) return JointsRead::malformed;
    // A joint's keys follow its record, so records have no fixed spacing. This pass steps over the
    // keys and proves that they fit.
    size_t keys = (static_cast<size_t>(j.numRotationKeyframes) + j.numTranslationKeyframes) * sizeof(MS3DKeyframe);
    if (keys > r.left()) return JointsRead::malformed;
    r.pos += keys;
  }
  // The second pass reads the same bytes again. It needs all the names first because a parent is
  // looked up among all joints, not just the earlier ones.
  r.pos = start;

  bool anyKey = false;
  for (uint16_t i = 0; i < count; ++i) {
    MS3DJoint j{};
    r.get(j);
    int parent = -1;
    if (j.parentName[0] != 0) {
      // The search stops at the first match, so of several joints with the same name the lowest
      // index becomes the parent.
      for (uint16_t k = 0; k < count && parent < 0; ++k)
        if (same_name(names[k], j.parentName)) parent = k;
      if (parent < 0) return JointsRead::missing_parent;
    }
    Joint& dst = m.joints[i];
    copy_name(dst.name, j.name, sizeof j.name);
    std::memcpy(dst.localRotation, j.rotation, sizeof dst.localRotation);
    std::memcpy(dst.localTranslation, j.translation, sizeof dst.localTranslation);
    dst.parent = parent;
    JointKeyFrame* kf = new JointKeyFrame;
    kf->numRotationKeyframes = j.numRotationKeyframes;
    kf->numTranslationKeyframes = j.numTranslationKeyframes;
    kf->RotationKeyframes = new Keyframe[j.numRotationKeyframes];
    kf->TranslationKeyframes = new Keyframe[j.numTranslationKeyframes];
    // setJointKeyframe finds the lists and their sizes through the joint, so the set must be
    // complete and attached before the keys are stored.
    dst.keyframe = kf;
    // The file holds all rotation keys of a joint before its translation keys.
    for (int pass = 0; pass < 2; ++pass) {
      const int n = pass == 0 ? j.numRotationKeyframes : j.numTranslationKeyframes;
      for (int k = 0; k < n; ++k) {
        MS3DKeyframe key{};
        r.get(key);
        float param[3] = {key.parameter[0], key.parameter[1], key.parameter[2]};
        // Key times are in seconds in the file and in milliseconds in the model: 0.5 becomes 500.
        m.setJointKeyframe(i, k, key.time * 1000.0f, param, pass == 0);
        anyKey = true;
      }
    }
  }
  // Without a single key the model reports 0 frames, whatever count the file gave.
  if (!anyKey) m.frames = 0;
  return JointsRead::ok;
}

}  // namespace

bool ULO_model_ms3d::Parse(const uint8_t* bytes, size_t size, const char* path) {
  Reader r{bytes, size, 0};
  MS3DHeader header{};
  if (!r.get(header)) return false;
  // The header is judged before Unload, so a file of another kind leaves the current model as it
  // was.
  if (std::memcmp(header.ID, "MS3D000000", 10) != 0 || header.version < 3 || header.version > 4) return false;

  // The game reloads its models at every level start: release what an earlier Load left.
  Unload();
  // A malformed file leaves nothing behind.
  if (!read_vertices(*this, r) || !read_triangles(*this, r) || !read_groups(*this, r) ||
      !read_materials(*this, r, path)) {
    Unload();
    return false;
  }
  MS3DAnimation anim{};
  if (!r.get(anim)) {
    Unload();
    return false;
  }
  animFPS = anim.fps;
  frames = anim.totalFrames;
  // FrameToMs divides by animFPS, so the rate has to be stored first.
  endTime = FrameToMs(static_cast<float>(frames));
  switch (read_joints(*this, r)) {
    case JointsRead::malformed:
      Unload();
      return false;
    case JointsRead::missing_parent:
      return false;  // what was read stays; Unload releases it
    case JointsRead::ok:
      break;
  }

  // Restart copies the absolute matrices computed here, so the order of these two calls is fixed.
  SetupJoints();
  Restart();
  ReadOptionalBlocks(bytes, size, r.pos);

  render_type = 1;
  render_mode = 0;
  // Until this point the flag is false, so an Unload after a failed read deletes no buffer
  // objects. Afterwards it records how this model was loaded, even if the global switch changes.
  vbo = ms3d_vbo;
  ArrayBuffer();
  return true;
}

// Copes with a model that is empty or only partly read, since null arrays are skipped or deleted
// without effect. Clear comes last because the loops need the counts and the vbo flag; it also
// makes a second call find nothing to free.
void ULO_model_ms3d::Unload() {
  FreeTextures();
  if (joints) {
    for (int i = 0; i < numJoints; ++i) {
      // The key set may be null, for a joint that was never reached or after DeleteJointKeyFrame.
      ULO_ReleaseKeyFrame(joints[i].keyframe);
      delete[] joints[i].comment;
    }
    delete[] joints;
  }
  delete[] jointStates;
  if (mesh) {
    for (int i = 0; i < numMeshes; ++i) {
      Mesh& m = mesh[i];
      if (vbo) ulo_model_detail::delete_buffers(m);
      delete[] m.TriIndices;
      delete[] m.Index;
      delete[] m.Vertex;
      delete[] m.Normal;
      delete[] m.Tangents;
      delete[] m.Binormals;
      delete[] m.TexCoord;
      delete[] m.TexCoordShadow;
      delete[] m.Fog;
      delete[] m.comment;
    }
    delete[] mesh;
  }
  delete[] tri;
  delete[] vertex;
  delete[] m_comment;
  DeleteLinks();
  Clear();
}

// Drops the animation but keeps the joints and their bind pose. The pointers are nulled so that
// Unload does not release the same reference twice.
void ULO_model_ms3d::DeleteJointKeyFrame() {
  frames = 0;
  animFPS = 0;
  endTime = 0;
  if (!joints) return;
  for (int i = 0; i < numJoints; ++i) {
    ULO_ReleaseKeyFrame(joints[i].keyframe);
    joints[i].keyframe = nullptr;
  }
}

void ULO_model_ms3d::setJointKeyframe(int joint, int index, float time, float* parameter, bool rotation) {
  if (numJoints == 0 || joint < 0 || !parameter) return;
  // A joint number that is too high is pulled back to the last joint (12 of 10 joints becomes 9),
  // whereas a key index out of range is ignored below.
  if (joint > numJoints - 1) joint = numJoints - 1;
  JointKeyFrame* kf = joints[joint].keyframe;
  if (!kf || index < 0) return;
  int n = rotation ? kf->numRotationKeyframes : kf->numTranslationKeyframes;
  Keyframe* list = rotation ? kf->RotationKeyframes : kf->TranslationKeyframes;
  if (!list || index >= n) return;
  list[index].JointIndex = joint;
  list[index].time = time;
  for (int c = 0; c < 3; ++c) list[index].parameter[c] = parameter[c];
}

// Builds the bind pose and rewrites positions and normals in place relative to their joints. It
// must run once per load: a second call would apply the inverse transforms again.
void ULO_model_ms3d::SetupJoints() {
  for (int i = 0; i < numJoints; ++i) {
    Joint& j = joints[i];
    j.relative.setRotationRadians(j.localRotation);
    j.relative.setTranslation(j.localTranslation);
    if (j.parent < 0 || j.parent >= numJoints) {
      j.absolute = j.relative;
    } else {
      j.absolute = joints[j.parent].absolute;
      // The absolute matrix is the parent's absolute times the joint's own relative one, so a
      // child follows its parent.
      j.absolute.postMultiply(j.relative);
    }
    if (jointStates) jointStates[i].final = j.absolute;
  }
  for (int i = 0; i < numVertex; ++i) {
    int b = vertex[i].boneID;
    if (b < 0 || b >= numJoints) continue;
    // The translation is undone before the rotation, the reverse of how the matrix applies them.
    // For an unrotated joint at (0, 5, 0), a vertex at (1, 7, 0) becomes (1, 2, 0).
    joints[b].absolute.inverseTranslateVect(vertex[i].Position);
    joints[b].absolute.inverseRotateVect(vertex[i].Position);
  }
  for (int t = 0; t < numTriangles; ++t) {
    for (int c = 0; c < 3; ++c) {
      int b = vertex[tri[t].VertexIndex[c]].boneID;
      if (b < 0 || b >= numJoints) continue;
      // Normals are directions, so only the rotation is undone. Each corner uses the joint of its
      // own vertex.
      joints[b].absolute.inverseRotateVect(tri[t].VertexNormals[c]);
    }
  }
}

// Puts every joint state back to the bind pose and its first keys; the loop does nothing when
// there are no states.
void ULO_model_ms3d::Restart() {
  for (int i = 0; i < numJoints && jointStates; ++i) {
    jointStates[i].currentRotationKeyframe = 0;
    jointStates[i].currentTranslationKeyframe = 0;
    jointStates[i].final = joints[i].absolute;
  }
  lastTime = static_cast<int>(ulo_sys::millis32());
}

float ULO_model_ms3d::FrameToMs(float frame) const {
  // A file with 0 frames per second has no time scale: every frame sits at time 0.
  if (!(animFPS > 0)) return 0;
  // With 24 frames per second, frame 30 sits at 30 * 1000 / 24 = 1250 ms.
  return frame * 1000.0f / animFPS;
}
