// Per-player action bindings for keyboard or joypad (subsystem 1).
#ifndef ULO_PLAYER_H
#define ULO_PLAYER_H

#endif
