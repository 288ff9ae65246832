// Joypads: enumeration, polling and code names (subsystem 1).
#ifndef ULO_JOYPAD_H
#define ULO_JOYPAD_H

#endif
