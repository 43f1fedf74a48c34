// The shape transitions: rectangle, circle, blinds and bubbles. Each shows a
// colour in a geometric pattern on one shape; the rectangle, the circle and the
// "in" bubbles show the scene through their windows, retaken every frame.
#include <cmath>
#include <random>

#include "runtime/Convert.h"
#include "zorbyne/graphics/transitions/BlindsTransition.h"
#include "zorbyne/graphics/transitions/BubblesTransition.h"
#include "zorbyne/graphics/transitions/CircleTransition.h"
#include "zorbyne/graphics/transitions/RectangleTransition.h"
#include "zorbyne/statics/EngineStatics.h"
#include "zorbyne/utils/Log.h"
#include "zorbyne/utils/motion/Easing.h"

namespace zorbyne::graphics::transitions {

using utils::Log;
using utils::motion::Easing;
using utils::motion::TweenFloat;
using utils::motion::TweenFloat2;

namespace {

// Drops the top byte, so 0xFF000000 becomes 0; opacity is given to beginFill() separately.
std::uint32_t rgb(std::int32_t color) { return static_cast<std::uint32_t>(color) & 0xFFFFFFu; }

// Adds an opaque rectangle to what the graphics already hold; callers that repaint clear them
// first.
void fillScreen(platform::display::Graphics& g, std::int32_t color, double w, double h) {
  g.beginFill(rgb(color), 1);
  g.drawRect(0, 0, w, h);
  g.endFill();
}

// A null argument takes the fallback, which lets the skvCreate() functions supply the defaults for
// trailing arguments.
std::int32_t intArg(const runtime::Args& a, std::size_t i, std::int32_t fallback) {
  const runtime::Dynamic v = runtime::argAt(a, i);
  return v.isNull() ? fallback : runtime::toInt(v);
}

}  // namespace

// ---- rectangle ----

RectangleTransition::RectangleTransition(const std::string& dir, double d, std::int32_t c) : Transition(d), color(c) {
  direction = dir;
  // Only the full-screen end is set here; the other end keeps its 0 from the header.
  if (dir == IN) {
    endWidth = runtime::truncToInt32(drawWidth());
    endHeight = runtime::truncToInt32(drawHeight());
  } else if (dir == OUT) {
    beginWidth = runtime::truncToInt32(drawWidth());
    beginHeight = runtime::truncToInt32(drawHeight());
  } else {
    Log::error("Invalid transition direction: " + dir);
    // An unknown direction is logged and the transition counts as complete from the outset, with
    // all four sizes at 0.
    complete = true;
  }
}

void RectangleTransition::start() {
  active = true;
  size = std::make_shared<TweenFloat2>();
  rectangleImg = screenBitmap();
  rect = std::make_shared<platform::display::Shape>();
  graphics = &rect->graphics();
  // An "in" transition begins fully covered, so the colour is laid down before the overlay is
  // added; otherwise the scene could show until the first draw(). "out" begins with the whole
  // scene visible and needs no cover.
  if (direction == IN) fillScreen(*graphics, color, drawWidth(), drawHeight());
  addOverlay(rect);
  // The callback holds a plain pointer to this object, so the transition must live for as long as
  // the tween can complete.
  size->doOnComplete(utils::motion::callback([this] { stop(); }));
  size->tween(beginWidth, endWidth, beginHeight, endHeight, Easing::linear, durationMs());
}

void RectangleTransition::draw(platform::display::Graphics*) {
  if (!rect || !size) return;
  const double W = drawWidth(), H = drawHeight();
  const double w = size->value1, h = size->value2;
  // The shape is built anew for each frame; without the clear, the fills of earlier frames would
  // pile up.
  graphics->clear();
  fillScreen(*graphics, color, W, H);
  // Retakes the running scene, so the window shows it moving and not as it was at the start.
  drawScene(*rectangleImg);
  graphics->beginBitmapFill(rectangleImg);
  // Half of the spare space goes on each side: with a screen 640 wide and a window of 320, the
  // left edge is at 160.
  graphics->drawRect((W - w) * 0.5, (H - h) * 0.5, w, h);
  graphics->endFill();
}

// Once rect is null a second call does nothing, and draw() returns early.
void RectangleTransition::cleanup() {
  if (rect) {
    removeOverlay(rect);
    rect = nullptr;
    graphics = nullptr;
  }
}

// ---- circle ----

CircleTransition::CircleTransition(const std::string& dir, double d, std::int32_t c) : Transition(d), color(c) {
  direction = dir;
  const double hx = EngineStatics::screenWidthHalf * EngineStatics::SCALE;
  const double hy = EngineStatics::screenHeightHalf * EngineStatics::SCALE;
  // Half the screen's diagonal, rounded up so that the circle reaches the corners: half sizes of
  // 320 and 240 give sqrt(102400 + 57600) = 400.
  const auto r = runtime::truncToInt32(std::ceil(std::sqrt(hx * hx + hy * hy)));
  // Any other direction leaves both radii at 0, silently.
  if (dir == IN) {
    endRadius = r;
  } else if (dir == OUT) {
    beginRadius = r;
  }
}

void CircleTransition::start() {
  active = true;
  s = std::make_shared<platform::display::Shape>();
  circleImg = screenBitmap();
  radius = std::make_shared<TweenFloat>();
  // Covers the scene at once for "in", whose circle starts at radius 0.
  if (direction == IN) fillScreen(s->graphics(), color, drawWidth(), drawHeight());
  addOverlay(s);
  radius->doOnComplete(utils::motion::callback([this] { stop(); }));
  radius->tween(beginRadius, endRadius, Easing::linear, durationMs());
}

void CircleTransition::draw(platform::display::Graphics*) {
  if (!s || !radius) return;
  auto& g = s->graphics();
  g.clear();
  // The colour goes down first and the circle of scene on top of it, so the circle looks like a
  // hole.
  fillScreen(g, color, drawWidth(), drawHeight());
  drawScene(*circleImg);
  g.beginBitmapFill(circleImg);
  g.drawCircle(EngineStatics::screenWidthHalf * EngineStatics::SCALE,
               EngineStatics::screenHeightHalf * EngineStatics::SCALE, radius->value);
  g.endFill();
}

void CircleTransition::cleanup() {
  if (s) {
    removeOverlay(s);
    s = nullptr;
  }
}

// ---- blinds ----

runtime::ObjectRef BlindsTransition::skvCreate(const runtime::Args& a) {
  return std::make_shared<BlindsTransition>(runtime::fromDynamic<std::string>(runtime::argAt(a, 0)),
                                            runtime::toNumber(runtime::argAt(a, 1)), intArg(a, 2, 10), intArg(a, 3, 0));
}

BlindsTransition::BlindsTransition(const std::string& dir, double d, std::int32_t n, std::int32_t c)
    : Transition(d), color(c), numBlinds(n) {
  direction = dir;
  // Floating-point division keeps the fraction, so the slots add up to the full width: 640 over 10
  // blinds gives 64 each.
  const double slot = drawWidth() / numBlinds;
  if (dir == IN) {
    beginBlindWidth = slot;
  } else if (dir == OUT) {
    endBlindWidth = slot;
  } else {
    Log::error("Invalid transition direction: " + dir);
    complete = true;
  }
}

void BlindsTransition::start() {
  active = true;
  // The top and height set here hold for the whole run; draw() changes only x and width.
  blindRect = platform::geom::Rectangle(0, 0, beginBlindWidth, drawHeight());
  blindWidth = std::make_shared<TweenFloat>();
  rect = std::make_shared<platform::display::Shape>();
  graphics = &rect->graphics();
  if (direction == IN) fillScreen(*graphics, color, drawWidth(), drawHeight());
  addOverlay(rect);
  blindWidth->doOnComplete(utils::motion::callback([this] { stop(); }));
  blindWidth->tween(beginBlindWidth, endBlindWidth, Easing::linear, durationMs());
}

void BlindsTransition::draw(platform::display::Graphics*) {
  if (!rect || !blindWidth) return;
  const double slot = drawWidth() / numBlinds;
  graphics->clear();
  graphics->beginFill(rgb(color), 1);
  blindRect.x = 0;
  blindRect.width = blindWidth->value;
  // An "in" bar keeps to the right edge of its slot: with a slot of 64 and a width of 16 it starts
  // at 48. An "out" bar grows from the left edge, so both directions sweep from left to right.
  if (direction == IN) blindRect.x += slot - blindWidth->value;
  for (std::int32_t i = 0; i < numBlinds; ++i) {
    graphics->drawRect(blindRect.x, blindRect.y, blindRect.width, blindRect.height);
    // Steps by the slot and not by the bar's width, which keeps the bars evenly spaced while they
    // change size.
    blindRect.x += slot;
  }
  graphics->endFill();
}

void BlindsTransition::cleanup() {
  if (rect) {
    removeOverlay(rect);
    rect = nullptr;
    graphics = nullptr;
  }
}

// ---- bubbles ----

std::function<double()> BubblesTransition::random = [] {
  // Seeded once, at the first call, and shared by all bubble transitions.
  static std::mt19937_64 gen{std::random_device{}()};
  return std::uniform_real_distribution<double>(0.0, 1.0)(gen);
};

runtime::ObjectRef BubblesTransition::skvCreate(const runtime::Args& a) {
  return std::make_shared<BubblesTransition>(runtime::fromDynamic<std::string>(runtime::argAt(a, 0)),
                                             runtime::toNumber(runtime::argAt(a, 1)), intArg(a, 2, 50),
                                             intArg(a, 3, static_cast<std::int32_t>(0xFF000000u)));
}

BubblesTransition::BubblesTransition(const std::string& dir, double d, std::int32_t n, std::int32_t c)
    : Transition(d), color(c), numBubbles(n) {
  direction = dir;
}

void BubblesTransition::start() {
  active = true;
  rect = std::make_shared<platform::display::Shape>();
  graphics = &rect->graphics();
  screenWidth = runtime::truncToInt32(drawWidth());
  screenHeight = runtime::truncToInt32(drawHeight());
  if (direction == IN) fillScreen(*graphics, color, screenWidth, screenHeight);
  // Only the "in" direction draws the scene into this picture.
  drawBitmap = std::make_shared<platform::bitmap::BitmapData>(screenWidth, screenHeight);

  const double aspect = static_cast<double>(screenWidth) / screenHeight;
  // Looks for a grid of nearly square cells with about numBubbles of them. Truncation can lower
  // the count: 60 bubbles on 800 by 400 give an aspect of 2, sqrt(30) cut to 5 rows, and 10
  // columns, so 50 bubbles.
  const std::int32_t rows = runtime::truncToInt32(std::sqrt(numBubbles / aspect));
  const std::int32_t columns = runtime::truncToInt32(rows * aspect);
  // The rows fill the height exactly; in the 800 by 400 example a cell is 80 pixels.
  const double cell = static_cast<double>(screenHeight) / rows;
  // Zero or negative, since the columns were rounded down. On 700 by 400 with 5 rows, 8 columns of
  // 80 make 640, so this is -60 and the grid starts at x = 30, centred.
  const std::int32_t xOverflow = runtime::truncToInt32(columns * cell - screenWidth);
  const std::int32_t yOverflow = runtime::truncToInt32(rows * cell - screenHeight);

  bubblePositions.clear();
  double y = -yOverflow * 0.5;
  for (std::int32_t r = 0; r < rows; ++r) {
    double x = -xOverflow * 0.5;
    for (std::int32_t c = 0; c < columns; ++c) {
      // A whole offset from 0 up to the cell size, both included when that is whole: 0 to 80 for a
      // cell of 80. The vertical offset is drawn first, which matters to a replaced random source
      // that returns a fixed sequence.
      const double dy = std::floor(random() * (cell + 1));
      const double dx = std::floor(random() * (cell + 1));
      bubblePositions.push_back({x + dx, y + dy});
      x += cell;
    }
    y += cell;
  }

  beginRadius = 0;
  // The cell's diagonal, rounded up, so a bubble covers its own cell wherever in it the centre
  // fell: a cell of 80 gives 114.
  endRadius = std::ceil(std::sqrt(cell * cell + cell * cell));
  radius = std::make_shared<TweenFloat>();
  addOverlay(rect);
  radius->doOnComplete(utils::motion::callback([this] { stop(); }));
  radius->tween(beginRadius, endRadius, Easing::linear, durationMs());
}

void BubblesTransition::draw(platform::display::Graphics*) {
  if (!rect || !radius) return;
  const double r = radius->value;
  graphics->clear();
  if (direction == IN) {
    // Taken once per frame and shared by all the holes.
    drawScene(*drawBitmap);
    fillScreen(*graphics, color, screenWidth, screenHeight);
    for (const auto& p : bubblePositions) {
      graphics->beginBitmapFill(drawBitmap);
      graphics->drawCircle(p.x, p.y, r);
      graphics->endFill();
    }
  } else if (direction == OUT) {
    // No background is filled here, so the scene itself shows between the bubbles.
    for (const auto& p : bubblePositions) {
      graphics->beginFill(rgb(color), 1);
      graphics->drawCircle(p.x, p.y, r);
      graphics->endFill();
    }
  }
}

// The bubble positions and the picture stay until the next start() replaces them.
void BubblesTransition::cleanup() {
  if (rect) {
    removeOverlay(rect);
    rect = nullptr;
    graphics = nullptr;
  }
}

}  // namespace zorbyne::graphics::transitions
