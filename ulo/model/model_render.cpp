// Model rendering: per-corner arrays and buffer objects, the module switches and Render.
#include <GL/glew.h>

#include "ulo/model/model_internal.h"
#include "ulo/ulo_model_ms3d.h"

// Unpacks indexed triangles into flat per-corner arrays and draws a mesh with one glDrawArrays
// call. ArrayBuffer has to run before Render has geometry to show, and ArrayBufferShadow adds the
// coordinates of a second texture layer. With vbo set, both move their data into buffer objects
// and free the client copies; otherwise the client arrays stay and are handed to OpenGL as
// pointers. Render walks the meshes, placing draw_arrays between begin_material and end_material.
// The globals are switches shared by all models and changed through the small setters.
int16_t ms3d_textured = 1;
bool ulo_ms3d_underwater = false;
float ulo_ms3d_forced_color[4] = {0, 0, 0, 0};
bool ulo_ms3d_shader = false;
unsigned int gt_ms3d_refraction = 0;
dMatrix ulo_cubemap_matrix(dVector(0, 0, 0, 0), dVector(0, 0, 0, 0), dVector(0, 0, 0, 0), dVector(0, 0, 0, 0));
// Indexed by Mesh::renderType. The limit of 3 is repeated in SetRenderMeshType, draw_arrays and
// DrawAnimMesh, so a longer table needs those changed too.
uint16_t ULO_MS3D_RENDER[3] = {GL_TRIANGLES, GL_LINES, GL_POINTS};

// Copies four floats, so the caller's array may go away after the call. The flag stays raised
// until ULO_ms3d_FreeColor.
void ULO_ms3d_ForceColor(float* rgba) {
  ulo_ms3d_underwater = true;
  for (int i = 0; i < 4; ++i) ulo_ms3d_forced_color[i] = rgba[i];
}

void ULO_ms3d_FreeColor() {
  ulo_ms3d_underwater = false;
  for (float& c : ulo_ms3d_forced_color) c = 0;
}

void ULO_ms3d_Textured(short level) { ms3d_textured = level; }
void ULO_ms3d_SetShaderMode(bool on) { ulo_ms3d_shader = on; }
void ULO_ms3d_SetRefraction(unsigned int texture) { gt_ms3d_refraction = texture; }

namespace ulo_model_detail {

// Zeroing the names makes a repeated call harmless. The shadow-map buffer goes too, so in
// buffer-object mode ArrayBufferShadow has to run after ArrayBuffer, not before it.
void delete_buffers(Mesh& m) {
  GLuint* names[] = {&m.VBOVertices, &m.VBOFog,       &m.VBONormals,        &m.VBOTexCoords,
                     &m.VBOTangents, &m.VBOBinormals, &m.VBOTexCoordsShadow};
  for (GLuint* n : names) {
    if (*n) glDeleteBuffers(1, n);
    *n = 0;
  }
}

}  // namespace ulo_model_detail

namespace {

// A new static array buffer holding bytes of data; the binding is left at 0.
GLuint upload(const void* data, size_t bytes) {
  GLuint b = 0;
  glGenBuffers(1, &b);
  glBindBuffer(GL_ARRAY_BUFFER, b);
  // glBufferData copies the data, so the caller may free its array at once. The new buffer is
  // still bound on return, which is why the callers unbind after their last upload.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_STATIC_DRAW);
  return b;
}

template <class T>
void drop(T*& p) {
  delete[] p;
  // The null also tells draw_arrays that there is no client array to draw from.
  p = nullptr;
}

// Releases the six corner arrays that ArrayBuffer builds (not the shadow-map coordinates).
void drop_corner_arrays(Mesh& m) {
  drop(m.Vertex);
  drop(m.Normal);
  drop(m.Tangents);
  drop(m.Binormals);
  drop(m.TexCoord);
  drop(m.Fog);
}

}  // namespace

// Finds the directions in which s and t grow across the triangle and stores them for its three
// corner slots, starting at first. It works on stored positions, which for bound vertices are
// joint-local.
void ULO_model_ms3d::ComputeLocalSpace(Triangle& t, int meshIndex, int first) {
  if (meshIndex < 0 || meshIndex >= numMeshes) return;
  Mesh& m = mesh[meshIndex];
  // The arrays must already be allocated, and the three slots must fit: with 2 triangles there are
  // 6 corners, so first may be at most 3.
  if (!m.Tangents || !m.Binormals || first < 0 || first + 3 > 3 * m.numTriangles) return;
  const Vector3D& p0 = vertex[t.VertexIndex[0]].Position;
  Vector3D e1 = vertex[t.VertexIndex[1]].Position - p0;
  Vector3D e2 = vertex[t.VertexIndex[2]].Position - p0;
  float ds1 = t.s[1] - t.s[0], ds2 = t.s[2] - t.s[0];
  float dt1 = t.t[1] - t.t[0], dt2 = t.t[2] - t.t[0];
  float den = ds1 * dt2 - ds2 * dt1;
  // Degenerate texture coordinates give zero vectors rather than NaN.
  float r = den != 0 ? 1.0f / den : 0.0f;
  // Solves e1 = ds1 * T + dt1 * B and e2 = ds2 * T + dt2 * B for T and B. With e1 = (2, 0, 0), e2
  // = (0, 3, 0) and texture corners (0, 0), (1, 0), (0, 1), den is 1, so T = (2, 0, 0) and B = (0,
  // 3, 0), which normalise to the x and y axes.
  Vector3D tangent = (e1 * dt2 - e2 * dt1) * r;
  Vector3D bitangent = (e2 * ds1 - e1 * ds2) * r;
  tangent.normalize();
  bitangent.normalize();
  // The three corners get equal vectors, so the reversed corner order used by ArrayBuffer does not
  // matter here.
  for (int c = 0; c < 3; ++c) {
    m.Tangents[first + c] = tangent;
    m.Binormals[first + c] = bitangent;
  }
}

// May be called again after geometry or normals change, since old arrays and buffers are released
// first. Shared vertices are duplicated because a corner has its own normal and texture
// coordinates.
void ULO_model_ms3d::ArrayBuffer() {
  for (int mi = 0; mi < numMeshes; ++mi) {
    Mesh& m = mesh[mi];
    size_t corners = 3 * static_cast<size_t>(m.numTriangles);
    drop_corner_arrays(m);
    m.Vertex = new Vector3D[corners];
    m.Normal = new Vector3D[corners];
    m.Tangents = new Vector3D[corners];
    m.Binormals = new Vector3D[corners];
    m.TexCoord = new Vector2D[corners];
    m.Fog = new float[corners]();
    int c = 0;
    for (int k = 0; k < m.numTriangles; ++k) {
      Triangle& t = tri[m.TriIndices[k]];
      ComputeLocalSpace(t, mi, c);
      // Corners go out as 2, 1, 0, which reverses the winding: triangle k = 1 fills slots 3, 4, 5
      // with its corners 2, 1, 0. ArrayBufferShadow must keep the same order, or the two
      // coordinate sets no longer match.
      for (int corner = 2; corner >= 0; --corner, ++c) {
        const Vector3D& p = vertex[t.VertexIndex[corner]].Position;
        m.Vertex[c] = p;
        m.Normal[c] = t.VertexNormals[corner];
        m.TexCoord[c] = Vector2D(t.s[corner], t.t[corner]);
        // The fog coordinate is the corner's height, not its distance from the eye.
        m.Fog[c] = p.y;
      }
    }
    if (vbo) {
      ulo_model_detail::delete_buffers(m);
      m.VBOVertices = upload(m.Vertex, corners * sizeof(Vector3D));
      m.VBOFog = upload(m.Fog, corners * sizeof(float));
      m.VBONormals = upload(m.Normal, corners * sizeof(Vector3D));
      m.VBOTexCoords = upload(m.TexCoord, corners * sizeof(Vector2D));
      m.VBOTangents = upload(m.Tangents, corners * sizeof(Vector3D));
      m.VBOBinormals = upload(m.Binormals, corners * sizeof(Vector3D));
      drop_corner_arrays(m);
    }
  }
  // Nothing stays bound: a model drawn from client arrays afterwards must not read from a buffer.
  if (vbo) glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// Copies u and v of the triangles, which must be filled beforehand. With force the coordinates are
// built even though no shadow texture is set yet.
void ULO_model_ms3d::ArrayBufferShadow(bool force) {
  if (ShadowMapTexture == 0 && !force) return;
  for (int mi = 0; mi < numMeshes; ++mi) {
    Mesh& m = mesh[mi];
    size_t corners = 3 * static_cast<size_t>(m.numTriangles);
    // Makes draw_arrays consider the unit 1 layer for this mesh and switch that unit off
    // afterwards.
    m.ShadowMap = true;
    drop(m.TexCoordShadow);
    m.TexCoordShadow = new Vector2D[corners];
    size_t c = 0;
    for (int k = 0; k < m.numTriangles; ++k) {
      const Triangle& t = tri[m.TriIndices[k]];
      for (int corner = 2; corner >= 0; --corner, ++c) m.TexCoordShadow[c] = Vector2D(t.u[corner], t.v[corner]);
    }
    if (vbo) {
      // Replaces just this buffer; those made by ArrayBuffer stay valid.
      if (m.VBOTexCoordsShadow) glDeleteBuffers(1, &m.VBOTexCoordsShadow);
      m.VBOTexCoordsShadow = upload(m.TexCoordShadow, corners * sizeof(Vector2D));
      drop(m.TexCoordShadow);
    }
  }
  if (vbo) glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// Render and RenderAnim draw nothing of the model itself at 0 or below, and use wireframe at 2.
void ULO_model_ms3d::SetRenderType(int type) { render_type = type; }
// Mode 2 turns depth writes off while the model is drawn.
void ULO_model_ms3d::SetRenderMode(int mode) { render_mode = mode; }

void ULO_model_ms3d::SetRenderMeshType(uint16_t meshIndex, uint16_t type) {
  if (meshIndex >= numMeshes || type >= 3) return;
  mesh[meshIndex].renderType = type;
}

namespace {

// Points an array at the mesh's buffer object (vbo) or at its client copy.
const void* source(bool vbo, GLuint buffer, const void* client) {
  // While a buffer is bound, the gl*Pointer calls read their pointer as a byte offset, so null
  // means its start. As an argument, this call binds the buffer before the pointer call runs.
  if (vbo) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    return nullptr;
  }
  return client;
}

// One glDrawArrays over the mesh's corners, with the tangent and shadow-map layers it asks for.
void draw_arrays(const ULO_model_ms3d& model, const Mesh& ms, const ulo_model_detail::MaterialPass& pass) {
  const bool vbo = model.vbo;
  const GLsizei corners = 3 * static_cast<GLsizei>(ms.numTriangles);
  const bool bump = pass.material && (pass.material->flags & ULO_MAT_FX_BUMP);
  // Blended passes and texture levels 0 and 2 leave the layer out.
  const bool shadowLayer = ms.ShadowMap && !pass.blended && ms3d_textured != 0 && ms3d_textured != 2;
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  glEnableClientState(GL_FOG_COORD_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, source(vbo, ms.VBOVertices, ms.Vertex));
  glNormalPointer(GL_FLOAT, 0, source(vbo, ms.VBONormals, ms.Normal));
  if (bump) {
    // Tangents and binormals travel as three-component texture coordinates on units 3 and 2.
    // glClientActiveTexture selects the unit for arrays, glActiveTexture the one for enables and
    // bindings, so both selectors have to be kept in step.
    glClientActiveTexture(GL_TEXTURE3);
    glTexCoordPointer(3, GL_FLOAT, 0, source(vbo, ms.VBOTangents, ms.Tangents));
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glClientActiveTexture(GL_TEXTURE2);
    glTexCoordPointer(3, GL_FLOAT, 0, source(vbo, ms.VBOBinormals, ms.Binormals));
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  }
  if (shadowLayer) {
    glClientActiveTexture(GL_TEXTURE1);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glActiveTexture(GL_TEXTURE1);
    glEnable(GL_TEXTURE_2D);
    // Modulating multiplies the layers, combining adds them: with the default combiner sources,
    // 0.5 under a map value of 0.4 gives 0.2 or 0.9.
    if (!model.env_mode) {
      glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    } else {
      glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
      glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_ADD);
    }
    glBindTexture(GL_TEXTURE_2D, model.ShadowMapTexture);
    glTexCoordPointer(2, GL_FLOAT, 0, source(vbo, ms.VBOTexCoordsShadow, ms.TexCoordShadow));
    glActiveTexture(GL_TEXTURE0);
  }
  glClientActiveTexture(GL_TEXTURE0);
  glTexCoordPointer(2, GL_FLOAT, 0, source(vbo, ms.VBOTexCoords, ms.TexCoord));
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glFogCoordPointer(GL_FLOAT, 0, source(vbo, ms.VBOFog, ms.Fog));
  // Client arrays are absent in buffer-object mode and before ArrayBuffer: draw only what exists.
  if (vbo || ms.Vertex) glDrawArrays(ULO_MS3D_RENDER[ms.renderType < 3 ? ms.renderType : 0], 0, corners);
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_FOG_COORD_ARRAY);
  if (bump) {
    glActiveTexture(GL_TEXTURE3);
    glDisable(GL_TEXTURE_2D);
    glActiveTexture(GL_TEXTURE2);
    glDisable(GL_TEXTURE_2D);
    glClientActiveTexture(GL_TEXTURE3);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glClientActiveTexture(GL_TEXTURE2);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  }
  // Unit 1 goes off after every shadow-mapped mesh, also one drawn without its layer (blended, or
  // colour texture only).
  if (ms.ShadowMap || (pass.material && (pass.material->flags & ULO_MAT_FX_GLASS))) {
    glActiveTexture(GL_TEXTURE1);
    glDisable(GL_TEXTURE_2D);
    glClientActiveTexture(GL_TEXTURE1);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  }
  // Both selectors return to unit 0, where the next mesh expects them.
  glActiveTexture(GL_TEXTURE0);
  glClientActiveTexture(GL_TEXTURE0);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}

}  // namespace

// Draws the stored positions without joint transforms and does not visit linked models.
void ULO_model_ms3d::Render() {
  if (render_type <= 0) return;
  if (render_mode == 2) glDepthMask(GL_FALSE);
  if (render_type == 2) glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  // Taken once before the first mesh, so the material calls of all meshes receive the same
  // starting state.
  const ulo_model_detail::DrawStart start = ulo_model_detail::note_draw_start();
  for (int mi = 0; mi < numMeshes; ++mi) {
    const Mesh& ms = mesh[mi];
    ulo_model_detail::MaterialPass pass = ulo_model_detail::begin_material(*this, ms, true, start);
    if (pass.draw && ms.Render) draw_arrays(*this, ms, pass);
    // Runs for skipped meshes too, so each begin_material has its counterpart.
    ulo_model_detail::end_material(pass, start);
  }
  // Blend function, depth mask and polygon mode end at fixed values, not at what the caller had
  // set before.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  if (render_mode == 2) glDepthMask(GL_TRUE);
  if (render_type == 2) glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  // Nothing stays bound: a model drawn from client arrays afterwards must not read from a buffer.
  if (vbo) glBindBuffer(GL_ARRAY_BUFFER, 0);
}
