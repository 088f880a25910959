#pragma once
#include <SDL_mixer.h>

#include "base/RuntimeLibrary.h"

namespace engine {

// The SDL2_mixer functions the device backend calls, opened at run time by the thread that opens
// the sound device: a start never waits for the mixer and its decoders (fluidsynth and what it
// pulls in), and a run without a device never loads them. Each pointer has the type of the
// header's function, so a call with the wrong arguments does not compile.
class MixerLibrary : public RuntimeLibrary {
 public:
  static constexpr const char* kSoname = "libSDL2_mixer-2.0.so.0";

  explicit MixerLibrary(const char* soname = kSoname);
  // The process's table, loaded by the first call; never destroyed, as the sound may play on
  // until the process ends.
  static const MixerLibrary& shared();

  decltype(&Mix_Init) Init = nullptr;
  decltype(&Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&Mix_LoadWAV) LoadWAV = nullptr;
  decltype(&Mix_LoadMUS) LoadMUS = nullptr;
  decltype(&Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&Mix_FreeMusic) FreeMusic = nullptr;
  decltype(&Mix_GetChunk) GetChunk = nullptr;
  decltype(&Mix_PlayChannel) PlayChannel = nullptr;
  decltype(&Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&Mix_Pause) Pause = nullptr;
  decltype(&Mix_Resume) Resume = nullptr;
  decltype(&Mix_Playing) Playing = nullptr;
  decltype(&Mix_SetPanning) SetPanning = nullptr;
  decltype(&Mix_Volume) Volume = nullptr;
  decltype(&Mix_PlayMusic) PlayMusic = nullptr;
  decltype(&Mix_HaltMusic) HaltMusic = nullptr;
  decltype(&Mix_PauseMusic) PauseMusic = nullptr;
  decltype(&Mix_ResumeMusic) ResumeMusic = nullptr;
  decltype(&Mix_RewindMusic) RewindMusic = nullptr;
  decltype(&Mix_PlayingMusic) PlayingMusic = nullptr;
  decltype(&Mix_VolumeMusic) VolumeMusic = nullptr;
};

}  // namespace engine
