// Per-mesh material state for drawing: colours, forced colour, textures, keyword effects, blending.
#include <GL/glew.h>

#include "ulo/model/model_internal.h"
#include "ulo/ulo_model_ms3d.h"

namespace ulo_model_detail {

namespace {

// Texture matrix for cube-mapped materials: the rigid inverse of the camera matrix, scaled.
void load_cubemap_matrix(float scale) {
  dMatrix inv = ulo_cubemap_matrix.Inverse();
  float m[16];
  // OpenGL reads the array column by column, so row r of the inverse becomes column r of the
  // texture matrix; inv[3][0] lands in m[12], the x translation.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) m[4 * r + c] = inv[r][c];
  glMatrixMode(GL_TEXTURE);
  glLoadMatrixf(m);
  // The scale is multiplied on the right, so texture coordinates are scaled before the inverse
  // turns them.
  glScalef(scale, scale, scale);
  // Later matrix calls expect the modelview matrix to be current, so the mode is put back.
  glMatrixMode(GL_MODELVIEW);
}

// Acts on whichever texture unit is active: unit 0 for a Mode 1 material, unit 1 for the "#env"
// layer. end_material must switch it off on the same unit.
void sphere_map_on() {
  glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
  glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
  glEnable(GL_TEXTURE_GEN_S);
  glEnable(GL_TEXTURE_GEN_T);
}

// Shader programs of the "#fx_*" materials.
void use_shader(const Material& m, unsigned int alphaTex) {
  const int fx = m.flags;
  // Bump and lava take precedence: glass is used only when neither of their flags is set.
  if (!(fx & (ULO_MAT_FX_BUMP | ULO_MAT_FX_LAVA)) && (fx & ULO_MAT_FX_GLASS)) {
    glUseProgram(m.ShaderProgram);
    // glUniform1f writes to the program in use, so it has to follow glUseProgram, and it is
    // skipped for program 0.
    if (m.ShaderProgram) glUniform1f(glGetUniformLocation(m.ShaderProgram, "alpha"), m.transparency);
    // Glass takes the refraction texture on unit 2 and the alpha map on unit 1, while bump and
    // lava take the alpha map on unit 2.
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, gt_ms3d_refraction);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, alphaTex);
    glActiveTexture(GL_TEXTURE0);
  } else if (fx & (ULO_MAT_FX_BUMP | ULO_MAT_FX_LAVA)) {
    glUseProgram(m.ShaderProgram);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, alphaTex);
    glActiveTexture(GL_TEXTURE0);
  }
}

// The material's colours for front and back faces, the forced colour taking ambient and diffuse
// when it is on; amb receives the ambient colour set.
void set_colours(const Material& m, float amb[4]) {
  float dif[4];
  if (ulo_ms3d_underwater) {
    const float* F = ulo_ms3d_forced_color;
    for (int c = 0; c < 3; ++c) {
      // The forced colour tints the ambient but replaces the diffuse at half strength: ambient 0.8
      // with a forced 0.5 gives 0.4, and diffuse 0.25.
      amb[c] = m.ambient[c] * F[c];
      dif[c] = F[c] * 0.5f;
    }
    amb[3] = dif[3] = 1;
  } else {
    for (int c = 0; c < 4; ++c) {
      amb[c] = m.ambient[c];
      dif[c] = m.diffuse[c];
    }
  }
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, amb);
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, dif);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, m.specular);
  glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, m.emissive);
  glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, m.shininess);
}

// Cube-mapped reflection on unit 2 with the camera's texture matrix; unit 0 active again.
void cube_map_on(const Material& m) {
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_CUBE_MAP, m.cubemapID);
  glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_REFLECTION_MAP);
  glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_REFLECTION_MAP);
  glTexGeni(GL_R, GL_TEXTURE_GEN_MODE, GL_REFLECTION_MAP);
  glEnable(GL_TEXTURE_GEN_S);
  glEnable(GL_TEXTURE_GEN_T);
  glEnable(GL_TEXTURE_GEN_R);
  glEnable(GL_TEXTURE_CUBE_MAP);
  // The texture matrix belongs to the active unit, so it is loaded while unit 2 is still selected.
  // end_material resets it to identity there.
  load_cubemap_matrix(m.cubemap_scale);
  glActiveTexture(GL_TEXTURE0);
}

}  // namespace

DrawStart note_draw_start() {
  DrawStart s;
  // glGetMaterialfv accepts one face at a time, so the front is read; end_material sets these
  // values on both faces.
  glGetMaterialfv(GL_FRONT, GL_AMBIENT, s.colours[0]);
  glGetMaterialfv(GL_FRONT, GL_DIFFUSE, s.colours[1]);
  glGetMaterialfv(GL_FRONT, GL_SPECULAR, s.colours[2]);
  glGetMaterialfv(GL_FRONT, GL_EMISSION, s.colours[3]);
  s.blend = glIsEnabled(GL_BLEND);
  s.lighting = glIsEnabled(GL_LIGHTING);
  return s;
}

// Pairs with end_material, which needs the returned pass and the same start state to undo what is
// set here.
MaterialPass begin_material(const ULO_model_ms3d& model, const Mesh& mesh, bool full, const DrawStart& start) {
  MaterialPass p;
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, 0);
  // A material index past the materials (they were freed) counts as none.
  const int mi = mesh.MaterialIndex;
  // The returned pass has a null material, so the mesh is drawn untextured in the current colours
  // and end_material skips the per-material undo.
  if (mi < 0 || mi >= model.numMaterials) return p;
  const Material& m = model.materials[mi];
  p.material = &m;
  // Only a loaded alpha map is ever bound: "#mask" or "#env" without one adds no layer.
  if (m.texIDAlpha != 0 && model.texturesAlpha && m.texIDAlpha <= model.numTexturesAlpha)
    p.alphaTex = model.texturesAlpha[m.texIDAlpha - 1];
  // The decision is stored in the pass so that end_material undoes the layer only when it was set
  // up.
  p.envLayer = full && ms3d_textured != 0 && ms3d_textured != 2 && (m.flags & ULO_MAT_ENV) && p.alphaTex != 0;

  float amb[4];
  set_colours(m, amb);
  // Drops the program left by the previous mesh, so that a material without an "#fx_*" keyword
  // does not inherit it.
  if (full && ulo_ms3d_shader) glUseProgram(0);

  // Texture numbers start at 1, with 0 for none: texID 1 picks textures[0]. The keyword effects
  // inside depend on having a texture.
  if (model.numTextures != 0 && m.texID != 0 && m.texID <= model.numTextures && ms3d_textured != 0) {
    if (full && ulo_ms3d_shader) use_shader(m, p.alphaTex);
    if (m.flags & ULO_MAT_MASK) {
      glEnable(GL_ALPHA_TEST);
      // Fragments with an alpha of 0.6 or less are dropped.
      glAlphaFunc(GL_GREATER, 0.6f);
    }
    if (m.flags & ULO_MAT_CULL) glDisable(GL_CULL_FACE);
    if (m.flags & ULO_MAT_NOLIGHT) glDisable(GL_LIGHTING);
    // Value 3 draws without the base texture but keeps the keyword effects set above.
    glBindTexture(GL_TEXTURE_2D, ms3d_textured == 3 ? 0 : model.textures[m.texID - 1]);
  }
  if (m.Mode == 1) {
    sphere_map_on();
  } else if (m.Mode == 2) {
    cube_map_on(m);
  }
  if (p.envLayer) {
    glActiveTexture(GL_TEXTURE1);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, p.alphaTex);
    sphere_map_on();
    glActiveTexture(GL_TEXTURE0);
  }
  // When blending was already on, the caller's blend setup is kept, and a transparency of 0 does
  // not hide the mesh.
  if (!start.blend) {
    if (m.transparency == 0) {
      p.draw = false;
    } else if (m.transparency > 0 && m.transparency < 1 && m.blend != 0) {
      glEnable(GL_BLEND);
      // With a source alpha of 0.25, "#blend_one" adds a quarter of the mesh colour to the full
      // background, while "#blend_alpha" keeps three quarters of the background.
      glBlendFunc(GL_SRC_ALPHA, m.blend == 1 ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
      glColor4f(amb[0], amb[1], amb[2], m.transparency);
      p.blended = true;
    }
  }
  return p;
}

void end_material(const MaterialPass& p, const DrawStart& start) {
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, start.colours[0]);
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, start.colours[1]);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, start.colours[2]);
  glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, start.colours[3]);
  if (const Material* m = p.material) {
    if (m->Mode == 1) {
      glDisable(GL_TEXTURE_GEN_S);
      glDisable(GL_TEXTURE_GEN_T);
    } else if (m->Mode == 2) {
      // Texture generation, matrix and cube map were set on unit 2, so it must be active while
      // they are undone.
      glActiveTexture(GL_TEXTURE2);
      glMatrixMode(GL_TEXTURE);
      glLoadIdentity();
      glMatrixMode(GL_MODELVIEW);
      glDisable(GL_TEXTURE_GEN_S);
      glDisable(GL_TEXTURE_GEN_T);
      glDisable(GL_TEXTURE_GEN_R);
      glDisable(GL_TEXTURE_CUBE_MAP);
      glActiveTexture(GL_TEXTURE0);
    }
    if (p.envLayer) {
      glActiveTexture(GL_TEXTURE1);
      glDisable(GL_TEXTURE_GEN_S);
      glDisable(GL_TEXTURE_GEN_T);
      glDisable(GL_TEXTURE_2D);
      glActiveTexture(GL_TEXTURE0);
    }
    if (m->flags & ULO_MAT_MASK) glDisable(GL_ALPHA_TEST);
    // Culling goes on after a "#cull" mesh whatever it was before the call.
    if (m->flags & ULO_MAT_CULL) glEnable(GL_CULL_FACE);
  }
  // Lighting returns to its noted state, which also ends the effect of "#nl".
  if (start.lighting)
    glEnable(GL_LIGHTING);
  else
    glDisable(GL_LIGHTING);
  if (start.blend)
    glEnable(GL_BLEND);
  else
    glDisable(GL_BLEND);
}

}  // namespace ulo_model_detail
