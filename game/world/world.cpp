// Definitions of the world's global records with their initial values; everything not given here starts at 0.
#include "game/world/main.h"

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

// Shared play state.
bool cheat = false;
int renderuj = 0;
float memx = 0, memz = 0;
float dopowrotu = 0;
float innakamera = 0;
bool lecileci = false;
float kroniki = 0;
int wywaltekst = 0;
float czastextu = 0;
float comicframe = 450;
int poczx = 0, konx = 0, poczz = 0, konz = 0;
ViewWindow terrain_window;
bool czynaczepa = false;
float cxx = 0, czz = 0;
float celownikx = 0, celownikz = 0;
float katbroni = 270;
float runa = 0, runb = 0;
float pars = 0;
float altbroni = 0;
bool ster = true;
int jakisplash = 0;
int gdziedialogu = 1;
int ikonadialogu = 0;
float czasdialogu = 0;
int puchar = 0;
RampageResult rampage_result;
ViewRequest view_request;

// Options.
int rozdz = 1;
bool komiksoweokienka = true;
bool fullscreen = false;
bool cell = true;
float gammaopt = 0.5f;
float glosnosc = 0.5f;
bool clouds = false;
int trudn = 1;

// Frame loop and menu flags.
bool done = false;
bool menu = true;
bool slotting = true;
bool domenu = false;
bool bylodczyt = false;
bool bylystats = false;
float expjest = 0;
float akcja = 0;
int defpersp = 55;
float opzn = 0;
bool juzstrzelal = true;
bool strzal = false;
int options = PAGE_MAIN;
bool zmianaopcji = false;
bool wprawo = false;
bool bylagra = false;
bool ret = false;
bool muzamenu = false;
bool czystan = false;
float xzmiany4 = 0;
bool czybudzik = false;
bool budzikmuz = false;
bool czyswiatlapolice = false;
float timeczek = 0;
unsigned int motionblur = 0;

// Camera settings.
int camera = 1;
int defcam = 1;
int seetable[4] = {6, 4, 6, 8};
bool fog = false;
float camyyy = 0;
float kameray = 0;
float kamerayzmiana = 0;
float skretdolkamera = 0;

// Driving and weapon state of the controls.
unsigned char* keys = nullptr;
bool rmb = false;
bool mmb = false;
bool lewymyszy = false;
bool mapka = false;
bool czywidacmape = false;
int ca = 0;
int bron = 1;
bool bronwyciagnieta = false;
float czasbroni = 0;
float czywidachudbroni = 0;
float brakruchu = 0;
bool nitrobylo = false;
float czekanarespawnnitro = 0;
float maxispeed = 0.022f;
float maxspeeed = 0;
float rearspeeed = 0;
float skret = 0;
float carskret = 0;
bool lewoprawo = false;
bool czyslidebyl = false;
bool czydzwiekrecznegobyl = false;
float flatscreech = 0;
bool naoleju = false;
float splashscreen = 0;
int sterow = 0;
bool edit = false;
