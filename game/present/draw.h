// Model drawing passes: cartoon outline, planar shadow from light 0 and the fade-in look.
#ifndef GAME_PRESENT_DRAW_H
#define GAME_PRESENT_DRAW_H

// Planar shadow matrix (OpenGL column order) made from LightPosition0 = (Lx, Ly, Lz):
// {Ly,0,0,0, Lx,0,Lz,-1, 0,0,Ly,0, 0,0,0,Ly}; it flattens a point onto the plane y = 0 of the current frame.
extern float shadow_matrix[16];

// The shadow of point p (x, y, z) of the current frame: out = ((Ly x + Lx y) / (Ly - y), 0, (Ly z + Lz y) / (Ly - y)).
// False (out unchanged) for a point at or above the light's height, which casts no shadow.
bool ShadowProject(const float p[3], float out[3]);

// Outline pass when cell (then front faces culled), then the model. No shadow; without cell no state changes.
void SimpleRenderMs3d(int model, bool cell);
// cblend 0: outline (when cell), shadow, model. cblend > 0: additive fade with 1 - cblend, then the shadow.
// cblend < 0: nothing. Afterwards culling is front, lighting on, depth writes on, blending off.
void RenderMs3d(int model, bool cell, float cblend);
// As RenderMs3d, with the shadow cast in the frame unrotated by rotx (about (1,0,1)) and roty; fo switches
// fog off for the shadow at cblend 0. rotz is not used.
void RenderMs3dS(int model, bool cell, float cblend, float rotx, float roty, float rotz, bool fo);

#endif
