#include "platform/app/window/WindowPlacement.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace platform::app {

namespace {

// Every sum is made in 64 bits: a work area or a frame can be as large as a 32-bit value
// another client writes, and a sum of two such overflows an int.
using Wide = std::int64_t;

int clamped(Wide v) {
  return static_cast<int>(std::clamp<Wide>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

Wide rightOf(const WindowPlacement::Rect& r) { return Wide{r.x} + r.width; }
Wide bottomOf(const WindowPlacement::Rect& r) { return Wide{r.y} + r.height; }

// Where a span of that length starts that lies as near `at` as it can within [from, to):
// at `from` where it is longer.
Wide within(Wide at, Wide length, Wide from, Wide to) { return std::max(from, std::min(at, to - length)); }

}  // namespace

WindowPlacement::Rect WindowPlacement::partOn(const Rect& screen, const Rect& area) {
  const Wide left = std::max(area.x, screen.x), top = std::max(area.y, screen.y);
  const Wide right = std::min(rightOf(area), rightOf(screen)), bottom = std::min(bottomOf(area), bottomOf(screen));
  if (area.width <= 0 || area.height <= 0 || right <= left || bottom <= top) return screen;
  return {clamped(left), clamped(top), clamped(right - left), clamped(bottom - top)};
}

bool WindowPlacement::noteFrame(const Frame& frame, const Rect& screen) {
  if (frame == Frame{}) return false;
  const bool aFrame = frame.top >= 0 && frame.left >= 0 && frame.bottom >= 0 && frame.right >= 0 &&
                      Wide{frame.left} + frame.right < screen.width && Wide{frame.top} + frame.bottom < screen.height;
  if (!aFrame) return false;
  const bool changed = frame != frame_;
  frame_ = frame;
  return changed;
}

WindowPlacement::Rect WindowPlacement::room(const Rect& area) const {
  const Wide width = Wide{area.width} - frame_.left - frame_.right;
  const Wide height = Wide{area.height} - frame_.top - frame_.bottom;
  if (width <= 0 || height <= 0) return area;
  return {clamped(Wide{area.x} + frame_.left), clamped(Wide{area.y} + frame_.top), clamped(width), clamped(height)};
}

bool WindowPlacement::fits(const Rect& area, const Rect& inside) const {
  const auto [top, left, bottom, right] = frame_;
  return Wide{inside.x} - left >= area.x && Wide{inside.y} - top >= area.y &&
         rightOf(inside) + right <= rightOf(area) && bottomOf(inside) + bottom <= bottomOf(area);
}

WindowPlacement::Rect WindowPlacement::middle(const Rect& area, int width, int height) const {
  const auto [top, left, bottom, right] = frame_;
  const Wide spareWidth = Wide{area.width} - (Wide{width} + left + right);
  const Wide spareHeight = Wide{area.height} - (Wide{height} + top + bottom);
  return {clamped(area.x + std::max<Wide>(0, spareWidth) / 2 + left),
          clamped(area.y + std::max<Wide>(0, spareHeight) / 2 + top), width, height};
}

WindowPlacement::Rect WindowPlacement::opening(const Rect& area, int width, int height) {
  const Rect r = room(area);
  // In the middle of the area before its frame is known: once it is seen, frame and all.
  centred_ = frame_ == Frame{};
  return middle(area, std::max(1, std::min(width, r.width)), std::max(1, std::min(height, r.height)));
}

WindowPlacement::Rect WindowPlacement::keptOn(const Rect& screen, const Rect& inside) const {
  if (screen.width <= 0 || screen.height <= 0) return inside;
  const auto [top, left, bottom, right] = frame_;
  const Wide x = within(Wide{inside.x} - left, Wide{inside.width} + left + right, screen.x, rightOf(screen));
  const Wide y = within(Wide{inside.y} - top, Wide{inside.height} + top + bottom, screen.y, bottomOf(screen));
  return {clamped(x + left), clamped(y + top), inside.width, inside.height};
}

WindowPlacement::Rect WindowPlacement::sized(const Rect& area, const Rect& from, int width, int height) {
  Rect to{clamped(from.x + (Wide{from.width} - width) / 2), clamped(from.y + (Wide{from.height} - height) / 2), width,
          height};
  const Rect mid = middle(area, width, height);
  if (!fits(area, from) || !fits(area, to)) to = mid;
  // Sized anew in the middle of the area before its frame is known: once the frame is
  // seen, it goes to the middle frame and all. A window that keeps its size stays where
  // it is, as it was put, and one whose frame is known is in the middle frame and all
  // already.
  if (width != from.width || height != from.height) centred_ = to == mid && frame_ == Frame{};
  return to;
}

std::optional<WindowPlacement::Rect> WindowPlacement::afterFrameSeen(const Rect& area, const Rect& inside) {
  if (!centred_ && fits(area, inside)) return std::nullopt;
  centred_ = false;
  return middle(area, inside.width, inside.height);
}

void WindowPlacement::enterFullScreen(const Rect& inside) { windowed_ = inside; }

void WindowPlacement::leaveFullScreen() { backFromFullScreen_ = windowed_.has_value(); }

WindowPlacement::Rect WindowPlacement::sizedFrom(const Rect& now) {
  const bool back = backFromFullScreen_ && windowed_ && windowed_->width > 0 && windowed_->height > 0;
  backFromFullScreen_ = false;
  return back ? *windowed_ : now;
}

std::optional<WindowPlacement::Rect> WindowPlacement::windowedOn(const Rect& display) const {
  if (!windowed_ || windowed_->width <= 0 || windowed_->height <= 0) return std::nullopt;
  Rect r = *windowed_;
  // Partly off the display, as the player left it, it goes back there; but not where
  // none of it would be seen (the display has since become smaller).
  const bool seen =
      rightOf(r) > display.x && bottomOf(r) > display.y && r.x < rightOf(display) && r.y < bottomOf(display);
  if (seen || display.width <= 0 || display.height <= 0) return r;
  return Rect{clamped(display.x + (Wide{display.width} - r.width) / 2),
              clamped(display.y + (Wide{display.height} - r.height) / 2), r.width, r.height};
}

}  // namespace platform::app
