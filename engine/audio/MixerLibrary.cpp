/*
 * Fills the table of SDL2_mixer function pointers by looking each one up by its exported name in
 * the library given to the base class. The names are plain strings the compiler cannot check, so
 * each must match the member beside it.
 */
#include "audio/MixerLibrary.h"

namespace engine {

MixerLibrary::MixerLibrary(const char* soname) : RuntimeLibrary(soname) {
  resolve("Mix_Init", &Init);
  resolve("Mix_OpenAudio", &OpenAudio);
  resolve("Mix_AllocateChannels", &AllocateChannels);
  resolve("Mix_CloseAudio", &CloseAudio);
  resolve("Mix_LoadWAV", &LoadWAV);
  resolve("Mix_LoadMUS", &LoadMUS);
  resolve("Mix_FreeChunk", &FreeChunk);
  resolve("Mix_FreeMusic", &FreeMusic);
  resolve("Mix_GetChunk", &GetChunk);
  resolve("Mix_PlayChannel", &PlayChannel);
  resolve("Mix_HaltChannel", &HaltChannel);
  resolve("Mix_Pause", &Pause);
  resolve("Mix_Resume", &Resume);
  resolve("Mix_Playing", &Playing);
  resolve("Mix_SetPanning", &SetPanning);
  resolve("Mix_Volume", &Volume);
  resolve("Mix_PlayMusic", &PlayMusic);
  resolve("Mix_HaltMusic", &HaltMusic);
  resolve("Mix_PauseMusic", &PauseMusic);
  resolve("Mix_ResumeMusic", &ResumeMusic);
  resolve("Mix_RewindMusic", &RewindMusic);
  resolve("Mix_PlayingMusic", &PlayingMusic);
  resolve("Mix_VolumeMusic", &VolumeMusic);
}

const MixerLibrary& MixerLibrary::shared() {
  // A function-local static is initialised once even when several threads arrive together; the
  // others wait until the table is filled.
  static const MixerLibrary* table = new MixerLibrary();
  return *table;
}

}  // namespace engine
