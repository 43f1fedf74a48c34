#pragma once
// Makes test media in memory: tones as Ogg Vorbis and WAV, palette pictures as PNG,
// and files in a temporary folder.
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

// A PNG of a palette picture, `bits` (1, 2, 4 or 8) an index: the palette's colours
// as 0xRRGGBB, the alphas of its first entries (no tRNS chunk when none), and an index
// a pixel, rows top to bottom; Adam7-interlaced when asked. Throws where libpng refuses.
std::vector<uint8_t> palettePng(int width, int height, int bits, const std::vector<uint32_t>& colours,
                                const std::vector<uint8_t>& alphas, const std::vector<uint8_t>& indices,
                                bool interlaced = false);

void writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
void writeFile(const std::filesystem::path& path, const std::string& text);

using TempDir = testsupport::TempFolder;

}  // namespace testmedia
