/*
 * Passes the platform window's restore, maximize, full-screen and shown events on to the root's
 * own signals for as long as the wrapper lives.
 */
#include "zorbyne/window/UniversalPlatformWindow.h"

namespace zorbyne {

UniversalPlatformWindow::UniversalPlatformWindow(platform::app::Window& window) : window_(window) {
  restoreId_ = window_.onRestore.add([this] { onRestore.dispatch(); });
  maximizeId_ = window_.onMaximize.add([this] { onMaximize.dispatch(); });
  fullscreenId_ = window_.onFullscreen.add([this] { onFullscreen.dispatch(); });
  shownId_ = window_.onShown.add([this] { onFrameShown.dispatch(); });
}

// The handlers capture this, so they must leave the platform window's lists before the wrapper is
// gone.
UniversalPlatformWindow::~UniversalPlatformWindow() {
  window_.onRestore.remove(restoreId_);
  window_.onMaximize.remove(maximizeId_);
  window_.onFullscreen.remove(fullscreenId_);
  window_.onShown.remove(shownId_);
}

}  // namespace zorbyne
