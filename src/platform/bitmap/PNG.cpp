#include "platform/bitmap/PNG.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "platform/Trace.h"
#include "platform/WholeFile.h"
#include "platform/bitmap/PalettePicture.h"
#include "runtime/Trace.h"

namespace platform::bitmap {

namespace {
struct ReadState {
  const uint8_t* data;
  size_t size;
  size_t pos;
};

void readFn(png_structp png, png_bytep out, png_size_t len) {
  auto* st = static_cast<ReadState*>(png_get_io_ptr(png));
  if (st->pos + len > st->size) png_error(png, "truncated PNG");
  std::memcpy(out, st->data + st->pos, len);
  st->pos += len;
}

void writeFn(png_structp png, png_bytep in, png_size_t len) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), in, in + len);
}

void flushFn(png_structp) {}

// A decode keeps libpng's message for its caller, who knows the file; an
// encode has no one to tell but the trace.
void errorFn(png_structp png, png_const_charp msg) {
  if (auto* text = static_cast<std::string*>(png_get_error_ptr(png))) *text = msg;
  else trace(1, std::string("PNG: ") + msg);
  png_longjmp(png, 1);
}

void warnFn(png_structp, png_const_charp) {}

// The compressed picture data the file holds: the lengths of its IDAT chunks, walked
// up to IEND or the end of the bytes.
uint64_t compressedDataBytes(const uint8_t* data, size_t size) {
  uint64_t total = 0;
  for (size_t at = 8; at + 12 <= size;) {
    const uint32_t len =
        (uint32_t{data[at]} << 24) | (uint32_t{data[at + 1]} << 16) | (uint32_t{data[at + 2]} << 8) | data[at + 3];
    const uint8_t* type = data + at + 4;
    if (std::memcmp(type, "IEND", 4) == 0) break;
    if (std::memcmp(type, "IDAT", 4) == 0) total += len;
    if (len > size - at - 12) break;
    at += 12 + static_cast<size_t>(len);
  }
  return total;
}

uint32_t be32(const uint8_t* p) { return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3]; }

}  // namespace

const files::FileKind& pngFile() {
  static const files::FileKind kind{"PNG picture", std::string("\x89PNG\r\n\x1a\n", 8)};
  return kind;
}

std::optional<std::pair<uint32_t, uint32_t>> pngSize(const uint8_t* data, size_t size) {
  // The signature, then the header chunk: its length, "IHDR", the width and the height.
  if (!data || size < 24 || png_sig_cmp(data, 0, 8) != 0 || std::memcmp(data + 12, "IHDR", 4) != 0) return std::nullopt;
  return std::make_pair(be32(data + 16), be32(data + 20));
}

namespace {

// Deflate expands at most about 1032 to 1: data shorter than the picture's pixels
// over that cannot hold them, so it is refused before the picture is set aside.
constexpr uint64_t kMostDeflateExpansion = 1032;

// The checks every decode makes of the header it read, said through libpng's error
// path: no C++ object may be made here, between the caller's setjmp and a long jump.
void checkHeader(png_structp png, png_infop info, uint64_t compressed) {
  png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  if (w == 0 || h == 0 || w > kMaxImageSide || h > kMaxImageSide || uint64_t{w} * h > kMaxImagePixels) {
    char text[96];
    std::snprintf(text, sizeof text, "image of %u x %u pixels is larger than the game can use",
                  static_cast<unsigned>(w), static_cast<unsigned>(h));
    png_error(png, text);
  }
  const uint64_t pixelBits = uint64_t{w} * h * png_get_bit_depth(png, info) * png_get_channels(png, info);
  if (compressed * kMostDeflateExpansion < pixelBits / 8) png_error(png, "image data too short for its size");
}

// Reads the rows of `rowBytes` bytes each into `rows`, then the end of the file.
void readRows(png_structp png, png_uint_32 h, size_t rowBytes, std::vector<uint8_t>& rows,
              std::vector<png_bytep>& ptrs) {
  rows.resize(rowBytes * h);
  ptrs.assign(h, nullptr);
  for (png_uint_32 y = 0; y < h; ++y) ptrs[y] = rows.data() + static_cast<size_t>(y) * rowBytes;
  png_read_image(png, ptrs.data());
  png_read_end(png, nullptr);
}

// Starts a decode of a PNG: null for data that is not one.
png_structp startRead(const uint8_t* data, size_t size, std::string& why) {
  if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) return nullptr;
  return png_create_read_struct(PNG_LIBPNG_VER_STRING, &why, errorFn, warnFn);
}

// Asks libpng for straight RGBA rows of any colour type; their bytes a row.
size_t expandToRgba(png_structp png, png_infop info) {
  const int colorType = png_get_color_type(png, info), depth = png_get_bit_depth(png, info);
  if (depth == 16) png_set_strip_16(png);
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  return static_cast<size_t>(png_get_image_width(png, info)) * 4;
}

// The palette's colours as straight ARGB into `out`, one for each index the bits can
// hold; the rows stay indices, their bytes a row returned. An index past the file's
// colours is opaque black, as expandToRgba makes it (libpng's palette is zeros there,
// and a tRNS chunk never reaches past the colours).
size_t keepIndices(png_structp png, png_infop info, std::vector<uint32_t>& out) {
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE) png_error(png, "not a palette picture");
  const int bits = png_get_bit_depth(png, info);
  png_colorp colours = nullptr;
  int count = 0;
  if (!png_get_PLTE(png, info, &colours, &count)) png_error(png, "palette picture without a palette");
  png_bytep alphas = nullptr;
  int alphaCount = 0;
  if (!png_get_tRNS(png, info, &alphas, &alphaCount, nullptr)) alphaCount = 0;
  out.assign(size_t{1} << bits, 0xFF000000u);
  for (int i = 0; i < count && i < static_cast<int>(out.size()); ++i) {
    const uint32_t a = i < alphaCount ? alphas[i] : 0xFF;
    out[i] = (a << 24) | (uint32_t{colours[i].red} << 16) | (uint32_t{colours[i].green} << 8) | colours[i].blue;
  }
  return (static_cast<size_t>(png_get_image_width(png, info)) * static_cast<size_t>(bits) + 7) / 8;
}

// Decodes to straight ARGB pixels or, `asPalette`, to a palette picture's indices (one of
// another colour type refused); neither, with the reason in `why`, on bad data.
HeldPicture decodeOrSay(const uint8_t* data, size_t size, uint64_t compressed, std::string& why, bool asPalette) {
  png_structp png = startRead(data, size, why);
  if (!png) return {};
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return {};
  }
  ReadState st{data, size, 0};
  // Declared before setjmp so a long jump leaves them in a defined state.
  std::vector<uint8_t> rows;
  std::vector<png_bytep> ptrs;
  std::vector<uint32_t> palette;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return {};
  }
  png_set_read_fn(png, &st, readFn);
  png_read_info(png, info);
  checkHeader(png, info, compressed);
  const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  const int bits = png_get_bit_depth(png, info);
  const size_t rowBytes = asPalette ? keepIndices(png, info, palette) : expandToRgba(png, info);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != rowBytes) png_error(png, "unexpected row size");
  readRows(png, h, rowBytes, rows, ptrs);
  png_destroy_read_struct(&png, &info, nullptr);

  if (asPalette)
    return {PalettePicture::make(static_cast<int>(w), static_cast<int>(h), bits, std::move(palette), std::move(rows)),
            nullptr};
  auto result = std::make_shared<BitmapData>(static_cast<int>(w), static_cast<int>(h), true, 0);
  auto& px = result->mutableData();
  for (size_t i = 0; i < px.size(); ++i) {
    const uint8_t* p = &rows[i * 4];
    px[i] = (uint32_t{p[3]} << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
  }
  return {nullptr, result};
}

}  // namespace

std::shared_ptr<BitmapData> decodePNG(const uint8_t* data, size_t size, std::string* error) {
  std::string why;
  std::shared_ptr<BitmapData> image =
      decodeOrSay(data, size, data ? compressedDataBytes(data, size) : 0, why, false).pixels;
  if (!image && error) *error = why.empty() ? "not a PNG image" : why;
  return image;
}

std::shared_ptr<const PalettePicture> decodePalettePNG(const uint8_t* data, size_t size, std::string* error) {
  std::string why;
  auto picture = decodeOrSay(data, size, data ? compressedDataBytes(data, size) : 0, why, true).palette;
  if (!picture && error) *error = why.empty() ? "not a PNG image" : why;
  return picture;
}

std::shared_ptr<BitmapData> loadPNG(const std::string& path) {
  WholeFileFault fault;
  auto bytes = readWholeFile(path, kMaxWholeFileBytes, &fault);
  if (!bytes) {
    if (fault.kind == WholeFileFault::Kind::TooLarge)
      trace(1, "Image " + runtime::printableText(path) + " is not read: it holds " + std::to_string(fault.size) +
                   " bytes");
    return nullptr;
  }
  std::string why;
  auto bd = decodePNG(bytes->data(), bytes->size(), &why);
  if (!bd) trace(1, "Could not decode image " + path + ": " + why);
  return bd;
}

namespace {
// The libpng part of encoding: what it may jump out of holds nothing to destroy.
bool writeRows(png_structp png, png_infop info, int w, int h, bool transparent, const PNGRows& rows, uint32_t* argb,
               uint8_t* row, std::vector<uint8_t>* out) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, out, writeFn, flushFn);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
               transparent ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const int bpp = transparent ? 4 : 3;
  for (int y = 0; y < h; ++y) {
    rows(y, argb);
    for (int x = 0; x < w; ++x) {
      uint8_t* p = row + static_cast<size_t>(x) * bpp;
      p[0] = static_cast<uint8_t>(argb[x] >> 16);
      p[1] = static_cast<uint8_t>(argb[x] >> 8);
      p[2] = static_cast<uint8_t>(argb[x]);
      if (transparent) p[3] = static_cast<uint8_t>(argb[x] >> 24);
    }
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  return true;
}
}  // namespace

std::vector<uint8_t> encodePNG(int width, int height, bool transparent, const PNGRows& rows) {
  std::vector<uint8_t> out;
  if (width <= 0 || height <= 0) return out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, errorFn, warnFn);
  if (!png) return out;
  png_infop info = png_create_info_struct(png);
  // One row at a time: the encoder never holds a second copy of the whole picture.
  std::vector<uint32_t> argb(static_cast<size_t>(width));
  std::vector<uint8_t> row(static_cast<size_t>(width) * (transparent ? 4 : 3));
  const bool ok = info && writeRows(png, info, width, height, transparent, rows, argb.data(), row.data(), &out);
  png_destroy_write_struct(&png, &info);
  if (!ok) out.clear();
  return out;
}

std::vector<uint8_t> encodePNG(const BitmapData& bitmap) {
  const int w = bitmap.width(), h = bitmap.height();
  if (!bitmap.readable() || w <= 0 || h <= 0) return {};
  const uint32_t* px = bitmap.data().data();
  return encodePNG(w, h, bitmap.transparent(), [px, w](int y, uint32_t* out) {
    std::memcpy(out, px + static_cast<size_t>(y) * w, static_cast<size_t>(w) * sizeof(uint32_t));
  });
}

std::shared_ptr<BitmapData> BitmapData::loadFromFile(const std::string& path) { return loadPNG(path); }

}  // namespace platform::bitmap
