#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/bitmap/BitmapData.h"

namespace platform::bitmap {

// Decodes any PNG colour type to straight ARGB; null on bad data.
std::shared_ptr<BitmapData> decodePNG(const uint8_t* data, size_t size);
std::shared_ptr<BitmapData> loadPNG(const std::string& path);
// 8-bit RGBA PNG of the bitmap (RGB when it is not transparent).
std::vector<uint8_t> encodePNG(const BitmapData& bitmap);
bool savePNG(const BitmapData& bitmap, const std::string& path);

}  // namespace platform::bitmap
