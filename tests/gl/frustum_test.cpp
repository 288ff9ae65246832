// Frustum planes as a function of the projection and modelview matrices, and the point, sphere and box tests.
#include "ulo/core/frustum.h"

#include <gtest/gtest.h>
#include <cmath>

namespace {

const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

void ExpectPlane(const ULO_Frustum& f, int i, float a, float b, float c, float d) {
  EXPECT_NEAR(a, f.m_Frustum[i][0], 1e-6f) << "plane " << i;
  EXPECT_NEAR(b, f.m_Frustum[i][1], 1e-6f) << "plane " << i;
  EXPECT_NEAR(c, f.m_Frustum[i][2], 1e-6f) << "plane " << i;
  EXPECT_NEAR(d, f.m_Frustum[i][3], 1e-6f) << "plane " << i;
}

// A perspective matrix as gluPerspective makes it, column-major.
void Perspective(float fovy_deg, float aspect, float n, float fa, float out[16]) {
  const float f = 1.0f / std::tan(fovy_deg * 3.14159265f / 360.0f);
  for (int i = 0; i < 16; ++i) out[i] = 0;
  out[0] = f / aspect;
  out[5] = f;
  out[10] = (fa + n) / (n - fa);
  out[11] = -1;
  out[14] = 2 * fa * n / (n - fa);
}

TEST(Frustum, IdentityMatricesGiveTheUnitCube) {
  ULO_Frustum f;
  f.UpdateFrustum(kIdentity, kIdentity);
  ExpectPlane(f, ULO_Frustum::RIGHT, -1, 0, 0, 1);
  ExpectPlane(f, ULO_Frustum::LEFT, 1, 0, 0, 1);
  ExpectPlane(f, ULO_Frustum::BOTTOM, 0, 1, 0, 1);
  ExpectPlane(f, ULO_Frustum::TOP, 0, -1, 0, 1);
  ExpectPlane(f, ULO_Frustum::BACK, 0, 0, -1, 1);
  ExpectPlane(f, ULO_Frustum::FRONT, 0, 0, 1, 1);

  struct Case {
    float x, y, z;
    bool inside;
  } points[] = {
      {0, 0, 0, true}, {2, 0, 0, false}, {1, 0, 0, false}, {0.99f, -0.99f, 0.5f, true}, {0, 0, -1.5f, false},
  };
  for (const Case& c : points)
    EXPECT_EQ(c.inside, f.PointInFrustum(dVector(c.x, c.y, c.z, 123))) << c.x << "," << c.y << "," << c.z;

  EXPECT_TRUE(f.SphereInFrustum(dVector(1.5f, 0, 0, 0), 1.0f));   // distance -0.5 > -1
  EXPECT_FALSE(f.SphereInFrustum(dVector(1.5f, 0, 0, 0), 0.5f));  // distance -0.5 <= -0.5
  EXPECT_FALSE(f.CubeInFrustum(dVector(1.5f, 0, 0, 0), 0.4f));    // corners from x = 1.1
  EXPECT_TRUE(f.CubeInFrustum(dVector(1.5f, 0, 0, 0), 0.6f));     // a corner at x = 0.9
  EXPECT_FALSE(f.CubeInFrustum(dVector(0, 3, 0, 0), dVector(5, 1.5f, 5, 0)));
  EXPECT_TRUE(f.CubeInFrustum(dVector(0, 3, 0, 0), dVector(0.1f, 2.5f, 0.1f, 0)));
  EXPECT_TRUE(f.BoxInFrustum(0.5f, 0.5f, 0.5f, 3, 3, 3));
  EXPECT_FALSE(f.BoxInFrustum(-3, -3, 1.01f, 3, 3, 4));
}

TEST(Frustum, ClipIsProjectionTimesModelview) {
  // Projection halves x; the modelview moves x by +1: inside is -1 < (x + 1) / 2 < 1, i.e. -3 < x < 1.
  // The product in the other order would give -4 < x < 0.
  float projection[16], modelview[16];
  for (int i = 0; i < 16; ++i) projection[i] = modelview[i] = kIdentity[i];
  projection[0] = 0.5f;
  modelview[12] = 1.0f;
  ULO_Frustum f;
  f.UpdateFrustum(projection, modelview);
  ExpectPlane(f, ULO_Frustum::RIGHT, -1, 0, 0, 1);
  ExpectPlane(f, ULO_Frustum::LEFT, 1, 0, 0, 3);
  struct Case {
    float x;
    bool inside;
  } cases[] = {{0.9f, true}, {1.1f, false}, {-2.9f, true}, {-3.1f, false}};
  for (const Case& c : cases) EXPECT_EQ(c.inside, f.PointInFrustum(dVector(c.x, 0, 0, 1))) << c.x;
}

TEST(Frustum, ShortFormAgreesWithTheFullProductForAPerspective) {
  float projection[16];
  Perspective(60, 4.0f / 3.0f, 1, 100, projection);
  // A camera turned 30 degrees about y and moved.
  const float c = std::cos(0.5235988f), s = std::sin(0.5235988f);
  const float modelview[16] = {c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 3, -2, -7, 1};
  ULO_Frustum full, shortened;
  full.UpdateFrustum(projection, modelview);
  shortened.UpdateFrustumF(projection, modelview);
  for (int i = 0; i < 6; ++i)
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(full.m_Frustum[i][k], shortened.m_Frustum[i][k], 1e-5f) << i << "," << k;
  for (int i = 0; i < 6; ++i) {
    const float* p = full.m_Frustum[i];
    EXPECT_NEAR(1.0f, std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]), 1e-5f) << i;
  }
}

TEST(Frustum, NormalizePlaneDividesByTheNormalsLength) {
  float planes[6][4] = {};
  planes[2][0] = 3;
  planes[2][1] = 4;
  planes[2][3] = 10;
  ULO_Frustum::NormalizePlane(planes, 2);
  EXPECT_FLOAT_EQ(0.6f, planes[2][0]);
  EXPECT_FLOAT_EQ(0.8f, planes[2][1]);
  EXPECT_FLOAT_EQ(2.0f, planes[2][3]);
  ULO_Frustum::NormalizePlane(planes, 0);  // a zero normal stays as it is rather than turning into NaN
  EXPECT_EQ(0.0f, planes[0][0]);
  EXPECT_EQ(0.0f, planes[0][3]);
}

}  // namespace
