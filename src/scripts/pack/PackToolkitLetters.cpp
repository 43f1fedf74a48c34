// The pack toolkit's letters: which characters show, which scripts go without spaces,
// and texts broken into lines that fit a width.
#include "scripts/pack/PackToolkit.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "zorbyne/graphics/fonts/Utf8.h"

namespace scripts::pack {

namespace {

using Range = std::pair<char32_t, char32_t>;

bool inAny(char32_t c, std::initializer_list<Range> ranges) {
  for (const auto& [first, last] : ranges)
    if (c >= first && c <= last) return true;
  return false;
}

// Where a line may break in a text, by the byte the next line starts at and, for a
// break at a space, the byte the line ends at.
struct Break {
  std::size_t end, next;
  // A break at a space or after a mark that ends a clause, which reads better than one
  // between two characters of a script written without spaces.
  bool good;
};

// The marks a line of such a script may not begin with: closing brackets and clause
// ends, small kana and the long vowel mark.
bool closesALine(char32_t c) {
  return inAny(
      c, {{0x3001, 0x3002}, {0x3009, 0x3009}, {0x300B, 0x300B}, {0x300D, 0x300D}, {0x300F, 0x300F}, {0x3011, 0x3011},
          {0x3015, 0x3015}, {0x3017, 0x3017}, {0x3019, 0x3019}, {0x301B, 0x301B}, {0x3041, 0x3041}, {0x3043, 0x3043},
          {0x3045, 0x3045}, {0x3047, 0x3047}, {0x3049, 0x3049}, {0x3063, 0x3063}, {0x3083, 0x3083}, {0x3085, 0x3085},
          {0x3087, 0x3087}, {0x308E, 0x308E}, {0x30A1, 0x30A1}, {0x30A3, 0x30A3}, {0x30A5, 0x30A5}, {0x30A7, 0x30A7},
          {0x30A9, 0x30A9}, {0x30C3, 0x30C3}, {0x30E3, 0x30E3}, {0x30E5, 0x30E5}, {0x30E7, 0x30E7}, {0x30EE, 0x30EE},
          {0x30F5, 0x30F6}, {0x30FB, 0x30FC}, {0xFF01, 0xFF01}, {0xFF09, 0xFF09}, {0xFF0C, 0xFF0C}, {0xFF0E, 0xFF0E},
          {0xFF1A, 0xFF1B}, {0xFF1F, 0xFF1F}, {0xFF3D, 0xFF3D}, {0xFF5D, 0xFF5D}});
}

// The opening brackets a line of such a script may not end with.
bool opensALine(char32_t c) {
  return inAny(c, {{0x3008, 0x3008},
                   {0x300A, 0x300A},
                   {0x300C, 0x300C},
                   {0x300E, 0x300E},
                   {0x3010, 0x3010},
                   {0x3014, 0x3014},
                   {0x3016, 0x3016},
                   {0x3018, 0x3018},
                   {0x301A, 0x301A},
                   {0xFF08, 0xFF08},
                   {0xFF3B, 0xFF3B},
                   {0xFF5B, 0xFF5B}});
}

// The clause ends after which such a line breaks best.
bool endsAClause(char32_t c) {
  return inAny(
      c, {{0x3001, 0x3002}, {0xFF01, 0xFF01}, {0xFF0C, 0xFF0C}, {0xFF0E, 0xFF0E}, {0xFF1A, 0xFF1B}, {0xFF1F, 0xFF1F}});
}

// The breaks of one paragraph, in order.
std::vector<Break> breaksOf(std::string_view text) {
  std::vector<Break> breaks;
  std::size_t at = 0;
  char32_t before = 0;
  while (at < text.size()) {
    const std::size_t here = at;
    const char32_t c = zorbyne::graphics::fonts::nextCodePoint(text, at);
    if (c == ' ') {
      if (here > 0) breaks.push_back({here, at, true});
    } else if (here > 0 && before != ' ' && (isWrittenWithoutSpaces(before) || isWrittenWithoutSpaces(c)) &&
               !closesALine(c) && !opensALine(before)) {
      breaks.push_back({here, here, endsAClause(before)});
    }
    before = c;
  }
  return breaks;
}

// One paragraph in lines, each the longest that fits at a good break, else at any.
void fill(std::string_view paragraph, const FontRef& font, double room, std::vector<std::string>& lines) {
  while (true) {
    if (textWidthOf(font, std::string(paragraph)) <= room) {
      lines.emplace_back(paragraph);
      return;
    }
    const std::vector<Break> breaks = breaksOf(paragraph);
    const Break* good = nullptr;
    const Break* any = nullptr;
    for (const Break& b : breaks) {
      if (textWidthOf(font, std::string(paragraph.substr(0, b.end))) > room) break;
      any = &b;
      if (b.good) good = &b;
    }
    const Break* chosen = good ? good : any;
    if (!chosen && !breaks.empty()) chosen = &breaks.front();
    if (!chosen) {
      lines.emplace_back(paragraph);
      return;
    }
    lines.emplace_back(paragraph.substr(0, chosen->end));
    paragraph.remove_prefix(chosen->next);
  }
}

}  // namespace

bool isBlank(char32_t c) {
  return inAny(c, {{0x00, 0x20},     {0x7F, 0xA0},     {0xAD, 0xAD},     {0x34F, 0x34F},   {0x61C, 0x61C},
                   {0x115F, 0x1160}, {0x1680, 0x1680}, {0x17B4, 0x17B5}, {0x180B, 0x180F}, {0x2000, 0x200F},
                   {0x2028, 0x202F}, {0x205F, 0x206F}, {0x2800, 0x2800}, {0x3000, 0x3000}, {0x3164, 0x3164},
                   {0xFE00, 0xFE0F}, {0xFEFF, 0xFEFF}, {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFFB}, {0xE0000, 0xE0FFF}});
}

bool isCombiningMark(char32_t c) {
  return inAny(c, {{0x300, 0x36F},
                   {0x483, 0x489},
                   {0x591, 0x5BD},
                   {0x610, 0x61A},
                   {0x64B, 0x65F},
                   {0x1AB0, 0x1AFF},
                   {0x1DC0, 0x1DFF},
                   {0x20D0, 0x20FF},
                   {0x302A, 0x302F},
                   {0x3099, 0x309A},
                   {0xFE20, 0xFE2F}});
}

std::string_view trimmedOfBlanks(std::string_view text) {
  std::size_t at = 0, from = text.size(), to = 0;
  while (at < text.size()) {
    const std::size_t here = at;
    if (!isBlank(zorbyne::graphics::fonts::nextCodePoint(text, at))) {
      if (from == text.size()) from = here;
      to = at;
    }
  }
  return from == text.size() ? std::string_view() : text.substr(from, to - from);
}

std::size_t shownLetterCount(std::string_view text) {
  std::size_t n = 0;
  for (const char32_t c : zorbyne::graphics::fonts::decodeUtf8(text)) n += !isBlank(c) && !isCombiningMark(c);
  return n;
}

bool isWrittenWithoutSpaces(char32_t c) {
  return inAny(c, {{0x1100, 0x11FF},
                   {0x2E80, 0x2FDF},
                   {0x2FF0, 0x31FF},
                   {0x3200, 0x4DBF},
                   {0x4E00, 0x9FFF},
                   {0xA960, 0xA97F},
                   {0xAC00, 0xD7FF},
                   {0xF900, 0xFAFF},
                   {0xFE30, 0xFE4F},
                   {0xFF00, 0xFFEF},
                   {0x16FE0, 0x16FFF},
                   {0x1AFF0, 0x1B16F},
                   {0x1F200, 0x1F2FF},
                   {0x20000, 0x3FFFF}});
}

std::vector<std::string> linesWithin(const std::string& text, const FontRef& font, double room) {
  std::vector<std::string> lines;
  if (text.empty()) return lines;
  const ArrayRef paragraphs = split(text, "\n");
  for (std::size_t p = 0; p < sizeOf(paragraphs); ++p) fill(pieceText(paragraphs, p), font, room, lines);
  return lines;
}

}  // namespace scripts::pack
