// EFX reverb: auxiliary effect slots, effects, EAX-reverb parameters, and two EAX presets.
#include "ulo/sound/sound_internal.h"

// Standard EAX environments: bathroom and hangar.
const EAXREVERBPROPERTIES eaxBathroom = {3,      1.4f,   1.000f,
                                         -1000,  -1200,  0,
                                         1.49f,  0.54f,  1.0f,
                                         -370,   0.007f, {0.0f, 0.0f, 0.0f},
                                         1030,   0.011f, {0.0f, 0.0f, 0.0f},
                                         0.250f, 0.000f, 0.25f,
                                         0.000f, -5.0f,  5000.0f,
                                         250.0f, 0.00f,  0x3f};
// Both presets are in the EAX form, a different struct from the EFXEAXREVERBPROPERTIES that
// ULO_SetEFXEAXReverbProperties takes, so they must be converted before they can be applied.
const EAXREVERBPROPERTIES eaxHangar = {10,     50.3f,  1.000f,
                                       -1000,  -100,   0,
                                       10.05f, 0.23f,  1.0f,
                                       -602,   0.020f, {0.0f, 0.0f, 0.0f},
                                       198,    0.030f, {0.0f, 0.0f, 0.0f},
                                       0.250f, 0.000f, 0.25f,
                                       0.000f, -5.0f,  5000.0f,
                                       250.0f, 0.00f,  0x20};

namespace {

// The EFX entry points, fetched from the current context's driver on first use.
struct Efx {
  LPALGENAUXILIARYEFFECTSLOTS genSlots = nullptr;
  LPALGENEFFECTS genEffects = nullptr;
  LPALDELETEEFFECTS deleteEffects = nullptr;
  LPALEFFECTI effecti = nullptr;
  LPALEFFECTF effectf = nullptr;
  LPALEFFECTFV effectfv = nullptr;
  ALCcontext* context = nullptr;  // the context the pointers were fetched for
};
Efx efx;

template <typename T>
T entry(const char* name) {
  // alGetProcAddress gives an untyped pointer, null for an unknown name. T must match the named
  // function exactly, as the cast checks nothing.
  return reinterpret_cast<T>(alGetProcAddress(name));
}

// True when the EFX entry points are at hand for the current context.
bool efx_ready() {
  if (!ulo_sound_init) return false;
  ALCcontext* context = alcGetCurrentContext();
  if (!context) return false;
  // Pointers are kept between calls and fetched again only when another context has become
  // current.
  if (efx.context != context) {
    // Old pointers are dropped before the extension check. If that fails, context stays null and
    // the next call checks again.
    efx = Efx();
    // EFX is an extension of the device, not of the context, so it is asked for through ALC.
    if (alcIsExtensionPresent(alcGetContextsDevice(context), "ALC_EXT_EFX") != ALC_TRUE) return false;
    efx.genSlots = entry<LPALGENAUXILIARYEFFECTSLOTS>("alGenAuxiliaryEffectSlots");
    efx.genEffects = entry<LPALGENEFFECTS>("alGenEffects");
    efx.deleteEffects = entry<LPALDELETEEFFECTS>("alDeleteEffects");
    efx.effecti = entry<LPALEFFECTI>("alEffecti");
    efx.effectf = entry<LPALEFFECTF>("alEffectf");
    efx.effectfv = entry<LPALEFFECTFV>("alEffectfv");
    efx.context = context;
  }
  // Every pointer is needed, even for a caller that uses one. If the driver lacks any of them, the
  // context is still remembered, so later calls fail here without a new fetch.
  return efx.genSlots && efx.genEffects && efx.deleteEffects && efx.effecti && efx.effectf && efx.effectfv;
}

}  // namespace

bool ULO_CreateAuxEffectSlot(ALuint* slot) {
  if (!slot || !efx_ready()) return false;
  // OpenAL holds the first error until it is read. Clearing it here makes the check below speak
  // for this call alone.
  alGetError();
  efx.genSlots(1, slot);
  return alGetError() == AL_NO_ERROR;
}

// Makes an effect object and gives it its type as one step: only a true result means *effect can
// be used.
bool ULO_CreateEffect(ALuint* effect, ALenum type) {
  if (!effect || !efx_ready()) return false;
  alGetError();
  efx.genEffects(1, effect);
  if (alGetError() != AL_NO_ERROR) return false;
  efx.effecti(*effect, AL_EFFECT_TYPE, type);
  if (alGetError() != AL_NO_ERROR) {
    // If the driver does not accept the type, the new effect is deleted, so a failed call leaves
    // no object behind.
    efx.deleteEffects(1, effect);
    return false;
  }
  return true;
}

// Copies each field of p to the matching parameter of an effect that must already have the EAX
// reverb type. The effect is not attached to a slot here, and a slot that already holds it keeps
// the old values until the effect is attached again.
bool ULO_SetEFXEAXReverbProperties(EFXEAXREVERBPROPERTIES* p, ALuint effect) {
  if (!p || !efx_ready()) return false;
  alGetError();
  efx.effectf(effect, AL_EAXREVERB_DENSITY, p->flDensity);
  efx.effectf(effect, AL_EAXREVERB_DIFFUSION, p->flDiffusion);
  efx.effectf(effect, AL_EAXREVERB_GAIN, p->flGain);
  efx.effectf(effect, AL_EAXREVERB_GAINHF, p->flGainHF);
  efx.effectf(effect, AL_EAXREVERB_GAINLF, p->flGainLF);
  efx.effectf(effect, AL_EAXREVERB_DECAY_TIME, p->flDecayTime);
  efx.effectf(effect, AL_EAXREVERB_DECAY_HFRATIO, p->flDecayHFRatio);
  efx.effectf(effect, AL_EAXREVERB_DECAY_LFRATIO, p->flDecayLFRatio);
  efx.effectf(effect, AL_EAXREVERB_REFLECTIONS_GAIN, p->flReflectionsGain);
  efx.effectf(effect, AL_EAXREVERB_REFLECTIONS_DELAY, p->flReflectionsDelay);
  // The pan is a vector of three floats, so it goes through the array setter, as does the late
  // reverb pan below.
  efx.effectfv(effect, AL_EAXREVERB_REFLECTIONS_PAN, p->flReflectionsPan);
  efx.effectf(effect, AL_EAXREVERB_LATE_REVERB_GAIN, p->flLateReverbGain);
  efx.effectf(effect, AL_EAXREVERB_LATE_REVERB_DELAY, p->flLateReverbDelay);
  efx.effectfv(effect, AL_EAXREVERB_LATE_REVERB_PAN, p->flLateReverbPan);
  efx.effectf(effect, AL_EAXREVERB_ECHO_TIME, p->flEchoTime);
  efx.effectf(effect, AL_EAXREVERB_ECHO_DEPTH, p->flEchoDepth);
  efx.effectf(effect, AL_EAXREVERB_MODULATION_TIME, p->flModulationTime);
  efx.effectf(effect, AL_EAXREVERB_MODULATION_DEPTH, p->flModulationDepth);
  efx.effectf(effect, AL_EAXREVERB_AIR_ABSORPTION_GAINHF, p->flAirAbsorptionGainHF);
  efx.effectf(effect, AL_EAXREVERB_HFREFERENCE, p->flHFReference);
  efx.effectf(effect, AL_EAXREVERB_LFREFERENCE, p->flLFReference);
  efx.effectf(effect, AL_EAXREVERB_ROOM_ROLLOFF_FACTOR, p->flRoomRolloffFactor);
  // The high-frequency limit is an on/off integer, hence the integer setter.
  efx.effecti(effect, AL_EAXREVERB_DECAY_HFLIMIT, p->iDecayHFLimit);
  // One check covers all the setters, since the first error is kept. A failure does not stop the
  // others, so the effect may be partly changed when this returns false.
  return alGetError() == AL_NO_ERROR;
}
