// Model drawing passes: cartoon outline, planar shadow from light 0 and the fade-in look.
#include "game/present/draw.h"

#include <GL/gl.h>

#include "game/present/loading.h"
#include "game/present/window.h"
#include "ulo/ulo_model_ms3d.h"

// Column order; entries 4 and 6 are +Lx and +Lz, which casts the shadow away from the light.
float shadow_matrix[16] = {LIGHT0_Y, 0, 0, 0, LIGHT0_X, 0, LIGHT0_Z, -1, 0, 0, LIGHT0_Y, 0, 0, 0, 0, LIGHT0_Y};

bool ShadowProject(const float p[3], float out[3]) {
  const float* m = shadow_matrix;
  const float v[4] = {p[0], p[1], p[2], 1.0f};
  float r[4];
  for (int row = 0; row < 4; ++row) r[row] = m[row] * v[0] + m[4 + row] * v[1] + m[8 + row] * v[2] + m[12 + row] * v[3];
  if (!(r[3] > 0.0f)) return false;
  out[0] = r[0] / r[3];
  out[1] = r[1] / r[3];
  out[2] = r[2] / r[3];
  return true;
}

namespace {

ULO_model_ms3d* slot(int model) {
  if (model < 0 || model >= M_MODEL_SLOTS) return nullptr;
  return &m_model[model];
}

// Black wire frame over the back faces' silhouette.
void outline_pass(ULO_model_ms3d& m) {
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  float black[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  ULO_ms3d_ForceColor(black);
  m.SetRenderType(2);
  m.Render();
  ULO_ms3d_FreeColor();
  m.SetRenderType(1);
}

// The model flattened by the shadow matrix, in black without lighting or depth writes. The matrix
// sequence around it is the caller's (plain or rotated).
void shadow_state_and_render(ULO_model_ms3d& m, bool fog_off) {
  glDisable(GL_LIGHTING);
  glDepthMask(GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
  if (fog_off) glDisable(GL_FOG);
  m.Render();
  if (fog_off) glEnable(GL_FOG);
  glDisable(GL_BLEND);
  glEnable(GL_LIGHTING);
  glDepthMask(GL_TRUE);
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void shadow_pass(ULO_model_ms3d& m) {
  glPushMatrix();
  glMultMatrixf(shadow_matrix);
  shadow_state_and_render(m, false);
  glPopMatrix();
}

// The shadow cast in the frame without the model's own rotations, so it falls the same way at any heading.
void shadow_pass_rotated(ULO_model_ms3d& m, float rotx, float roty, bool fog_off) {
  glPushMatrix();
  glRotatef(-rotx, 1.0f, 0.0f, 1.0f);
  glRotatef(-roty, 0.0f, 1.0f, 0.0f);
  glMultMatrixf(shadow_matrix);
  glRotatef(roty, 0.0f, 1.0f, 0.0f);
  glRotatef(rotx, 1.0f, 0.0f, 1.0f);
  shadow_state_and_render(m, fog_off);
  glPopMatrix();
}

}  // namespace

void SimpleRenderMs3d(int model, bool cell) {
  ULO_model_ms3d* m = slot(model);
  if (!m) return;
  if (cell) {
    outline_pass(*m);
    glDisable(GL_BLEND);
    glCullFace(GL_FRONT);
  }
  m->Render();
}

void RenderMs3d(int model, bool cell, float cblend) {
  ULO_model_ms3d* m = slot(model);
  if (!m) return;
  if (cblend == 0.0f) {
    if (cell) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      outline_pass(*m);
      glDisable(GL_BLEND);
    } else {
      glCullFace(GL_BACK);
    }
    shadow_pass(*m);
    glCullFace(GL_FRONT);
    m->Render();
  } else if (cblend > 0.0f) {
    glCullFace(GL_FRONT);
    float c = 1.0f - cblend;
    float grey[4] = {c, c, c, c};
    glColor4f(c, c, c, c);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    ULO_ms3d_ForceColor(grey);
    m->SetRenderMode(2);
    m->Render();
    m->SetRenderMode(1);
    ULO_ms3d_FreeColor();
    glDisable(GL_BLEND);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glCullFace(GL_BACK);
    shadow_pass(*m);
    glCullFace(GL_FRONT);
  }
}

void RenderMs3dS(int model, bool cell, float cblend, float rotx, float roty, float /*rotz*/, bool fo) {
  ULO_model_ms3d* m = slot(model);
  if (!m) return;
  if (cblend == 0.0f) {
    if (cell)
      outline_pass(*m);
    else
      glCullFace(GL_BACK);
    shadow_pass_rotated(*m, rotx, roty, fo);
    glCullFace(GL_FRONT);
    m->Render();
  } else if (cblend > 0.0f) {
    glCullFace(GL_FRONT);
    glDepthMask(GL_FALSE);
    float c = 1.0f - cblend;
    float grey[4] = {c, c, c, c};
    glEnable(GL_BLEND);
    ULO_ms3d_ForceColor(grey);
    m->Render();
    ULO_ms3d_FreeColor();
    glDisable(GL_BLEND);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glDepthMask(GL_TRUE);
    glCullFace(GL_BACK);
    shadow_pass_rotated(*m, rotx, roty, false);
    glCullFace(GL_FRONT);
  }
}
