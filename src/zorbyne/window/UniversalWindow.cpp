/*
 * Implements the handler list behind the window events, and a window that has only a stage. The
 * headless window answers the stage's display state requests itself, so its full-screen record,
 * stage size and display state change together without a display.
 */
#include "zorbyne/window/UniversalWindow.h"

#include <algorithm>

namespace zorbyne {

WindowSignal::Id WindowSignal::add(std::function<void()> f) {
  Id id = next_++;
  handlers_.emplace_back(id, std::make_shared<std::function<void()>>(std::move(f)));
  return id;
}

void WindowSignal::remove(Id id) {
  handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [id](const auto& h) { return h.first == id; }),
                  handlers_.end());
}

void WindowSignal::dispatch() {
  // Handlers may add or remove others while this runs: one removed meanwhile is still called this
  // time, one added waits for the next dispatch.
  auto copy = handlers_;
  for (auto& h : copy) (*h.second)();
}

HeadlessWindow::HeadlessWindow(int width, int height, unsigned displayWidth, unsigned displayHeight,
                               std::string contextType)
    : stage_(std::make_shared<platform::display::Stage>(width, height)), contextType_(std::move(contextType)) {
  stage_->fullScreenWidth = displayWidth;
  stage_->fullScreenHeight = displayHeight;
  stage_->onDisplayStateRequest = [this](platform::display::StageDisplayState s) {
    bool full = s != platform::display::StageDisplayState::NORMAL;
    __fullscreen = full;
    // Only entering full screen resizes; on leaving, the stage keeps the display's size until
    // resize is called.
    if (full) stage_->resizeTo(static_cast<int>(stage_->fullScreenWidth), static_cast<int>(stage_->fullScreenHeight));
    stage_->setDisplayStateFromWindow(s);
  };
}

bool HeadlessWindow::roomForWindow(int& width, int& height) const {
  width = static_cast<int>(stage_->fullScreenWidth);
  height = static_cast<int>(stage_->fullScreenHeight);
  return true;
}

void HeadlessWindow::resize(int width, int height) {
  resizes.emplace_back(width, height);
  stage_->resizeTo(width, height);
}

}  // namespace zorbyne
