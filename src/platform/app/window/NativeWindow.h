// What the window system itself says about a window, where SDL's own record
// can lag behind: an X server with no window manager never acts on a
// full-screen request, yet SDL takes the new size as done.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/app/window/WindowPlacement.h"

struct SDL_Window;
struct _XDisplay;

namespace platform::app::native {

// The window's size as the window system has it; false when it cannot tell
// (the caller then trusts SDL).
bool windowSize(SDL_Window* window, int& width, int& height);
// The drawing surface's size in pixels: the window's, or the fixed buffer
// the offscreen driver made with the window; false when unknown.
bool surfaceSize(SDL_Window* window, int& width, int& height);
// The size of the fixed buffer the offscreen driver drew into from the start;
// false for any other driver. That buffer is all the "display" there is.
bool fixedSurfaceSize(SDL_Window* window, int& width, int& height);
// Whether SDL's video driver is X11's.
bool x11Video();
// The work area of the screen the window is on, as the window manager tells it
// (native::workArea), for the caller to take as far as it lies on its display; false on
// another driver than X11's.
bool desktopWorkArea(SDL_Window* window, WindowPlacement::Rect& area);
// Whether SDL's video driver is the offscreen one: a window there has no screen to fit,
// and draws into a buffer of the size it was made at.
bool offscreenVideo();
// True for a window on an X server without a running window manager (none was
// started, or the one that was has ended): nobody acts on full-screen or size
// requests, so the window has to place itself.
bool unmanaged(SDL_Window* window);
// Where the window's inside stands on its screen, as the window system has it; false
// when it cannot tell.
bool windowPlace(SDL_Window* window, int& x, int& y);
// Moves and sizes the system window directly, waits until the server did, and tells SDL
// where the pointer now is in it (tellPointerPlace); false on another driver than X11's.
bool place(SDL_Window* window, int x, int y, int width, int height);
// Where the pointer stands on the screen of the window, asked of the window system now:
// SDL's own answer keeps a place that only a device's motion renews, and misses the
// pointer moved by another program. False on another screen or driver.
bool pointerOnScreen(SDL_Window* window, int& x, int& y);
// The same, where no event still to be read tells of the pointer: its place then holds
// no move that an event has yet to tell. False while one waits, or where it cannot tell.
bool pointerOnScreenUntold(SDL_Window* window, int& x, int& y);
// Tells SDL where the pointer is in the window now, as a motion there does. SDL learns
// it from the pointer's motions alone, and gives a press the place of the last one: in
// a window that moved under a pointer at rest, a press would be taken at the pointer's
// old place in it until the pointer moves.
void tellPointerPlace(SDL_Window* window);
// SDL puts the pointer back where it last saw it in the window as it changes the
// window's mode, shows, hides, minimizes or destroys it (a warp there, relative to where
// the window then stands), and only in the window it takes the pointer to be in: after
// the window moved, or as a full-screen window goes back to its windowed place on its
// way out, that place is stale, and the pointer jumps. While one lives, SDL takes the
// pointer to have left the window (told as the window system tells it, and heard at
// once), so it puts nothing back; the game hears of no such leave. As it goes, SDL is
// told where the pointer is in the window as it now stands.
class PointerAway {
 public:
  explicit PointerAway(SDL_Window* window);
  ~PointerAway();
  PointerAway(const PointerAway&) = delete;
  PointerAway& operator=(const PointerAway&) = delete;

 private:
  // The window SDL took the pointer away from; 0 when it had not got it.
  std::uint32_t windowId_ = 0;
};
// Asks the window manager what frame it will put around the window, before the window
// is shown, and waits a moment for the answer (its sides); false without a manager, or
// with one that does not tell.
bool frameToCome(SDL_Window* window, int& top, int& left, int& bottom, int& right);
// What the window system paints in the window wherever nothing is drawn there, as it
// shows and as it is sized: a copy of the picture (0xAARRGGBB pixels, top row first, of
// the size the window shows at), so that from its first moment on the screen at that
// size the window shows that picture, wherever its drawing stands; false on another
// driver. (A server without room for the picture refuses it, and paints nothing.) The
// picture comes a band of rows at a time, so that it is never held whole: `rows` fills
// rows [top, top + count) of `width` pixels into `out`. Or nothing, as SDL makes the
// window: it keeps what the screen showed there until it is drawn, without a flash of
// any colour.
using PictureRows = std::function<void(int top, int count, std::uint32_t* out)>;
bool paintWith(SDL_Window* window, int width, int height, const PictureRows& rows);
void paintNothing(SDL_Window* window);
// Whether the window stands on its screen now (shown, and every window around it).
bool viewable(SDL_Window* window);
// How a window manager that frames the window takes the place asked for it: its frame's
// corner there (as it stands, the window's own corner then lies inside the frame), or
// its frame's middle where the window's middle was asked (a window placed before its
// frame is known lies in the middle of where it was asked, frame and all, as it shows).
enum class FramePlaced { ByItsCorner, ByItsMiddle };
void placeFrame(SDL_Window* window, FramePlaced how);
// Whether the window manager has the window maximised, either way: its size and place
// are the manager's then, and come back as they were once it lets go.
bool maximizedByManager(SDL_Window* window);
// Marks the window, not yet shown, as full screen for a window manager, which then
// shows it so from the first (SDL asks only once the window shows).
void fullScreenOnceShown(SDL_Window* window);
// Tells the window manager to frame the window with its title and borders, or without.
void titled(SDL_Window* window, bool on);
// The X connection the window was made on; null on other drivers.
_XDisplay* connectionOf(SDL_Window* window);
// Whether another program destroyed the window; if so, it is marked as unmapped among
// the events SDL has still to read, as the server does not tell of it.
bool destroyedFromOutside(SDL_Window* window);

}  // namespace platform::app::native
