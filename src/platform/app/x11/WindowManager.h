#pragma once
// What a window manager on an X server tells through the properties it keeps, for the
// game's window and the error box alike: whether one runs, the desktop's work area, the
// frame it puts around a window.
struct _XDisplay;

namespace platform::app::native {

// Whether a window manager runs on the screen of that root window (none was started, or
// the one that was has ended).
bool managerRuns(_XDisplay* display, unsigned long root);
// The work area of the screen's current desktop (the screen less the desktop's panels)
// as the window manager tells it; the whole screen where none does.
void workArea(_XDisplay* display, int screen, int& x, int& y, int& width, int& height);
// Asks the window manager what frame it will put around the window, before the window
// is shown, and waits a moment for the answer (its sides); false without a manager, or
// with one that does not tell.
bool frameToCome(_XDisplay* display, unsigned long window, int& top, int& left, int& bottom, int& right);

}  // namespace platform::app::native
