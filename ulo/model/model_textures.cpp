// Material textures: loading through the texture manager, releasing references, freeing materials.
#include <GL/glew.h>

#include "ulo/core/gl_state.h"
#include "ulo/ulo_image.h"
#include "ulo/ulo_model_ms3d.h"

namespace {

// Releases one texture: a directly made one is deleted, a managed one loses a reference.
void release_texture(unsigned int& tex, bool direct) {
  if (tex == 0) return;
  if (direct) {
    GLuint t = tex;
    glDeleteTextures(1, &t);
  } else {
    ULO_RemoveTexture(tex);
  }
  tex = 0;
}

}  // namespace

void ULO_model_ms3d::LoadTextures() {
  // A second call replaces the textures of the first instead of leaking them.
  DropTextureArrays();

  int colour = 0, alpha = 0;
  for (int i = 0; i < numMaterials; ++i) {
    materials[i].texID = materials[i].texIDAlpha = 0;
    if (materials[i].texFile) ++colour;
    if (materials[i].alphamap) ++alpha;
  }
  if (colour > 0) {
    textures = new unsigned int[colour + 1]();
    m_texDirect = new bool[colour + 1]();
    int k = 0;
    for (int i = 0; i < numMaterials; ++i) {
      Material& m = materials[i];
      if (!m.texFile) continue;
      m.texID = static_cast<unsigned int>(k + 1);
      if (m.flags & ULO_MAT_MASK) {
        unsigned int filter = ULO_GetFilter();
        bool mip = ULO_IsEnable(ULO_OPTION_MIPMAP);
        ULO_Disable(ULO_OPTION_MIPMAP);
        ULO_SetFilter(GL_LINEAR);
        if (m.alphamap) {
          textures[k] = ULO_LoadTextureAlpha(m.texFile, m.alphamap);
          m_texDirect[k] = true;
        } else {
          // No alpha map: the colour image's own alpha is the mask.
          textures[k] = ULO_LoadTexture(m.texFile);
        }
        ULO_SetFilter(filter);
        if (mip) ULO_Enable(ULO_OPTION_MIPMAP);
      } else {
        textures[k] = ULO_LoadTexture(m.texFile);
      }
      ++k;
    }
    numTextures = static_cast<uint16_t>(colour);
  }
  if (alpha > 0) {
    texturesAlpha = new unsigned int[alpha + 1]();
    int k = 0;
    for (int i = 0; i < numMaterials; ++i) {
      Material& m = materials[i];
      if (!m.alphamap) continue;
      texturesAlpha[k] = ULO_LoadTexture(m.alphamap);
      m.texIDAlpha = static_cast<unsigned int>(++k);
    }
    numTexturesAlpha = static_cast<uint16_t>(alpha);
  }
  if (ShadowtexFile) ShadowMapTexture = ULO_LoadTexture(ShadowtexFile);
}

void ULO_model_ms3d::RemoveTextures() {
  // Names become 0 once released, so a later FreeTextures or Unload does not release them again.
  for (int i = 0; textures && i < numTextures; ++i) release_texture(textures[i], m_texDirect && m_texDirect[i]);
  for (int i = 0; texturesAlpha && i < numTexturesAlpha; ++i) release_texture(texturesAlpha[i], false);
  // A shadow map set from outside (without a file) is not the model's to release.
  if (ShadowtexFile) release_texture(ShadowMapTexture, false);
}

void ULO_model_ms3d::DropTextureArrays() {
  RemoveTextures();
  delete[] textures;
  delete[] texturesAlpha;
  delete[] m_texDirect;
  textures = texturesAlpha = nullptr;
  m_texDirect = nullptr;
  numTextures = numTexturesAlpha = 0;
}

void ULO_model_ms3d::FreeTextures() {
  if (materials) {
    for (int i = 0; i < numMaterials; ++i) {
      delete[] materials[i].texFile;
      delete[] materials[i].alphamap;
      delete[] materials[i].comment;
    }
    delete[] materials;
  }
  materials = nullptr;
  numMaterials = 0;
  DropTextureArrays();
}
