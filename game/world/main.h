// The world of a running game: every global record, array, count and capacity, and the shared play globals.
#ifndef MAROVEL_GAME_WORLD_MAIN_H
#define MAROVEL_GAME_WORLD_MAIN_H

#include <cstdint>

// Names: the records, their fields and the shared globals keep the Polish names of the game's design (`buda`,
// `zbir`, `pole`, `Po_kolizji`), so that code and design can be searched alike; the English is in each
// field's comment. Everything added around them (helpers, locals, the fields of the rule structs) is English.

// Every array below lives for the whole process and is zero at start unless an initial value is given in
// world.cpp. One world unit is one grid cell; cell (x, z) is centred on the point (x, z); y is up; angles are
// degrees. Grid arrays are indexed [x][z]. A count says how much of its array the current town uses, counting
// from index 0; entries beyond it keep older contents and are never read.

// ---------------------------------------------------------------------------------------------------------
// Grid of the town: filled by the level loader at every level start (cells beyond MAXPOLE keep old values).
// ---------------------------------------------------------------------------------------------------------

constexpr int GRID_CAP = 70;  // capacity of each side of the grid arrays

// One grid cell of the road layer.
struct pola {
  int typ;      // 0 road, 1 block; other digits stay as read and count as neither
  bool lights;  // the cell is a crossroad with traffic signals
  int water;    // digit of the greenery file's second grid; read by no rule
};
extern pola pole[GRID_CAP][GRID_CAP];
extern int pole2[GRID_CAP][GRID_CAP];  // second layer of the town (bushes, pick-ups, leaves, litter, trees)

// The greenery of one grid cell.
struct ziele {
  int typ;       // 1 a tree, 0 nothing; other digits are not trees
  float spada;   // fall clock of a tree that has been hit, 0 standing or fallen
  bool spadlo;   // the tree lies fallen
  float kat;     // direction in which the tree falls
  int rot;       // turn of the tree model about y, 0..359
  float energy;  // strength, 100 at load
  int rodzaj;    // model variant 1..3
};
extern ziele ziel[GRID_CAP][GRID_CAP];

extern int MAXPOLE;  // side of the town square in cells, at most GRID_CAP; 67 until a level is read

// ---------------------------------------------------------------------------------------------------------
// Level records: filled by the level loader and the town population at every level start.
// ---------------------------------------------------------------------------------------------------------

// A building on its grid cell.
struct buda {
  int x, y;            // the building's cell (x, z)
  float truey;         // height offset while it rises or sinks
  bool zawala;         // collapsing
  bool zawalony;       // collapsed
  int rozmiar;         // size class
  int typ;             // kind, with the pair marks 6, 7, -1, -2
  float shake;         // shake amount
  float energy;        // strength, 100 at load
  bool destr;          // destructible
  float cblend;        // fade of the model, 0 drawn normally
  int rot;             // facing 0..3 in quarter turns
  float okreswzrostu;  // growth clock of a building that rebuilds itself
};
constexpr int DOMEK_CAP = 400;
extern buda domek[DOMEK_CAP];
extern int ILBUD;  // buildings of the town

// A crossroad with the two phase clocks of its signals.
struct crossroad {
  int x, z;
  float czas1, czas2;  // 0 and 50 at load
};
constexpr int CROSSR_CAP = 600;
extern crossroad crossr[CROSSR_CAP];
extern int liczcro;  // crossroads recorded

// The repair spot beside a workshop building.
struct warsztat {
  float x, z;
  bool jest;  // the slot holds a workshop of this town
};
constexpr int WORKSHOP_CAP = 10;
constexpr int WORKSHOP_LAST_WRITTEN = 8;  // the loader writes slots 0..8; later workshops share slot 8
constexpr int WORKSHOP_USED = 9;          // the frame uses slots 0..8
extern warsztat workshop[WORKSHOP_CAP];

// A stop of a bus route.
struct przystanek {
  int poczx, poczz;  // the route's start cell, meaningful in stop 0 only
  int x, z;          // the stop's cell
  float y;           // height of the stop sign knocked into the air
  bool leci;         // the stop sign is flying
};
constexpr int STOP_CAP = 30;   // stops of one route
constexpr int TRASA_CAP = 30;  // routes of a town
// A bus route: its stops in driving order.
struct trass {
  przystanek bstop[STOP_CAP];
};
extern trass trasa[TRASA_CAP];
extern int iletras;                  // bus routes of the town
extern int nailebusstop[TRASA_CAP];  // stops of each route

// A bush on a block cell, facing the road.
struct krzaki {
  float x, z;
  int side;  // 0 the +x side, 1 the -z side, 2 the -x side, 3 the +z side
};
constexpr int BUSH_CAP = 5000;
extern krzaki bush[BUSH_CAP];
extern int bushes;  // bushes placed

// A patch of leaves on the ground.
struct env {
  float x, z;
  float rot;  // turn 0..359
  int jaki;   // picture variant 0..3
};
constexpr int LISC_CAP = 1000;  // all used
extern env lisc[LISC_CAP];

// A roadside object.
struct trashz {
  float x, z;
  bool jest;  // standing
  int typ;    // kind 0..3; kind 0 sprays water when knocked over
};
constexpr int TRASH_CAP = 100;  // all used
extern trashz trash[TRASH_CAP];

// An oil patch on a road cell.
struct olej {
  float x, z;
  float size;  // radius 0.2..0.398
  int kat;     // turn 0..359
};
constexpr int OIL_CAP = 8;  // all used
extern olej oil[OIL_CAP];

// A street lamp or a traffic-signal post.
struct latar {
  float x, z;
  int typ;        // not used
  float spada;    // fall clock when knocked over
  bool spadlo;    // lies fallen
  float kat;      // fall direction
  float tkat;     // facing of the lamp arm or signal head
  float energy;   // strength, 100 at load
  float slights;  // nonzero for a signal post, 0 for a street lamp
  int strona;     // corner 1..4 of a signal post, else 0
};
constexpr int LAMP_CAP = 800;
extern latar lamp[LAMP_CAP];
extern int ilelatarni;  // lamps and signal posts placed

// A drop of the water spray of a knocked-over roadside object.
struct particle {
  float x, y, z;
  float defx, defz;  // the spray's origin
  float kat;         // direction 0..359
  bool wznoszenie;   // rising
  float ile;         // current height step
  float idzie;       // horizontal speed
  float rozmiar;     // size
};
constexpr int PART_CAP = 102;  // all used
extern particle part[PART_CAP];

// A pedestrian waiting at a stop, or a passenger.
struct zbir {
  float x, z;
  float y;          // height when thrown
  bool jest;        // present
  int typ;          // state, 0 waiting
  float kat;        // facing 0..359
  bool leci;        // thrown into the air
  bool lecistrona;  // side of the throw
  float iley;       // vertical speed of a throw
  float rot;        // spin while thrown
  bool lecistrzal;  // thrown by a shot
  int jakijest;     // figure variant 0..2
  int ilep;         // stops the passenger wants to ride: 1, 3 or 5
};
constexpr int PRISONER_CAP = 2400;
extern zbir prisoner[PRISONER_CAP];
extern int iluzbirow;         // pedestrians placed
extern int iluzbirowzebrano;  // passengers collected in the current run

// A pick-up.
struct found {
  float x, z;
  float y;       // height of the hovering model
  int rodzaj;    // kind 0..20; 14 a route's start marker, 15 a secret
  bool zebrana;  // collected
  float pokaz;   // display clock after collection
};
constexpr int ZNAJDKA_CAP = 500;
extern found znajdka[ZNAJDKA_CAP];
extern int ZNAJDKI;  // pick-ups in use: 3 x MAXPOLE

// A traffic car.
struct carop {
  float x, y, z;      // y 0.01 on the road
  float rotate;       // heading
  float energy;       // strength, 100 new
  int rodzaj;         // kind 0..18 (model and size); 12 the police car
  bool stanie;        // standing still
  bool zakret;        // the road ends ahead, the car must turn
  float ilosczakret;  // turn budget, 180 at the start of a turn
  float speed;
  int skret;           // current turn: 0 none, 1 heading increasing, 2 heading decreasing
  float ileczeka;      // waiting clock
  bool staniekolizja;  // stopped by the bus until it has moved away
  float podskok;       // bounce timer of a knocked car
  float ilepodskok;    // vertical speed of the bounce
  float katpodskoku;   // direction of the sideways slide of the bounce
  float explode;       // explosion clock
  float czeka;         // waiting time
  float rozmiarx;      // half width of the car's rectangle
  float rozmiarz;      // half length of the car's rectangle
  float katbroni;      // angle of its gun
  bool bron;           // armed
  float czasstrzalu;   // fire clock
  float czasenergii;   // how long its energy bar stays shown
  bool koniec;         // destroyed
  float leci;          // height of a wreck thrown up
  bool jest;           // present
  bool animexplode;    // its explosion has been spawned
  float stoiczeka;     // time since the car was removed, for its respawn
  bool wqrzony;        // angry: hunts or shoots the bus
  bool stanieglin;     // a hunting police car that has caught up with the bus
  float kolbud;        // clock of a hit by a collapsing building
};
constexpr int CARS_CAP = 500;
extern carop cars[CARS_CAP];
extern int ILEAUT;  // traffic cars in use: 2 x MAXPOLE

// A snowflake.
struct snowflakes {
  float x, y, z;
  bool jest;
};
constexpr int SNOW_CAP = 500;  // all used
extern snowflakes snow[SNOW_CAP];

// Start and depot of the town, set by the population.
constexpr int DEPOT_SPOTS = 6;  // spot 0 the start point, spot k the parking place of bus model k
extern float qcx[DEPOT_SPOTS];
extern float qcz[DEPOT_SPOTS];
extern float defrot;  // heading of the bus at the start point

// ---------------------------------------------------------------------------------------------------------
// The player's bus: one record for the whole process, set up by the population and by a new game.
// ---------------------------------------------------------------------------------------------------------

constexpr int SEAT_CAP = 190;  // seats of the bus record

struct autos {
  float speed;                                              // signed speed per 1/60 s, positive forward
  float x, y, z;                                            // y 0.01 on the ground
  float rotate;                                             // heading
  float damage;                                             // condition: 100 new, wrecked below 0
  float nitro;                                              // nitro store 0..100
  int rockets;                                              // rocket ammunition
  bool mission;                                             // the route mission is active
  bool leci;                                                // in a flight (a wreck or a spin-out)
  float lecikat;                                            // heading at the start of the flight
  float leciczas;                                           // flight clock, 100 at the start
  float obrot1;                                             // tilt of the body during the flight
  float obrot2;                                             // orbit angle of the camera about the bus during the flight
  bool lecistrona;                                          // direction of that orbit
  float miga;                                               // blink clock after a respawn
  bool mamigac;                                             // in an invisible phase of the blink
  float defx, defz;                                         // start point of the town
  int ladownosc;                                            // passenger capacity of the bus model
  bool zaladowano[SEAT_CAP];                                // per seat: taken by a passenger
  int ilejedzie[SEAT_CAP];                                  // per seat: stops the seated passenger still rides
  double score;                                             // score as displayed
  bool czynitro, czyrocket, czyrail, czynuke, czymachine;   // nitro and weapons owned
  int model;                                                // bus model 0..5 being driven
  int rail, nuke, machine;                                  // ammunition of those weapons
  bool laur;                                                // read by no rule
  int medal1, medal2, medal3, medal4, medal5;               // medal of towns 1..5: 0 none, 1..3 grades
  float force;                                              // shield time left
  int secrets;                                              // secrets found in the current town
  float katnacz;                                            // heading of the trailer
  float zadow;                                              // passenger satisfaction 0..100
  int maxmodel;                                             // highest bus model unlocked
  int ilerampagedrzewa, ilerampagebudynki, ilerampageauta;  // completed rampages: trees, buildings, cars
  int ilerampagebusik, ilerampagefront, ilerampageback;     // passengers, top speed forward, in reverse
  int mines;                                                // mine ammunition
  bool koniec;                                              // all five towns are complete
};
extern autos car;

// ---------------------------------------------------------------------------------------------------------
// Spawned during play: filled by the spawners or by the frame; the level loader does not touch them.
// ---------------------------------------------------------------------------------------------------------

// A debris piece; live while `jest`.
struct partsy {
  float size;
  float czas;  // life clock
  float x, y, z;
  bool jest;
  float kat;         // spin angle about (1, 1, 0), + 4 per 1/60 s
  float roty, rotz;  // flight direction: climb and heading of its straight flight
  int rodzaj;        // model kind
};
constexpr int PARTY_CAP = 600;
constexpr int PARTY_USED = 500;  // only slots 0..499 are used
extern partsy party[PARTY_CAP];

// A flat sprite effect; live while `czas` > 0, free when it is 0.
struct bums {
  float x, y, z;
  float czas;        // life clock
  float alpha;       // age counter
  int rodzaj;        // kind 1..17
  float rozmiar;     // size
  float rozmiarmax;  // final size
  float random;      // picture variant of kinds 4 and 5
  int rodzajscore;   // picture of a score pop-up
};
constexpr int FLATS_CAP = 100;
extern bums flats[FLATS_CAP];

// A flying coin; live while `jest`.
struct coins {
  bool jest;
  bool strona;  // rising or falling
  float x, y, z;
  float kat;  // direction
  float speed;
  int typ;
  float rotx, rotz;  // spin
  float time;        // age
};
constexpr int COIN_CAP = 104;
constexpr int COIN_USED = 100;  // only slots 0..99 are used
extern coins coin[COIN_CAP];

// A skid mark; the ends (x1, y1) and (x2, y2) stand for world (x, z).
struct poslizg {
  float x1, y1, x2, y2;
  float kat;
  float dlugosc;  // length
};
constexpr int SLIDE_CAP = 100;  // a ring
extern poslizg slide[SLIDE_CAP];
extern int ktoryslide;  // next slot of the ring, 0..99

// A rocket in flight; live while `jest`.
struct rockit {
  bool jest;
  float x, z;
  int klatka;     // set to 0, not read
  float ileleci;  // age
  int kat;        // direction
  float speed;
};
constexpr int ROCKET_CAP = 10;
extern rockit rocket[ROCKET_CAP];

// A laid mine; live while `jest`.
struct miny {
  bool jest;
  float x, z;
};
constexpr int MINE_CAP = 100;
extern miny mine[MINE_CAP];

// A glowing smoke puff of the nuke; live while `jest`.
struct warszpart {
  float x, z, y;
  bool jest;
  float rozmiar;  // glow size
};
constexpr int WSPARTS_CAP = 200;
constexpr int WSPARTS_USED = 198;  // only slots 0..197 are used
extern warszpart wsparts[WSPARTS_CAP];

// Traffic cars near the bus: rebuilt every in-game frame.
extern int memaut[CARS_CAP];
extern int ilememaut;

// ---------------------------------------------------------------------------------------------------------
// Single records and run state.
// ---------------------------------------------------------------------------------------------------------

// The marker of the current goal.
struct cel {
  float x, z;
  bool jest;      // shown
  float rozmiar;  // pulsing size
  bool strona;    // pulse direction
};
extern cel target;

// The running rampage.
struct ramp {
  float time;     // seconds left
  float timerem;  // set to 0 at the start; not read
  int czego;      // kind 0..5; 3 the route run
  int ile;        // goal
  int ilemamy;    // reached
  int score;      // reward
};
extern ramp rampage;
extern bool rampages;  // a rampage runs

// The camera.
struct kam {
  float x, y, z;
  float rotx, roty;
  float zoom;   // distance setting
  float srot;   // swing angle
  float zmian;  // swing rate
};
extern kam cam;

// Counters of the run (the current town) and of the profile.
struct statistics {
  int buildings, cars, trees, lamps;  // things destroyed
  float time;                         // seconds
  int totalshots, shotsintarget;
  int timem, times;  // time as minutes and seconds
};
using globalstats = statistics;
extern statistics stats;
extern globalstats gsts;

// A profile name.
struct prof {
  char name[12];
};
constexpr int PROFILES_CAP = 40;
extern prof profiles[PROFILES_CAP];  // profile names; not "profil", a C library function

// A line of the credits.
struct autorzy {
  const char* name;
};
constexpr int DANAA_CAP = 60;
extern autorzy danaa[DANAA_CAP];

constexpr int TOWN_COUNT = 5;         // the towns, 1..5
extern int map;                       // current town 1..5 (6 after the last); 1 at start
extern int ktoratrasa, ktorybusstop;  // current route and current stop on it
extern std::int64_t scores;           // the run's score; car.score mirrors it for display

// ---------------------------------------------------------------------------------------------------------
// Play state shared with the spawners (kept by the controls, the collision response and the frame loop).
// ---------------------------------------------------------------------------------------------------------

extern float narecznym;  // handbrake drift angle added to the bus heading, -360..360 (the controls)
extern int scor;         // picture of the next score pop-up
extern float niemabum;   // crash-flash lock: set to 300 by an explosion at the bus, counted down by the frame

// ---------------------------------------------------------------------------------------------------------
// Shared play state: globals that more than one module of the in-town play writes (the bus, the cameras, the
// collision response, the street, the traffic, the missions and the screens); set up by a new game or a level
// start, kept for the whole process. A global that one module writes is declared in that module's header.
// ---------------------------------------------------------------------------------------------------------

extern bool cheat;        // the hidden invulnerability mode (command line)
extern int renderuj;      // snapshot countdown; the pass where it is 1 is the comic-inset snapshot
extern float memx, memz;  // the bus position at the start of this frame (the collision response puts it back)
extern float dopowrotu;   // respawn countdown after a wreck, 100 at the wreck; the bus respawns when it ends
extern float innakamera;  // time left of a temporary camera (crash view 100, new bus 300)
extern bool lecileci;     // the bus's flight is a spin-out in slow motion (not a wreck)
extern float kroniki;     // time left of the rampage result pop-up, 300 when a rampage ends
extern int wywaltekst;    // banner to show (the message number of WywalNaEkran)
extern float czastextu;   // time left of the banner
extern float comicframe;  // comic-frame timer: 450 covers the screen, then it slides away; 450 at start

// The view window: the grid cells the frame visits around the bus this frame. An object is inside when
// poczx < x < konx and poczz < z < konz. Computed by the terrain step and adjusted by later steps.
extern int poczx, konx, poczz, konz;
// The window exactly as the terrain step computed it, before any clamp or later adjustment (the skid marks
// and the traffic passes test against it).
struct ViewWindow {
  int x0, x1, z0, z1;  // columns x0 .. x1 and rows z0 .. z1 as truncated from the bus position
};
extern ViewWindow terrain_window;

extern bool czynaczepa;             // the bus pulls a trailer (bus model 4)
extern float cxx, czz;              // the trailer's collision point, renewed while the bus is drawn
extern float celownikx, celownikz;  // the aim point on the ground, within 1.5 of the bus
extern float katbroni;              // weapon heading in degrees: the heading that faces the aim point; 270
extern float runa, runb;            // offset of the roof-gun mount from the bus this frame (x, z)
extern float pars;                  // the roof gun's angle correction this frame

extern float altbroni;  // while above 0 the weapon panel shows the weapon just picked up
extern bool ster;       // the tutorial still chooses its texts; true at start, false once a rampage starts
extern int jakisplash;  // kind of the splash screen: 3 town complete, 5 the final splash

extern int gdziedialogu;   // placement of the speech panel: 1 lower right, 2 right middle, 3 top middle
extern int ikonadialogu;   // icon of the speech panel
extern float czasdialogu;  // time the speech panel stays shown
extern int puchar;         // the cup 0..15 shown on the credits page: the sum of the five medals

// How the last rampage ended, recorded once when it ends; the result pop-up shows this record.
struct RampageResult {
  bool success;  // the goal was reached (a route run: its last stop reached)
  int reward;    // points paid on success (the rampage's score), 0 on failure
};
extern RampageResult rampage_result;

// A perspective projection the in-town rules ask for (a special camera view); the frame applies it to the
// projection matrix after the step that asked, and clears the request.
struct ViewRequest {
  bool perspective;  // set gluPerspective(fov, width / height, 0.1, 100)
  int fov;
};
extern ViewRequest view_request;

// ---------------------------------------------------------------------------------------------------------
// Options: read from and written to config.dat (files.cpp), changed by the options page; the whole process.
// The language `lanver` lives with the presentation (game/present/shared.h).
// ---------------------------------------------------------------------------------------------------------

extern int rozdz;              // screen resolution index; 1
extern bool komiksoweokienka;  // comic-style insets on; true
extern bool fullscreen;        // full screen; false
extern bool cell;              // cell shading (outlines); true
extern float gammaopt;         // display gamma option in 0.1 steps; 0.5 (not "gamma", a C library function)
extern float glosnosc;         // sound volume in 0.1 steps; 0.5
extern bool clouds;            // clouds on; false
extern int trudn;              // difficulty 1..4; 1

// ---------------------------------------------------------------------------------------------------------
// Frame loop and menu flags: kept by the frame loop and the menu, also set by the pause screen and the
// level loader; the whole process.
// ---------------------------------------------------------------------------------------------------------

extern bool done;         // ends the frame loop
extern bool menu;         // the pass runs the menu frame; true at start
extern bool slotting;     // the profile chooser runs at the head of the next pass; true at start
extern bool domenu;       // the menu was entered in this pass: the menu frame skips its event poll once
extern bool bylodczyt;    // the pause screen consumed the events: the menu frame skips its poll once
extern bool bylystats;    // the pause screen's own loop is running
extern float expjest;     // screen-shake timer in 1/60 s
extern float akcja;       // action meter that triggers the comic snapshot
extern int defpersp;      // vertical field of view in degrees; 55
extern float opzn;        // re-fire delay of the weapons
extern bool juzstrzelal;  // the trigger has been used; true at start
extern bool strzal;       // a shot is requested in this frame
// The pages of the menu.
enum MenuPage { PAGE_MAIN = 1, PAGE_OPTIONS = 2, PAGE_CREDITS = 3 };
extern int options;              // menu page: PAGE_MAIN, PAGE_OPTIONS or PAGE_CREDITS; PAGE_MAIN
extern bool zmianaopcji;         // a menu page slide runs
extern bool wprawo;              // the slide goes out to the right
extern bool bylagra;             // a game has been started (RESUME is offered)
extern bool ret;                 // accept latch of the menu
extern bool muzamenu;            // the menu music is playing
extern bool czystan;             // a saved run exists (LOAD GAME is offered)
extern float xzmiany4;           // horizontal centre of the splash text
extern bool czybudzik;           // the alarm-clock sound is playing
extern bool budzikmuz;           // the alarm clock may sound again
extern bool czyswiatlapolice;    // police lights (and their siren) are on
extern float timeczek;           // set to 60 at every level start
extern unsigned int motionblur;  // texture name of the speed-blur picture, taken at every level start

// ---------------------------------------------------------------------------------------------------------
// Camera settings: kept by the cameras, switched by the controls, reset by the level loader.
// ---------------------------------------------------------------------------------------------------------

extern int camera;            // active camera: 0 low chase (special views), 1 high, 2 chase; 1
extern int defcam;            // the camera the controls chose last; 1
extern int seetable[4];       // drawn range in cells around the bus: -x, +x, -z, +z; {6, 4, 6, 8}
extern bool fog;              // the camera uses fog
extern float camyyy;          // extra pitch of camera 1, -20..0
extern float kameray;         // height offset of camera 2
extern float kamerayzmiana;   // base pitch of camera 2
extern float skretdolkamera;  // camera swing from steering, 0..20 (90 right after a level start)

// ---------------------------------------------------------------------------------------------------------
// Driving and weapon state of the controls (controls.cpp), read by the bus, the weapons and the HUD.
// ---------------------------------------------------------------------------------------------------------

extern unsigned char* keys;        // SDL key-state array, refreshed at every call of the controls
extern bool rmb;                   // right button held
extern bool mmb;                   // left button held with the machine gun: fires every frame
extern bool lewymyszy;             // nitro latch of the middle button; during a splash: left button held
extern bool mapka;                 // latch of the map action
extern bool czywidacmape;          // the town map is shown
extern int ca;                     // latch of the camera action
extern int bron;                   // selected weapon 1..6: gun, rockets, rail gun, machine gun, nuke, mines; 1
extern bool bronwyciagnieta;       // the weapon is drawn
extern float czasbroni;            // time the weapon stays drawn
extern float czywidachudbroni;     // clock of the weapon panel of the HUD
extern float brakruchu;            // driving lock after a hit: no driving input while above 0
extern bool nitrobylo;             // the nitro is burning
extern float czekanarespawnnitro;  // 100 when the nitro store runs dry; counted down by the bus
extern float maxispeed;            // top speed of the current bus model; 0.022
extern float maxspeeed;            // seconds at full speed forward (rampage kind 4)
extern float rearspeeed;           // seconds at full speed in reverse (rampage kind 5)
extern float skret;                // steering strength 0.3..1 while driving; 0 at start and after a collision
extern float carskret;             // front-wheel angle for drawing, -2..2
extern bool lewoprawo;             // the last steering was to the left
extern bool czyslidebyl;           // the drift has ended: the handbrake must be released first
extern bool czydzwiekrecznegobyl;  // the skid sound is playing
extern float flatscreech;          // delay before the next screech inset
extern bool naoleju;               // side to which the next oil patch turns the bus
extern float splashscreen;         // a splash screen shows while above 0; most input is ignored then
extern int sterow;                 // control scheme: 0 keyboard and mouse, 1 joypad (nothing selects it); 0
extern bool edit;                  // free camera (never set)

#endif
