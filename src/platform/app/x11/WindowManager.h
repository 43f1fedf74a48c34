#pragma once
// What a window manager on an X server tells through the properties it keeps, for the
// game's window and the error box alike: whether one runs, the desktop's work area, the
// frame it puts around a window. Any client of the server may write those properties,
// and a manager that ended leaves them behind: what they say is checked before it is
// taken.
#include "platform/geom/ScreenRect.h"

struct _XDisplay;

namespace platform::app::native {

// Whether a window manager runs on the screen of that root window (none was started, or
// the one that was has ended): the root names a window of the manager's own, not
// itself, that names itself.
bool managerRuns(_XDisplay* display, unsigned long root);
// The work area of the screen's current desktop (the screen less the desktop's panels)
// as the window manager tells it, each item at most the largest int, for the caller to
// take as far as it lies on the screen (WindowPlacement::partOn); the whole screen where
// none is told, or what is told is no work area of the current desktop.
geom::ScreenRect workArea(_XDisplay* display, int screen);
// Asks the window manager what frame it will put around the window, before the window
// is shown, and waits a moment for the answer (its sides); false without a manager, or
// with one that does not tell.
bool frameToCome(_XDisplay* display, unsigned long window, int& top, int& left, int& bottom, int& right);

}  // namespace platform::app::native
