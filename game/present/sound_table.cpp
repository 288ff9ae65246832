// The game's sound table and its loading at start-up.
#include "game/present/sound_table.h"

#include <cstring>

ULO_Sound muzyka[MUZYKA_SLOTS];

namespace {

struct SoundFile {
  int slot;
  const char* path;
  bool loops;  // switched on right after loading (the flag only; nothing plays yet)
};

// In load order; entries naming one file are loaded together when the first of them comes. Slot 25 starts as a
// second copy of the menu music, with a buffer of its own.
const SoundFile kSounds[] = {
    {SND_MENU_MUSIC, "music/menu.ogg", true},
    {SND_SELECT, "sfx/select.wav", false},
    {SND_CHOOSE, "sfx/choose.wav", false},
    {SND_ENGINE, "sfx/engine.wav", true},
    {SND_ENGINE2, "sfx/engine2.wav", true},
    {SND_SKID, "sfx/skid.wav", false},
    {SND_SLOW1, "sfx/slow1.wav", false},
    {SND_SLOW2, "sfx/slow2.wav", false},
    {SND_ROCKET, "sfx/rocket.wav", false},
    {SND_EXPLOSION, "sfx/explosion.wav", false},
    {SND_BONUS, "sfx/bonus.wav", false},
    {SND_NITRO, "sfx/nitro.wav", false},
    {SND_POLICE, "sfx/police.wav", true},
    {SND_METAL_METAL, "sfx/metal&metal.wav", false},
    {SND_METAL_WOOD, "sfx/metal&wood.wav", false},
    {SND_PISTOL, "sfx/pistol.wav", false},
    {SND_RIC, "sfx/ric.wav", false},
    {SND_BRAKES, "sfx/brakes.wav", false},
    {SND_HORN1, "sfx/horn1.wav", false},
    {SND_HORN2, "sfx/horn2.wav", false},
    {SND_BOING, "sfx/boing.wav", false},
    {SND_OUT_OF_NITRO, "sfx/outofnitro.wav", false},
    {SND_GONG, "sfx/gong.wav", false},
    {SND_BUILDING, "sfx/building.wav", false},
    {SND_TREE, "sfx/tree.wav", false},
    {SND_OIL, "sfx/oil.wav", false},
    {SND_FOTO, "sfx/foto.wav", false},
    {SND_COMPLETE, "sfx/complete.wav", false},
    {SND_TOWN_MUSIC, "music/menu.ogg", false},
    {SND_UFOGUN, "sfx/ufogun.wav", false},
    {SND_CATCH, "sfx/catch.wav", false},
    {SND_FIUFIU, "sfx/fiufiu.wav", false},
    {SND_CAREXP, "sfx/carexp.wav", false},
    {SND_SECRET, "sfx/secret.wav", false},
    {SND_BUDZIK, "sfx/budzik.wav", true},
    {SND_OVERGRATS, "sfx/overgrats.wav", false},
};
const int kSoundCount = sizeof(kSounds) / sizeof(kSounds[0]);
// The most table entries that share one file.
const int kSharedFileCap = 4;

bool same_file(int a, int b) { return std::strcmp(kSounds[a].path, kSounds[b].path) == 0; }

}  // namespace

void load_sounds() {
  for (int k = 0; k < kSoundCount; ++k) {
    bool loaded = false;  // an earlier entry of the same file loaded this one with it
    for (int j = 0; j < k && !loaded; ++j) loaded = same_file(j, k);
    if (loaded) continue;
    // Entries of one file get records of their own from a single decoding.
    int entries[kSharedFileCap];
    int n = 0;
    for (int j = k; j < kSoundCount && n < kSharedFileCap; ++j)
      if (same_file(j, k)) entries[n++] = j;
    ULO_Sound copies[kSharedFileCap];
    ULO_LoadSoundCopies(kSounds[k].path, 1.0f, 1.0f, copies, n);
    for (int i = 0; i < n; ++i) {
      const SoundFile& f = kSounds[entries[i]];
      muzyka[f.slot] = copies[i];
      if (f.loops) ULO_LoopSound(muzyka[f.slot]);
    }
  }
}
