// Shadow volumes, links to joints, skeleton drawing, shader assignment and normal recomputation.
#include <GL/glew.h>
#include <GL/glu.h>

#include <cstring>
#include <vector>

#include "ulo/ulo_model_ms3d.h"

// Prepares and draws shadow volumes, and also holds joint links, the debug skeleton and normal
// recomputation. For shadows, SetConnectivity finds neighbouring triangles once, CalcPlane derives
// planes from the current pose, CalcVisiblePlane marks the triangles facing the light, and
// RenderShadow extrudes the outline between marked and unmarked ones. CalcPlane and RenderShadow
// both take positions from Posed, so the pose must not change between them. The link slots filled
// here are followed by RenderJoints and RenderAnim.
bool ulo_ms3d_debug = false;
static GLUquadric* ulo_ms3d_quadratic = nullptr;

void ULO_ms3d_InitDebug() {
  ulo_ms3d_debug = true;
  if (!ulo_ms3d_quadratic) ulo_ms3d_quadratic = gluNewQuadric();
  // The debug flag is already on, so without a quadric RenderJoints still draws its lines and
  // leaves out the spheres.
  if (!ulo_ms3d_quadratic) return;
  gluQuadricOrientation(ulo_ms3d_quadratic, GLU_INSIDE);
  gluQuadricNormals(ulo_ms3d_quadratic, GLU_SMOOTH);
  gluQuadricTexture(ulo_ms3d_quadratic, GL_TRUE);
}

// Brings a bound vertex from joint space to model space. Unbound vertices, or a model without
// joint states, give the stored position.
Vector3D ULO_model_ms3d::Posed(int vertexIndex) const {
  const Vertex& v = vertex[vertexIndex];
  Vector3D p = v.Position;
  if (v.boneID >= 0 && v.boneID < numJoints && jointStates) p.transform(jointStates[v.boneID].final);
  return p;
}

void ULO_model_ms3d::CalcPlane() {
  for (int mi = 0; mi < numMeshes; ++mi) {
    const Mesh& ms = mesh[mi];
    for (int k = 0; k < ms.numTriangles; ++k) {
      Triangle& t = tri[ms.TriIndices[k]];
      Vector3D a = Posed(t.VertexIndex[0]), b = Posed(t.VertexIndex[1]), c = Posed(t.VertexIndex[2]);
      // The first three terms are the cross product (b - a) x (c - a), left unnormalised because
      // just the sign of the plane test matters. For a = (0, 0, 2), b = (1, 0, 2), c = (0, 1, 2)
      // the result is (0, 0, 1, -2), the plane z = 2.
      t.PlaneEq[0] = a.y * (b.z - c.z) + b.y * (c.z - a.z) + c.y * (a.z - b.z);
      t.PlaneEq[1] = a.z * (b.x - c.x) + b.z * (c.x - a.x) + c.z * (a.x - b.x);
      t.PlaneEq[2] = a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y);
      t.PlaneEq[3] = -(a.x * (b.y * c.z - c.y * b.z) + b.x * (c.y * a.z - a.y * c.z) + c.x * (a.y * b.z - b.y * a.z));
    }
  }
}

void ULO_model_ms3d::CalcVisiblePlane(float* light) {
  for (int mi = 0; mi < numMeshes; ++mi) {
    const Mesh& ms = mesh[mi];
    for (int k = 0; k < ms.numTriangles; ++k) {
      Triangle& t = tri[ms.TriIndices[k]];
      const float* p = t.PlaneEq;
      // The light needs four floats in model space, w = 1 for a position. Against the plane (0, 0,
      // 1, -2), a light at z = 5 gives 3 and is visible, one at z = 1 gives -1 and is not. A light
      // exactly in the plane counts as not visible.
      t.visible = p[0] * light[0] + p[1] * light[1] + p[2] * light[2] + p[3] * light[3] > 0;
    }
  }
}

// Needed whenever the pose changes. If just the light moves, CalcVisiblePlane alone is enough.
void ULO_model_ms3d::CalcVisiblePlaneAnim(float* light) {
  CalcPlane();
  CalcVisiblePlane(light);
}

// Edges match by vertex index in either direction and within one mesh, so vertices that merely
// share a position do not connect. Time grows with the square of the mesh's triangle count.
void ULO_model_ms3d::SetConnectivity() {
  for (int i = 0; i < numTriangles; ++i)
    for (int e = 0; e < 3; ++e) tri[i].neigh[e] = -1;
  for (int mi = 0; mi < numMeshes; ++mi) {
    const Mesh& ms = mesh[mi];
    for (int a = 0; a < ms.numTriangles; ++a) {
      const int ia = ms.TriIndices[a];
      Triangle& A = tri[ia];
      for (int i = 0; i < 3; ++i) {
        if (A.neigh[i] != -1) continue;
        // Edge i runs from corner i to the next, edge 2 back to corner 0. For triangles (0, 1, 2)
        // and (2, 1, 3), edge 1 of the first meets edge 0 of the second.
        const uint16_t p1 = A.VertexIndex[i], p2 = A.VertexIndex[(i + 1) % 3];
        for (int b = 0; b < ms.numTriangles; ++b) {
          const int ib = ms.TriIndices[b];
          if (ib == ia) continue;
          Triangle& B = tri[ib];
          for (int j = 0; j < 3; ++j) {
            const uint16_t q1 = B.VertexIndex[j], q2 = B.VertexIndex[(j + 1) % 3];
            if ((p1 == q1 && p2 == q2) || (p1 == q2 && p2 == q1)) {
              A.neigh[i] = ib;
              B.neigh[j] = ia;
              break;
            }
          }
        }
      }
    }
  }
}

// Needs neighbours and visibility to be current, and reads the light as a position in model space.
// It sets no depth, stencil or colour state; that is left to the caller.
void ULO_model_ms3d::RenderShadow(float* light, bool caps) {
  const Vector3D L(light[0], light[1], light[2]);
  for (int mi = 0; mi < numMeshes; ++mi) {
    const Mesh& ms = mesh[mi];
    const int mat = ms.MaterialIndex;
    if (mat >= 0 && mat < numMaterials && (materials[mat].flags & ULO_MAT_NOSHADOW)) continue;
    glBegin(GL_QUADS);
    for (int k = 0; k < ms.numTriangles; ++k) {
      const Triangle& t = tri[ms.TriIndices[k]];
      if (!t.visible) continue;
      for (int e = 0; e < 3; ++e) {
        const int n = t.neigh[e];
        // An edge shared by two lit triangles lies inside the outline. One with no neighbour, or
        // with an unlit one, gets a side wall.
        if (n >= 0 && n < numTriangles && tri[n].visible) continue;
        Vector3D p = Posed(t.VertexIndex[e]), q = Posed(t.VertexIndex[(e + 1) % 3]);
        Vector3D pf = p - L, qf = q - L;
        glVertex3f(q.x, q.y, q.z);
        glVertex3f(p.x, p.y, p.z);
        // With w = 0 the vertex is a direction, lying infinitely far from the light: light (0, 0,
        // 5) and p = (1, 0, 0) give (1, 0, -5, 0). Starting at q makes the wall run against the
        // triangle's edge, as adjoining faces of a closed surface do.
        glVertex4f(pf.x, pf.y, pf.z, 0);
        glVertex4f(qf.x, qf.y, qf.z, 0);
      }
    }
    glEnd();
    if (!caps) continue;
    glBegin(GL_TRIANGLES);
    for (int k = 0; k < ms.numTriangles; ++k) {
      const Triangle& t = tri[ms.TriIndices[k]];
      for (int c = 0; c < 3; ++c) {
        Vector3D p = Posed(t.VertexIndex[c]);
        // Lit triangles close the volume in place, the others close it at infinity.
        if (t.visible) {
          glVertex3f(p.x, p.y, p.z);
        } else {
          Vector3D f = p - L;
          glVertex4f(f.x, f.y, f.z, 0);
        }
      }
    }
    glEnd();
  }
}

// Earlier links are discarded, except when a negative count is refused. New slots start with no
// model and joint -1.
bool ULO_model_ms3d::InitLinks(int count) {
  if (count < 0) return false;
  DeleteLinks();
  link_max = count;
  data = new LinkData[count];
  link = new ULO_model_ms3d*[count]();
  return true;
}

// Frees the slot arrays but not the linked models, which the slots merely point to.
void ULO_model_ms3d::DeleteLinks() {
  delete[] data;
  delete[] link;
  data = nullptr;
  link = nullptr;
  link_max = 0;
}

bool ULO_model_ms3d::Link(int slot, const char* jointName, ULO_model_ms3d* model) {
  if (slot < 0 || slot >= link_max || !jointName) return false;
  for (int i = 0; i < numJoints; ++i) {
    // A substring is enough and the first joint in order wins, so "arm" also finds "forearm". If
    // none matches, the slot keeps its old link.
    if (std::strstr(joints[i].name, jointName)) {
      link[slot] = model;
      data[slot].joint_num = i;
      return true;
    }
  }
  return false;
}

bool ULO_model_ms3d::Link(int slot, int joint, ULO_model_ms3d* model) {
  if (slot < 0 || slot >= link_max || joint < 0 || joint >= numJoints) return false;
  link[slot] = model;
  data[slot].joint_num = joint;
  return true;
}

bool ULO_model_ms3d::UnLink(int slot) {
  if (slot < 0 || slot >= link_max) return false;
  link[slot] = nullptr;
  data[slot].joint_num = -1;
  return true;
}

int ULO_model_ms3d::GetLinkJointNum(int slot) {
  if (slot < 0 || slot >= link_max) return -1;
  return data[slot].joint_num;
}

// Shares m_inDraw with RenderAnim, so a cycle of links ends instead of recursing forever.
void ULO_model_ms3d::RenderJoints() {
  if (!ulo_ms3d_debug || m_inDraw || !jointStates) return;
  m_inDraw = true;
  glBegin(GL_LINES);
  for (int i = 0; i < numJoints; ++i) {
    const float* a = jointStates[i].final.M;
    int p = joints[i].parent;
    // A root joint is its own end point and yields a line of zero length.
    const float* b = (p >= 0 && p < numJoints) ? jointStates[p].final.M : a;
    glVertex3f(a[12], a[13], a[14]);
    glVertex3f(b[12], b[13], b[14]);
  }
  glEnd();
  for (int i = 0; i < numJoints && ulo_ms3d_quadratic; ++i) {
    const float* a = jointStates[i].final.M;
    glPushMatrix();
    glTranslatef(a[12], a[13], a[14]);
    gluSphere(ulo_ms3d_quadratic, 0.025, 15, 15);
    glPopMatrix();
  }
  for (int s = 0; s < link_max && data && link; ++s) {
    int j = data[s].joint_num;
    if (j < 0 || j >= numJoints || !link[s]) continue;
    glPushMatrix();
    // Places the linked skeleton in the joint's space, inside this model's matrix.
    glMultMatrixf(jointStates[j].final.M);
    link[s]->RenderJoints();
    glPopMatrix();
  }
  m_inDraw = false;
}

// One common bit is enough: mask 12 reaches a material whose flags are 4.
void ULO_model_ms3d::AssignMaterialShader(int mask, int program) {
  for (int i = 0; i < numMaterials; ++i)
    if (materials[i].flags & mask) materials[i].ShaderProgram = static_cast<unsigned int>(program);
}

// Works on stored positions and writes the triangles' corner normals. Arrays built by ArrayBuffer
// hold copies, so they must be rebuilt before Render shows the change.
void ULO_model_ms3d::CalcNormals(bool smooth) {
  std::vector<Vector3D> face(numTriangles);
  for (int t = 0; t < numTriangles; ++t) {
    const Vector3D& p0 = vertex[tri[t].VertexIndex[0]].Position;
    const Vector3D& p1 = vertex[tri[t].VertexIndex[1]].Position;
    const Vector3D& p2 = vertex[tri[t].VertexIndex[2]].Position;
    Vector3D n = cross(p0 - p1, p1 - p2);
    float len = std::sqrt(dot(n, n));
    // A triangle without area gets a zero normal instead of a division by zero.
    face[t] = n * (1.0f / (len == 0 ? 1.0f : len));
  }
  if (!smooth) {
    for (int t = 0; t < numTriangles; ++t)
      for (int c = 0; c < 3; ++c) tri[t].VertexNormals[c] = face[t];
    return;
  }
  // Each triangle adds its face normal once to every distinct vertex it touches.
  std::vector<Vector3D> sum(numVertex);
  for (int t = 0; t < numTriangles; ++t) {
    const uint16_t* v = tri[t].VertexIndex;
    for (int c = 0; c < 3; ++c) {
      bool seen = false;
      for (int d = 0; d < c; ++d) seen = seen || v[d] == v[c];
      // Face normals have unit length, so large and small triangles count equally.
      if (!seen) sum[v[c]] = sum[v[c]] + face[t];
    }
  }
  for (int t = 0; t < numTriangles; ++t)
    for (int c = 0; c < 3; ++c) {
      Vector3D n = sum[tri[t].VertexIndex[c]];
      float len = std::sqrt(dot(n, n));
      // Opposed faces can cancel to a zero sum, which then stays zero.
      tri[t].VertexNormals[c] = n * (1.0f / (len == 0 ? 1.0f : len));
    }
}
