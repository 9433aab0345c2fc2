#include "content/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/storage/AtomicFile.h"

namespace content::audio {

namespace {

// WAV is little-endian whatever the machine.
void U32(std::string& pOut, uint32_t pValue) {
  for (int i = 0; i < 4; ++i) pOut.push_back(static_cast<char>((pValue >> (8 * i)) & 0xFF));
}
void U16(std::string& pOut, uint16_t pValue) {
  pOut.push_back(static_cast<char>(pValue & 0xFF));
  pOut.push_back(static_cast<char>(pValue >> 8));
}

}  // namespace

std::string EncodeWav(const mf::AudioClip& pClip) {
  const size_t frames = pClip.Frames();
  const uint32_t dataBytes = static_cast<uint32_t>(frames * 2);
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  U32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  U32(out, 16);  // the format chunk's size
  U16(out, 1);   // PCM
  U16(out, 1);   // mono
  U32(out, mf::AudioClip::kSampleRate);
  U32(out, mf::AudioClip::kSampleRate * 2);  // bytes a second
  U16(out, 2);                               // bytes a frame
  U16(out, 16);                              // bits a sample
  out += "data";
  U32(out, dataBytes);
  for (size_t i = 0; i < frames; ++i) {
    const float s = i < pClip.samples.size() ? pClip.samples[i] : 0.0f;
    const float clean = std::isnan(s) ? 0.0f : std::clamp(s, -1.0f, 1.0f);
    const auto v = static_cast<int16_t>(std::lround(clean * 32767.0f));
    U16(out, static_cast<uint16_t>(v));
  }
  return out;
}

bool WriteWav(const std::string& pPath, const mf::AudioClip& pClip, std::string& pError) {
  return mf::WriteFileAtomic(pPath, EncodeWav(pClip), &pError);
}

}  // namespace content::audio
