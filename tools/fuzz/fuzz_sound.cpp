// libFuzzer target over sound decoding (WAV, and Ogg Vorbis from memory): any
// input decodes or gives null with a reason; decoded samples are finite and
// whole frames.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio/AudioBuffer.h"

using platform::AudioBuffer;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  std::string why;
  auto buffer = AudioBuffer::fromBytes(bytes, &why);
  if (!buffer) return 0;
  if (buffer->channels() <= 0 || buffer->sampleRate() <= 0) std::abort();
  const auto& s = buffer->samples();
  if (s.size() != static_cast<std::size_t>(buffer->frames()) * static_cast<std::size_t>(buffer->channels()))
    std::abort();
  for (float v : s)
    if (!std::isfinite(v)) std::abort();
  return 0;
}
