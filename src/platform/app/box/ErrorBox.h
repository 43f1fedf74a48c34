#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/app/window/WindowPlacement.h"

namespace platform::app {

// The error box on an X display, drawn through Xlib on a connection of its own: the
// title, the text and one button, OK, which Return, Enter, Escape, Space and the
// window's close press as well (the box takes the keyboard where no window manager
// gives it). SDL's own box stands where its parent window would have it (the
// game's, unmapped by then) and grows as wide as the text's longest line; this one
// stands in the middle of the work area it is given, frame and all, as the game's window
// does, never wider, its text wrapped to fit.
class ErrorBox {
 public:
  using Rect = WindowPlacement::Rect;
  using Frame = WindowPlacement::Frame;

  // Room left in the area for a window manager's frame around the box, on each side.
  static constexpr int kFrameRoom = 24;
  // No line is wider than this, however wide the area: a box that reads at a glance.
  static constexpr int kWidestLine = 640;
  static constexpr int kMargin = 12;
  static constexpr int kButtonWidth = 80, kButtonHeight = 26;

  // The box laid out: the size of its inside, its lines, and its parts within it.
  struct Layout {
    int width = 0, height = 0;
    std::vector<std::string> lines;
    int lineHeight = 0;
    // The top of the first line, and the button, in the box.
    int textTop = 0;
    Rect button;
  };
  // How wide a text (UTF-8) is in the box's font, in pixels.
  using Measure = std::function<int(const std::string&)>;
  // The text in lines of at most the width there is (the area's, less the margins and
  // room for a frame, and at most kWidestLine): broken at spaces and at the lines the
  // text has, a word too long for a line (a path) after a '/' or, where none fits, at a
  // letter. Lines past the area's height are left out, the last kept ending in "...".
  static Layout layout(const std::string& text, const Rect& area, const Measure& width, int lineHeight);
  // Where the box is laid out: in the work area, or on the whole screen where the work
  // area has no room for the smallest box (its button and a line, and room for a frame).
  static Rect areaFor(const Rect& workArea, const Rect& screen, int lineHeight);
  // Where the inside of a box of that size stands on the screen: in the middle of the
  // area with the window manager's frame around it (none without a manager, nor for a
  // frame that leaves no room in the area), and within the area where it fits.
  static Rect place(const Rect& area, int width, int height, const Frame& frame);

  // Shows the box on the X display of DISPLAY, in the middle of the work area the window
  // manager tells on the part of the screen that `display` bounds (the game window's
  // display; the whole screen where it is empty or lies off the screen), and returns once
  // it is closed; false when it cannot show (no X display, no font, no Xlib), the caller
  // then shows another.
  static bool show(const std::string& title, const std::string& text, const Rect& display);
};

}  // namespace platform::app
