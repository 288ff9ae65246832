// Play globals the presentation reads: language, frame factor and camera.
#include "game/present/shared.h"

int lanver = 9;
float g_rt = 1.0f;

float obrazrot = 0.0f;
float lookupdown = 0.0f;
float xxxtrans = 0.0f, ytrans = 0.0f, zzztrans = 0.0f;
