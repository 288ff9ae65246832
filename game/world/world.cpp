// Definitions of the world's global records with their initial values; everything not given here starts at 0.
#include "main.h"

// Grid of the town.
pola pole[GRID_CAP][GRID_CAP];
int pole2[GRID_CAP][GRID_CAP];
ziele ziel[GRID_CAP][GRID_CAP];
int MAXPOLE = 67;

// Level records.
buda domek[DOMEK_CAP];
int ILBUD = 0;
crossroad crossr[CROSSR_CAP];
int liczcro = 0;
warsztat workshop[WORKSHOP_CAP];
trass trasa[TRASA_CAP];
int iletras = 0;
int nailebusstop[TRASA_CAP];
krzaki bush[BUSH_CAP];
int bushes = 0;
env lisc[LISC_CAP];
trashz trash[TRASH_CAP];
olej oil[OIL_CAP];
latar lamp[LAMP_CAP];
int ilelatarni = 0;
particle part[PART_CAP];
zbir prisoner[PRISONER_CAP];
int iluzbirow = 0;
int iluzbirowzebrano = 0;
found znajdka[ZNAJDKA_CAP];
int ZNAJDKI = 0;
carop cars[CARS_CAP];
int ILEAUT = 0;
snowflakes snow[SNOW_CAP];
float qcx[DEPOT_SPOTS];
float qcz[DEPOT_SPOTS];
float defrot = 0;

// The player's bus.
autos car;

// Spawned during play.
partsy party[PARTY_CAP];
bums flats[FLATS_CAP];
coins coin[COIN_CAP];
poslizg slide[SLIDE_CAP];
int ktoryslide = 0;
rockit rocket[ROCKET_CAP];
miny mine[MINE_CAP];
warszpart wsparts[WSPARTS_CAP];
int memaut[CARS_CAP];
int ilememaut = 0;

// Single records and run state.
cel target;
ramp rampage;
bool rampages = false;
kam cam;
statistics stats;
globalstats gsts;
prof profiles[PROFILES_CAP];
autorzy danaa[DANAA_CAP];
int map = 1;
int ktoratrasa = 0;
int ktorybusstop = 0;
std::int64_t scores = 0;

// Play state shared with the spawners.
float narecznym = 0;
int scor = 0;
float niemabum = 0;
