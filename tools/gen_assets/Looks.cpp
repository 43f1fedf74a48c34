#include "Looks.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "Icons.h"
#include "ObjectLooks.h"
#include "PackLooks.h"
#include "PixelFont.h"

namespace gen {
namespace {

constexpr uint32_t kClear = 0x00000000;
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kHero = 0xFFE8A33C;  // costume A
constexpr uint32_t kHeroDark = 0xFFB06E1E;
constexpr uint32_t kGold = 0xFFF5D547;

// A cheap fixed hash for speckles, so the pictures are the same on every build.
uint32_t hash(int x, int y, int salt) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(salt) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

// The hero's body colour by costume or variant; "grey" is the grey that the world
// colour replaces.
uint32_t heroColour(const std::string& variant) {
  if (variant == "B") return 0xFF4A90E2;
  if (variant == "C") return 0xFF5BBE4F;
  if (variant == "blue") return 0xFF4C8FE0;
  if (variant == "grey") return 0xFF636363;
  if (variant == "P1") return 0xFFD9534F;
  if (variant == "P2") return 0xFF3E7CD6;
  if (variant == "flap") return 0xFFB46FD8;
  if (variant == "jet") return 0xFFC8CCD2;
  return kHero;
}

// The hero: a rounded block with eyes that look the way it faces, in costume A's
// colours unless the look's argument names another.
Image hero(int w, int h, int facing, int legPhase, bool jumping, bool blink, const std::string& variant = "") {
  const uint32_t body = heroColour(variant);
  const uint32_t dark = body == kHero ? kHeroDark : variant == "blue" ? 0xFF2A5CA8 : shade(body, -60);
  Image img(w, h, kClear);
  int top = 2, bottom = jumping ? 12 : 13;
  img.fillRect(3, top + 1, 10, bottom - top - 1, body);
  img.fillRect(4, top, 8, 1, body);
  img.fillRect(4, bottom, 8, 1, dark);
  img.fillRect(3, bottom - 2, 10, 2, dark);
  // Eyes.
  int ex = facing < 0 ? 4 : facing > 0 ? 7 : 5;
  img.fillRect(ex, 5, 2, blink ? 1 : 3, kWhite);
  img.fillRect(ex + 4, 5, 2, blink ? 1 : 3, kWhite);
  if (!blink) {
    int px = facing < 0 ? 0 : 1;
    img.set(ex + px, 6, kBlack);
    img.set(ex + 4 + px, 6, kBlack);
  }
  // Legs.
  if (jumping) {
    img.fillRect(4, 13, 2, 2, dark);
    img.fillRect(10, 13, 2, 2, dark);
  } else {
    static const int offsets[4][2] = {{0, 0}, {-1, 1}, {0, 0}, {1, -1}};
    const int* o = offsets[legPhase & 3];
    img.fillRect(5 + o[0], 14, 2, 2, dark);
    img.fillRect(9 + o[1], 14, 2, 2, dark);
  }
  return img;
}

Image block(int w, int h, uint32_t base, int salt, bool bricks) {
  Image img(w, h, base);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t r = hash(x, y, salt) & 15;
      if (r == 0) img.set(x, y, shade(base, 18));
      if (r == 1) img.set(x, y, shade(base, -18));
    }
  if (bricks) {
    uint32_t mortar = shade(base, -50);
    for (int y = 0; y < h; y += 4) img.fillRect(0, y, w, 1, mortar);
    for (int y = 0; y < h; y += 4)
      for (int x = ((y / 4) % 2) * 4; x < w; x += 8) img.fillRect(x, y, 1, 4, mortar);
  }
  img.fillRect(0, 0, w, 1, shade(base, 40));
  img.fillRect(0, 0, 1, h, shade(base, 25));
  img.fillRect(0, h - 1, w, 1, shade(base, -60));
  img.fillRect(w - 1, 0, 1, h, shade(base, -45));
  return img;
}

Image door(int w, int h, int frame, int content) {
  Image img(w, h, kClear);
  uint32_t frameColour = 0xFF6B4A2B;
  img.fillRect(1, 2, w - 2, h - 2, frameColour);
  img.fillRect(2, 0, w - 4, 2, frameColour);
  uint32_t inside = content == 1 ? 0xFFFFF3B0 : 0xFF140A05;
  img.fillRect(3, 3, w - 6, h - 3, inside);
  if (content == 0) {
    // A light that blinks above the door.
    img.fillRect(w / 2 - 1, 0, 2, 1, frame ? kGold : shade(kGold, -90));
  }
  if (content == 2) {
    Image dummy = hero(16, 16, 0, 0, false, false);
    Image small(8, 8);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) small.set(x, y, dummy.get(x * 2, y * 2));
    img.blit(small, (w - 8) / 2, h - 9);
  }
  return img;
}

Image key(int w, int h, int frame) {
  Image img(w, h, kClear);
  uint32_t c = frame ? shade(kGold, 30) : kGold;
  img.fillRect(3, 5, 5, 5, c);
  img.fillRect(4, 6, 3, 3, kClear);
  img.fillRect(8, 7, 5, 1, c);
  img.fillRect(11, 8, 1, 2, c);
  img.fillRect(9, 8, 1, 1, c);
  return img;
}

// Text in the 5 x 7 pixel font, 6 pixels a character, top-left at (x, y).
void text(Image& img, int x, int y, const std::string& t, uint32_t c) {
  for (char ch : t) {
    const uint16_t* cols = glyphColumns((unsigned char)ch);
    // Descenders hang two rows below the seven of the capitals.
    for (int i = 0; i < 5; ++i)
      for (int j = 0; j < 9; ++j)
        if (cols[i] >> j & 1) img.set(x + i, y + j, c);
    x += 6;
  }
}

int textWidth(const std::string& t) { return t.empty() ? 0 : int(t.size()) * 6 - 1; }

// A framed plate with a darker rim, the base of the HUD and menu pictures.
Image plate(int w, int h, uint32_t base) {
  Image img(w, h, kClear);
  img.fillRect(1, 0, w - 2, h, shade(base, -60));
  img.fillRect(0, 1, w, h - 2, shade(base, -60));
  img.fillRect(1, 1, w - 2, h - 2, base);
  img.fillRect(2, 1, w - 4, 1, shade(base, 45));
  img.fillRect(2, h - 2, w - 4, 1, shade(base, -30));
  return img;
}

// The colour themes of the pause family and the panel looks of the three game parts.
uint32_t themeColour(const std::string& theme) {
  if (theme == "Blue") return 0xFF3A4FB8;
  if (theme == "Red") return 0xFFB8402E;
  return 0xFF6B6B6B;  // pressed
}

// Pause-menu button: a plate in the theme colour with an icon.
Image button(int w, int h, const std::string& icon, const std::string& theme) {
  Image img = plate(w, h, themeColour(theme));
  img.blit(drawIcon(icon, kWhite), (w - kIconSize) / 2, (h - kIconSize) / 2);
  return img;
}

// The plate colours of the menu buttons: normal, lit (hovered, pressed or chosen) and
// dim (locked or not chosen), each with the colour of what is drawn on it.
struct PlateColours {
  uint32_t base, ink;
};
PlateColours plateColours(const std::string& look) {
  if (look.ends_with("_lit")) return {kGold, kBlack};
  if (look.ends_with("_dim")) return {0xFF5A5A66, 0xFFB0B0B0};
  return {0xFFB8402E, kWhite};
}

// A plate with a word on it, which must fit inside the plate's rim.
Image labelPlate(int w, int h, const std::string& t, PlateColours c) {
  if (textWidth(t) > w - 4)
    throw std::runtime_error("the label \"" + t + "\" is " + std::to_string(textWidth(t)) + " pixels wide, its plate " +
                             std::to_string(w));
  Image img = plate(w, h, c.base);
  text(img, (w - textWidth(t)) / 2, (h - 7) / 2, t, c.ink);
  return img;
}

// A plate with a pad's direction: "dpad up" the pad's cross with the arm that way lit,
// "1 left" / "2 left" the left or right stick, a ring round its knob, pushed that way;
// each with an arrow the same way after it.
Image padPlate(int w, int h, const std::string& arg, PlateColours c) {
  const size_t space = arg.find(' ');
  const std::string what = arg.substr(0, space), way = space == std::string::npos ? "" : arg.substr(space + 1);
  int dx = 0, dy = 0;
  if (way == "up") dy = -1;
  else if (way == "down") dy = 1;
  else if (way == "left") dx = -1;
  else if (way == "right") dx = 1;
  else throw std::runtime_error("the pad direction \"" + arg + "\" is none of up, down, left and right");
  if (w < 20 || h < 11) throw std::runtime_error("the pad direction \"" + arg + "\" does not fit its plate");
  Image img = plate(w, h, c.base);
  const uint32_t dim = shade(c.base, -70);
  const int x0 = (w - 17) / 2, y0 = (h - 7) / 2, cx = x0 + 3, cy = y0 + 3;
  if (what == "dpad") {
    img.fillRect(x0 + 2, y0, 3, 7, dim);
    img.fillRect(x0, y0 + 2, 7, 3, dim);
    img.fillRect(cx - 1 + (dx > 0 ? 2 : 0) + (dx < 0 ? -2 : 0), cy - 1 + (dy > 0 ? 2 : 0) + (dy < 0 ? -2 : 0),
                 dx ? 2 : 3, dy ? 2 : 3, c.ink);
  } else if (what == "1" || what == "2") {
    for (int y = -3; y <= 3; ++y)
      for (int x = -3; x <= 3; ++x)
        if (x * x + y * y >= 7 && x * x + y * y <= 12) img.set(cx + x, cy + y, dim);
    img.fillRect(cx - 1 + dx, cy - 1 + dy, 3, 3, c.ink);
    if (what == "2") img.set(cx + dx, cy + dy, dim);
  } else {
    throw std::runtime_error("the pad part \"" + arg + "\" is none of dpad, 1 and 2");
  }
  // The arrow: a wedge of three rows, its point (row 0) the way the pad is pressed.
  const int ax = x0 + 13, ay = y0 + 3;
  for (int i = 0; i < 3; ++i)
    for (int j = -i; j <= i; ++j) {
      if (dx) img.set(ax + dx * (1 - i), ay + j, c.ink);
      else img.set(ax + j, ay + dy * (1 - i), c.ink);
    }
  return img;
}

// A plate with a pictogram and, after it, a short mark when the look gives one
// ("timer 2").
Image iconPlate(int w, int h, const std::string& arg, PlateColours c) {
  const size_t space = arg.find(' ');
  const std::string name = arg.substr(0, space);
  const std::string mark = space == std::string::npos ? "" : arg.substr(space + 1);
  const int width = kIconSize + (mark.empty() ? 0 : 1 + textWidth(mark));
  if (width > w - 4 || kIconSize > h - 4)
    throw std::runtime_error("the icon \"" + arg + "\" does not fit its " + std::to_string(w) + " x " +
                             std::to_string(h) + " plate");
  Image img = plate(w, h, c.base);
  const int x = (w - width) / 2, y = (h - kIconSize) / 2;
  img.blit(drawIcon(name, c.ink), x, y);
  if (!mark.empty()) text(img, x + kIconSize + 1, (h - 7) / 2, mark, c.ink);
  return img;
}

// A name in letters twice the pixel font's size, gold with a dark shadow, on no plate:
// a title, not a button.
Image title(int w, int h, const std::string& t) {
  const int tw = t.empty() ? 0 : int(t.size()) * 12 - 2;
  if (tw + 1 > w || 15 > h) throw std::runtime_error("the title \"" + t + "\" does not fit its frame");
  Image img(w, h, kClear);
  const int x0 = (w - tw - 1) / 2, y0 = (h - 15) / 2;
  for (int pass = 0; pass < 2; ++pass) {
    const uint32_t c = pass == 0 ? 0xFF3A1A08 : kGold;
    for (size_t i = 0; i < t.size(); ++i) {
      const uint16_t* cols = glyphColumns((unsigned char)t[i]);
      for (int gx = 0; gx < 5; ++gx)
        for (int gy = 0; gy < 7; ++gy)
          if (cols[gx] >> gy & 1) img.fillRect(x0 + int(i) * 12 + gx * 2 + 1 - pass, y0 + gy * 2 + 1 - pass, 2, 2, c);
    }
  }
  return img;
}

// The box behind the hub's world name, in the colours of the game part's title.
Image marquee(int w, int h, const std::string& part) {
  const uint32_t rim = part == "B" ? 0xFF7FD8FF : part == "C" ? 0xFFE89A4A : kGold;
  Image img(w, h, kClear);
  img.fillRect(1, 0, w - 2, h, shade(rim, -40));
  img.fillRect(0, 1, w, h - 2, shade(rim, -40));
  img.fillRect(1, 1, w - 2, h - 2, 0xE0160C24);
  return img;
}

// The stand under a hub's portal, in the rim colour of the part's box, in the top 11
// rows of the frame: a world portal, 15 pixels above it, hides all but the foot;
// under a boss portal, 21 above, a short post shows too.
Image plinth(int w, int h, const std::string& part) {
  const uint32_t rim = part == "B" ? 0xFF7FD8FF : part == "C" ? 0xFFE89A4A : kGold;
  Image img(w, h, kClear);
  img.fillRect(4, 0, w - 8, 9, shade(rim, -120));
  img.fillRect(1, 9, w - 2, 2, shade(rim, -60));
  img.fillRect(1, 9, w - 2, 1, rim);
  return img;
}

// The sign over the portal where the player goes on: a gold arrow pointing down at
// it, at the bottom of the frame, so that it stays clear of the hover marker above.
Image goOnSign(int w, int h) {
  Image img(w, h, kClear);
  const int cx = w / 2;
  for (int row = 0; row < 5; ++row) {
    const int half = 4 - row, y = h - 6 + row;
    img.fillRect(cx - half - 1, y, 2 * half + 2, 1, 0xFF3A1A08);
    if (half > 0) img.fillRect(cx - half, y, 2 * half, 1, kGold);
  }
  img.fillRect(cx - 1, h - 10, 2, 4, kGold);
  return img;
}

// A key of the keyboard, w wide, with a pictogram or the name printed on it.
void keyCap(Image& img, int x, int y, int w, const std::string& icon, const std::string& name = "") {
  const uint32_t cap = 0xFFD8D8E0, ink = 0xFF2A2A33;
  img.fillRect(x + 1, y, w - 2, 16, shade(cap, -90));
  img.fillRect(x, y + 1, w, 14, shade(cap, -90));
  img.fillRect(x + 1, y + 1, w - 2, 12, cap);
  if (!icon.empty()) img.blit(drawIcon(icon, ink), x + (w - kIconSize) / 2, y + 1);
  if (!name.empty()) text(img, x + (w - textWidth(name)) / 2, y + 3, name, ink);
}

// A round button of a game pad, with its letter in the colour pads give it.
void padButton(Image& img, int x, int y, char letter, uint32_t colour) {
  for (int j = 0; j < 15; ++j)
    for (int i = 0; i < 15; ++i)
      if ((i - 7) * (i - 7) + (j - 7) * (j - 7) <= 50) img.set(x + i, y + j, colour);
  text(img, x + 5, y + 4, std::string(1, letter), kWhite);
}

// The hero running to the right, with speed lines behind it, from (x, y).
void runPicture(Image& img, int x, int y) {
  img.blit(hero(16, 16, 1, 1, false, false), x + 8, y);
  for (int i = 0; i < 3; ++i) img.fillRect(x, y + 5 + 3 * i, 6 - 2 * (i % 2), 1, kWhite);
}

// The hero in the air above its shadow, with an arrow up beside it, from (x, y).
void jumpPicture(Image& img, int x, int y) {
  img.blit(hero(16, 16, 1, 0, true, false), x + 8, y - 3);
  img.fillRect(x + 10, y + 14, 12, 1, 0x80FFFFFF);
  for (int i = 0; i < 3; ++i) img.fillRect(x + 2 - i, y + 3 + i, 1 + 2 * i, 1, kWhite);
  img.fillRect(x + 2, y + 6, 1, 6, kWhite);
}

// The controls as pictures, in no language: each key (or pad button) beside what it
// does. Left: run and jump (every key the game jumps with: the up arrow, W and the
// space bar; on a pad, jump and the menus' pointer); right: play the level again and
// pause.
Image controlsCard(int w, int h, const std::string& device) {
  Image img = plate(w, h, 0xE0241A30);
  const int left = 6, leftPicture = 72, right = 104, rightPicture = 136, row1 = 4, row2 = 24;
  if (device == "keys") {
    keyCap(img, left, row1, 16, "back");
    keyCap(img, left + 18, row1, 16, "play");
    runPicture(img, leftPicture, row1);
    keyCap(img, left, row2, 16, "up");
    keyCap(img, left + 18, row2, 16, "", "W");
    keyCap(img, left + 36, row2, 26, "");  // the space bar
    jumpPicture(img, leftPicture, row2);
    keyCap(img, right, row1, 16, "", "R");
    keyCap(img, right, row2, 24, "", "ESC");
  } else if (device == "pad") {
    padButton(img, left, row1, 'A', 0xFF3F9E3A);
    jumpPicture(img, leftPicture, row1);
    img.fillRect(left + 5, row2, 5, 15, 0xFF8A8A96);  // the cross
    img.fillRect(left, row2 + 5, 15, 5, 0xFF8A8A96);
    img.blit(drawFrame("pointer", 0, 8, 8), leftPicture + 12, row2 + 4);
    padButton(img, right, row1, 'Y', 0xFFC9A21E);
    padButton(img, right, row2, 'B', 0xFFC0392B);
  } else {
    throw std::runtime_error("unknown controls card \"" + device + "\"");
  }
  img.blit(drawIcon("retry", kWhite), rightPicture, row1 + 2);
  img.blit(drawIcon("pause", kWhite), rightPicture, row2 + 2);
  return img;
}

// Counter of collected keys: a key and the count.
Image keyCounter(int w, int h, const std::string& count, uint32_t colour) {
  Image img(w, h, kClear);
  img.fillRect(0, 0, w, h, 0x80000000);
  img.fillRect(2, 3, 5, 5, colour);
  img.fillRect(3, 4, 3, 3, 0x80000000);
  img.fillRect(7, 5, 4, 1, colour);
  img.fillRect(9, 6, 1, 2, colour);
  text(img, 13, (h - 7) / 2, "x" + count, kWhite);
  return img;
}

// One half of the curtain that covers the screen between scenes: the upper half has
// its lit edge at the bottom, the lower one at the top.
Image panel(int w, int h, bool upper, const std::string& variant) {
  uint32_t base = variant == "B" ? 0xFF320F70 : variant == "C" ? 0xFF2F1509 : 0xFF6D1102;
  Image img(w, h, base);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if ((hash(x / 4, y / 4, 40) & 7) == 0) img.set(x, y, shade(base, 12));
  int edge = upper ? h - 3 : 0;
  img.fillRect(0, edge, w, 3, shade(base, 70));
  img.fillRect(0, upper ? h - 4 : 3, w, 1, shade(base, -40));
  return img;
}

// A door to a later part of the game: an arch, lit once the hero went through.
Image partDoor(int w, int h, bool lit, uint32_t accent) {
  Image img(w, h, kClear);
  int dw = 16, dx = (w - dw) / 2, top = h - 24;
  img.fillRect(dx - 2, top, dw + 4, 24, 0xFF4A3A5A);
  img.fillRect(dx, top + 2, dw, 22, lit ? 0xFFFFF3B0 : 0xFF100818);
  img.fillRect(dx - 2, top - 2, dw + 4, 2, accent);
  img.set(dx - 3, top - 1, accent);
  img.set(dx + dw + 2, top - 1, accent);
  return img;
}

}  // namespace

uint32_t shade(uint32_t c, int delta) {
  auto ch = [&](int s) {
    int v = int((c >> s) & 0xFF) + delta;
    return uint32_t(v < 0 ? 0 : v > 255 ? 255 : v) << s;
  };
  return (c & 0xFF000000u) | ch(16) | ch(8) | ch(0);
}

Image drawFrame(const std::string& fullLook, int frame, int w, int h) {
  // "look:argument" passes one word to a look that draws several variants.
  const size_t colon = fullLook.find(':');
  const std::string look = fullLook.substr(0, colon);
  const std::string arg = colon == std::string::npos ? "" : fullLook.substr(colon + 1);
  if (look == "button") {
    size_t c2 = arg.find(':');
    return button(w, h, arg.substr(0, c2), c2 == std::string::npos ? "" : arg.substr(c2 + 1));
  }
  if (look == "obj") return drawObjectFrame(arg, frame, w, h);
  if (look == "pack") return drawPackFrame(arg, frame, w, h);
  if (look == "key_counter") return keyCounter(w, h, arg, kGold);
  if (look == "key_counter_2") return keyCounter(w, h, arg, 0xFF7FD8FF);
  if (look == "panel_top") return panel(w, h, true, arg);
  if (look == "panel_bottom") return panel(w, h, false, arg);
  if (look == "part_door") return partDoor(w, h, arg == "lit", kGold);
  if (look == "part_door_3") return partDoor(w, h, arg == "lit", 0xFF7FD8FF);
  if (look == "pip") {  // "on" or "off"; a versus player's score pip names the player after it ("on:P1")
    const size_t c2 = arg.find(':');
    const bool on = arg.substr(0, c2) == "on";
    const std::string player = c2 == std::string::npos ? "" : arg.substr(c2 + 1);
    Image img(w, h, kClear);
    uint32_t c = on ? kGold : 0xFF505060;
    // The player's colour, dark while the point is still to score: each row tells whose it is.
    if (!player.empty()) c = on ? heroColour(player) : shade(heroColour(player), -80);
    img.fillRect(1, 0, w - 2, h, shade(c, -50));
    img.fillRect(0, 1, w, h - 2, shade(c, -50));
    img.fillRect(1, 1, w - 2, h - 2, c);
    if (on) img.set(2, 2, kWhite);
    return img;
  }
  if (look == "pointer") {  // an arrow; "dim" is the look while the mouse rests
    Image img(w, h, kClear);
    uint32_t c = arg == "dim" ? 0xFFB0B0B0 : kWhite;
    for (int i = 0; i < 6; ++i) img.fillRect(0, i, i + 1, 1, c);
    img.fillRect(0, 6, 3, 1, c);
    img.fillRect(2, 6, 2, 2, c);
    img.set(0, 0, kBlack);
    return img;
  }
  if (look == "selector") {  // a small hand-like wedge pointing up-left
    Image img(w, h, kClear);
    for (int i = 0; i < w; ++i) img.fillRect(0, i, w - i, 1, frame ? shade(kGold, 40) : kGold);
    img.fillRect(0, 0, 2, 2, kWhite);
    return img;
  }
  if (look == "backdrop") {  // behind the pause menu, with the pause sign below the buttons
    Image img = plate(w, h, 0xE0241A30);
    img.blit(drawIcon("pause", kWhite), (w - kIconSize) / 2, h - kIconSize - 4);
    return img;
  }
  // Menu plates: "label:<mark>" for a letter or a number, "icon:<name>" for a pictogram,
  // each also "_lit" and "_dim".
  if (look == "label" || look == "label_lit" || look == "label_dim") return labelPlate(w, h, arg, plateColours(look));
  if (look == "icon" || look == "icon_lit" || look == "icon_dim") return iconPlate(w, h, arg, plateColours(look));
  if (look == "pad") return padPlate(w, h, arg, plateColours(look));
  if (look == "title") return title(w, h, arg);
  if (look == "marquee") return marquee(w, h, arg);
  if (look == "plinth") return plinth(w, h, arg);
  if (look == "go_on") return goOnSign(w, h);
  if (look == "controls") return controlsCard(w, h, arg);
  if (look == "ground_strip") {  // a floor of the ground's top tiles, cut to the frame
    Image img(w, h, kClear);
    for (int x = 0; x < w; x += 16) img.blit(drawTile("ground_top", 0, 16, 16), x, 0);
    return img;
  }
  if (look == "hero_idle") return hero(w, h, 0, 0, false, frame == 1, arg);
  if (look == "hero_run_left") return hero(w, h, -1, frame, false, false, arg);
  if (look == "hero_run_right") return hero(w, h, 1, frame, false, false, arg);
  if (look == "hero_jump_left") return hero(w, h, -1, 0, true, false, arg);
  if (look == "hero_jump_right") return hero(w, h, 1, 0, true, false, arg);
  if (look == "debris") {
    Image img(w, h, kHero);
    img.fillRect(0, h - 1, w, 1, kHeroDark);
    return img;
  }
  if (look == "door_hero") return door(w, h, frame, 2);
  if (look == "block_sand") return block(w, h, 0xFFC9A25E, 1, false);
  if (look == "block_brick") return block(w, h, 0xFFA5523A, 2, true);
  if (look == "block_stone") return block(w, h, 0xFF7D7F8C, 3, true);
  if (look == "trigger") {
    Image img(w, h, 0x60FF40C0);
    img.fillRect(0, 0, w, 1, 0xC0FF40C0);
    img.fillRect(0, h - 1, w, 1, 0xC0FF40C0);
    return img;
  }
  if (look == "puff") {
    Image img(w, h, kClear);
    int r = 3 - frame;
    img.fillRect(w / 2 - r, h / 2 - r, 2 * r, 2 * r, frame == 2 ? 0x80FFFFFF : 0xE0FFFFFF);
    return img;
  }
  if (look == "blank") return Image(w, h, kClear);
  if (look == "light") {  // a white glow: opaque within half the radius, clear at its rim
    Image img(w, h, kClear);
    const double r = 0.5 * std::min(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const double d = std::hypot(x + 0.5 - 0.5 * w, y + 0.5 - 0.5 * h) / r;
        const double a = d <= 0.5 ? 1 : d >= 1 ? 0 : 2 * (1 - d);
        img.set(x, y, (uint32_t(a * 255 + 0.5) << 24) | (arg.empty() ? 0xFFFFFFu : 0xFFD890u));
      }
    return img;
  }
  if (look == "key") return key(w, h, frame);
  if (look == "sparkle") {
    Image img(w, h, kClear);
    int r = 2 - frame;
    uint32_t c = 0xFFFFF8C0;
    img.fillRect(w / 2 - r, h / 2, 2 * r + 1, 1, c);
    img.fillRect(w / 2, h / 2 - r, 1, 2 * r + 1, c);
    return img;
  }
  throw std::runtime_error("unknown look \"" + look + "\"");
}

void drawLabel(Image& img, int x, int y, const std::string& t, uint32_t c) { text(img, x, y, t, c); }

Image drawTile(const std::string& look, int frame, int w, int h) {
  if (look == "ground_top") {
    Image img = block(w, h, 0xFF7A4E2D, 10, false);
    img.fillRect(0, 0, w, 4, 0xFF4F9E3A);
    for (int x = 0; x < w; x += 3) img.set(x, 4, 0xFF4F9E3A);
    img.fillRect(0, 0, w, 1, 0xFF7CCB5E);
    return img;
  }
  if (look == "ground_fill") return block(w, h, 0xFF6A4226, 11, false);
  if (look == "brick") return block(w, h, 0xFF9C4B33, 12, true);
  if (look == "stone") return block(w, h, 0xFF6E707C, 13, true);
  if (look == "grass_tuft") {
    Image img(w, h, kClear);
    for (int i = 0; i < 5; ++i) img.fillRect(3 + i * 2, h - 3 - (i % 3), 1, 3 + (i % 3), 0xFF5DB346);
    return img;
  }
  if (look == "water") {
    Image img(w, h, 0xC02D6FB8);
    for (int x = 0; x < w; ++x)
      if (((x / 2) + frame) % 3 == 0) img.set(x, 0, 0xFFA9D8FF);
    return img;
  }
  if (look == "slope_up" || look == "slope_down") {
    // Ground below the diagonal with a grass edge along it; clear above.
    const bool up = look == "slope_up";
    Image ground = drawTile("ground_fill", frame, w, h);
    Image img(w, h, kClear);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const int surface = up ? h - 1 - x * h / w : x * h / w;  // the top row of ground in column x
        if (y >= surface + 3) img.set(x, y, ground.get(x, y));
        else if (y >= surface) img.set(x, y, y == surface ? 0xFF7CCB5E : 0xFF4F9E3A);
      }
    return img;
  }
  throw std::runtime_error("unknown tile look \"" + look + "\"");
}

Image drawBackground(const std::string& look, int w, int h) {
  if (look != "sky") throw std::runtime_error("unknown background look \"" + look + "\"");
  Image img(w, h);
  for (int y = 0; y < h; ++y) {
    double t = double(y) / (h - 1);
    int r = int(40 + 120 * t), g = int(30 + 70 * t), b = int(70 + 40 * t);
    img.fillRect(0, y, w, 1, 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b));
  }
  // Two rows of distant hills; the picture repeats, so the hills wrap.
  for (int x = 0; x < w; ++x) {
    double a = 2 * 3.14159265358979 * x / w;
    int far = int(h * 0.62 + 14 * std::sin(3 * a) + 6 * std::sin(7 * a + 1));
    int near = int(h * 0.75 + 10 * std::sin(2 * a + 2) + 5 * std::sin(11 * a));
    img.fillRect(x, far, 1, h - far, 0xFF5A3A52);
    img.fillRect(x, near, 1, h - near, 0xFF3E2838);
  }
  for (int i = 0; i < 40; ++i) {
    uint32_t hs = hash(i, 7, 99);
    img.set(int(hs % uint32_t(w)), int((hs >> 8) % uint32_t(h / 2)), 0xFFFFF0D0);
  }
  return img;
}

}  // namespace gen
