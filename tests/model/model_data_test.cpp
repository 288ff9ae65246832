// Every model of the generated data tree loads and names texture files that exist.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ulo/ulo_model_ms3d.h"

namespace fs = std::filesystem;

TEST(ModelData, GeneratedModelsLoadWithTheirTextures) {
  const char* data = std::getenv("MAROVEL_DATA");
  if (!data || !fs::is_directory(fs::path(data) / "models")) GTEST_SKIP() << "no generated data tree";
  // The game loads by paths relative to its data folder.
  const fs::path here = fs::current_path();
  fs::current_path(data);
  std::vector<std::string> files;
  for (const auto& e : fs::recursive_directory_iterator("models"))
    if (e.is_regular_file() && e.path().extension() == ".ms3d") files.push_back(e.path().generic_string());
  EXPECT_FALSE(files.empty());
  ULO_model_ms3d m;  // one slot reused, as the game reloads its slots
  for (const std::string& f : files) {
    ASSERT_TRUE(m.Load(f.c_str())) << f;
    EXPECT_GT(m.numMeshes, 0) << f;
    EXPECT_GT(m.numTriangles, 0) << f;
    for (int i = 0; i < m.numMaterials; ++i) {
      const Material& mat = m.materials[i];
      if (mat.texFile) {
        EXPECT_TRUE(fs::is_regular_file(mat.texFile)) << f << ": " << mat.texFile;
      }
      if (mat.alphamap) {
        EXPECT_TRUE(fs::is_regular_file(mat.alphamap)) << f << ": " << mat.alphamap;
      }
    }
  }
  m.Unload();
  fs::current_path(here);
}
