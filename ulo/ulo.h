// The ULO engine: one include for every engine facility.
#ifndef ULO_H
#define ULO_H

#include "ulo/core/timer.h"
#include "ulo/ulo_gl.h"
#include "ulo/ulo_image.h"
#include "ulo/ulo_joypad.h"
#include "ulo/ulo_keyboard.h"
#include "ulo/ulo_model_ms3d.h"
#include "ulo/ulo_player.h"
#include "ulo/ulo_sound_openal.h"

#endif
