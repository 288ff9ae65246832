// Vectors, matrices, rigid matrices, 3x3 matrices and the tangent-space routine.
#include "ulo/model_ms3d/math.h"

#include <gtest/gtest.h>

namespace {

// Checks the vector, matrix and tangent-space code against small values that can be worked out by
// hand. The Matrix tests build most of their inputs with affine, which joins a rotation and a
// translation, and compare results element by element with expect_matrix_near. A tolerance of 0
// there demands equal elements, which is used where two ways of computing should do the same
// arithmetic. The tests share no state and can run in any order.
Matrix affine(float ax, float ay, float az, float tx, float ty, float tz) {
  // A new Matrix is the identity, and setRotationRadians writes neither the translation nor the
  // bottom row, so the result keeps 0, 0, 0, 1 there.
  Matrix m;
  float a[3] = {ax, ay, az};
  float t[3] = {tx, ty, tz};
  m.setRotationRadians(a);
  m.setTranslation(t);
  return m;
}

void expect_matrix_near(const Matrix& a, const Matrix& b, float eps = 1e-5f) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(a.M[i], b.M[i], eps) << "element " << i;
}

TEST(Vector3D, ArithmeticAndNormalize) {
  Vector3D a(1, 2, 3), b(4, 6, 8);
  Vector3D d = b - a;
  EXPECT_EQ(d.x, 3);
  EXPECT_EQ(d.y, 4);
  EXPECT_EQ(d.z, 5);
  Vector3D s = (a + b) * 2;
  EXPECT_EQ(s.v[0], 10);
  EXPECT_EQ(s.v[2], 22);
  float arr[3] = {7, 8, 9};
  // Assigning a plain array copies three floats; v and x, y, z are two views of the same
  // components.
  a = arr;
  EXPECT_EQ(a.y, 8);
  Vector3D n(3, 0, 4);
  n.normalize();
  EXPECT_FLOAT_EQ(n.x, 0.6f);
  EXPECT_FLOAT_EQ(n.z, 0.8f);
  Vector3D z;
  z.normalize();  // zero length stays zero, no NaN
  EXPECT_EQ(z.x, 0);
  EXPECT_EQ(z.y, 0);
  EXPECT_EQ(z.z, 0);
  Vector3D c = cross(Vector3D(1, 0, 0), Vector3D(0, 1, 0));
  EXPECT_EQ(c.z, 1);
  EXPECT_EQ(dot(Vector3D(1, 2, 3), Vector3D(4, 5, 6)), 32);
  Vector2D t;
  EXPECT_EQ(t.x, 0);
  EXPECT_EQ(Vector2D(1, 2).v[1], 2);
}

TEST(Matrix, RotationLeavesTranslationAndBottomRow) {
  Matrix m;
  for (int i = 0; i < 16; ++i) m.M[i] = static_cast<float>(100 + i);
  float a[3] = {0.3f, -0.2f, 1.1f};
  m.setRotationRadians(a);
  // Only elements 0-2, 4-6 and 8-10 may change. The fill values from 100 up would reveal a write
  // to any other element.
  for (int i : {3, 7, 11, 12, 13, 14, 15}) EXPECT_EQ(m.M[i], 100 + i);
  // Rotation about z by 90 degrees takes x to y (column-major, column vectors).
  Matrix r = affine(0, 0, static_cast<float>(M_PI / 2), 1, 2, 3);
  // The rotation takes (1, 0, 0) to (0, 1, 0) and the translation (1, 2, 3) then gives (1, 3, 3).
  // transform3 leaves the translation out, so w ends at y = 1.
  Vector3D v(1, 0, 0);
  v.transform(r);
  EXPECT_NEAR(v.x, 1, 1e-6);
  EXPECT_NEAR(v.y, 3, 1e-6);
  EXPECT_NEAR(v.z, 3, 1e-6);
  Vector3D w(1, 0, 0);
  w.transform3(r);
  EXPECT_NEAR(w.y, 1, 1e-6);
  // Inverse translate then inverse rotate undoes transform.
  v.transform(r);
  Vector3D p(0.5f, -2, 7), q = p;
  q.transform(r);
  // The order matters: transform adds the translation last, so it has to be taken off before the
  // rotation is undone.
  r.inverseTranslateVect(q);
  r.inverseRotateVect(q);
  EXPECT_NEAR(q.x, p.x, 1e-5);
  EXPECT_NEAR(q.y, p.y, 1e-5);
  EXPECT_NEAR(q.z, p.z, 1e-5);
  float deg[3] = {0, 0, 90};
  Matrix d;
  d.setRotationDegrees(deg);
  // The caller's array holds radians after the call, so passing it a second time as degrees would
  // give a wrong rotation.
  EXPECT_NEAR(deg[2], M_PI / 2, 1e-6);  // converted in place
  expect_matrix_near(d, affine(0, 0, static_cast<float>(M_PI / 2), 0, 0, 0));
}

TEST(Matrix, ProductsAgree) {
  Matrix a = affine(0.4f, 0.1f, -0.7f, 1, 2, 3);
  Matrix b = affine(-0.2f, 0.9f, 0.3f, -4, 5, 0.5f);
  Matrix full = a * b;
  Matrix post = a;
  b.M[3] = 9;  // bottom row of the right operand is not read by postMultiply
  post.postMultiply(b);
  // The element is put back because b is used again below, where c must equal the product computed
  // before the change.
  b.M[3] = 0;
  expect_matrix_near(post, full);
  EXPECT_EQ(post.M[3], 0);
  EXPECT_EQ(post.M[15], 1);
  Matrix c = a;
  c *= b;
  expect_matrix_near(c, full, 0);
  Matrix self = a;
  // Here the target is also the right operand, so elements written too early would spoil those
  // still to be read.
  self *= self;  // aliasing: same elements as a * a
  expect_matrix_near(self, a * a, 0);
  Matrix dense;
  for (int i = 0; i < 16; ++i) dense.M[i] = static_cast<float>(i + 1);
  Matrix sq = dense;
  sq /= sq;
  expect_matrix_near(sq, dense / dense, 0);
  // Dividing by a matrix is not multiplying by its inverse. It runs like a product with each
  // multiplication replaced by a division: elements 1, 5, 9, 13 over 1, 2, 3, 4 sum to 9.75.
  EXPECT_FLOAT_EQ((dense / dense).M[0], 1.0f / 1 + 5.0f / 2 + 9.0f / 3 + 13.0f / 4);
  Matrix t = a.Transpose();
  EXPECT_EQ(t.M[1], a.M[4]);
  EXPECT_EQ(a.M[12], 1);  // unchanged
  expect_matrix_near((a + b) - b, a);
  expect_matrix_near(-a * 2.0f, a * -2.0f);
  expect_matrix_near(a / 2.0f, a * 0.5f);
  Matrix e = a;
  e += b;
  e -= a;
  expect_matrix_near(e, b);
  Matrix z;
  z.LoadZero();
  EXPECT_EQ(z.M[0], 0);
  z.LoadIdentity();
  expect_matrix_near(z, Matrix(), 0);
  float x, y, w;
  a.GetTranslation(x, y, w);
  EXPECT_EQ(y, 2);
}

TEST(Matrix, EulerAngles) {
  float x, y, z;
  Matrix().GetEulerAngles(x, y, z);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(z, 0);
  struct Case {
    // The last case turns by 90 degrees about y, where the other two angles are no longer
    // independent; it must still give finite values in range.
    float ax, ay, az;
  } cases[] = {{0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, 0.5f}, {-0.3f, 0.2f, 2.5f}, {0, static_cast<float>(M_PI / 2), 0.3f}};
  for (const Case& c : cases) {
    affine(c.ax, c.ay, c.az, 0, 0, 0).GetEulerAngles(x, y, z);
    for (float v : {x, y, z}) {
      EXPECT_GE(v, 0);
      EXPECT_LT(v, 360);
      EXPECT_FALSE(std::isnan(v));
    }
  }
  // The decomposition gives the negated angles of setRotationRadians, wrapped into [0, 360).
  affine(0.5f, 0, 0, 0, 0, 0).GetEulerAngles(x, y, z);
  // 0.5 radians is about 28.648 degrees, so the negated and wrapped angle is about 331.352.
  EXPECT_NEAR(x, 360 - 0.5 * 57.29578, 1e-3);
}

TEST(DMatrix, IdentityIndexAndRigidInverse) {
  dMatrix id = GetIdentityMatrix();
  EXPECT_EQ(id[1][1], 1);
  EXPECT_EQ(id[3][3], 1);
  EXPECT_EQ(id[0][1], 0);
  dVector v(1, 2, 3, 4);
  EXPECT_EQ(v[3], 4);
  v[2] = 10;
  EXPECT_EQ(v.m_z, 10);
  // With m_z changed to 10 the sum is 1 + 2 + 10 = 13; including w would add 400.
  EXPECT_EQ(v % dVector(1, 1, 1, 100), 13);  // w not in the dot product
  // A rotation about y by 90 degrees with a position: the inverse takes the position back to 0.
  dMatrix m(dVector(0, 0, -1, 0), dVector(0, 1, 0, 0), dVector(1, 0, 0, 0), dVector(5, 6, 7, 1));
  dMatrix inv = m.Inverse();
  EXPECT_EQ(inv[0][1], 0);
  // The rotation part of the inverse is the transpose, so inv[0][2] is the 1 from m[2][0].
  EXPECT_EQ(inv[0][2], 1);
  // posit transformed by the inverse (row vector convention): p.x*row0 + p.y*row1 + p.z*row2 + row3.
  for (int c = 0; c < 3; ++c) {
    float s = 5 * inv[0][c] + 6 * inv[1][c] + 7 * inv[2][c] + inv[3][c];
    EXPECT_NEAR(s, 0, 1e-6);
  }
  EXPECT_EQ(inv[3][3], 1);
}

TEST(Matrix3, DeterminantInverseAndIdentity) {
  Matrix3 m(2, 0, 0, 0, 3, 0, 1, 0, 4);
  EXPECT_FLOAT_EQ(m.determinant(), 24);
  Matrix3 i = m.inverse();
  // m * inverse = identity.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      float s = 0;
      for (int k = 0; k < 3; ++k) s += m[r][k] * i[k][c];
      EXPECT_NEAR(s, r == c ? 1 : 0, 1e-6);
    }
  Matrix3 singular(1, 2, 3, 2, 4, 6, 0, 0, 1);
  Matrix3 si = singular.inverse();
  // The second row is twice the first, so the determinant is 0 and inverse returns the identity.
  // Callers cannot tell this from a real result without checking the determinant.
  for (int k = 0; k < 9; ++k) EXPECT_EQ(si.mtx[k], Matrix3::IDENTITY.mtx[k]);
}

TEST(MathHelpers, CloseEnoughAbsMinMaxFsqrt) {
  // Differences of 0.0000005 and 0.0000001 count as equal and 0.000002 does not.
  EXPECT_TRUE(Math::closeEnough(0.0000005f, 0));
  EXPECT_FALSE(Math::closeEnough(1, 1.000002f));
  EXPECT_TRUE(Math::closeEnough(1, 1.0000001f));
  EXPECT_EQ(absolute(-2.5f), 2.5f);
  EXPECT_EQ(absolute(3), 3);
  EXPECT_EQ(MAX(1.0f, 2.0f), 2);
  EXPECT_EQ(MIN(1.0f, 2.0f), 1);
  for (double x : {4.0, 2.0, 0.25, 12345.0}) EXPECT_NEAR(ulo_math::fsqrt(x), std::sqrt(x), 1e-9 * x) << x;
  EXPECT_EQ(ulo_math::fsqrt(0.0), 0.0);  // the estimate overflowed to NaN for 0
  Vector3 a(1, 2, 3), b(1, 1, 1);
  a += b;
  a -= Vector3(0, 0, 1);
  EXPECT_EQ(a.z, 3);
  Vector3 s = 2.0f * b;
  EXPECT_EQ(s.y, 2);
  EXPECT_FLOAT_EQ(Vector3(0, 3, 4).magnitude(), 5);
  Vector2 v2(3, 4);
  v2.normalize();
  EXPECT_FLOAT_EQ(v2.x, 0.6f);
  Vector3 zero(0, 0, 0);
  zero.normalize();
  // This differs from Vector3D, whose normalize leaves a zero vector at zero; users of Vector3
  // have to check the length first.
  EXPECT_FALSE(std::isfinite(zero.x));  // no guard against zero length here
}

TEST(TangentSpace, FrameOfAFlatTriangle) {
  const float p1[3] = {0, 0, 0}, p2[3] = {1, 0, 0}, p3[3] = {0, 1, 0};
  const float t1[2] = {0, 0}, t2[2] = {1, 0}, t3[2] = {0, 1};
  Vector3 t, b, n;
  // Texture and position coordinates match, so the tangent follows +x, the second vector +y and
  // the normal +z.
  ULO_CalcTangentSpaceVectors(p1, p2, p3, t1, t2, t3, t, b, n);
  EXPECT_NEAR(t.x, 1, 1e-5);
  EXPECT_NEAR(b.y, 1, 1e-5);
  EXPECT_NEAR(n.z, 1, 1e-5);
  // Degenerate texture coordinates give the fixed frame.
  ULO_CalcTangentSpaceVectors(p1, p2, p3, t1, t1, t1, t, b, n);
  EXPECT_EQ(t.x, 1);
  EXPECT_EQ(b.y, 1);
  EXPECT_EQ(n.z, 1);
  EXPECT_EQ(n.x, 0);
}

}  // namespace
