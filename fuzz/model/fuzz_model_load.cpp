// Feeds arbitrary bytes to the .ms3d loader, then exercises what a loaded model offers without GL.
#include <cstddef>
#include <cstdint>

#include "ulo/ulo_model_ms3d.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ULO_model_ms3d model;  // reused, so that loading over earlier contents is covered too
  if (model.LoadFromMemory(data, size, "models/fuzz/fuzz.ms3d")) {
    model.SetConnectivity();
    float light[4] = {1, 5, 2, 1};
    model.CalcVisiblePlaneAnim(light);
    model.CalcNormals(true);
    model.Animate(1);
    float angle[1] = {30};
    model.NewtonAnimate(0, angle);
  }
  if (size & 1) model.Unload();
  return 0;
}
