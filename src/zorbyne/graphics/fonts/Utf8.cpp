/*
 * Takes a sequence's length from its first byte, gathers six bits from each byte that follows, and
 * checks the finished value before accepting it.
 */
#include "zorbyne/graphics/fonts/Utf8.h"

namespace zorbyne::graphics::fonts {

// `i` must be below the text's size. Each call moves it by at least one byte, so the loop in
// decodeUtf8 ends.
char32_t nextCodePoint(std::string_view s, std::size_t& i) {
  const size_t n = s.size();
  auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int len = 0;
  char32_t cp = 0;
  char32_t min = 0;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, cp = b0 & 0x07, min = 0x10000;
  }
  bool ok = len > 0 && i + len <= n;
  for (int k = 1; ok && k < len; ++k) {
    auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) ok = false;
    else cp = (cp << 6) | (b & 0x3F);
  }
  // Bytes C0 80 decode to 0, below the two-byte minimum of 0x80, so they are refused as overlong.
  if (ok && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
  if (!ok) {
    ++i;
    return 0xFFFD;
  }
  i += len;
  return cp;
}

std::vector<char32_t> decodeUtf8(std::string_view s) {
  std::vector<char32_t> out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) out.push_back(nextCodePoint(s, i));
  return out;
}

}  // namespace zorbyne::graphics::fonts
