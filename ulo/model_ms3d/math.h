// Math types of the model code: 2D/3D vectors, 4x4 matrices, rigid four-float matrices, 3x3 matrices (header-only).
#ifndef ULO_MS3D_MATH_H
#define ULO_MS3D_MATH_H

#include <cmath>
#include <cstdint>
#include <cstring>

// ---------------------------------------------------------------------------------------------
// Free helpers. The names are parenthesised so that MIN/MAX macros from system headers cannot
// break the definitions.

// f when f >= 0, else -f.
inline float absolute(float f) { return f >= 0 ? f : -f; }
// a when a > b, else b.
inline float(MAX)(float a, float b) { return a > b ? a : b; }
// a when a < b, else b.
inline float(MIN)(float a, float b) { return a < b ? a : b; }

// The C library already owns the global name fsqrt (a narrowing square root), so the engine's
// fast square root lives in a namespace of its own.
namespace ulo_math {
// Square root by four Newton steps on a bit-pattern estimate of 1/sqrt(x) (double precision).
inline double fsqrt(double x) {
  if (x == 0) return 0;  // the estimate would overflow into NaN
  uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  uint32_t hi = static_cast<uint32_t>(bits >> 32);
  hi = (0xBFCD4600u - hi) >> 1;
  bits = (static_cast<uint64_t>(hi) << 32) | (bits & 0xffffffffull);
  double g;
  std::memcpy(&g, &bits, sizeof g);
  const double half = x * 0.5;
  for (int i = 0; i < 4; ++i) g = g * (1.5 - g * g * half);
  return g * x;
}
}  // namespace ulo_math

// ---------------------------------------------------------------------------------------------
// The model's own types. Matrix is column-major (OpenGL order): element (r, c) is M[4c + r].

class Matrix;

// Two floats, also reachable as v[0], v[1]; (0, 0) when default-built.
struct Vector2D {
  union {
    struct {
      float x, y;
    };
    float v[2];
  };
  // (0, 0).
  Vector2D() : x(0), y(0) {}
  // The components given.
  Vector2D(float ax, float ay) : x(ax), y(ay) {}
  // Copies; returns the left side.
  Vector2D& operator=(const Vector2D& o) {
    x = o.x;
    y = o.y;
    return *this;
  }
  Vector2D(const Vector2D& o) : x(o.x), y(o.y) {}
};

// Three floats, also reachable as v[0..2]; (0, 0, 0) when default-built.
struct Vector3D {
  union {
    struct {
      float x, y, z;
    };
    float v[3];
  };
  // (0, 0, 0).
  Vector3D() : x(0), y(0), z(0) {}
  // The components given.
  Vector3D(float ax, float ay, float az) : x(ax), y(ay), z(az) {}
  Vector3D(const Vector3D& o) : x(o.x), y(o.y), z(o.z) {}
  // Copies; returns the left side.
  Vector3D& operator=(const Vector3D& o) {
    x = o.x;
    y = o.y;
    z = o.z;
    return *this;
  }
  // Copies three floats from the array.
  Vector3D& operator=(const float* a) {
    x = a[0];
    y = a[1];
    z = a[2];
    return *this;
  }
  // Component-wise sum.
  Vector3D operator+(const Vector3D& o) const { return Vector3D(x + o.x, y + o.y, z + o.z); }
  // Component-wise difference, left minus right.
  Vector3D operator-(const Vector3D& o) const { return Vector3D(x - o.x, y - o.y, z - o.z); }
  // Each component times f.
  Vector3D operator*(float f) const { return Vector3D(x * f, y * f, z * f); }
  // Scales to length 1 by the reciprocal of the length; a zero vector stays unchanged.
  Vector3D& normalize() {
    float len = std::sqrt(x * x + y * y + z * z);
    if (len == 0) return *this;
    float r = 1.0f / len;
    x *= r;
    y *= r;
    z *= r;
    return *this;
  }
  // v <- rotation part of m times v plus m's translation.
  inline void transform(const Matrix& m);
  // v <- rotation part of m times v.
  inline void transform3(const Matrix& m);
};

// Four floats, also reachable as v[0..3]; declared for completeness.
struct Vector4D {
  union {
    struct {
      float x, y, z, w;
    };
    float v[4];
  };
  // (0, 0, 0, 0).
  Vector4D() : x(0), y(0), z(0), w(0) {}
  // The components given.
  Vector4D(float ax, float ay, float az, float aw) : x(ax), y(ay), z(az), w(aw) {}
};

// Cross product a x b.
inline Vector3D cross(const Vector3D& a, const Vector3D& b) {
  return Vector3D(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
// Dot product a . b.
inline float dot(const Vector3D& a, const Vector3D& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// 4x4 float matrix in OpenGL column-major order; the identity when default-built.
class Matrix {
 public:
  float M[16];

  // The identity.
  Matrix() { LoadIdentity(); }
  Matrix(const Matrix& o) { std::memcpy(M, o.M, sizeof M); }
  // Copies the 16 elements; returns the left side.
  Matrix& operator=(const Matrix& o) {
    std::memcpy(M, o.M, sizeof M);
    return *this;
  }

  // Sets the identity.
  void LoadIdentity() {
    LoadZero();
    M[0] = M[5] = M[10] = M[15] = 1;
  }
  // Sets all 16 elements to 0.
  void LoadZero() {
    for (float& e : M) e = 0;
  }
  // The transpose as a new matrix; this one is unchanged.
  Matrix Transpose() const {
    Matrix t;
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) t.M[4 * r + c] = M[4 * c + r];
    return t;
  }
  // M[12..14] = t[0..2]; nothing else changes.
  void setTranslation(const float* t) {
    M[12] = t[0];
    M[13] = t[1];
    M[14] = t[2];
  }
  // Upper-left 3x3 from the angles (x, y, z) in radians; other elements stay.
  void setRotationRadians(const float* a) {
    double cr = std::cos(a[0]), sr = std::sin(a[0]);
    double cp = std::cos(a[1]), sp = std::sin(a[1]);
    double cy = std::cos(a[2]), sy = std::sin(a[2]);
    M[0] = static_cast<float>(cp * cy);
    M[1] = static_cast<float>(cp * sy);
    M[2] = static_cast<float>(-sp);
    double srsp = sr * sp, crsp = cr * sp;
    M[4] = static_cast<float>(srsp * cy - cr * sy);
    M[5] = static_cast<float>(srsp * sy + cr * cy);
    M[6] = static_cast<float>(sr * cp);
    M[8] = static_cast<float>(crsp * cy + sr * sy);
    M[9] = static_cast<float>(crsp * sy - sr * cy);
    M[10] = static_cast<float>(cr * cp);
  }
  // Converts the caller's three angles from degrees to radians in place, then setRotationRadians.
  void setRotationDegrees(float* a) {
    for (int i = 0; i < 3; ++i) a[i] = static_cast<float>(a[i] * 0.017453292519944444);
    setRotationRadians(a);
  }
  // The translation M[12..14].
  void GetTranslation(float& x, float& y, float& z) const {
    x = M[12];
    y = M[13];
    z = M[14];
  }
  // Euler angles in degrees, each in [0, 360).
  void GetEulerAngles(float& x, float& y, float& z) const {
    double s = M[2] > 1 ? 1 : (M[2] < -1 ? -1 : M[2]);
    double ay = std::asin(s);
    double c = std::cos(ay);
    y = static_cast<float>(ay * 57.29578);
    if (std::fabs(c) > 0.005) {
      x = static_cast<float>(std::atan2(-M[6] / c, M[10] / c) * 57.29577951307855);
      z = static_cast<float>(std::atan2(-M[1] / c, M[0] / c) * 57.29577951307855);
    } else {
      x = 0;
      z = static_cast<float>(std::atan2(M[4], M[5]) * 57.29577951307855);
    }
    if (x < 0) x += 360;
    if (y < 0) y += 360;
    if (z < 0) z += 360;
  }
  // v <- transpose of the 3x3 rotation part times v.
  void inverseRotateVect(Vector3D& v) const {
    Vector3D o = v;
    v.x = o.x * M[0] + o.y * M[1] + o.z * M[2];
    v.y = o.x * M[4] + o.y * M[5] + o.z * M[6];
    v.z = o.x * M[8] + o.y * M[9] + o.z * M[10];
  }
  // v <- v minus the translation.
  void inverseTranslateVect(Vector3D& v) const {
    v.x -= M[12];
    v.y -= M[13];
    v.z -= M[14];
  }
  // this <- this * b for affine matrices (bottom rows not read; result's bottom row 0, 0, 0, 1).
  void postMultiply(const Matrix& b) {
    float n[16];
    for (int c = 0; c < 4; ++c) {
      for (int r = 0; r < 3; ++r)
        n[4 * c + r] = M[r] * b.M[4 * c] + M[4 + r] * b.M[4 * c + 1] + M[8 + r] * b.M[4 * c + 2];
      n[4 * c + 3] = 0;
    }
    n[12] += M[12];
    n[13] += M[13];
    n[14] += M[14];
    n[15] = 1;
    std::memcpy(M, n, sizeof M);
  }
  // Element-wise sum.
  Matrix operator+(const Matrix& b) const {
    Matrix r;
    for (int i = 0; i < 16; ++i) r.M[i] = M[i] + b.M[i];
    return r;
  }
  // Element-wise difference.
  Matrix operator-(const Matrix& b) const {
    Matrix r;
    for (int i = 0; i < 16; ++i) r.M[i] = M[i] - b.M[i];
    return r;
  }
  // Full 4x4 product this * b.
  Matrix operator*(const Matrix& b) const {
    Matrix r;
    for (int c = 0; c < 4; ++c)
      for (int row = 0; row < 4; ++row) {
        float s = 0;
        for (int k = 0; k < 4; ++k) s += M[4 * k + row] * b.M[4 * c + k];
        r.M[4 * c + row] = s;
      }
    return r;
  }
  // Element (r, c) = sum over k of this(r, k) / b(k, c).
  Matrix operator/(const Matrix& b) const {
    Matrix r;
    for (int c = 0; c < 4; ++c)
      for (int row = 0; row < 4; ++row) {
        float s = 0;
        for (int k = 0; k < 4; ++k) s += M[4 * k + row] / b.M[4 * c + k];
        r.M[4 * c + row] = s;
      }
    return r;
  }
  // Each element times f.
  Matrix operator*(float f) const {
    Matrix r;
    for (int i = 0; i < 16; ++i) r.M[i] = M[i] * f;
    return r;
  }
  // Each element divided by f.
  Matrix operator/(float f) const {
    Matrix r;
    for (int i = 0; i < 16; ++i) r.M[i] = M[i] / f;
    return r;
  }
  // Each element negated.
  Matrix operator-() const {
    Matrix r;
    for (int i = 0; i < 16; ++i) r.M[i] = -M[i];
    return r;
  }
  // Element-wise in place; returns the left side.
  Matrix& operator+=(const Matrix& b) {
    for (int i = 0; i < 16; ++i) M[i] += b.M[i];
    return *this;
  }
  // Element-wise in place; returns the left side.
  Matrix& operator-=(const Matrix& b) {
    for (int i = 0; i < 16; ++i) M[i] -= b.M[i];
    return *this;
  }
  // this = this * b (safe when b is this); returns the left side.
  Matrix& operator*=(const Matrix& b) {
    Matrix r = *this * b;
    return *this = r;
  }
  // this = this / b (safe when b is this); returns the left side.
  Matrix& operator/=(const Matrix& b) {
    Matrix r = *this / b;
    return *this = r;
  }
};

inline void Vector3D::transform(const Matrix& m) {
  const float* M = m.M;
  float ox = x, oy = y, oz = z;
  x = ox * M[0] + oy * M[4] + oz * M[8] + M[12];
  y = ox * M[1] + oy * M[5] + oz * M[9] + M[13];
  z = ox * M[2] + oy * M[6] + oz * M[10] + M[14];
}

inline void Vector3D::transform3(const Matrix& m) {
  const float* M = m.M;
  float ox = x, oy = y, oz = z;
  x = ox * M[0] + oy * M[4] + oz * M[8];
  y = ox * M[1] + oy * M[5] + oz * M[9];
  z = ox * M[2] + oy * M[6] + oz * M[10];
}

// ---------------------------------------------------------------------------------------------
// Four-float vectors and rigid row-based matrices.

// Four components m_x, m_y, m_z, m_w; unset when default-built.
template <class T>
class TemplateVector {
 public:
  T m_x, m_y, m_z, m_w;
  // Components left unset.
  TemplateVector() {}
  // The four components given.
  TemplateVector(T x, T y, T z, T w) : m_x(x), m_y(y), m_z(z), m_w(w) {}
  // Component i (0 = m_x ... 3 = m_w; other values give m_w).
  T& operator[](int i) { return i == 0 ? m_x : i == 1 ? m_y : i == 2 ? m_z : m_w; }
  // Component i, read only.
  const T& operator[](int i) const { return i == 0 ? m_x : i == 1 ? m_y : i == 2 ? m_z : m_w; }
  // Dot product of the first three components.
  T operator%(const TemplateVector& b) const { return m_x * b.m_x + m_y * b.m_y + m_z * b.m_z; }
};

// A four-float vector.
class dVector : public TemplateVector<float> {
 public:
  // Components left unset.
  dVector() {}
  // The four components given.
  dVector(float x, float y, float z, float w) : TemplateVector<float>(x, y, z, w) {}
  dVector(const TemplateVector<float>& v) : TemplateVector<float>(v) {}
};

// Rigid 4x4 matrix by rows: front, up, right and position; unset when default-built.
class dMatrix {
 public:
  dVector m_front, m_up, m_right, m_posit;
  // Rows left unset.
  dMatrix() {}
  // The four rows given.
  dMatrix(const dVector& front, const dVector& up, const dVector& right, const dVector& posit)
      : m_front(front), m_up(up), m_right(right), m_posit(posit) {}
  // Row i (0 front, 1 up, 2 right, 3 position; other values give the position).
  dVector& operator[](int i) { return i == 0 ? m_front : i == 1 ? m_up : i == 2 ? m_right : m_posit; }
  // Row i, read only.
  const dVector& operator[](int i) const { return i == 0 ? m_front : i == 1 ? m_up : i == 2 ? m_right : m_posit; }
  // The identity matrix.
  static dMatrix GetIdentityMatrix() {
    return dMatrix(dVector(1, 0, 0, 0), dVector(0, 1, 0, 0), dVector(0, 0, 1, 0), dVector(0, 0, 0, 1));
  }
  // The rigid inverse: transposed rotation and the position taken back through it.
  dMatrix Inverse() const {
    return dMatrix(dVector(m_front.m_x, m_up.m_x, m_right.m_x, 0), dVector(m_front.m_y, m_up.m_y, m_right.m_y, 0),
                   dVector(m_front.m_z, m_up.m_z, m_right.m_z, 0),
                   dVector(-(m_posit % m_front), -(m_posit % m_up), -(m_posit % m_right), 1));
  }
};

// The identity matrix.
inline dMatrix GetIdentityMatrix() { return dMatrix::GetIdentityMatrix(); }

// ---------------------------------------------------------------------------------------------
// 3x3 matrices and the small vectors of the tangent-space routine.

// Tolerances and comparisons.
struct Math {
  static constexpr float EPSILON = 1e-6f;
  // |(a - b) / b| < EPSILON; when b is 0, |a - b| < EPSILON.
  static bool closeEnough(float a, float b) {
    if (b == 0) return std::fabs(a - b) < EPSILON;
    return std::fabs((a - b) / b) < EPSILON;
  }
};

// Two floats; unset when default-built.
struct Vector2 {
  float x, y;
  Vector2() {}
  // The components given.
  Vector2(float ax, float ay) : x(ax), y(ay) {}
  // Square root of the sum of squares.
  float magnitude() const { return std::sqrt(x * x + y * y); }
  // Multiplies each component by 1 / magnitude (no test for zero length).
  void normalize() {
    float r = 1.0f / magnitude();
    x *= r;
    y *= r;
  }
  // Component-wise.
  Vector2 operator+(const Vector2& o) const { return Vector2(x + o.x, y + o.y); }
  // Component-wise.
  Vector2 operator-(const Vector2& o) const { return Vector2(x - o.x, y - o.y); }
};

// Three floats; unset when default-built.
struct Vector3 {
  float x, y, z;
  Vector3() {}
  // The components given.
  Vector3(float ax, float ay, float az) : x(ax), y(ay), z(az) {}
  // Sets the components.
  void set(float ax, float ay, float az) {
    x = ax;
    y = ay;
    z = az;
  }
  // Square root of the sum of squares.
  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  // Multiplies each component by 1 / magnitude (no test for zero length).
  void normalize() {
    float r = 1.0f / magnitude();
    x *= r;
    y *= r;
    z *= r;
  }
  // The cross product a x b.
  static Vector3 cross(const Vector3& a, const Vector3& b) {
    return Vector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
  }
  // Component-wise.
  Vector3 operator+(const Vector3& o) const { return Vector3(x + o.x, y + o.y, z + o.z); }
  // Component-wise.
  Vector3 operator-(const Vector3& o) const { return Vector3(x - o.x, y - o.y, z - o.z); }
  // Component-wise, in place.
  Vector3& operator+=(const Vector3& o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  // Component-wise, in place.
  Vector3& operator-=(const Vector3& o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  // Each component times f.
  Vector3 operator*(float f) const { return Vector3(x * f, y * f, z * f); }
};

// f times each component of v.
inline Vector3 operator*(float f, const Vector3& v) { return Vector3(f * v.x, f * v.y, f * v.z); }

// 3x3 float matrix, row-major; unset when default-built.
class Matrix3 {
 public:
  static const Matrix3 IDENTITY;
  float mtx[9];

  Matrix3() {}
  // The elements row by row.
  Matrix3(float m11, float m12, float m13, float m21, float m22, float m23, float m31, float m32, float m33)
      : mtx{m11, m12, m13, m21, m22, m23, m31, m32, m33} {}
  // Row r as a pointer to its three floats.
  float* operator[](int r) { return &mtx[3 * r]; }
  // Row r, read only.
  const float* operator[](int r) const { return &mtx[3 * r]; }
  // Sets the identity.
  void identity() {
    for (int i = 0; i < 9; ++i) mtx[i] = (i % 4 == 0) ? 1.0f : 0.0f;
  }
  // The determinant.
  float determinant() const {
    const float* m = mtx;
    return m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) + m[2] * (m[3] * m[7] - m[4] * m[6]);
  }
  // The adjugate divided by the determinant; the identity when the determinant is (close to) 0.
  Matrix3 inverse() const {
    float det = determinant();
    Matrix3 r;
    if (Math::closeEnough(det, 0)) {
      r.identity();
      return r;
    }
    const float* m = mtx;
    float inv = 1.0f / det;
    r.mtx[0] = (m[4] * m[8] - m[5] * m[7]) * inv;
    r.mtx[1] = (m[2] * m[7] - m[1] * m[8]) * inv;
    r.mtx[2] = (m[1] * m[5] - m[2] * m[4]) * inv;
    r.mtx[3] = (m[5] * m[6] - m[3] * m[8]) * inv;
    r.mtx[4] = (m[0] * m[8] - m[2] * m[6]) * inv;
    r.mtx[5] = (m[2] * m[3] - m[0] * m[5]) * inv;
    r.mtx[6] = (m[3] * m[7] - m[4] * m[6]) * inv;
    r.mtx[7] = (m[1] * m[6] - m[0] * m[7]) * inv;
    r.mtx[8] = (m[0] * m[4] - m[1] * m[3]) * inv;
    return r;
  }
};

inline const Matrix3 Matrix3::IDENTITY(1, 0, 0, 0, 1, 0, 0, 0, 1);

// Tangent, bitangent and normal of a triangle from its three positions and texture coordinates;
// degenerate texture coordinates give the fixed frame (1, 0, 0), (0, 1, 0), (0, 0, 1).
inline void ULO_CalcTangentSpaceVectors(const float pos1[3], const float pos2[3], const float pos3[3],
                                        const float tex1[2], const float tex2[2], const float tex3[2], Vector3& tangent,
                                        Vector3& bitangent, Vector3& normal) {
  Vector3 e1(pos2[0] - pos1[0], pos2[1] - pos1[1], pos2[2] - pos1[2]);
  Vector3 e2(pos3[0] - pos1[0], pos3[1] - pos1[1], pos3[2] - pos1[2]);
  e1.normalize();
  e2.normalize();
  Vector2 t1(tex2[0] - tex1[0], tex2[1] - tex1[1]);
  Vector2 t2(tex3[0] - tex1[0], tex3[1] - tex1[1]);
  t1.normalize();
  t2.normalize();
  float det = t1.x * t2.y - t1.y * t2.x;
  // Equal coordinates give NaN after normalising; that counts as degenerate too.
  if (Math::closeEnough(det, 0) || std::isnan(det)) {
    tangent.set(1, 0, 0);
    bitangent.set(0, 1, 0);
    normal.set(0, 0, 1);
    return;
  }
  float inv = 1.0f / det;
  Vector3 t = (t2.y * e1 - t1.y * e2) * inv;
  Vector3 b = (t1.x * e2 - t2.x * e1) * inv;
  t.normalize();
  b.normalize();
  Vector3 n = Vector3::cross(t, b);
  Matrix3 m(t.x, b.x, n.x, t.y, b.y, n.y, t.z, b.z, n.z);
  Matrix3 i = m.inverse();
  tangent.set(i[0][0], i[0][1], i[0][2]);
  bitangent.set(i[1][0], i[1][1], i[1][2]);
  normal.set(i[2][0], i[2][1], i[2][2]);
  tangent.normalize();
  bitangent.normalize();
  normal.normalize();
}

#endif
