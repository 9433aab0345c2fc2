#pragma once
// A clip as a WAV file (16-bit PCM, mono, at the clip's rate), for listening to the game's
// sounds outside the game and for looking at them in other tools.
#include <string>

#include "platform/audio/AudioClip.h"

namespace content::audio {

// The file's bytes: the RIFF header, then every sample rounded to 16 bits (clamped to -1..1;
// a NaN is written as 0). A clip without samples is its length of silence.
std::string EncodeWav(const mf::AudioClip& pClip);
// Writes EncodeWav(pClip) to pPath (atomically); false with the reason in pError.
bool WriteWav(const std::string& pPath, const mf::AudioClip& pClip, std::string& pError);

}  // namespace content::audio
