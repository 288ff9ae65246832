// View-frustum planes and visibility tests.
#include "ulo/core/frustum.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

// Turns the projection and modelview matrices into six planes in m_Frustum and tests points,
// spheres and boxes against them. An update method must run after a matrix changes, because those
// tests read only the stored planes; IsOccluded instead asks GL for the current matrices and
// depth. The planes face inward, so a point's plane value is positive inside, and scaling the
// normals to length 1 makes that value a true distance, as the sphere test needs.
void ULO_Frustum::NormalizePlane(float planes[6][4], int i) {
  float* p = planes[i];
  const float length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
  // A plane without a direction is left as it is, which avoids a division by zero.
  if (length == 0.0f) return;
  for (int k = 0; k < 4; ++k) p[k] /= length;
}

void ULO_Frustum::PlanesFromClip(const float clip[16]) {
  // Column j of the clip matrix is (clip[j], clip[4 + j], clip[8 + j], clip[12 + j]).
  static const int kColumn[6] = {0, 0, 1, 1, 2, 2};
  // Each plane is the w column plus or minus one axis column: entry 0 gives w - x > 0, the right
  // side, and entry 1 gives w + x > 0, the left.
  static const float kSign[6] = {-1.0f, 1.0f, 1.0f, -1.0f, -1.0f, 1.0f};
  for (int plane = 0; plane < 6; ++plane) {
    const int j = kColumn[plane];
    for (int k = 0; k < 4; ++k) m_Frustum[plane][k] = clip[4 * k + 3] + kSign[plane] * clip[4 * k + j];
    NormalizePlane(m_Frustum, plane);
  }
}

void ULO_Frustum::UpdateFrustum(const float projection[16], const float modelview[16]) {
  float clip[16];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float sum = 0.0f;
      // With GL's column-major layout this is projection times modelview.
      for (int k = 0; k < 4; ++k) sum += modelview[4 * i + k] * projection[4 * k + j];
      clip[4 * i + j] = sum;
    }
  PlanesFromClip(clip);
}

// Shortcut that reads only five projection entries. It matches the full product for a centred
// perspective projection; an off-centre or orthographic one needs UpdateFrustum.
void ULO_Frustum::UpdateFrustumF(const float projection[16], const float modelview[16]) {
  float clip[16];
  for (int i = 0; i < 4; ++i) {
    clip[4 * i] = modelview[4 * i] * projection[0];
    clip[4 * i + 1] = modelview[4 * i + 1] * projection[5];
    clip[4 * i + 2] = modelview[4 * i + 2] * projection[10] + modelview[4 * i + 3] * projection[14];
    clip[4 * i + 3] = modelview[4 * i + 2] * projection[11];
  }
  PlanesFromClip(clip);
}

void ULO_Frustum::UpdateFrustum() {
  float projection[16], modelview[16];
  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
  UpdateFrustum(projection, modelview);
}

void ULO_Frustum::UpdateFrustumF() {
  float projection[16], modelview[16];
  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
  UpdateFrustumF(projection, modelview);
}

bool ULO_Frustum::PointInFrustum(const dVector& p) const {
  for (int i = 0; i < 6; ++i) {
    const float* f = m_Frustum[i];
    // A point exactly on a plane counts as outside, and so does NaN, thanks to the negated
    // comparison.
    if (!(f[0] * p.m_x + f[1] * p.m_y + f[2] * p.m_z + f[3] > 0.0f)) return false;
  }
  return true;
}

bool ULO_Frustum::SphereInFrustum(const dVector& p, float r) const {
  for (int i = 0; i < 6; ++i) {
    const float* f = m_Frustum[i];
    // With r = 2, a centre 1.5 behind a plane is kept and one 2 behind is rejected.
    if (f[0] * p.m_x + f[1] * p.m_y + f[2] * p.m_z + f[3] <= -r) return false;
  }
  return true;
}

bool ULO_Frustum::CornersOutside(const float corners[8][3]) const {
  for (int i = 0; i < 6; ++i) {
    const float* f = m_Frustum[i];
    bool any_inside = false;
    for (int c = 0; c < 8 && !any_inside; ++c)
      any_inside = f[0] * corners[c][0] + f[1] * corners[c][1] + f[2] * corners[c][2] + f[3] > 0.0f;
    // Rejects only when one plane has all eight corners behind it, so a box near a frustum edge
    // may be kept although it is out of view.
    if (!any_inside) return true;
  }
  return false;
}

bool ULO_Frustum::BoxInFrustum(float x1, float y1, float z1, float x2, float y2, float z2) const {
  const float corners[8][3] = {{x1, y1, z1}, {x2, y1, z1}, {x1, y2, z1}, {x2, y2, z1},
                               {x1, y1, z2}, {x2, y1, z2}, {x1, y2, z2}, {x2, y2, z2}};
  return !CornersOutside(corners);
}

bool ULO_Frustum::CubeInFrustum(const dVector& p, const dVector& half) const {
  return BoxInFrustum(p.m_x - half.m_x, p.m_y - half.m_y, p.m_z - half.m_z, p.m_x + half.m_x, p.m_y + half.m_y,
                      p.m_z + half.m_z);
}

bool ULO_Frustum::CubeInFrustum(const dVector& p, float s) const {
  return BoxInFrustum(p.m_x - s, p.m_y - s, p.m_z - s, p.m_x + s, p.m_y + s, p.m_z + s);
}

bool ULO_Frustum::IsOccluded(const dVector& p) const {
  GLint viewport[4];
  GLdouble projection[16], modelview[16];
  glGetIntegerv(GL_VIEWPORT, viewport);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
  GLdouble wx = 0, wy = 0, wz = 0;
  // A failed projection counts as not occluded.
  if (gluProject(p.m_x, p.m_y, p.m_z, modelview, projection, viewport, &wx, &wy, &wz) != GL_TRUE) return false;
  // Only a pixel of the viewport has a depth value to compare with.
  if (!(wx >= viewport[0] && wx < viewport[0] + viewport[2] && wy >= viewport[1] && wy < viewport[1] + viewport[3]))
    return false;
  GLfloat depth = 1.0f;
  // Needs a current GL context with the occluding geometry already drawn, and waits for that
  // drawing to finish.
  glReadPixels(static_cast<GLint>(wx), static_cast<GLint>(wy), 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
  return wz > depth;
}
