#pragma once
// Plays the game's sound effects. For now it holds the sound switch that start-up and the
// settings apply to the effects source; clips and sources arrive with the audio layer.
#include "core/base/Singletons.h"

class AudioManager : public D_MonoSingleton<AudioManager> {
 public:
  // Enables or disables the effects source: when off, no effect plays.
  void SetSoundOn(bool pIsOn);
  bool IsSoundOn() const { return mEffectsEnabled; }

 private:
  bool mEffectsEnabled = true;
};
