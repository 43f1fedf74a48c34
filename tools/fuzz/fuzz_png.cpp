// libFuzzer target over the PNG decoder: any input decodes or gives null, and a
// decoded picture encodes and decodes back to the same pixels.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/bitmap/PNG.h"

using namespace platform::bitmap;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // Chunk check sums are made right, so the search gets past them to the decoder.
  // Pictures declared larger than 1024 x 1024 take the same roads, only slower:
  // their limits are tested elsewhere, and here they would slow the search and, at
  // the decoder's 64 M pixels, pass the memory limit. The header is looked for the
  // way the decoder finds it, after any chunks before it.
  std::vector<uint8_t> bytes(data, data + size);
  auto be32 = [&](std::size_t at) {
    return static_cast<uint32_t>(bytes[at]) << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3];
  };
  for (std::size_t at = 8; at + 12 <= bytes.size();) {
    const uint32_t length = be32(at);
    if (length > bytes.size() - at - 12) break;
    if (std::memcmp(&bytes[at + 4], "IHDR", 4) == 0 && length >= 8 &&
        uint64_t{be32(at + 8)} * be32(at + 12) > 1024 * 1024)
      return 0;
    const uint32_t sum = static_cast<uint32_t>(crc32(0, &bytes[at + 4], length + 4));
    for (int i = 0; i < 4; ++i) bytes[at + 8 + length + i] = static_cast<uint8_t>(sum >> (24 - 8 * i));
    at += 12 + length;
  }
  std::string why;
  auto image = decodePNG(bytes.data(), bytes.size(), &why);
  if (!image) {
    if (why.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  const auto encoded = encodePNG(*image);
  auto again = decodePNG(encoded.data(), encoded.size());
  if (!again || again->width() != image->width() || again->height() != image->height() ||
      again->data() != image->data())
    std::abort();
  return 0;
}
