// The game's sound table and its loading at start-up.
#include "game/present/sound_table.h"

ULO_Sound muzyka[MUZYKA_SLOTS];

namespace {

struct SoundFile {
  int slot;
  const char* path;
  bool loops;  // switched on right after loading (the flag only; nothing plays yet)
};

// In load order. Slot 25 starts as a second copy of the menu music, with a buffer of its own.
const SoundFile kSounds[] = {
    {0, "music/menu.ogg", true},       {15, "sfx/select.wav", false},     {16, "sfx/choose.wav", false},
    {1, "sfx/engine.wav", true},       {26, "sfx/engine2.wav", true},     {2, "sfx/skid.wav", false},
    {27, "sfx/slow1.wav", false},      {28, "sfx/slow2.wav", false},      {3, "sfx/rocket.wav", false},
    {4, "sfx/explosion.wav", false},   {5, "sfx/bonus.wav", false},       {6, "sfx/nitro.wav", false},
    {7, "sfx/police.wav", true},       {8, "sfx/metal&metal.wav", false}, {9, "sfx/metal&wood.wav", false},
    {10, "sfx/pistol.wav", false},     {11, "sfx/ric.wav", false},        {12, "sfx/brakes.wav", false},
    {13, "sfx/horn1.wav", false},      {14, "sfx/horn2.wav", false},      {17, "sfx/boing.wav", false},
    {18, "sfx/outofnitro.wav", false}, {19, "sfx/gong.wav", false},       {20, "sfx/building.wav", false},
    {21, "sfx/tree.wav", false},       {22, "sfx/oil.wav", false},        {23, "sfx/foto.wav", false},
    {24, "sfx/complete.wav", false},   {25, "music/menu.ogg", false},     {29, "sfx/ufogun.wav", false},
    {30, "sfx/catch.wav", false},      {31, "sfx/fiufiu.wav", false},     {32, "sfx/carexp.wav", false},
    {33, "sfx/secret.wav", false},     {34, "sfx/budzik.wav", true},      {35, "sfx/overgrats.wav", false},
};
const int kSoundCount = sizeof(kSounds) / sizeof(kSounds[0]);

}  // namespace

void load_sounds() {
  for (int k = 0; k < kSoundCount; ++k) {
    const SoundFile& f = kSounds[k];
    muzyka[f.slot] = ULO_LoadSound(f.path);
    if (f.loops) ULO_LoopSound(muzyka[f.slot]);
  }
}
