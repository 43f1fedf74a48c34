// The behaviour pack's demo pictures, "pack:<kind>", in the game's own manner: a few
// flat colours, a lighter edge where the light falls and a dark rim around the shape.
#include "PackLooks.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "Looks.h"

namespace gen {
namespace {

constexpr uint32_t kClear = 0x00000000;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kGold = 0xFFF5D547;  // the game's gold

void disc(Image& img, double cx, double cy, double r, uint32_t c) {
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if ((x + 0.5 - cx) * (x + 0.5 - cx) + (y + 0.5 - cy) * (y + 0.5 - cy) <= r * r) img.set(x, y, c);
}

// A dark rim on the clear pixels beside the shape (left, right, above, below).
Image outlined(const Image& img, uint32_t rim) {
  Image out = img;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      if (img.get(x, y) >> 24) continue;
      if ((img.get(x - 1, y) | img.get(x + 1, y) | img.get(x, y - 1) | img.get(x, y + 1)) >> 24) out.set(x, y, rim);
    }
  return out;
}

// A picture from rows of letters, one a pixel, each letter a colour of the palette
// ("." clear), its top-left at (x, y).
void paint(Image& img, int x, int y, const std::vector<const char*>& rows, const std::string& letters,
           const std::vector<uint32_t>& colours) {
  for (std::size_t j = 0; j < rows.size(); ++j)
    for (int i = 0; rows[j][i]; ++i) {
      const std::size_t k = letters.find(rows[j][i]);
      if (k != std::string::npos) img.set(x + i, y + int(j), colours[k]);
    }
}

// The frame of a window that is cut into 3 x 3 pieces and stretched: every row and
// column of an edge piece is the same along the edge, so a stretched edge looks as
// drawn; the rounded corners lie inside the corner pieces. A gold rim with a light
// top and left and a dark bottom and right, round an opaque deep purple: nothing of
// the scene shows through what a window says.
Image window(int w, int h) {
  if (w % 3 || h % 3 || w < 12 || h < 12) throw std::runtime_error("a window is 3 x 3 pieces of at least 4 pixels");
  Image img(w, h, kClear);
  const uint32_t rim = shade(kGold, -70), light = kGold, dark = shade(kGold, -120), fill = 0xFF160C24;
  img.fillRect(1, 0, w - 2, h, rim);
  img.fillRect(0, 1, w, h - 2, rim);
  img.fillRect(1, 1, w - 2, h - 2, light);
  img.fillRect(2, 2, w - 3, h - 3, dark);
  img.fillRect(2, 2, w - 4, h - 4, fill);
  img.set(1, 1, rim);
  img.set(w - 2, h - 2, rim);
  // A gold stud in each corner.
  const int p = w / 3, q = h / 3;
  for (int cx : {p / 2, w - 1 - p / 2})
    for (int cy : {q / 2, h - 1 - q / 2}) {
      img.set(cx, cy, light);
      img.set(cx + (cx < w / 2 ? 1 : -1), cy + (cy < h / 2 ? 1 : -1), dark);
    }
  return img;
}

// A cut gem seen from the front, 12 x 12, set at the bottom middle of the frame.
Image gem(int w, int h, uint32_t base) {
  // clang-format off
  static const std::vector<const char*> rows = {
      "............",
      "...DDDDDD...",
      "..DWLBBLMD..",
      ".DWLBBBBLMD.",
      "DLLLBBBBMMMD",
      "DMMMMMMMMMMD",
      ".DLBBBBBBMD.",
      "..DLBBBBMD..",
      "...DLBBMD...",
      "....DLMD....",
      ".....DD.....",
      "............"};
  // clang-format on
  Image img(w, h, kClear);
  paint(img, (w - 12) / 2, h - 12, rows, "DWLBM", {shade(base, -120), kWhite, shade(base, 60), base, shade(base, -50)});
  return img;
}

// A gold coin with a light stroke across its face.
Image coin(int w, int h) {
  Image img(w, h, kClear);
  const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 0.5;
  disc(img, cx, cy, r, shade(kGold, -110));
  disc(img, cx, cy, r - 1, shade(kGold, -40));
  disc(img, cx - 0.5, cy - 0.5, r - 2, kGold);
  img.fillRect(int(cx) - 1, int(cy - r + 3), 1, std::max(1, int(2 * r) - 5), shade(kGold, 60));
  return img;
}

// A sword seen lying across the frame, its point at the top right (12 x 12).
Image swordIcon(int w, int h) {
  Image img(w, h, kClear);
  const uint32_t steel = 0xFFD8DDE6, edge = 0xFF98A0AE, grip = 0xFF7A4A22;
  const int x0 = (w - 12) / 2, y0 = (h - 12) / 2;
  for (int t = 1; t <= 7; ++t) {
    img.set(x0 + 3 + t, y0 + 8 - t, steel);
    img.set(x0 + 4 + t, y0 + 8 - t, edge);
  }
  for (int t = -2; t <= 2; ++t) img.set(x0 + 3 + t, y0 + 8 + t, kGold);  // the guard, across the blade
  img.set(x0 + 2, y0 + 9, grip);
  img.set(x0 + 1, y0 + 10, grip);
  img.set(x0, y0 + 11, kGold);
  return outlined(img, 0xFF2A2A33);
}

// A sword standing on its point's far end: the blade up, the guard, the grip and the
// pommel at the bottom; `w` is 4, the blade takes what the height leaves.
Image swordUp(int w, int h) {
  Image img(w, h, kClear);
  const uint32_t steel = 0xFFE8ECF2, edge = 0xFFA0A8B4, grip = 0xFF7A4A22;
  const int mid = w / 2, blade = h - 4;
  img.set(mid - 1, 0, steel);
  for (int y = 1; y < blade; ++y) {
    img.set(mid - 1, y, steel);
    img.set(mid, y, edge);
  }
  img.fillRect(0, blade, w, 1, kGold);
  img.fillRect(mid - 1, blade + 1, 2, 2, grip);
  img.fillRect(mid - 1, h - 1, 2, 1, shade(kGold, -60));
  return img;
}

// A wooden crate: a frame of boards round a panel of planks with a brace across it.
Image crate(int w, int h) {
  const uint32_t wood = 0xFFB07A3C, light = shade(wood, 45), dark = shade(wood, -50), rim = 0xFF4A2C12;
  Image img(w, h, shade(wood, -15));
  for (int y = 4; y < h - 3; y += 3) img.fillRect(3, y, w - 6, 1, shade(wood, -40));  // the planks' seams
  // The brace, rising to the right.
  for (int i = 3; i < w - 3; ++i) {
    const int y = (h - 4) - (i - 3) * (h - 7) / std::max(1, w - 7);
    img.set(i, y, light);
    img.set(i, y + 1, wood);
  }
  img.fillRect(1, 1, w - 2, 2, wood);  // the frame's boards
  img.fillRect(1, h - 3, w - 2, 2, wood);
  img.fillRect(1, 1, 2, h - 2, wood);
  img.fillRect(w - 3, 1, 2, h - 2, wood);
  img.fillRect(1, 1, w - 2, 1, light);
  img.fillRect(1, 1, 1, h - 2, light);
  img.fillRect(1, h - 2, w - 2, 1, dark);
  img.fillRect(w - 2, 1, 1, h - 2, dark);
  img.fillRect(0, 0, w, 1, rim);
  img.fillRect(0, h - 1, w, 1, rim);
  img.fillRect(0, 0, 1, h, rim);
  img.fillRect(w - 1, 0, 1, h, rim);
  return img;
}

// The crate breaking, in three frames: split along its brace, its four quarters
// pushed apart with splinters between them, then the boards lying low, thinning out.
Image crateBreaking(int w, int h, int frame) {
  const Image whole = crate(w, h);
  Image img(w, h, kClear);
  if (frame == 0) {
    img = whole;
    const uint32_t crack = 0xFF3A220C;
    for (int i = 2; i < w - 2; ++i) img.set(i, h / 2 + ((i / 3) % 2 ? 1 : 0), crack);
    for (int j = 2; j < h - 2; ++j) img.set(w / 2 + ((j / 4) % 2 ? 1 : -1), j, crack);
    return img;
  }
  const int hw = w / 2, hh = h / 2;
  const uint32_t wood = 0xFFB07A3C, splinter = shade(wood, 45);
  if (frame == 1) {
    // Each quarter 2 pixels out from the middle and 1 down, the top ones less.
    for (int qy = 0; qy < 2; ++qy)
      for (int qx = 0; qx < 2; ++qx)
        for (int y = 0; y < hh; ++y)
          for (int x = 0; x < hw; ++x) {
            const uint32_t c = whole.get(qx * hw + x, qy * hh + y);
            if (!(c >> 24)) continue;
            const int tx = qx * hw + x + (qx ? 2 : -2), ty = qy * hh + y + (qy ? 1 : 0) + 1;
            if (tx >= 0 && tx < w && ty >= 0 && ty < h) img.set(tx, ty, c);
          }
    for (int k : {3, 7, 11}) img.set(k % w, hh, splinter);
    return img;
  }
  // Boards fallen flat at the bottom, with gaps where they broke, at half strength.
  for (int row = 0; row < 3; ++row) {
    const int y = h - 2 - row * 2;
    for (int x = row; x < w - row; ++x)
      if ((x + row * 2) % 6 != 5)
        img.set(x, y, (row == 0 ? 0xA0000000u : 0x80000000u) | (shade(wood, row * 20) & 0xFFFFFF));
  }
  return img;
}

// A round puff of dust kicked up from the ground: a dense small ball that swells into
// three soft lobes and thins out as it goes.
Image dust(int w, int h, int frame) {
  Image img(w, h, kClear);
  const uint32_t alpha[] = {0xE0, 0xA8, 0x60};
  const uint32_t body = (alpha[frame] << 24) | 0xD8CCB4, top = (alpha[frame] << 24) | 0xF0E8D8;
  const double r = 1.6 + frame * 0.9, cy = h - 1.5 - r * 0.8;
  disc(img, w / 2.0, cy, r, body);
  if (frame > 0) {
    disc(img, w / 2.0 - r * 0.9, cy + r * 0.35, r * 0.7, body);
    disc(img, w / 2.0 + r * 0.9, cy + r * 0.35, r * 0.7, body);
  }
  disc(img, w / 2.0 - r * 0.3, cy - r * 0.3, r * 0.45, top);
  return img;
}

// The shop's counter: a wooden top with a light edge over a panelled front, a till
// standing on it at the right.
Image counter(int w, int h) {
  const uint32_t wood = 0xFF9A6434, light = shade(wood, 45), dark = shade(wood, -55), rim = 0xFF3E2410;
  Image img(w, h, kClear);
  const int top = 10;  // the till stands on the top, above it
  img.fillRect(0, top, w, 4, wood);
  img.fillRect(0, top, w, 1, light);
  img.fillRect(2, top + 4, w - 4, h - top - 4, shade(wood, -20));
  for (int x = 2; x + 14 <= w - 2; x += 15) {  // the front's panels
    img.fillRect(x + 2, top + 7, 11, h - top - 10, shade(wood, -35));
    img.fillRect(x + 2, top + 7, 11, 1, dark);
  }
  // The till: a grey box with a gold key row and a paper slip.
  const int tx = w - 20;
  img.fillRect(tx, top - 8, 14, 8, 0xFF6E707C);
  img.fillRect(tx, top - 8, 14, 1, 0xFFA0A2AE);
  img.fillRect(tx + 2, top - 5, 10, 2, kGold);
  img.fillRect(tx + 4, top - 10, 5, 2, kWhite);
  return outlined(img, rim);
}

// A shelf on the wall with its goods: jars on the top board, boxes and a bottle on the
// lower one.
Image shelf(int w, int h) {
  const uint32_t board = 0xFF8A5A2E, rim = 0xFF3E2410;
  Image img(w, h, kClear);
  for (int y : {h / 2 - 2, h - 3}) {
    img.fillRect(0, y, w, 3, board);
    img.fillRect(0, y, w, 1, shade(board, 40));
  }
  img.fillRect(2, 0, 2, h, shade(board, -30));  // the uprights
  img.fillRect(w - 4, 0, 2, h, shade(board, -30));
  const int upper = h / 2 - 2, lower = h - 3;
  const uint32_t jars[] = {0xFFD8432C, 0xFF34C8E6, kGold};
  for (int k = 0; k < 3; ++k) {  // three jars with lids
    const int x = 7 + k * 12;
    img.fillRect(x, upper - 9, 8, 9, jars[k]);
    img.fillRect(x + 1, upper - 8, 2, 5, shade(jars[k], 60));
    img.fillRect(x - 1, upper - 11, 10, 2, 0xFF6E707C);
  }
  img.fillRect(7, lower - 8, 12, 8, 0xFFC9A25E);  // a box, a smaller one on it, a bottle
  img.fillRect(7, lower - 8, 12, 1, shade(0xFFC9A25E, 40));
  img.fillRect(9, lower - 13, 8, 5, 0xFFB07A3C);
  img.fillRect(26, lower - 12, 4, 12, 0xFF3E9A4A);
  img.fillRect(27, lower - 15, 2, 3, 0xFF3E9A4A);
  img.fillRect(27, lower - 10, 1, 6, shade(0xFF3E9A4A, 70));
  img.fillRect(34, lower - 6, 8, 6, 0xFFE8E8C8);
  return outlined(img, rim);
}

// A white cloud of three puffs with a flat, shaded underside.
Image cloud(int w, int h) {
  Image img(w, h, kClear);
  const uint32_t white = 0xFFF4F6FA, shadow = 0xFFC4CCDA;
  const double r = h * 0.38;
  disc(img, w * 0.28, h * 0.62, r, white);
  disc(img, w * 0.52, h * 0.45, r * 1.25, white);
  disc(img, w * 0.75, h * 0.62, r, white);
  img.fillRect(int(w * 0.2), int(h * 0.62), int(w * 0.62), int(h * 0.38) - 1, white);
  for (int y = int(h * 0.72); y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (img.get(x, y) >> 24) img.set(x, y, shadow);
  return outlined(img, 0xFF8A94A8);
}

// The sun: a yellow disc with eight short rays.
Image sun(int w, int h) {
  Image img(w, h, kClear);
  const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) * 0.28;
  const uint32_t ray = 0xFFFFE27A;
  for (int k = 0; k < 8; ++k) {
    const double a = k * 3.14159265358979 / 4;
    for (double d = r + 1.5; d < std::min(w, h) / 2.0; d += 0.5)
      img.set(int(cx + std::cos(a) * d), int(cy + std::sin(a) * d), ray);
  }
  disc(img, cx, cy, r + 1, 0xFFE8962A);
  disc(img, cx, cy, r, 0xFFFFD23C);
  disc(img, cx - 1, cy - 1, r * 0.45, 0xFFFFF2B0);
  return img;
}

// A wooden sign board with two lines of writing on a post.
Image sign(int w, int h) {
  Image img(w, h, kClear);
  const uint32_t board = 0xFF9C7442, post = 0xFF6B4A2B, rim = 0xFF4B3A1B, ink = 0xFF3A2812;
  const int bh = h * 9 / 16;
  img.fillRect(w / 2 - 1, bh, 2, h - bh, post);
  img.fillRect(w / 2 - 1, bh, 1, h - bh, shade(post, 30));
  img.fillRect(0, 1, w, bh - 1, rim);
  img.fillRect(1, 2, w - 2, bh - 3, board);
  img.fillRect(1, 2, w - 2, 1, shade(board, 40));
  img.fillRect(3, 4, w - 6, 1, ink);
  img.fillRect(3, 6, w - 8, 1, ink);
  return img;
}

// A gold arrow pointing down, bobbing one pixel on the second frame.
Image marker(int w, int h, int frame) {
  Image img(w, h, kClear);
  const int top = h / 4 - 1 + (frame ? 1 : 0), mid = w / 2;
  img.fillRect(mid - 2, top, 4, 4, kGold);
  for (int row = 0; row < 5; ++row) img.fillRect(mid - 5 + row, top + 4 + row, 10 - 2 * row, 1, kGold);
  img.fillRect(mid - 2, top, 1, 5, shade(kGold, 60));
  return outlined(img, 0xFF5A3A08);
}

// A ball of fire with a bright core; the second frame's flames lean the other way.
Image fireball(int w, int h, int frame) {
  Image img(w, h, kClear);
  const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 0.5;
  disc(img, cx, cy, r, 0xFFD8431C);
  disc(img, cx + (frame ? 0.5 : -0.5), cy - 0.5, r - 1.2, 0xFFF59A28);
  disc(img, cx, cy, r - 2.4, 0xFFFFF0A0);
  return img;
}

}  // namespace

Image drawPackFrame(const std::string& arg, int frame, int w, int h) {
  const size_t colon = arg.find(':');
  const std::string kind = arg.substr(0, colon);
  const std::string variant = colon == std::string::npos ? "" : arg.substr(colon + 1);
  if (kind == "window") return window(w, h);
  if (kind == "gem") return gem(w, h, variant == "red" ? 0xFFE0344C : 0xFF34C8E6);
  if (kind == "coin") return coin(w, h);
  if (kind == "sword") return swordIcon(w, h);
  if (kind == "sword_up") return swordUp(w, h);
  if (kind == "crate") return crate(w, h);
  if (kind == "crate_breaking") return crateBreaking(w, h, frame);
  if (kind == "counter") return counter(w, h);
  if (kind == "shelf") return shelf(w, h);
  if (kind == "dust") return dust(w, h, frame);
  if (kind == "cloud") return cloud(w, h);
  if (kind == "sun") return sun(w, h);
  if (kind == "sign") return sign(w, h);
  if (kind == "marker") return marker(w, h, frame);
  if (kind == "fireball") return fireball(w, h, frame);
  throw std::runtime_error("unknown pack look \"" + arg + "\"");
}

}  // namespace gen
