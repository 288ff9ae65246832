// View-frustum planes from the GL matrices, with point, sphere, cube, box and depth-buffer occlusion tests.
#ifndef ULO_CORE_FRUSTUM_H
#define ULO_CORE_FRUSTUM_H

#include "ulo/model_ms3d/math.h"

// Six planes (a, b, c, d), (a, b, c) of length 1; a point is inside a plane when a*x + b*y + c*z + d > 0.
class ULO_Frustum {
 public:
  enum { RIGHT = 0, LEFT = 1, BOTTOM = 2, TOP = 3, BACK = 4, FRONT = 5 };  // plane order (far, near last)
  float m_Frustum[6][4];  // the planes in the order above, each (a, b, c, d)

  // Planes of the current GL projection and modelview matrices (needs a current context).
  void UpdateFrustum();
  // The same from the shortened product that assumes a perspective projection (zeros in the usual places).
  void UpdateFrustumF();
  // Planes of clip = modelview x projection, both column-major as GL keeps them.
  void UpdateFrustum(const float projection[16], const float modelview[16]);
  // The shortened product's planes from the two matrices.
  void UpdateFrustumF(const float projection[16], const float modelview[16]);

  // Inside all six planes (strictly); the fourth component is ignored.
  bool PointInFrustum(const dVector& p) const;
  // False as soon as a plane's distance to the centre is <= -r.
  bool SphereInFrustum(const dVector& p, float r) const;
  // False when all eight corners p +- s lie on the outer side (<= 0) of one plane.
  bool CubeInFrustum(const dVector& p, float s) const;
  // The same with the corners p +- half per axis.
  bool CubeInFrustum(const dVector& p, const dVector& half) const;
  // The same with the corners formed from the two values of each axis.
  bool BoxInFrustum(float x1, float y1, float z1, float x2, float y2, float z2) const;
  // True when p, projected with the current viewport and matrices, lies behind the depth buffer's value at its
  // pixel; a point off the window or that cannot be projected is not occluded.
  bool IsOccluded(const dVector& p) const;
  // Divides plane i by the length of its (a, b, c); a plane of zero normal stays as it is.
  static void NormalizePlane(float planes[6][4], int i);

 private:
  void PlanesFromClip(const float clip[16]);
  bool CornersOutside(const float corners[8][3]) const;
};

#endif
