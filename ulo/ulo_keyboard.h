// Keyboard and mouse: message pump, key snapshot, key codes and names (subsystem 1).
#ifndef ULO_KEYBOARD_H
#define ULO_KEYBOARD_H

#endif
