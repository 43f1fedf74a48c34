#include "platform/app/window/WindowPlacement.h"

#include <algorithm>

namespace platform::app {

bool WindowPlacement::noteFrame(const Frame& frame) {
  if (frame == Frame{}) return false;
  const bool changed = frame != frame_;
  frame_ = frame;
  return changed;
}

WindowPlacement::Rect WindowPlacement::room(const Rect& area) const {
  return {area.x + frame_.left, area.y + frame_.top, area.width - frame_.left - frame_.right,
          area.height - frame_.top - frame_.bottom};
}

bool WindowPlacement::fits(const Rect& area, const Rect& inside) const {
  const auto [top, left, bottom, right] = frame_;
  return inside.x - left >= area.x && inside.y - top >= area.y &&
         inside.x + inside.width + right <= area.x + area.width &&
         inside.y + inside.height + bottom <= area.y + area.height;
}

WindowPlacement::Rect WindowPlacement::middle(const Rect& area, int width, int height) const {
  const auto [top, left, bottom, right] = frame_;
  return {area.x + std::max(0, area.width - (width + left + right)) / 2 + left,
          area.y + std::max(0, area.height - (height + top + bottom)) / 2 + top, width, height};
}

WindowPlacement::Rect WindowPlacement::opening(const Rect& area, int width, int height) const {
  const Rect r = room(area);
  return middle(area, std::min(width, r.width), std::min(height, r.height));
}

WindowPlacement::Rect WindowPlacement::sized(const Rect& area, const Rect& from, int width, int height) {
  Rect to{from.x + (from.width - width) / 2, from.y + (from.height - height) / 2, width, height};
  const Rect mid = middle(area, width, height);
  if (!fits(area, from) || !fits(area, to)) to = mid;
  // Sized anew in the middle, as far as its frame is known: once the frame is seen, it
  // goes to the middle frame and all. A window that keeps its size stays where it is.
  centred_ = (width != from.width || height != from.height) && to == mid;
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
  if (r.x < 0) r.x = display.x + (display.width - r.width) / 2;
  if (r.y < 0) r.y = display.y + (display.height - r.height) / 2;
  return r;
}

}  // namespace platform::app
