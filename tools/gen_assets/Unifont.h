#pragma once
// Glyphs beyond the pixel font, read from GNU Unifont's .hex file: one line per code
// point, "XXXX:" then 32 hex digits (8 x 16 pixels) or 64 (16 x 16), rows from the top,
// the leftmost pixel in the highest bit. No font library is involved.
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace gen {

struct WideGlyph {
  int width = 0;               // 8 or 16
  std::vector<uint16_t> rows;  // 16 rows, bit 15 the leftmost pixel
  bool on(int x, int y) const { return (rows[size_t(y)] >> (15 - x)) & 1; }
};

using GlyphTable = std::map<char32_t, WideGlyph>;

// The glyphs of the wanted code points found in the file; a code point the file lacks
// is left out. Throws std::runtime_error naming the file when it cannot be read or a
// wanted line is malformed.
GlyphTable readUnifont(const std::filesystem::path& hexFile, const std::set<char32_t>& wanted);

// The characters beyond ASCII that keyboards type and a line of text shows one after
// another, left to right, each as it stands: the Latin letters (Latin-1 and the Latin
// Extended blocks A and B, Vietnamese), Greek, Cyrillic, Armenian and Georgian, the
// marks that dead keys type alone, punctuation, currency signs, № and ™. Scripts written
// from right to left (Hebrew, Arabic), or whose letters change with their neighbours or
// stack (Arabic, Devanagari, Thai), and the ideographs, are not among them.
std::set<char32_t> typedCharacters();

// Every code point above 126 in the UTF-8 text (malformed bytes are skipped).
void collectWideCharacters(const std::string& utf8, std::set<char32_t>& out);

// The same over every file of the folder tree (and a single file) whose extension is
// one of `extensions`.
void collectWideCharactersIn(const std::filesystem::path& path, const std::vector<std::string>& extensions,
                             std::set<char32_t>& out);

}  // namespace gen
