// The level start: the town's assets behind the loading screen, then its level files and its population.
#include <GL/gl.h>

#include "game/present/loading.h"
#include "game/present/sound_table.h"
#include "game/world/level.h"
#include "game/world/main.h"
#include "game/world/population.h"

bool generator() {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  loading(map);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  ULO_SetVolume(muzyka[SND_TOWN_MUSIC], 0.05f * glosnosc);
  timeczek = 60;
  if (!ReadLevel("", map) || !PopulateTown()) {
    bylagra = false;  // the records now hold part of the refused town: there is no game to resume
    return false;
  }
  // One blur texture at a time: the previous level's name (and the screen copy it holds) is given back.
  if (motionblur != 0) glDeleteTextures(1, &motionblur);
  glGenTextures(1, &motionblur);
  return true;
}
