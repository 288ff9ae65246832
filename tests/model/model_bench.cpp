// Benchmark: a 10,000-triangle model drawn many times from client arrays and from buffer objects;
// prints frames per second for both (no pass or fail on speed).
#include <GL/glew.h>
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "tests/model/model_fixtures.h"
#include "ulo/ulo_model_ms3d.h"

namespace {

// A grid of 50 x 100 cells, two triangles each.
ms3dw::Model grid() {
  ms3dw::Model m;
  const int cols = 50, rows = 100;
  // Both loops include the end value because 50 x 100 cells need 51 x 101 = 5151 corners, which
  // still fit a 16-bit index.
  for (int y = 0; y <= rows; ++y)
    for (int x = 0; x <= cols; ++x) m.vertices.push_back(fixtures::vtx(-1 + 2.0f * x / cols, -1 + 2.0f * y / rows, 0));
  ms3dw::Group g;
  g.name = "grid";
  g.material = 0;
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < cols; ++x) {
      // For the first cell the corners are a = 0, b = 1, c = 52 and d = 51; both triangles share
      // the diagonal from a to c.
      uint16_t a = static_cast<uint16_t>(y * (cols + 1) + x), b = static_cast<uint16_t>(a + 1),
               c = static_cast<uint16_t>(a + cols + 2), d = static_cast<uint16_t>(a + cols + 1);
      for (auto t : {fixtures::tri(a, b, c), fixtures::tri(a, c, d)}) {
        // The index is taken before the triangle is added, so it equals the position the triangle
        // is about to get.
        g.triangles.push_back(static_cast<uint16_t>(m.triangles.size()));
        m.triangles.push_back(t);
      }
    }
  m.groups.push_back(g);
  ms3dw::Material mat;
  mat.name = "grey";
  m.materials.push_back(mat);
  return m;
}

double frames_per_second(ULO_model_ms3d& m, int frames) {
  m.Render();  // warm-up
  glFinish();
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    m.Render();
    // Waiting here keeps the drawing of every frame inside the measured time; otherwise the clock
    // could stop with commands still queued.
    glFinish();
  }
  std::chrono::duration<double> s = std::chrono::steady_clock::now() - start;
  return frames / s.count();
}

TEST(ModelBench, ClientArraysAgainstBufferObjects) {
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
  // The OpenGL context has to exist before glewInit and before the models load.
  ASSERT_NE(SDL_SetVideoMode(256, 256, 0, SDL_OPENGL), nullptr);
  ASSERT_EQ(glewInit(), static_cast<GLenum>(GLEW_OK));
  std::string path = testing::TempDir() + "bench_grid.ms3d";
  ms3dw::Model g = grid();
  ASSERT_EQ(g.triangles.size(), 10000u);
  ASSERT_TRUE(ms3dw::write_file(g, path));
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  ULO_model_ms3d client, buffered;
  ULO_ms3d_SetVBO(false);
  ASSERT_TRUE(client.Load(path.c_str()));
  // The switch is global, so it is set before each Load and turned off again afterwards. Without
  // buffer support both models load with it off, and the printed line says so.
  ULO_ms3d_SetVBO(glewIsSupported("GL_ARB_vertex_buffer_object"));
  ASSERT_TRUE(buffered.Load(path.c_str()));
  ULO_ms3d_SetVBO(false);
  const int frames = 120;
  double a = frames_per_second(client, frames);
  double b = frames_per_second(buffered, frames);
  std::printf("model bench: 10000 triangles, %d frames: client arrays %.1f fps, buffer objects %.1f fps (%s)\n", frames,
              a, b, buffered.vbo ? "vbo" : "no vbo support");
  client.Unload();
  buffered.Unload();
  std::remove(path.c_str());
}

}  // namespace
