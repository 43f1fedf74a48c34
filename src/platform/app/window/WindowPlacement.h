#pragma once
#include <optional>

#include "platform/geom/ScreenRect.h"

namespace platform::app {

// Where a windowed window stands on its display and how large it may be: arithmetic on
// the display's work area (the display less the desktop's panels), the window manager's
// frame around the window (none without a manager) and the window's inside, with what
// it remembers between the window's changes. Places are those of the window's inside,
// on the screen. What the desktop tells (the work area, the frame) is any X client's to
// set, so the sums are made wide enough for whatever it says and none of them overflows.
class WindowPlacement {
 public:
  using Rect = geom::ScreenRect;
  // The frame's sides.
  struct Frame {
    int top = 0, left = 0, bottom = 0, right = 0;
    bool operator==(const Frame&) const = default;
  };

  // The part of the area that lies on the screen; the whole screen where none does (a
  // work area left behind for a monitor that is gone) or the area is empty.
  static Rect partOn(const Rect& screen, const Rect& area);

  const Frame& frame() const { return frame_; }
  // The frame as the window system tells it now, for a window on that screen; true when
  // it is new. Nothing yet is no news: a frame being put back after full screen reads as
  // none. Nor is a frame that no window manager puts around a window: a side below 0, or
  // sides that together leave no room on the screen.
  bool noteFrame(const Frame& frame, const Rect& screen);

  // The largest inside the window can have while it, with its frame, stays within the
  // area; the area itself where the frame leaves no room in it.
  Rect room(const Rect& area) const;
  // Whether the inside, frame and all, lies within the area.
  bool fits(const Rect& area, const Rect& inside) const;
  // An inside of that size in the middle of the area, frame and all (at the area's
  // corner when it is larger).
  Rect middle(const Rect& area, int width, int height) const;
  // Where a window asked for at that size opens: never larger than the room there is, in
  // the middle (frame and all once its frame is seen, where it is not known yet).
  Rect opening(const Rect& area, int width, int height);
  // The inside moved as little as it takes for it, frame and all, to lie on the screen; at
  // the screen's top left corner, frame and all, where it is larger; where it is, on a
  // screen that cannot be told (empty).
  Rect keptOn(const Rect& screen, const Rect& inside) const;

  // The window sized anew from where it stood: it keeps its middle where it was, unless
  // it did not fit the area (it opened larger than the room there is) or would not at the
  // new size where it stands, and goes to the middle of the area then.
  Rect sized(const Rect& area, const Rect& from, int width, int height);
  // The frame was seen for the first time (or anew): a window sized anew in the middle
  // while its frame was not yet known goes to the middle again, frame and all, and one
  // that now reaches past the area goes there too; nothing when it stays.
  std::optional<Rect> afterFrameSeen(const Rect& area, const Rect& inside);

  // The window goes full screen from where it stands; it leaves full screen.
  void enterFullScreen(const Rect& inside);
  void leaveFullScreen();
  // The window system has told of the window, or it has been switched since: it stands
  // where the system says.
  void settled() { backFromFullScreen_ = false; }
  // What the window is sized from: where it stands, or, just back from full screen and
  // not yet sized or told of since, where it stood before (a window manager puts it back
  // in its own time).
  Rect sizedFrom(const Rect& now);
  // Where a window that places itself goes back to from full screen on a display of
  // those bounds: where it stood, partly off the display as well, or in the middle of the
  // display where none of it would lie on it; none when it was never windowed.
  std::optional<Rect> windowedOn(const Rect& display) const;

 private:
  Frame frame_;
  // Where the window stood before full screen; none before the first time.
  std::optional<Rect> windowed_;
  // Put in the middle of the area while its frame was not yet known.
  bool centred_ = false;
  bool backFromFullScreen_ = false;
};

}  // namespace platform::app
