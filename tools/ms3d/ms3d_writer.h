// Writes MilkShape 3D (.ms3d) files from an in-memory model: shared by the tests and the data generator.
#ifndef TOOLS_MS3D_MS3D_WRITER_H
#define TOOLS_MS3D_MS3D_WRITER_H

#include <cstdint>
#include <string>
#include <vector>

namespace ms3dw {

// One vertex: position and the joint it follows (-1 for none).
struct Vertex {
  float pos[3] = {0, 0, 0};
  int8_t bone = -1;
  int8_t bone_ids[3] = {-1, -1, -1};  // vertex-extra block only
  uint8_t weights[3] = {100, 0, 0};   // vertex-extra block only
  uint32_t extra = 0;                 // vertex-extra block (sub-version 2) only
};

// One triangle: three vertex indexes, a normal per corner, texture coordinates and its group.
struct Triangle {
  uint16_t v[3] = {0, 0, 0};
  float normal[3][3] = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
  float s[3] = {0, 0, 0};
  float t[3] = {0, 0, 0};
  uint8_t smoothing = 1;
  uint8_t group = 0;
};

// One group (mesh): its name (keywords such as "#nl" may follow it), its triangles and material (-1 none).
struct Group {
  std::string name;
  std::vector<uint16_t> triangles;
  int8_t material = -1;
  std::string comment;  // written in the comment block when not empty
};

// One material; texture and alpha map are paths relative to the model's own folder.
struct Material {
  std::string name;
  float ambient[4] = {0.2f, 0.2f, 0.2f, 1};
  float diffuse[4] = {0.8f, 0.8f, 0.8f, 1};
  float specular[4] = {0, 0, 0, 1};
  float emissive[4] = {0, 0, 0, 1};
  float shininess = 0;
  float transparency = 1;
  int8_t mode = 0;  // (int8_t)0x80 asks for a sphere-mapped texture
  std::string texture;
  std::string alphamap;
  std::string comment;  // written in the comment block when not empty (material keywords live here)
};

// One keyframe of a joint: time in seconds and a rotation (radians) or translation.
struct Keyframe {
  float time = 0;
  float v[3] = {0, 0, 0};
};

// One joint with its parent's name ("" for a root) and its keyframes.
struct Joint {
  std::string name;
  std::string parent;
  float rot[3] = {0, 0, 0};
  float pos[3] = {0, 0, 0};
  std::vector<Keyframe> rot_keys;
  std::vector<Keyframe> pos_keys;
  std::string comment;         // written in the comment block when not empty
  float color[3] = {1, 1, 0};  // joint-extra block only
};

// A whole model as written to disk.
struct Model {
  int version = 4;
  std::vector<Vertex> vertices;
  std::vector<Triangle> triangles;
  std::vector<Group> groups;
  std::vector<Material> materials;
  float fps = 24;
  float current_time = 0;
  int total_frames = 0;
  std::vector<Joint> joints;
  std::string model_comment;  // written in the optional comment block when not empty
  // Writes the vertex-extra (sub-version 2), joint-extra and model-extra blocks after the comments.
  bool write_extras = false;
  float joint_size = 1;
  int transparency_mode = 0;
  float alpha_ref = 0;
};

// The file's bytes for a model (little-endian, packed records). Names longer than their fields are
// cut so that the terminator still fits. The comment block is written when any comment is set or
// the extra blocks are asked for (the blocks follow one another in a fixed order). Empty when a count
// does not fit the file's 16 bits (more than 65535 vertices, triangles, groups, materials, joints, or
// triangles of a group or keys of a joint).
std::vector<uint8_t> serialize(const Model& model);
// Writes the model to path (creating no folders); false when the file cannot be written or the model
// does not fit the format.
bool write_file(const Model& model, const std::string& path);

}  // namespace ms3dw

#endif
