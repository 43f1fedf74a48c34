// The pictures of the level objects and the scenery: looks named "obj:<kind>" with
// optional ":"-separated arguments. The parts that take the world colour are drawn in
// the grey 0x636363, which the objects' scripts swap for the colour of the world.
#include "ObjectLooks.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "Looks.h"

namespace gen {
namespace {

constexpr uint32_t kClear = 0x00000000;
constexpr uint32_t kGrey = 0xFF636363;  // becomes the world colour
constexpr uint32_t kDark = 0xFF2A2A30;
constexpr uint32_t kLight = 0xFFE8E8EC;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kMetal = 0xFFB4B8C0;

std::vector<std::string> split(const std::string& s) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t c = s.find(':', start);
    out.push_back(s.substr(start, c == std::string::npos ? std::string::npos : c - start));
    if (c == std::string::npos) return out;
    start = c + 1;
  }
}

uint32_t colourOf(const std::string& hex) { return 0xFF000000u | uint32_t(std::stoul(hex, nullptr, 16)); }

void disc(Image& img, double cx, double cy, double r, uint32_t c) {
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) img.set(x, y, c);
}

// An upward triangle of the given base width and height with its base on row `baseY`:
// it narrows by a pixel on each side as evenly as its height allows.
void spike(Image& img, int x, int baseY, int width, int height, uint32_t c) {
  const int steps = (width + 1) / 2;
  for (int row = 0; row < height; ++row) {
    const int in = row * steps / height;
    img.fillRect(x + in, baseY - row, width - 2 * in, 1, c);
  }
}

// A 45-degree triangle: half as high as it is wide.
void spike(Image& img, int x, int baseY, int width, uint32_t c) { spike(img, x, baseY, width, width / 2, c); }

void outline(Image& img, int x, int y, int w, int h, uint32_t c) {
  img.fillRect(x, y, w, 1, c);
  img.fillRect(x, y + h - 1, w, 1, c);
  img.fillRect(x, y, 1, h, c);
  img.fillRect(x + w - 1, y, 1, h, c);
}

// A solid block: the body in `base`, a dark rim and a lighter top edge.
Image solidBlock(int w, int h, uint32_t base, bool bricks) {
  Image img(w, h, base);
  if (bricks)
    for (int y = 0; y < h; y += 4) {
      img.fillRect(0, y, w, 1, kDark);
      for (int x = (y / 4 % 2) * 4; x < w; x += 8) img.fillRect(x, y, 1, 4, kDark);
    }
  outline(img, 0, 0, w, h, kDark);
  img.fillRect(1, 1, w - 2, 1, kLight);
  return img;
}

// The exit door: a grey frame around a dark opening with a light above it; opening
// frame k lets more light through.
Image door(int w, int h, int frame, bool opening) {
  Image img(w, h, kClear);
  img.fillRect(1, 2, w - 2, h - 2, kGrey);
  img.fillRect(2, 0, w - 4, 2, kGrey);
  img.fillRect(3, 3, w - 6, h - 3, 0xFF140A05);
  if (opening) {
    int lit = (h - 3) * (frame + 1) / 5;
    img.fillRect(3, h - lit, w - 6, lit, 0xFFFFF3B0);
  } else {
    img.fillRect(w / 2 - 1, 0, 2, 1, 0xFFF5D547);
  }
  return img;
}

Image saw(int w, int h, int teeth, bool hot) {
  Image img(w, h, kClear);
  double cx = (w - 1) / 2.0, cy = (h - 1) / 2.0, r = std::min(w, h) / 2.0 - 2;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double dx = x - cx, dy = y - cy, d = std::sqrt(dx * dx + dy * dy);
      double a = std::atan2(dy, dx) * teeth / (2 * 3.14159265358979);
      bool tooth = a - std::floor(a) < 0.5;
      if (d <= r + (tooth ? 2 : 0)) img.set(x, y, d > r - 1 ? (hot ? kLight : kMetal) : kGrey);
    }
  disc(img, cx, cy, 1.5, kDark);
  return img;
}

Image spring(int w, int h, bool sprung) {
  Image img(w, h, kClear);
  int top = sprung ? 2 : h / 2;
  img.fillRect(1, h - 3, w - 2, 3, kGrey);
  for (int y = top + 3; y < h - 3; y += 2) img.fillRect(w / 2 - 4 + (y / 2 % 2) * 2, y, 6, 1, kMetal);
  img.fillRect(2, top, w - 4, 3, kGrey);
  img.fillRect(3, top, w - 6, 1, kLight);
  return img;
}

Image face(int w, int h, const std::string& mood) {
  Image img(w, h, kClear);
  disc(img, (w - 1) / 2.0, (h - 1) / 2.0, std::min(w, h) / 2.0 - 1, 0xFF8A2E3A);
  int ey = h / 3;
  if (mood == "B") {
    disc(img, w / 3.0, ey, 4, kWhite);
    disc(img, 2 * w / 3.0, ey, 4, kWhite);
    disc(img, w / 2.0, 2 * h / 3.0, 5, kBlack);
  } else {
    img.fillRect(w / 3 - 3, ey, 7, 2, kWhite);
    img.fillRect(2 * w / 3 - 3, ey, 7, 2, kWhite);
    if (mood == "C") {
      img.fillRect(w / 3 - 1, ey + 3, 2, h / 2 - 4, 0xFF7FD8FF);
      img.fillRect(2 * w / 3 - 1, ey + 3, 2, h / 2 - 4, 0xFF7FD8FF);
      img.fillRect(w / 2 - 6, 3 * h / 4, 12, 2, kBlack);
    } else {
      for (int i = 0; i < 12; ++i) img.set(w / 2 - 6 + i, 2 * h / 3 + int(std::abs(i - 5.5) < 4 ? 2 : 0), kBlack);
    }
  }
  return img;
}

}  // namespace

Image drawObjectFrame(const std::string& arg, int frame, int w, int h) {
  const std::vector<std::string> a = split(arg);
  const std::string& kind = a[0];
  auto word = [&](size_t i) { return i < a.size() ? a[i] : std::string(); };

  if (kind == "door") return door(w, h, frame, false);
  if (kind == "door_open") return door(w, h, frame, true);
  if (kind == "flag") {  // the level-complete contact: a pole with a grey flag, raised once reached
    Image img(w, h, kClear);
    img.fillRect(2, 1, 2, h - 1, kMetal);
    int top = word(1) == "up" ? 1 : h / 2;
    img.fillRect(4, top, w - 6, 6, kGrey);
    return img;
  }
  if (kind == "spikes") {  // teeth up to half the frame's height, where the deadly sensor reaches
    Image img(w, h, kClear);
    for (int x = 1; x + 5 <= w; x += 5) spike(img, x, h - 3, 5, h / 2 - 2, kGrey);
    img.fillRect(0, h - 2, w, 2, kDark);
    return img;
  }
  if (kind == "ball") {  // the sounding hazard: a grey ball whose spikes stick out on frame 1
    Image img(w, h, kClear);
    double c = (w - 1) / 2.0, r = w / 2.0 - (frame ? 3 : 2);
    if (frame) {
      img.fillRect(w / 2 - 1, 0, 2, h, kMetal);
      img.fillRect(0, h / 2 - 1, w, 2, kMetal);
    }
    disc(img, c, c, r, kGrey);
    disc(img, c - 1.5, c - 1.5, 1, kLight);
    return img;
  }
  if (kind == "saw") return saw(w, h, 8, word(1) == "B");
  if (kind == "splitter") return saw(w, h, 5, word(1) == "B");
  if (kind == "coin") {
    Image img(w, h, kClear);
    disc(img, (w - 1) / 2.0, (h - 1) / 2.0, w / 2.0 - 2, kDark);
    disc(img, (w - 1) / 2.0, (h - 1) / 2.0, w / 2.0 - 3, kGrey);
    img.fillRect(w / 2 - 1, 4, 1, h - 8, kLight);
    return img;
  }
  if (kind == "key") {  // a key in the given colour
    Image img(w, h, kClear);
    uint32_t c = colourOf(word(1));
    img.fillRect(3, 5, 5, 5, c);
    img.fillRect(4, 6, 3, 3, kClear);
    img.fillRect(8, 7, 5, 1, c);
    img.fillRect(11, 8, 1, 2, c);
    img.fillRect(9, 8, 1, 1, c);
    if (frame) img.set(4, 5, kWhite);
    return img;
  }
  if (kind == "switch") {
    Image img(w, h, kClear);
    img.fillRect(1, h - 3, w - 2, 3, kDark);
    int top = word(1) == "B" ? h - 5 : h - 8;
    img.fillRect(4, top, w - 8, h - 3 - top, kGrey);
    img.fillRect(5, top, w - 10, 1, kLight);
    return img;
  }
  if (kind == "block") {  // "block:RRGGBB[:bricks]"; "grey" draws the world-colour block
    uint32_t base = word(1) == "grey" ? kGrey : colourOf(word(1));
    Image img = solidBlock(w, h, base, word(2) == "bricks");
    if (word(3) == "mark") img.fillRect(w / 2 - 2, h / 2 - 2, 4, 4, kLight);
    if (word(3) == "cross") {
      for (int i = 2; i < w - 2; ++i) img.set(i, i * h / w, kDark), img.set(w - 1 - i, i * h / w, kDark);
    }
    if (word(3) == "spikes")
      for (int x = 0; x + 4 <= w; x += 4) spike(img, x, 2, 4, kMetal);
    return img;
  }
  if (kind == "crate") {
    Image img = solidBlock(w, h, kGrey, false);
    for (int i = 2; i < w - 2; ++i) img.set(i, i * h / w, kLight);
    outline(img, 2, 2, w - 4, h - 4, kLight);
    return img;
  }
  if (kind == "twotone") {  // a block in two greys and white, all three take the world colour
    Image img(w, h, 0xFF959595);
    outline(img, 0, 0, w, h, kWhite);
    img.fillRect(w / 2 - 2, h / 2 - 2, 4, 4, kWhite);
    return img;
  }
  if (kind == "spring") return spring(w, h, word(1) == "B");
  if (kind == "drop") {  // the falling hazard: a grey spiked drop
    Image img(w, h, kClear);
    disc(img, (w - 1) / 2.0, h / 2.0 + 1, w / 2.0 - 2, kGrey);
    spike(img, w / 2 - 3, h / 2 - 2, 6, kGrey);
    img.set(w / 2 - 2, h / 2 + 1, kLight);
    return img;
  }
  if (kind == "bullet") {
    Image img(w, h, kClear);
    img.fillRect(1, h / 2 - 2, w - 2, 4, kGrey);
    img.fillRect(w - 2, h / 2 - 1, 2, 2, kMetal);
    return img;
  }
  if (kind == "shot") {
    Image img(w, h, kClear);
    disc(img, (w - 1) / 2.0, (h - 1) / 2.0, w / 2.0 - 1, kGrey);
    img.set(w / 2 - 1, h / 2 - 1, kLight);
    return img;
  }
  if (kind == "chip") return Image(w, h, kGrey);  // debris and trail pieces
  if (kind == "turret") {
    Image img = solidBlock(w, h, kGrey, false);
    disc(img, (w - 1) / 2.0, (h - 1) / 2.0, 4, kDark);
    img.fillRect(0, h / 2 - 1, w, 2, kDark);
    return img;
  }
  if (kind == "spawner") {
    Image img = solidBlock(w, h, kGrey, true);
    img.fillRect(0, 2, 3, 4, kDark);
    img.fillRect(w - 3, 2, 3, 4, kDark);
    return img;
  }
  if (kind == "face") return face(w, h, word(1));
  if (kind == "bush") {  // scenery that takes the world colour
    Image img(w, h, kClear);
    disc(img, w / 3.0, h * 0.6, w / 3.0, kGrey);
    disc(img, 2 * w / 3.0, h * 0.6, w / 3.0, kGrey);
    disc(img, w / 2.0, h * 0.4, w / 3.0, kGrey);
    disc(img, w / 2.0 - 2, h * 0.35, 1, kLight);
    return img;
  }
  if (kind == "pillar") {
    Image img(w, h, kClear);
    img.fillRect(w / 4, 0, w / 2, h, kGrey);
    img.fillRect(w / 4, 0, 1, h, kLight);
    img.fillRect(0, 0, w, 2, kGrey);
    img.fillRect(0, h - 2, w, 2, kGrey);
    return img;
  }
  if (kind == "sign") {  // a hint sign: a board on a post with a short text
    Image img(w, h, kClear);
    img.fillRect(w / 2 - 1, h - 6, 2, 6, 0xFF6B4A2B);
    img.fillRect(0, 0, w, h - 6, 0xFF8B6A3B);
    outline(img, 0, 0, w, h - 6, 0xFF4B3A1B);
    std::string t = word(1);
    drawLabel(img, (w - int(t.size()) * 6 + 1) / 2, (h - 6 - 7) / 2, t, kWhite);
    return img;
  }
  throw std::runtime_error("unknown object look \"" + arg + "\"");
}

}  // namespace gen
