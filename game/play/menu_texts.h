// Texts of the main menu, the options page and the profile chooser in the six languages, stored as printed.
#ifndef MAROVEL_GAME_PLAY_MENU_TEXTS_H
#define MAROVEL_GAME_PLAY_MENU_TEXTS_H

// Items of the main page (values of `opcja`) and the back line of the credits page.
enum MenuItem {
  ITEM_RESUME = 0,
  ITEM_LOAD = 1,
  ITEM_NEW = 2,
  ITEM_DIFFICULTY = 3,
  ITEM_OPTIONS = 4,
  ITEM_CREDITS = 5,
  ITEM_PROFILE = 6,
  ITEM_END = 7,
  ITEM_TOWN = 8,
  ITEM_BACK = 9
};
// Every function returns "" for a language outside 0..5 (nothing is printed then).

// The fixed text of item (resume, load, new, options, credits, profile, end, back).
const char* MenuItemText(int item, int lanver);
// The difficulty line for trudn (1 easy, 2 medium, 3 high, 4 crazy); "" for another value.
const char* DifficultyText(int trudn, int lanver);
// The town line's format, whose %d takes the town.
const char* TownFormat(int lanver);

// Options page.
const char* LanguageName(int lanver);  // the name of language lanver itself
const char* RestartNotice(int lanver);
const char* InsetsText(bool on, int lanver);
const char* ResolutionText(int rozdz, int lanver);  // word and size; "" for rozdz outside 1..4
const char* ScreenModeText(bool fullscreen, int lanver);
const char* VolumeFormat(int lanver);  // %.0f takes 100 x glosnosc
const char* CloudsText(bool on, int lanver);
const char* CellText(bool on, int lanver);
extern const char* const GAMMA_FORMAT;  // "GAMMA %.0f" in every language

// Profile chooser's title.
const char* ProfileTitle(int lanver);

#endif
