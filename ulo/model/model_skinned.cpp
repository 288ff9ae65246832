// Skinned drawing in immediate mode, with the models linked to the joints.
#include <GL/glew.h>

#include "ulo/ulo_model_ms3d.h"

void ULO_model_ms3d::DrawAnimMesh(int meshIndex) {
  const Mesh& ms = mesh[meshIndex];
  glBegin(ULO_MS3D_RENDER[ms.renderType < 3 ? ms.renderType : 0]);
  for (int k = 0; k < ms.numTriangles; ++k) {
    const Triangle& t = tri[ms.TriIndices[k]];
    for (int corner = 2; corner >= 0; --corner) {
      const Vertex& v = vertex[t.VertexIndex[corner]];
      if (v.boneID < 0 || v.boneID >= numJoints) {
        glNormal3fv(t.VertexNormals[corner].v);
        glTexCoord2f(t.s[corner], t.t[corner]);
        glVertex3fv(v.Position.v);
      } else {
        const Matrix& f = jointStates[v.boneID].final;
        Vector3D n = t.VertexNormals[corner];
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
    GLfloat saved[4][4];
    glGetMaterialfv(GL_FRONT, GL_AMBIENT, saved[0]);
    glGetMaterialfv(GL_FRONT, GL_DIFFUSE, saved[1]);
    glGetMaterialfv(GL_FRONT, GL_SPECULAR, saved[2]);
    glGetMaterialfv(GL_FRONT, GL_EMISSION, saved[3]);
    const bool blendWasOn = glIsEnabled(GL_BLEND);
    const bool lightWasOn = glIsEnabled(GL_LIGHTING);

    for (int mi = 0; mi < numMeshes; ++mi) {
      const Mesh& ms = mesh[mi];
      const int mat = (ms.MaterialIndex >= 0 && ms.MaterialIndex < numMaterials) ? ms.MaterialIndex : -1;
      Material* m = mat >= 0 ? &materials[mat] : nullptr;
      glActiveTexture(GL_TEXTURE0);
      glEnable(GL_TEXTURE_2D);
      glBindTexture(GL_TEXTURE_2D, 0);
      bool draw = true;
      if (m) {
        float amb[4], dif[4];
        if (ulo_ms3d_underwater) {
          const float* F = ulo_ms3d_forced_color;
          for (int c = 0; c < 3; ++c) {
            amb[c] = m->ambient[c] * F[c];
            dif[c] = F[c] * 0.5f;
          }
          amb[3] = dif[3] = 1;
        } else {
          for (int c = 0; c < 4; ++c) {
            amb[c] = m->ambient[c];
            dif[c] = m->diffuse[c];
          }
        }
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, amb);
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, dif);
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, m->specular);
        glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, m->emissive);
        glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, m->shininess);
        if (numTextures != 0 && m->texID != 0 && m->texID <= numTextures && ms3d_textured != 0) {
          if (m->flags & ULO_MAT_MASK) {
            glEnable(GL_ALPHA_TEST);
            glAlphaFunc(GL_GREATER, 0.6f);
          }
          if (m->flags & ULO_MAT_CULL) glDisable(GL_CULL_FACE);
          if (m->flags & ULO_MAT_NOLIGHT) glDisable(GL_LIGHTING);
          glBindTexture(GL_TEXTURE_2D, ms3d_textured == 3 ? 0 : textures[m->texID - 1]);
        }
        if (m->Mode == 1) {
          glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
          glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
          glEnable(GL_TEXTURE_GEN_S);
          glEnable(GL_TEXTURE_GEN_T);
        } else if (m->Mode == 2) {
          glActiveTexture(GL_TEXTURE2);
          glBindTexture(GL_TEXTURE_CUBE_MAP, m->cubemapID);
          glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_REFLECTION_MAP);
          glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_REFLECTION_MAP);
          glTexGeni(GL_R, GL_TEXTURE_GEN_MODE, GL_REFLECTION_MAP);
          glEnable(GL_TEXTURE_GEN_S);
          glEnable(GL_TEXTURE_GEN_T);
          glEnable(GL_TEXTURE_GEN_R);
          glEnable(GL_TEXTURE_CUBE_MAP);
          glActiveTexture(GL_TEXTURE0);
        }
        if (!blendWasOn) {
          if (m->transparency == 0) {
            draw = false;
          } else if (m->transparency > 0 && m->transparency < 1 && m->blend != 0) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, m->blend == 1 ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
            glColor4f(amb[0], amb[1], amb[2], m->transparency);
          }
        }
      }
      if (draw && ms.Render) DrawAnimMesh(mi);
      if (!blendWasOn) glDisable(GL_BLEND);
      glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, saved[0]);
      glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, saved[1]);
      glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, saved[2]);
      glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, saved[3]);
      if (m) {
        if (m->Mode == 1) {
          glDisable(GL_TEXTURE_GEN_S);
          glDisable(GL_TEXTURE_GEN_T);
        } else if (m->Mode == 2) {
          glActiveTexture(GL_TEXTURE2);
          glDisable(GL_TEXTURE_GEN_S);
          glDisable(GL_TEXTURE_GEN_T);
          glDisable(GL_TEXTURE_GEN_R);
          glDisable(GL_TEXTURE_CUBE_MAP);
          glActiveTexture(GL_TEXTURE0);
        }
        if (m->flags & ULO_MAT_MASK) glDisable(GL_ALPHA_TEST);
        if (m->flags & ULO_MAT_CULL) glEnable(GL_CULL_FACE);
      }
      if (lightWasOn)
        glEnable(GL_LIGHTING);
      else
        glDisable(GL_LIGHTING);
      if (blendWasOn)
        glEnable(GL_BLEND);
      else
        glDisable(GL_BLEND);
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
    glMultMatrixf(jointStates[j].final.M);
    if (other->frames == 0)
      other->Render();
    else
      other->RenderAnim();
    glPopMatrix();
  }
  m_inDraw = false;
}
