#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/bitmap/BitmapData.h"
#include "platform/files/OpenFolder.h"

namespace platform::bitmap {

class PalettePicture;

// Largest image decoded: a whole-scene picture at the largest asset scale is a
// small part of it, while a few hundred bytes can declare far more.
constexpr uint32_t kMaxImageSide = 16384;
constexpr uint64_t kMaxImagePixels = 8192ull * 8192;
// The pictures one scene reads from the game's files may hold this many pixels
// together (128 MB): all the pictures of the game at the largest asset scale hold
// about 20 million. The asset store counts them and refuses a picture past it.
constexpr uint64_t kMaxScenePixels = 32ull << 20;

// The width and height a PNG's header declares, read without decoding anything;
// none for data that does not begin as a PNG.
std::optional<std::pair<uint32_t, uint32_t>> pngSize(const uint8_t* data, size_t size);
// Decodes any PNG colour type to straight ARGB; null on bad data or an image
// larger than the limits above, with the reason in `error` when given.
std::shared_ptr<BitmapData> decodePNG(const uint8_t* data, size_t size, std::string* error = nullptr);
// Decodes a PNG of a palette to its indices and colours, whose pixels are those
// decodePNG gives; null for one of another colour type, bad data or one past the
// limits, with the reason in `error` when given.
std::shared_ptr<const PalettePicture> decodePalettePNG(const uint8_t* data, size_t size, std::string* error = nullptr);
// Reads and decodes a PNG file; a failure is reported with the file's path.
std::shared_ptr<BitmapData> loadPNG(const std::string& path);
// What a PNG file is told by, its eight first bytes: a picture the user names (a
// screenshot) is written in place of nothing but an empty file or an earlier PNG.
const files::FileKind& pngFile();
// 8-bit RGBA PNG of the bitmap (RGB when it is not transparent).
// Files are written as a file the user names is (files::NamedFile, of pngFile()).
std::vector<uint8_t> encodePNG(const BitmapData& bitmap);
// A picture handed over a row at a time, top row first: fills `out` with the
// `width` straight ARGB pixels of row y.
using PNGRows = std::function<void(int y, uint32_t* out)>;
// The same PNG of a picture given row by row, so it is never held whole.
std::vector<uint8_t> encodePNG(int width, int height, bool transparent, const PNGRows& rows);

}  // namespace platform::bitmap
