#pragma once
#include <optional>
#include <string>

namespace platform::app {

struct ContextAttributes {
  int antialiasing = 0;
  unsigned background = 0;
  int colorDepth = 32;
  bool depth = true;
  bool hardware = true;
  bool stencil = true;
  // Empty: the platform chooses (OpenGL). "null": no GL at all, pure logic.
  std::optional<std::string> type;
  bool vsync = true;
};

struct WindowAttributes {
  bool allowHighDPI = false;
  bool alwaysOnTop = false;
  bool borderless = false;
  int frameRate = 60;
  bool fullscreen = false;
  int height = 0;
  // The smallest inside the window manager lets the player give the window (none at 0):
  // never above the size the window opens at.
  int minWidth = 0, minHeight = 0;
  bool hidden = false;
  bool maximized = false;
  bool minimized = false;
  bool resizable = true;
  std::string title;
  int width = 0;
  std::optional<int> x;
  std::optional<int> y;
  ContextAttributes context;
};

}  // namespace platform::app
