// Joint-animation files: gzip streams of key lists, written from a model and read into ULO_joint_animation.
#include <zlib.h>

#include <cstring>
#include <vector>

#include "ulo/ulo_model_ms3d.h"

namespace {

// Decompressed streams beyond this size are not joint animations.
constexpr size_t kMaxAnimation = 64u << 20;

bool put(gzFile f, const void* data, unsigned n) { return gzwrite(f, data, n) == static_cast<int>(n); }

bool put_keys(gzFile f, const Keyframe* keys, int32_t n) {
  // A missing list is written as a count of 0, so the reader still finds two lists for each joint.
  if (!keys) n = 0;
  if (!put(f, &n, 4)) return false;
  for (int32_t i = 0; i < n; ++i) {
    // The index is widened to four bytes, which fixes a key at 4 + 4 + 12 = 20 bytes, the size
    // get_keys relies on.
    int32_t joint = keys[i].JointIndex;
    if (!put(f, &joint, 4) || !put(f, &keys[i].time, 4) || !put(f, keys[i].parameter, 12)) return false;
  }
  return true;
}

// Bounded cursor over the decompressed stream.
struct In {
  const std::vector<uint8_t>& b;
  size_t pos = 0;
  size_t left() const { return b.size() - pos; }
  bool get(void* out, size_t n) {
    // Comparing with what is left avoids an overflow in pos + n. As pos never passes the end,
    // left() cannot wrap.
    if (n > left()) return false;
    std::memcpy(out, b.data() + pos, n);
    pos += n;
    return true;
  }
};

// A key list: count, then count keys of 20 bytes; the count is bounded by what is left.
bool get_keys(In& in, int& count, Keyframe*& keys) {
  int32_t n;
  // With 100 bytes left, at most 5 keys are accepted. This bounds the allocation and guarantees
  // that the reads in the loop below succeed.
  if (!in.get(&n, 4) || n < 0 || static_cast<size_t>(n) > in.left() / 20) return false;
  keys = new Keyframe[n];
  count = n;
  for (int32_t i = 0; i < n; ++i) {
    int32_t joint = 0;
    in.get(&joint, 4);
    in.get(&keys[i].time, 4);
    in.get(keys[i].parameter, 12);
    keys[i].JointIndex = joint;
  }
  return true;
}

}  // namespace

bool ULO_model_ms3d::SaveAnimation(const char* path) {
  gzFile f = gzopen(path, "wb");
  if (!f) return false;
  uint8_t loop = looping ? 1 : 0;
  int32_t fr = frames;
  // The header takes 2 + 4 + 1 + 4 = 11 bytes in the machine's own byte order; Load must read the
  // same fields in the same order.
  bool ok = put(f, &numJoints, 2) && put(f, &fr, 4) && put(f, &loop, 1) && put(f, &animFPS, 4);
  for (int i = 0; ok && i < numJoints; ++i) {
    const JointKeyFrame* k = joints[i].keyframe;
    ok = put_keys(f, k ? k->RotationKeyframes : nullptr, k ? k->numRotationKeyframes : 0) &&
         put_keys(f, k ? k->TranslationKeyframes : nullptr, k ? k->numTranslationKeyframes : 0);
  }
  // gzclose comes first so that the file is closed even after a failed write. It also flushes
  // buffered data, so a full disk may show up only here.
  return gzclose(f) == Z_OK && ok;
}

ULO_joint_animation::ULO_joint_animation() : frames(0), looping(false), animFPS(0), numJoints(0), joints(nullptr) {}

ULO_joint_animation::~ULO_joint_animation() { Unload(); }

bool ULO_joint_animation::Load(const char* path) {
  gzFile f = gzopen(path, "rb");
  if (!f) return false;
  // A file that cannot be opened leaves the current animation in place; after this point a failure
  // leaves the object empty.
  Unload();
  std::vector<uint8_t> bytes;
  uint8_t chunk[65536];
  int n;
  bool tooLarge = false;
  while ((n = gzread(f, chunk, sizeof chunk)) > 0) {
    if (bytes.size() + static_cast<size_t>(n) > kMaxAnimation) {
      tooLarge = true;
      break;
    }
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  gzclose(f);
  if (tooLarge || n < 0) return false;

  In in{bytes};
  uint16_t count;
  int32_t fr;
  uint8_t loop;
  float fps;
  if (!in.get(&count, 2) || !in.get(&fr, 4) || !in.get(&loop, 1) || !in.get(&fps, 4)) return false;
  // Each joint needs at least two list counts of 4 bytes, so 80 bytes left allow no more than 10
  // joints.
  if (static_cast<size_t>(count) > in.left() / 8) return false;
  frames = fr;
  looping = loop != 0;
  animFPS = fps;
  joints = new JointAnimation[count];
  numJoints = count;
  for (int i = 0; i < count; ++i) {
    JointKeyFrame* k = new JointKeyFrame;
    // The lists are attached before they are read, so Unload can release a partly read joint.
    joints[i].keyframe = k;
    if (!get_keys(in, k->numRotationKeyframes, k->RotationKeyframes) ||
        !get_keys(in, k->numTranslationKeyframes, k->TranslationKeyframes)) {
      Unload();
      return false;
    }
  }
  return true;
}

void ULO_joint_animation::Unload() {
  frames = 0;
  looping = false;
  animFPS = 0;
  if (joints) {
    // Lists handed to models stay alive until the last of them lets go.
    for (int i = 0; i < numJoints; ++i) ULO_ReleaseKeyFrame(joints[i].keyframe);
    delete[] joints;
  }
  joints = nullptr;
  numJoints = 0;
}
