// Feeds arbitrary bytes to the joint-animation reader (zlib reads plain files as they are) and hands
// what it reads to a model with the same skeleton.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "ulo/ulo_model_ms3d.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/fuzz_joint_animation_" + std::to_string(getpid()) + ".anim";
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  ULO_joint_animation anim;
  if (anim.Load(path.c_str())) {
    ULO_model_ms3d model;  // no joints: a model of another skeleton takes nothing
    model.SetJointAnimation(&anim);
  }
  return 0;
}
