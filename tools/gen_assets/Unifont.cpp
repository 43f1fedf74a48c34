/*
 * Reads glyph bitmaps from a Unifont .hex file and works out which characters are worth reading.
 * Each line of that file is a hex code point, a colon and the bitmap's hex digits. typedCharacters
 * gives a fixed set, while the collect functions add the characters found in UTF-8 text or in
 * files to a set the caller owns. Such a set is what readUnifont takes as `wanted`; a wanted
 * character that the file lacks is simply absent from the table.
 */
#include "Unifont.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace gen {

namespace fs = std::filesystem;

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The value of the hex digits of s, or -1 when s is empty, too long or not hex.
long long hexValue(const std::string& s) {
  // Eight digits are at most FFFFFFFF, which fits in a long long and leaves -1 free to mean
  // failure.
  if (s.empty() || s.size() > 8) return -1;
  long long v = 0;
  for (char c : s) {
    int d = hexDigit(c);
    if (d < 0) return -1;
    v = v * 16 + d;
  }
  return v;
}

}  // namespace

GlyphTable readUnifont(const fs::path& hexFile, const std::set<char32_t>& wanted) {
  std::ifstream in(hexFile);
  if (!in)
    throw std::runtime_error("can't read " + hexFile.string() +
                             " (the glyphs beyond the pixel font come from the Debian package unifont)");
  GlyphTable out;
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    const long long code = hexValue(line.substr(0, colon));
    // Lines with an unreadable code are passed over like unwanted ones; only the bitmap of a
    // wanted character is checked, and a bad one throws.
    if (code < 0 || !wanted.count(char32_t(code))) continue;
    const std::string bits = line.substr(colon + 1);
    if (bits.size() != 32 && bits.size() != 64)
      throw std::runtime_error(hexFile.string() + ":" + std::to_string(lineNo) + ": a glyph has 32 or 64 hex digits");
    WideGlyph g;
    g.width = bits.size() == 32 ? 8 : 16;
    // Sixteen rows of 2 digits for a narrow glyph, or of 4 for a wide one.
    const size_t perRow = bits.size() / 16;
    for (size_t r = 0; r < 16; ++r) {
      const long long row = hexValue(bits.substr(r * perRow, perRow));
      if (row < 0) throw std::runtime_error(hexFile.string() + ":" + std::to_string(lineNo) + ": not a hex digit");
      // Narrow rows move to the high byte, so the leftmost pixel is bit 15 at either width: 18
      // becomes 0x1800.
      g.rows.push_back(uint16_t(g.width == 8 ? row << 8 : row));
    }
    out[char32_t(code)] = std::move(g);
  }
  return out;
}

std::set<char32_t> typedCharacters() {
  static const std::pair<char32_t, char32_t> ranges[] = {
      {0x00A0, 0x00AC}, {0x00AE, 0x024F},  // Latin-1 and Latin Extended-A, -B; no soft hyphen
      {0x1EA0, 0x1EF9},                    // Vietnamese
      {0x0370, 0x03FF},                    // Greek
      {0x0400, 0x04FF},                    // Cyrillic
      {0x0531, 0x058A},                    // Armenian
      {0x10D0, 0x10FF},                    // Georgian
      {0x02C6, 0x02DD},                    // the marks of dead keys
      {0x2010, 0x2027}, {0x2030, 0x205E},  // punctuation, without spaces of other widths
      {0x20A0, 0x20C0},                    // currency signs
      {0x2116, 0x2116}, {0x2122, 0x2122},  // № ™
  };
  std::set<char32_t> out;
  // Both ends are included, which is why a single character is written as a pair of equal codes.
  for (const auto& [first, last] : ranges)
    for (char32_t c = first; c <= last; ++c) out.insert(c);
  return out;
}

void collectWideCharacters(const std::string& s, std::set<char32_t>& out) {
  size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits tell how many bytes follow: 110 one, 1110 two, 11110 three.
    // Anything else, such as a stray continuation byte, gives -1.
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + size_t(extra) >= s.size()) {
      ++i;
      continue;
    }
    // Keeps the lead byte's payload bits; each following byte adds six more. E2 84 96 goes 0x2,
    // 0x84, 0x2116, which is №.
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto cb = static_cast<unsigned char>(s[i + size_t(k)]);
      if ((cb >> 6) != 2) ok = false;
      c = (c << 6) | (cb & 0x3F);
    }
    // Skips only the lead byte, so a valid character starting right after a broken sequence is
    // still found.
    if (!ok) {
      ++i;
      continue;
    }
    // The pixel font draws codes up to 126, so only those above it are collected.
    if (c > 126) out.insert(c);
    i += size_t(extra) + 1;
  }
}

void collectWideCharactersIn(const fs::path& path, const std::vector<std::string>& extensions,
                             std::set<char32_t>& out) {
  auto take = [&](const fs::path& file) {
    bool wantedKind = false;
    // path::extension keeps the dot, so the entries must have it too, as in ".json".
    for (const auto& e : extensions) wantedKind = wantedKind || file.extension() == e;
    if (!wantedKind) return;
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("can't read " + file.string());
    std::stringstream text;
    text << in.rdbuf();
    collectWideCharacters(text.str(), out);
  };
  // A single file is held to the extensions as well: one of another kind adds nothing and raises
  // no error.
  if (fs::is_regular_file(path)) {
    take(path);
    return;
  }
  if (!fs::is_directory(path)) throw std::runtime_error("no folder " + path.string());
  // The walk has no fixed order, but the result is an ordered set, so it doesn't matter.
  for (const auto& entry : fs::recursive_directory_iterator(path))
    if (entry.is_regular_file()) take(entry.path());
}

}  // namespace gen
