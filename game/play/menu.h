// The menu frame: head and end, the main page with its items, NEW GAME and LOAD GAME, and the credits page.
#ifndef MAROVEL_GAME_PLAY_MENU_H
#define MAROVEL_GAME_PLAY_MENU_H

// One menu frame: its head, the page shown (main, options when `options` is 2, credits), its end.
void MenuFrame();

// What accepting main page item `item` (a MenuItem) does: RESUME, LOAD GAME (only with `czystan`), NEW GAME,
// the slides to OPTIONS and CREDITS, CHOOSE PROFILE and END; the value items do nothing.
void AcceptMenuItem(int item);
// BACK on the credits page: the slide to the main page with the cursor on RESUME or LOAD GAME, the scroll and
// the cup reset, `bylagra` cleared.
void AcceptCreditsBack();

// The two game starts; each ends a showing inset, loads the town behind the loading screen and leaves the
// menu when it loaded. LOAD GAME starts the saved run's town, or for a finished run the town chosen in the menu; when
// that town does not exist nothing is loaded or changed (one line on standard error) and the menu stays.
void NewGame();
void LoadGame();
// After generator() refused a town: its message on standard error, RESUME withdrawn (the records hold part of
// the refused town), the menu shown on its main page.
void ShowRefusedTown();

#endif
