// The menu's texts by language (national letters are stored as the font cells that show them).
#include "game/play/menu_texts.h"

namespace {

// The column count of every table below and the limit known() checks. A language added here needs
// an entry in each row: a short initialiser still compiles and leaves a null pointer, which pick
// would hand out instead of a string.
constexpr int kLanguages = 6;

// The one range check on the language. Negative numbers fail it as well as 6 and above, so the
// tables are indexed only with 0..5.
bool known(int lanver) { return lanver >= 0 && lanver < kLanguages; }

// Rows: resume, load, new, difficulty (unused), options, credits, profile, end, town (unused), back.
const char* const kItems[10][kLanguages] = {
    {"WZNoW GRe", "RESUME", "SPIEL FORTSETZEN", "POKRApOVAT", "POKRApOVA[", "FOLYTASD A JrTwKOT"},
    {"WCZYTAJ STAN GRY", "LOAD GAME", "SPIELSTAND LADEN", "NApuST HRU", "NApuTA[ HRU", "OLVASD BE A JrTwK rLLrSrT"},
    {"NOWA GRA", "NEW GAME", "NEUES SPIEL", "NOVr HRA", "NOVr HRA", "qJ JrTwK"},
    {"", "", "", "", "", ""},
    {"OPCJE", "OPTIONS", "OPTIONEN", "VOLBY", "VO]BY", "OPCIoK"},
    {"AUTORZY", "CREDITS", "AUTOREN", "AUTOiI", "AUTORI", "SZERZkK"},
    {"ZMIEn PROFIL", "CHOOSE YOUR PROFILE", "ZMIEn PROFIL", "VYBRAT PROFIL", "VYBRA[ PROFIL", "VrLASZD KI A PROFILT"},
    {"KONIEC", "END", "BEENDEN", "KONEC", "KONIEC", "VwGE"},
    {"", "", "", "", "", ""},
    {"COFNIJ", "BACK", "ZURjCK", "ZPhT", "SPf[", "VISSZA"},
};

// The town's number does not stand at the same place in every language: the last entry starts with
// %d, so town 3 gives "3 VrROS" there but "CITY 3" in column 1. The number therefore has to go in
// through the format and cannot be appended to a word.
const char* const kTown[kLanguages] = {"MIASTO %d", "CITY %d", "MIASTO %d", "MhSTO %d", "MESTO %d", "%d VrROS"};

// Rows: difficulty 1..4.
const char* const kDifficulty[4][kLanguages] = {
    {"TRUDNOsc GRY: NISKA", "DIFFICULTY: EASY", "SPIELSCHWIRIGKEIT: LEICHT", "OBTubNOST HRY: NuZKr",
     "OBTIAbNOS[ HRY: NuZKA", "NEHwZSwGI SZINT: ALACSONY"},
    {"TRUDNOsc GRY: sREDNIA", "DIFFICULTY: MEDIUM", "SPIELSCHWIRIGKEIT: MITTEL", "OBTubNOST HRY: PRgMhRNr",
     "OBTIAbNOS[ HRY: KxZEPES", "NEHwZSwGI SZINT: KxZEPES"},
    {"TRUDNOsc GRY: WYSOKA", "DIFFICULTY: HIGH", "SPIELSCHWIRIGKEIT: SCHWER", "OBTubNOST HRY: VYSOKr",
     "OBTIAbNOS[ HRY: VYSOKr", "NEHwZSwGI SZINT: MAGAS"},
    {"JESTEs SZALONY?", "ARE YOU CRAZY?", "BIST DU VERRjCKT?", "JSI duLENt?", "SI dIALENt?", "kRjLT VAGY?"},
};

// Column n names language n in that language, so the language line shows the name of the language
// currently selected.
const char* const kLanguageNames[kLanguages] = {"POLSKI", "ENGLISH", "DEUTSCH", "pEdTINA", "SLOVENpINA", "MAGYAR"};

const char* const kRestart[kLanguages] = {
    "WYMAGANE PONOWNE URUCHOMIENIE GRY", "RESTART REQUIRED",          "DEUTSCH",
    "JE NUTNw OPhT SPUSTIT HRU",         "JE NUTNw OPf[ SPUSTI[ HRU", "SZjKSwGES A JrTwK qJRAINDuTrSA"};
// The on and off states are two whole rows, not one text with a prefix, because the wording
// changes differently by language: some put a word in front, the last one puts it behind.
const char* const kInsetsOn[kLanguages] = {"KOMIKSOWE OKIENKA", "COMIC BOOK PANELS", "ZEICHENTRIK fHNLICHE FENSTER",
                                           "KOMIXOVr OKNA",     "KOMIXOVw OKNr",     "KwPREGwNY ABLAKOK"};
const char* const kInsetsOff[kLanguages] = {
    "BEZ KOMIKSOWYCH OKIENEK", "COMIC BOOK PANELS DISABLED", "OHNE ZEICHENTRIK fHNLICHE FENSTER",
    "MIMO KOMIXOVtCH OKEN",    "MIMO KOMIXOVtCH OKIEN",      "KwPREGwNY ABLAKOK NwLKjL"};

// Rows: rozdz 1..4.
const char* const kResolution[4][kLanguages] = {
    {"ROZDZIELCZOsc 640X480", "RESOLUTION 640X480", "BILDAUFLxSUNG 640X480", "ROZLudENu 640X480", "ROZLudENIE 640X480",
     "FELBONTrS 640X480"},
    {"ROZDZIELCZOsc 800X600", "RESOLUTION 800X600", "BILDAUFLxSUNG 800X600", "ROZLudENu 800X600", "ROZLudENIE 800X600",
     "FELBONTrS 800X600"},
    {"ROZDZIELCZOsc 1024X768", "RESOLUTION 1024X768", "BILDAUFLxSUNG 1024X768", "ROZLudENu 1024X768",
     "ROZLudENIE 1024X768", "FELBONTrS 1024X768"},
    {"ROZDZIELCZOsc 1280X1024", "RESOLUTION 1280X1024", "BILDAUFLxSUNG 1280X1024", "ROZLudENu 1280X1024",
     "ROZLudENIE 1280X1024", "FELBONTrS 1280X1024"},
};

const char* const kFull[kLanguages] = {"PElNY EKRAN",         "FULL SCREEN",         "VOLLBILD",
                                       "CELOOBRAZKOVt REbuM", "CELOOBRAZKOVt REbIM", "TELJES KwPERNYk"};
const char* const kWindow[kLanguages] = {"OKNO", "WINDOW", "FENSTER", "OKNO", "OKNO", "ABLAK"};
// Each entry holds exactly one %.0f, which takes a double and rounds to a whole number: a volume
// of 0.7 passed as 70 prints "VOLUME 70" in column 1. A translation must keep that single
// placeholder.
const char* const kVolume[kLanguages] = {"GlOsNOsc %.0f",  "VOLUME %.0f",    "LAUTSTfRKE %.0f",
                                         "HLASITOST %.0f", "HLASITOS[ %.0f", "HANGSZINT %.0f"};
const char* const kCloudsOn[kLanguages] = {"CHMURY", "CLOUDS", "WOLKEN", "MRAKY", "OBLAKY", "FELHkK"};
const char* const kCloudsOff[kLanguages] = {"BEZ CHMUR",  "CLOUDS DISABLED", "OHNE WOLKEN",
                                            "MIMO MRAKg", "MIMO OBLAKOV",    "FELHkK NwLKjL"};
// The text is the same in all columns, yet the row is kept at full length so that pick can read it
// like the others.
const char* const kCellOn[kLanguages] = {"CELL SHADING", "CELL SHADING", "CELL SHADING",
                                         "CELL SHADING", "CELL SHADING", "CELL SHADING"};
const char* const kCellOff[kLanguages] = {"BEZ CELL SHADING",   "CELL SHADING DISABLED", "OHNE CELL SHADING",
                                          "MIMO CELL SHADINGU", "MIMO CELL SHADINGU",    "CELL SHADING NwLKjL"};

const char* const kProfileTitle[kLanguages] = {"WYBIERZ PROFIL", "CHOOSE YOUR PROFILE", "WYBIERZ PROFIL",
                                               "VYBRAT PROFIL",  "VYBRA[ PROFIL",       "VrLASZD KI A PROFILT"};

// The last step of every lookup by language. An unknown language gives an empty string and not
// null, so callers can measure, copy or format the result without a test of their own.
const char* pick(const char* const row[kLanguages], int lanver) { return known(lanver) ? row[lanver] : ""; }

}  // namespace

// This format needs no language, so unlike VolumeFormat it is never empty. The extern declaration
// in the header gives this const pointer external linkage.
const char* const GAMMA_FORMAT = "GAMMA %.0f";

// The item is the row number, so the rows of kItems must stay in the order of MenuItem.
// ITEM_DIFFICULTY and ITEM_TOWN give empty strings here, since their lines depend on a further
// value and come from DifficultyText and TownFormat.
const char* MenuItemText(int item, int lanver) {
  if (item < 0 || item > ITEM_BACK) return "";
  return pick(kItems[item], lanver);
}

// The difficulty counts from 1 and the rows from 0: trudn 3 with language 1 reads row 2, column 1,
// "DIFFICULTY: HIGH". The range test has to come before the subtraction is used, as trudn 0 would
// index row -1.
const char* DifficultyText(int trudn, int lanver) {
  if (trudn < 1 || trudn > 4) return "";
  return pick(kDifficulty[trudn - 1], lanver);
}

const char* TownFormat(int lanver) { return pick(kTown, lanver); }
const char* LanguageName(int lanver) { return pick(kLanguageNames, lanver); }
const char* RestartNotice(int lanver) { return pick(kRestart, lanver); }
const char* InsetsText(bool on, int lanver) { return pick(on ? kInsetsOn : kInsetsOff, lanver); }

// Counts from 1 like the difficulty: rozdz 3 with language 1 reads row 2, "RESOLUTION 1024X768".
// The size is part of the text, so a changed size must be edited in all six columns.
const char* ResolutionText(int rozdz, int lanver) {
  if (rozdz < 1 || rozdz > 4) return "";
  return pick(kResolution[rozdz - 1], lanver);
}

const char* ScreenModeText(bool full, int lanver) { return pick(full ? kFull : kWindow, lanver); }
// The result is a format string, not finished text; for an unknown language it is empty and the
// number passed with it is not printed.
const char* VolumeFormat(int lanver) { return pick(kVolume, lanver); }
const char* CloudsText(bool on, int lanver) { return pick(on ? kCloudsOn : kCloudsOff, lanver); }
const char* CellText(bool on, int lanver) { return pick(on ? kCellOn : kCellOff, lanver); }
const char* ProfileTitle(int lanver) { return pick(kProfileTitle, lanver); }
