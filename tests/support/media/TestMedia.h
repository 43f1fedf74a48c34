#pragma once
// Makes test media in memory: tones as Ogg Vorbis and WAV, and files in a
// temporary folder.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/files/TempFolder.h"

namespace testmedia {

// A sine tone of `frames` frames, `channels` channels, at `amplitude`.
std::vector<float> tone(int frames, int channels, int rate, double hz, double amplitude);
// Ogg Vorbis encoding of interleaved float samples.
std::vector<uint8_t> encodeOgg(const std::vector<float>& samples, int channels, int rate);
// 16-bit PCM WAV of interleaved float samples.
std::vector<uint8_t> encodeWav16(const std::vector<float>& samples, int channels, int rate);

void writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
void writeFile(const std::filesystem::path& path, const std::string& text);

using TempDir = testsupport::TempFolder;

}  // namespace testmedia
