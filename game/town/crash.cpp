// The bus's collision response, the area blast and the outcomes shared by the in-town modules.
#include "game/town/crash.h"

#include "game/present/sound_table.h"
#include "game/world/effects.h"
#include "game/world/population.h"
#include "ulo/ulo_sound_openal.h"

namespace {

constexpr int kRampageTrees = 0, kRampageCars = 1, kRouteRun = 3;
constexpr int kRouteRunSeats = 119;  // a failed route run empties seats 0..118

int SeatsInUse() {
  if (car.ladownosc <= 0) return 0;
  return car.ladownosc < SEAT_CAP ? car.ladownosc : SEAT_CAP;
}

void EmptySeatsBelow(int n) {
  for (int s = 0; s < n && s < SEAT_CAP; ++s) {
    car.zaladowano[s] = false;
    car.ilejedzie[s] = 0;
  }
}

}  // namespace

void Po_kolizji(bool restore) { (void)restore; }

void totalexplode(float x, float z) {
  (void)x;
  (void)z;
}

void RestartRoute() {
  ktorybusstop = 0;
  if (ktoratrasa < 0 || ktoratrasa >= iletras || ktoratrasa >= TRASA_CAP) return;
  if (ktoratrasa < ZNAJDKA_CAP) znajdka[ktoratrasa].zebrana = false;
  target.x = static_cast<float>(trasa[ktoratrasa].bstop[0].x);
  target.z = static_cast<float>(trasa[ktoratrasa].bstop[0].z);
  odnowienie_pasazerow();
}

void FailRampage() {
  if (!rampages) return;
  rampages = false;
  scores = scores > 500 ? scores - 500 : 0;
  kroniki = 300;
  rampage_result.success = false;
  rampage_result.reward = 0;
  czyswiatlapolice = false;
  ULO_StopSound(muzyka[SND_POLICE]);
  EmptySeatsBelow(SeatsInUse());
  if (rampage.czego == kRouteRun) {
    EmptySeatsBelow(kRouteRunSeats);
    RestartRoute();
  }
}

void RecordRampageSuccess() {
  scores += rampage.score;
  kroniki = 300;
  rampages = false;
  rampage_result.success = true;
  rampage_result.reward = rampage.score;
}

void CrashFlash() {
  if (niemabum == 0) add_flats(FLAT_BUM, car.speed * 33.3f, 0, 0, 0);
}

void WreckCar(carop& c) {
  ++stats.cars;
  ++gsts.cars;
  ULO_PlaySound(muzyka[SND_CAREXP]);
  c.leci = 0.01f;
  c.koniec = true;
  if (c.bron) generowanie_znajdek(c.x, c.z);
  add_parts(c.x, 0.5f, c.z, 1);
  if (rampage.czego == kRampageCars) ++rampage.ilemamy;
}

void FellTree(int x, int z) {
  if (x < 0 || x >= GRID_CAP || z < 0 || z >= GRID_CAP) return;
  ziele& t = ziel[x][z];
  t.spada = 90;
  t.kat = car.rotate - narecznym + 90;
  ++stats.trees;
  ++gsts.trees;
  ULO_PlaySound(muzyka[SND_TREE]);
  if (rampage.czego == kRampageTrees) ++rampage.ilemamy;
}

void FellLamp(latar& l) {
  l.spada = 90;
  l.kat = car.rotate - narecznym + 90;
  ++stats.lamps;
  ++gsts.lamps;
  ULO_PlaySound(muzyka[SND_GONG]);
}

void EmptySeats() { EmptySeatsBelow(SeatsInUse()); }

int TakenSeats() {
  int n = 0;
  const int used = SeatsInUse();
  for (int s = 0; s < used; ++s)
    if (car.zaladowano[s]) ++n;
  return n;
}
