/*
 * Defines four picture families with empty bodies, so calling them appends no entries.
 */
#include "tools/datagen/pictures/pictures.h"
namespace datagen {
void add_hud_pictures(std::vector<Picture>&) {}
void add_effect_pictures(std::vector<Picture>&) {}
void add_world_pictures(std::vector<Picture>&) {}
void add_panel_pictures(std::vector<Picture>&) {}
}
