// Test helper for the in-town rules: the world cleared to a known small town without any file or GL.
#include "tests/town_support/world_fixture.h"

#include "game/play/frame_state.h"
#include "game/present/shared.h"
#include "game/world/main.h"

namespace town_test {

// Builds small towns for rule tests by writing straight into the game's global records. ClearWorld
// has to run first, since it wipes the grid, the pools and their counts; SetGrid then lays out
// cells, and the Add helpers append records at the current count and return their index. The
// helpers check no pool limits, so the caller must stay within the array sizes.
void ClearWorld(int side, float bus_x, float bus_z) {
  for (auto& column : pole)
    for (pola& c : column) c = pola{1, false, 0};
  for (auto& column : pole2)
    for (int& c : column) c = 1;
  for (auto& column : ziel)
    for (ziele& t : column) t = ziele{};
  // Only the town's extent follows side; the loops above clear the whole arrays, so nothing from a
  // larger earlier town remains.
  MAXPOLE = side;
  for (buda& b : domek) b = buda{};
  ILBUD = 0;
  for (crossroad& c : crossr) c = crossroad{};
  liczcro = 0;
  for (warsztat& w : workshop) w = warsztat{};
  for (trass& t : trasa) t = trass{};
  iletras = 0;
  for (int& n : nailebusstop) n = 0;
  bushes = 0;
  for (env& l : lisc) l = env{-100, -100, 0, 0};
  for (trashz& t : trash) t = trashz{};
  for (olej& o : oil) o = olej{-100, -100, 0.2f, 0};
  for (latar& l : lamp) l = latar{};
  ilelatarni = 0;
  for (particle& p : part) p = particle{};
  for (zbir& p : prisoner) p = zbir{};
  iluzbirow = 0;
  for (found& f : znajdka) f = found{};
  ZNAJDKI = 0;
  for (carop& c : cars) c = carop{};
  ILEAUT = 0;
  for (snowflakes& s : snow) s = snowflakes{};
  for (partsy& p : party) p = partsy{};
  for (bums& f : flats) f = bums{};
  for (coins& c : coin) c = coins{};
  for (poslizg& s : slide) s = poslizg{};
  ktoryslide = 0;
  for (rockit& r : rocket) r = rockit{};
  for (miny& m : mine) m = miny{};
  for (warszpart& w : wsparts) w = warszpart{};
  ilememaut = 0;
  target = cel{};
  rampage = ramp{};
  rampages = false;
  stats = statistics{};
  gsts = globalstats{};
  ktoratrasa = 0;
  ktorybusstop = 0;
  scores = 0;
  for (int k = 0; k < DEPOT_SPOTS; ++k) qcx[k] = qcz[k] = 1;
  defrot = 0;

  // The whole record is replaced first, so the fields set below must come after it.
  car = autos{};
  car.x = bus_x;
  car.z = bus_z;
  car.damage = 100;
  car.ladownosc = 10;
  car.model = 0;
  car.defx = bus_x;
  car.defz = bus_z;

  g_rt = 1;
  fps = 60;
  camera = 1;
  defcam = 1;
  trudn = 1;
  narecznym = 0;
  brakruchu = 0;
  niemabum = 0;
  expjest = 0;
  akcja = 0;
  skret = 0;
  cheat = false;
  renderuj = 0;
  memx = bus_x;
  memz = bus_z;
  dopowrotu = 0;
  innakamera = 0;
  lecileci = false;
  kroniki = 0;
  wywaltekst = 0;
  czastextu = 0;
  czynaczepa = false;
  cxx = czz = 0;
  celownikx = bus_x;
  celownikz = bus_z;
  katbroni = 270;
  runa = runb = pars = 0;
  rampage_result = RampageResult{};
  view_request = ViewRequest{};
  splashscreen = 0;

  // The casts cut toward zero: with the bus at 4.5, a reach of 3 gives 1 and a reach of 6 gives
  // -1. The window is not clamped to the grid, and it uses whatever seetable holds now, so a test
  // that needs another reach sets seetable before this call.
  poczx = static_cast<int>(bus_x - static_cast<float>(seetable[0]));
  konx = static_cast<int>(bus_x + static_cast<float>(seetable[1]));
  poczz = static_cast<int>(bus_z - static_cast<float>(seetable[2]));
  konz = static_cast<int>(bus_z + static_cast<float>(seetable[3]));
  // Copies the four bounds, so it has to follow them.
  terrain_window = ViewWindow{poczx, konx, poczz, konz};
}

void SetGrid(const std::vector<std::string>& rows) {
  // The row is z and the column is x, while the grid is indexed [x][z]: the single row "101" puts
  // a road at pole[1][0]. Cells past GRID_CAP are ignored.
  for (size_t z = 0; z < rows.size() && z < static_cast<size_t>(GRID_CAP); ++z)
    for (size_t x = 0; x < rows[z].size() && x < static_cast<size_t>(GRID_CAP); ++x) {
      switch (rows[z][x]) {
        case '0':
          pole[x][z] = pola{0, false, 0};
          pole2[x][z] = 0;
          break;
        case 'L':
          // Sets only the cell's flag; no crossr record is added and liczcro stays the same.
          pole[x][z] = pola{0, true, 0};
          pole2[x][z] = 0;
          break;
        case '1':
          pole[x][z] = pola{1, false, 0};
          pole2[x][z] = 1;
          break;
        case 'T':
          pole[x][z] = pola{1, false, 0};
          pole2[x][z] = 1;
          // Only 'T' touches ziel, so laying another character over a planted cell leaves its tree
          // record in place.
          PlantTree(static_cast<int>(x), static_cast<int>(z));
          break;
        default:
          break;
      }
    }
}

// Writes the tree record alone; the cell's pole and pole2 values are left to the caller.
void PlantTree(int x, int z) {
  ziele& t = ziel[x][z];
  t = ziele{};
  t.typ = 1;
  t.energy = 100;
  t.rodzaj = 1;
}

int AddBuilding(int x, int z, int rozmiar, int typ) {
  buda& b = domek[ILBUD];
  b = buda{};
  // The record's y holds the grid's z. The cells under the building are not changed, so a test
  // that needs them blocked sets them itself.
  b.x = x;
  b.y = z;
  b.rozmiar = rozmiar;
  b.typ = typ;
  b.energy = 100;
  b.destr = true;
  return ILBUD++;
}

int AddCar(float x, float z, float rotate, int rodzaj) {
  carop& c = cars[ILEAUT];
  c = carop{};
  c.x = x;
  c.y = 0.01f;
  c.z = z;
  c.rotate = rotate;
  c.rodzaj = rodzaj;
  c.energy = 100;
  c.jest = true;
  c.rozmiarx = 0.05f;
  c.rozmiarz = 0.12f;
  // Returns the index before the count grows: the first car after ClearWorld is 0 and leaves
  // ILEAUT at 1.
  return ILEAUT++;
}

int AddLamp(float x, float z, bool signal) {
  latar& l = lamp[ilelatarni];
  l = latar{};
  l.x = x;
  l.z = z;
  l.energy = 100;
  l.slights = signal ? 1.0f : 0.0f;
  return ilelatarni++;
}

}  // namespace town_test
