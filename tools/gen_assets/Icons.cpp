/*
 * Turns a name into a one-colour pictogram of kIconSize by kIconSize pixels. The pictures are kept
 * as rows of text in one table, which is built on the first call and shared by the later ones;
 * drawIcon looks a name up there and paint copies the ink onto a clear image that a caller can lay
 * over a plate. The music names take another path: they have no entry of their own and are put
 * together from the note's picture and bars drawn in code. A new icon needs just a table entry,
 * whose key must match the requested name exactly, case included.
 */
#include "Icons.h"

#include <map>
#include <stdexcept>
#include <vector>

namespace gen {
namespace {

using Pattern = std::vector<const char*>;  // kIconSize rows of kIconSize; 'X' is ink

// The pictures, by what the button does.
const std::map<std::string, Pattern>& patterns() {
  // Each icon row by row, as it is drawn.
  // clang-format off
  static const std::map<std::string, Pattern> table = {
      {"back", {  // to the scene before
          ".......X...",
          "......XX...",
          ".....XXX...",
          "....XXXX...",
          "...XXXXX...",
          "..XXXXXX...",
          "...XXXXX...",
          "....XXXX...",
          ".....XXX...",
          "......XX...",
          ".......X..."}},
      {"play", {  // go on, start, onward
          "...X.......",
          "...XX......",
          "...XXX.....",
          "...XXXX....",
          "...XXXXX...",
          "...XXXXXX..",
          "...XXXXX...",
          "...XXXX....",
          "...XXX.....",
          "...XX......",
          "...X......."}},
      {"up", {  // the up arrow key
          "...........",
          "...........",
          ".....X.....",
          "....XXX....",
          "...XXXXX...",
          "..XXXXXXX..",
          ".XXXXXXXXX.",
          "...........",
          "...........",
          "...........",
          "..........."}},
      {"home", {  // to the hub
          ".....X.....",
          "....XXX....",
          "...XXXXX...",
          "..XXXXXXX..",
          ".XXXXXXXXX.",
          "XXXXXXXXXXX",
          ".XXXXXXXXX.",
          ".XXX...XXX.",
          ".XXX...XXX.",
          ".XXX...XXX.",
          ".XXX...XXX."}},
      {"options", {  // a gear
          "....XXX....",
          ".XX.XXX.XX.",
          ".XXXXXXXXX.",
          "..XXXXXXX..",
          "XXXXX.XXXXX",
          "XXXX...XXXX",
          "XXXXX.XXXXX",
          "..XXXXXXX..",
          ".XXXXXXXXX.",
          ".XX.XXX.XX.",
          "....XXX...."}},
      {"language", {  // a globe
          "...XXXXX...",
          ".XX..X..XX.",
          ".X..X.X..X.",
          "X...X.X...X",
          "XXXXXXXXXXX",
          "X...X.X...X",
          "XXXXXXXXXXX",
          "X...X.X...X",
          ".X..X.X..X.",
          ".XX..X..XX.",
          "...XXXXX..."}},
      {"help", {
          "...XXXXX...",
          "..XX...XX..",
          "..XX...XX..",
          ".......XX..",
          "......XX...",
          ".....XX....",
          ".....XX....",
          "...........",
          ".....XX....",
          ".....XX....",
          "..........."}},
      {"records", {  // a cup
          "..XXXXXXX..",
          "XXXXXXXXXXX",
          "X.XXXXXXX.X",
          "X.XXXXXXX.X",
          ".XXXXXXXXX.",
          "...XXXXX...",
          "....XXX....",
          ".....X.....",
          ".....X.....",
          "...XXXXX...",
          "..XXXXXXX.."}},
      {"quit", {  // the power sign
          ".....X.....",
          "..X..X..X..",
          ".XX..X..XX.",
          "XX...X...XX",
          "X....X....X",
          "X.........X",
          "X.........X",
          "XX.......XX",
          ".XX.....XX.",
          "..XXXXXXX..",
          "..........."}},
      {"sound", {  // a loudspeaker and its sound
          "....X......",
          "...XX...X..",
          "..XXX....X.",
          "XXXXX.X...X",
          "XXXXX..X..X",
          "XXXXX..X..X",
          "XXXXX..X..X",
          "XXXXX.X...X",
          "..XXX....X.",
          "...XX...X..",
          "....X......"}},
      {"mute", {  // the loudspeaker, crossed out
          "....X......",
          "...XX......",
          "..XXX......",
          "XXXXX.X...X",
          "XXXXX..X.X.",
          "XXXXX...X..",
          "XXXXX..X.X.",
          "XXXXX.X...X",
          "..XXX......",
          "...XX......",
          "....X......"}},
      {"note", {  // music; drawn with its volume bars
          "...........",
          "..X........",
          "..XX.......",
          "..X.X......",
          "..X.X......",
          "..X........",
          "..X........",
          "XXX........",
          "XXX........",
          ".X.........",
          "..........."}},
      {"full_screen", {  // the four corners of the screen
          "XXXX...XXXX",
          "X.........X",
          "X.........X",
          "X.........X",
          "...........",
          "...........",
          "...........",
          "X.........X",
          "X.........X",
          "X.........X",
          "XXXX...XXXX"}},
      {"retry", {  // a turning arrow
          "....XXX.X..",
          "..XX...XX..",
          ".X....XXX..",
          ".X.........",
          "X..........",
          "X.........X",
          "X.........X",
          ".X.......X.",
          ".X.......X.",
          "..XX...XX..",
          "....XXX...."}},
      {"pause", {
          "...........",
          "..XXX.XXX..",
          "..XXX.XXX..",
          "..XXX.XXX..",
          "..XXX.XXX..",
          "..XXX.XXX..",
          "..XXX.XXX..",
          "..XXX.XXX..",
          "..XXX.XXX..",
          "..XXX.XXX..",
          "..........."}},
      {"skip", {  // on to the next level
          "...........",
          "...........",
          ".X...X...X.",
          ".XX..XX..X.",
          ".XXX.XXX.X.",
          ".XXXXXXXXX.",
          ".XXX.XXX.X.",
          ".XX..XX..X.",
          ".X...X...X.",
          "...........",
          "..........."}},
      {"skull", {  // deaths
          "..XXXXXXX..",
          ".XXXXXXXXX.",
          "XXXXXXXXXXX",
          "XX...X...XX",
          "XX...X...XX",
          "XXXXXXXXXXX",
          ".XXXX.XXXX.",
          "..XXXXXXX..",
          "..X.X.X.X..",
          "..XXXXXXX..",
          "..........."}},
      {"lock", {
          "...XXXXX...",
          "..XX...XX..",
          "..X.....X..",
          "..X.....X..",
          ".XXXXXXXXX.",
          ".XXXXXXXXX.",
          ".XXXX.XXXX.",
          ".XXXX.XXXX.",
          ".XXXXXXXXX.",
          ".XXXXXXXXX.",
          "..........."}},
      {"timer", {  // a stopwatch: a run against the clock
          "....XXX....",
          ".....X.....",
          "...XXXXX...",
          "..X.....X..",
          ".X...X...X.",
          ".X...X...X.",
          ".X...XX..X.",
          ".X.......X.",
          "..X.....X..",
          "...XXXXX...",
          "..........."}},
      {"erase", {  // a bin
          "....XXX....",
          "XXXXXXXXXXX",
          "...........",
          ".XXXXXXXXX.",
          ".XX.X.X.XX.",
          ".XX.X.X.XX.",
          ".XX.X.X.XX.",
          ".XX.X.X.XX.",
          ".XX.X.X.XX.",
          ".XXXXXXXXX.",
          "..........."}},
      {"check", {  // done, chosen
          "...........",
          "..........X",
          ".........XX",
          "........XX.",
          ".......XX..",
          "X.....XX...",
          "XX...XX....",
          ".XX.XX.....",
          "..XXX......",
          "...X.......",
          "..........."}},
      {"plus", {  // take
          "....XXX....",
          "....XXX....",
          "....XXX....",
          "....XXX....",
          "XXXXXXXXXXX",
          "XXXXXXXXXXX",
          "XXXXXXXXXXX",
          "....XXX....",
          "....XXX....",
          "....XXX....",
          "....XXX...."}},
      {"wear", {  // a shirt
          "...........",
          "..XX...XX..",
          ".XXXX.XXXX.",
          "XXXXXXXXXXX",
          "XXXXXXXXXXX",
          "X.XXXXXXX.X",
          "..XXXXXXX..",
          "..XXXXXXX..",
          "..XXXXXXX..",
          "..XXXXXXX..",
          "..........."}},
      {"two_players", {
          ".XX.....XX.",
          "XXXX...XXXX",
          "XXXX...XXXX",
          ".XX.....XX.",
          "...........",
          "XXXX...XXXX",
          "XXXXX.XXXXX",
          "XXXXX.XXXXX",
          "XXXXX.XXXXX",
          "XXXXX.XXXXX",
          "..........."}},
      {"crown", {  // the winner
          "...........",
          "...........",
          "X....X....X",
          "XX..XXX..XX",
          "XXXXXXXXXXX",
          "XXXXXXXXXXX",
          "XXXXXXXXXXX",
          "...........",
          "XXXXXXXXXXX",
          "...........",
          "..........."}},
  };
  // clang-format on
  return table;
}

// Writes the colour wherever the pattern has an 'X' and leaves the other pixels as they were, so a
// pattern can go on top of something already drawn. The colour is stored as given, alpha included,
// without blending.
void paint(Image& img, const Pattern& p, uint32_t colour) {
  // Each cell is read by index with no look at the pattern's length, so a picture needs its full
  // 11 rows of 11 characters, with dots filling the right-hand side and the empty rows. y picks
  // the string and x the character in it: the top row of "play", "...X.......", sets the single
  // pixel (3, 0).
  for (int y = 0; y < kIconSize; ++y)
    for (int x = 0; x < kIconSize; ++x)
      if (p[size_t(y)][x] == 'X') img.set(x, y, colour);
}

}  // namespace

// Returns a fresh image by value, so a caller may draw on the result without changing the table.
// The size is the same for every name, which the plates in Looks.cpp rely on when they centre an
// icon with kIconSize.
Image drawIcon(const std::string& name, uint32_t colour) {
  // The fill of 0 has an alpha of 0, and Image::blit skips such pixels, so the plate shows through
  // between the strokes. An opaque fill would stamp a solid square over it.
  Image img(kIconSize, kIconSize, 0);
  // "music0" to "music3": the note and as many volume bars, rising to the right.
  if (name.size() == 6 && name.rfind("music", 0) == 0 && name[5] >= '0' && name[5] <= '3') {
    // The size test above runs first, which makes name[5] a valid read. If the "note" entry were
    // renamed, at() would throw std::out_of_range here, which is not the std::runtime_error an
    // unknown icon gives.
    paint(img, patterns().at("note"), colour);
    // Bar n (from 0) stands in column 6 + 2n and is 3(n + 1) pixels tall. "music3" gives columns
    // 6, 8 and 10, starting at rows 6, 3 and 0 and all ending on row 8; "music0" skips the loop
    // and leaves the bare note. The note's ink stays within columns 0 to 4, so column 5 keeps them
    // apart, and the third bar already uses the last column and the top row: a fourth level would
    // need a new layout.
    for (int bar = 0; bar < name[5] - '0'; ++bar)
      img.fillRect(6 + 2 * bar, 9 - 3 * (bar + 1), 1, 3 * (bar + 1), colour);
    // Has to leave here, since the table holds no "music0" to "music3" and the lookup below would
    // throw. Names just outside the range, such as "music4" or plain "music", do go on to that
    // lookup and are refused there.
    return img;
  }
  // The iterator can be compared with end() from a second call because patterns() returns a
  // reference to the same static map. If it returned a copy, the two would belong to different
  // maps.
  auto it = patterns().find(name);
  // A misspelt name stops the drawing with the name in the message instead of yielding an empty
  // picture.
  if (it == patterns().end()) throw std::runtime_error("unknown icon \"" + name + "\"");
  paint(img, it->second, colour);
  return img;
}

}  // namespace gen
