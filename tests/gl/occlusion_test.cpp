// Frustum planes from the GL matrices under gluPerspective, and the depth-buffer occlusion test.
#include "tests/gl/gl_fixture.h"

#include "ulo/core/frustum.h"
#include "ulo/core/gl_draw.h"

#include <GL/glu.h>

namespace {

// The base setup must run first because it loads its own orthographic projection, which is
// replaced here. The modelview matrix is left selected, so a gluLookAt in a test acts on the
// camera and not on the projection.
class FrustumGl : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(60, 1, 1, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }
};

TEST_F(FrustumGl, BothUpdateFormsAgreeUnderGluPerspective) {
  gluLookAt(4, 3, 10, 0, 0, 0, 0, 1, 0);
  ULO_Frustum full, shortened, from_matrices;
  full.UpdateFrustum();
  shortened.UpdateFrustumF();
  float projection[16], modelview[16];
  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
  from_matrices.UpdateFrustum(projection, modelview);
  for (int i = 0; i < 6; ++i)
    for (int k = 0; k < 4; ++k) {
      EXPECT_NEAR(full.m_Frustum[i][k], shortened.m_Frustum[i][k], 1e-5f) << i << "," << k;
      // Both start from the same GL matrices, so they must match exactly; the short form above is
      // allowed a small rounding difference.
      EXPECT_EQ(full.m_Frustum[i][k], from_matrices.m_Frustum[i][k]) << i << "," << k;
    }
  EXPECT_TRUE(full.PointInFrustum(dVector(0, 0, 0, 1)));             // what the camera looks at
  EXPECT_FALSE(full.PointInFrustum(dVector(8, 6, 20, 1)));           // behind the camera
  EXPECT_FALSE(full.PointInFrustum(dVector(-400, -300, -1000, 1)));  // past the far plane
  EXPECT_TRUE(full.SphereInFrustum(dVector(4, 3, 10, 1), 1.5f));     // the camera inside a ball around it
}

TEST_F(FrustumGl, IsOccludedComparesWithTheDrawnDepth) {
  // GL writes no depth while the depth test is off, and the fixture turns it off, so the wall
  // would leave nothing to compare with.
  glEnable(GL_DEPTH_TEST);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glColor3f(0.2f, 0.6f, 1.0f);
  ULO_CreateQuad(0, 0, 0, 0, -5, 2, 2, 0);  // a wall at z = -5 from -1 to 1
  Snapshot("gl_depth_quad");
  ULO_Frustum f;
  // Seen from the origin the wall covers slopes up to 1 / 5 = 0.2. The point at 1.8 / 10 = 0.18 is
  // hidden, and the one at 3 / 10 = 0.3 shows beside it.
  struct Case {
    const char* name;
    float x, y, z;
    bool occluded;
  } cases[] = {
      {"behind the wall", 0, 0, -10, true},      {"behind the wall's corner", 1.8f, 1.8f, -10, true},
      {"in front of the wall", 0, 0, -3, false}, {"behind, beside the wall", 3, 3, -10, false},
      {"off the window", 100, 0, -10, false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.occluded, f.IsOccluded(dVector(c.x, c.y, c.z, 1))) << c.name;
}

}  // namespace
