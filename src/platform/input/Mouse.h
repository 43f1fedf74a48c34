#pragma once
// The system mouse pointer over the window.
namespace platform {

class Mouse {
 public:
  static void show();
  static void hide();
  // What was last asked; the pointer follows once a window exists.
  static bool visible();
};

}  // namespace platform
