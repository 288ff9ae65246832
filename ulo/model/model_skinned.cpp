// Skinned drawing in immediate mode, with the models linked to the joints.
#include <GL/glew.h>

#include "ulo/model/model_internal.h"
#include "ulo/ulo_model_ms3d.h"

// Skins a model on the CPU and sends it in immediate mode, then draws the models linked to its
// joints. RenderAnim sets the render state, calls DrawAnimMesh between begin_material and
// end_material, and then recurses through the link slots. Joint states must hold the wanted pose
// beforehand; DrawAnimMesh relies on RenderAnim having checked that they exist.
void ULO_model_ms3d::DrawAnimMesh(int meshIndex) {
  const Mesh& ms = mesh[meshIndex];
  glBegin(ULO_MS3D_RENDER[ms.renderType < 3 ? ms.renderType : 0]);
  for (int k = 0; k < ms.numTriangles; ++k) {
    const Triangle& t = tri[ms.TriIndices[k]];
    // Same reversed corner order as in ArrayBuffer, so both drawing paths have the same winding.
    for (int corner = 2; corner >= 0; --corner) {
      const Vertex& v = vertex[t.VertexIndex[corner]];
      if (v.boneID < 0 || v.boneID >= numJoints) {
        glNormal3fv(t.VertexNormals[corner].v);
        glTexCoord2f(t.s[corner], t.t[corner]);
        glVertex3fv(v.Position.v);
      } else {
        const Matrix& f = jointStates[v.boneID].final;
        Vector3D n = t.VertexNormals[corner];
        // Normals take the rotation part without the translation; normalising afterwards removes
        // any scale in the matrix.
        n.transform3(f);
        n.normalize();
        Vector3D p = v.Position;
        p.transform(f);
        glNormal3fv(n.v);
        glTexCoord2f(t.s[corner], t.t[corner]);
        glVertex3fv(p.v);
      }
    }
  }
  glEnd();
}

void ULO_model_ms3d::RenderAnim() {
  // A model already being drawn further up the link chain is not drawn again (link cycles).
  if (m_inDraw) return;
  m_inDraw = true;
  if (render_type > 0 && jointStates) {
    if (render_mode == 2) glDepthMask(GL_FALSE);
    if (render_type == 2) glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    const ulo_model_detail::DrawStart start = ulo_model_detail::note_draw_start();
    for (int mi = 0; mi < numMeshes; ++mi) {
      ulo_model_detail::MaterialPass pass = ulo_model_detail::begin_material(*this, mesh[mi], false, start);
      if (pass.draw && mesh[mi].Render) DrawAnimMesh(mi);
      // Keeps a blended mesh from leaving blending on for the next one.
      if (!start.blend) glDisable(GL_BLEND);
      ulo_model_detail::end_material(pass, start);
    }
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (render_mode == 2) glDepthMask(GL_TRUE);
    if (render_type == 2) glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  }

  // Linked models follow their joints, also when this model itself is hidden.
  for (int s = 0; s < link_max && data && link && jointStates; ++s) {
    int j = data[s].joint_num;
    ULO_model_ms3d* other = link[s];
    if (j < 0 || j >= numJoints || !other || other->m_inDraw) continue;
    glPushMatrix();
    // A joint whose final matrix just moves by (0, 2, 0) puts the linked model's origin at (0, 2,
    // 0) in this model's space.
    glMultMatrixf(jointStates[j].final.M);
    // A model without frames goes through Render, so links of its own are not followed.
    if (other->frames == 0)
      other->Render();
    else
      other->RenderAnim();
    glPopMatrix();
  }
  m_inDraw = false;
}
