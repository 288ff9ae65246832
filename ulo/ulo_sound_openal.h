// OpenAL sound: device, source pool, sounds, streaming and reverb (subsystem 4).
#ifndef ULO_SOUND_OPENAL_H
#define ULO_SOUND_OPENAL_H

#endif
