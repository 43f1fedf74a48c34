#include "platform/app/box/ErrorBox.h"

#include <X11/Xatom.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "platform/app/x11/WindowManager.h"

// Last: Xlib's macros (Bool among them) would reach the headers after it.
#include "platform/app/x11/Xlib.h"

namespace platform::app {

namespace {

using native::Xlib;
using native::xlib;

// Where a letter after the one at `at` begins, in UTF-8.
std::size_t nextLetter(std::string_view s, std::size_t at) {
  ++at;
  while (at < s.size() && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80) ++at;
  return at;
}

void dropLastLetter(std::string& s) {
  while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80) s.pop_back();
  if (!s.empty()) s.pop_back();
}

// The longest start of the word at [at, end) that is at most `room` wide: after its
// last '/' where that keeps at least half the room (a path breaks between its
// folders), else after its last letter that fits, and one letter where none does.
std::size_t cutOf(std::string_view text, std::size_t at, std::size_t end, int room, const ErrorBox::Measure& width) {
  std::size_t fit = at, slash = at;
  for (std::size_t next = nextLetter(text, at); next <= end; next = nextLetter(text, next)) {
    if (width(std::string(text.substr(at, next - at))) > room) break;
    fit = next;
    if (text[next - 1] == '/') slash = next;
  }
  if (fit == at) return nextLetter(text, at);
  if (slash > at && width(std::string(text.substr(at, slash - at))) * 2 >= room) return slash;
  return fit;
}

// A line of the text, without its '\n', in lines of at most `room`, broken at spaces (which
// a break takes away), a word too long for a line within the word.
void wrap(std::string_view text, int room, const ErrorBox::Measure& width, std::vector<std::string>& out) {
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t start = text.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;
    std::size_t end = std::min(text.find(' ', start), text.size());
    const std::string word(text.substr(at, end - at));
    if (width(line + word) <= room) {
      line += word;
      at = end;
    } else if (!line.empty()) {
      out.push_back(line);
      line.clear();
      at = start;
    } else {
      const std::size_t cut = cutOf(text, start, end, room, width);
      out.emplace_back(text.substr(start, cut - start));
      at = cut;
    }
  }
  out.push_back(line);
}

// What the box draws with.
struct Ink {
  unsigned long face = 0, text = 0, button = 0, edge = 0, pressed = 0;
};

// A colour of the screen's map, or `otherwise` where it has no room for one.
unsigned long colour(Display* d, int screen, unsigned short grey, unsigned long otherwise) {
  XColor c{};
  c.red = c.green = c.blue = static_cast<unsigned short>(grey * 257);
  c.flags = DoRed | DoGreen | DoBlue;
  return xlib().allocColor(d, DefaultColormap(d, screen), &c) ? c.pixel : otherwise;
}

// The letters of a UTF-8 text as the font's glyphs: one it has no glyph for, or that
// two bytes cannot name, as '?'.
std::vector<XChar2b> glyphs(std::string_view text, const XFontStruct& font) {
  std::vector<XChar2b> out;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t next = nextLetter(text, at);
    const auto lead = static_cast<unsigned char>(text[at]);
    std::uint32_t code = lead;
    if (lead >= 0xC0 && next - at > 1) {
      const int bits = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 4 : 5;
      code = lead & ((1u << bits) - 1);
      for (std::size_t i = at + 1; i < next; ++i) code = (code << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    } else if (lead >= 0x80) {
      code = '?';
    }
    const unsigned row = code >> 8, cell = code & 0xFF;
    if (code > 0xFFFF || row < font.min_byte1 || row > font.max_byte1 || cell < font.min_char_or_byte2 ||
        cell > font.max_char_or_byte2)
      out.push_back({0, '?'});
    else out.push_back({static_cast<unsigned char>(row), static_cast<unsigned char>(cell)});
    at = next;
  }
  return out;
}

// X core fonts with glyphs for most of Unicode's first plane (Debian's xfonts-base), then
// any of that size, then the server's own.
constexpr const char* kFonts[] = {"-misc-fixed-medium-r-normal--13-120-75-75-c-70-iso10646-1",
                                  "-*-*-medium-r-normal--*-120-*-*-*-*-iso10646-1", "fixed"};

class Shown {
 public:
  Shown(Display* d, XFontStruct* font) : d_(d), font_(font) {}
  ~Shown() {
    if (gc_) xlib().freeGC(d_, gc_);
    if (window_) xlib().destroyWindow(d_, window_);
    xlib().freeFont(d_, font_);
    xlib().closeDisplay(d_);
  }
  Shown(const Shown&) = delete;
  Shown& operator=(const Shown&) = delete;

  int width(const std::string& text) const {
    const std::vector<XChar2b> g = glyphs(text, *font_);
    return xlib().textWidth16(font_, g.data(), static_cast<int>(g.size()));
  }

  void open(const std::string& title, const ErrorBox::Rect& display, const std::string& text) {
    const Xlib& x = xlib();
    const int screen = DefaultScreen(d_);
    const int lineHeight = font_->ascent + font_->descent + 2;
    const ErrorBox::Rect part =
        WindowPlacement::partOn({0, 0, DisplayWidth(d_, screen), DisplayHeight(d_, screen)}, display);
    const ErrorBox::Rect room =
        ErrorBox::areaFor(WindowPlacement::partOn(part, native::workArea(d_, screen)), part, lineHeight);
    layout_ = ErrorBox::layout(
        text, room, [this](const std::string& t) { return width(t); }, lineHeight);
    ink_ = {colour(d_, screen, 0xDC, WhitePixel(d_, screen)), BlackPixel(d_, screen),
            colour(d_, screen, 0xF0, WhitePixel(d_, screen)), colour(d_, screen, 0x70, BlackPixel(d_, screen)),
            colour(d_, screen, 0xB4, WhitePixel(d_, screen))};
    const auto w = static_cast<unsigned>(layout_.width), h = static_cast<unsigned>(layout_.height);
    window_ = x.createSimpleWindow(d_, RootWindow(d_, screen), 0, 0, w, h, 0, ink_.text, ink_.face);
    name(title);
    // A window manager puts the frame's corner where the window asks to stand; sides
    // that are no frame are taken for none.
    ErrorBox::Frame told;
    native::frameToCome(d_, window_, told.top, told.left, told.bottom, told.right);
    WindowPlacement framed;
    framed.noteFrame(told, room);
    const ErrorBox::Frame frame = framed.frame();
    const ErrorBox::Rect inside = ErrorBox::place(room, layout_.width, layout_.height, frame);
    const int atX = inside.x - frame.left, atY = inside.y - frame.top;
    x.moveResizeWindow(d_, window_, atX, atY, w, h);
    XSizeHints hints{};
    hints.flags = USPosition | PPosition | USSize | PSize | PMinSize | PMaxSize | PWinGravity;
    hints.x = atX;
    hints.y = atY;
    hints.width = hints.min_width = hints.max_width = layout_.width;
    hints.height = hints.min_height = hints.max_height = layout_.height;
    hints.win_gravity = NorthWestGravity;
    x.setWMNormalHints(d_, window_, &hints);
    close_ = x.internAtom(d_, "WM_DELETE_WINDOW", False);
    x.setWMProtocols(d_, window_, &close_, 1);
    x.selectInput(d_, window_, ExposureMask | KeyPressMask | ButtonPressMask | ButtonReleaseMask | StructureNotifyMask);
    gc_ = x.createGC(d_, window_, 0, nullptr);
    x.setFont(d_, gc_, font_->fid);
    x.mapRaised(d_, window_);
    x.flush(d_);
  }

  // Until the player closes it.
  void answer() {
    bool done = false;
    while (!done) {
      XEvent e{};
      xlib().nextEvent(d_, &e);
      switch (e.type) {
        case Expose:
          if (e.xexpose.count == 0) draw();
          break;
        case MapNotify: takeKeyboard(); break;
        case ButtonPress:
          if (e.xbutton.button == Button1 && onButton(e.xbutton.x, e.xbutton.y)) {
            pressed_ = true;
            draw();
          }
          break;
        case ButtonRelease:
          if (e.xbutton.button == Button1 && pressed_) {
            pressed_ = false;
            done = onButton(e.xbutton.x, e.xbutton.y);
            if (!done) draw();
          }
          break;
        case KeyPress: {
          const KeySym key = xlib().lookupKeysym(&e.xkey, 0);
          done = key == XK_Return || key == XK_KP_Enter || key == XK_Escape || key == XK_space;
          break;
        }
        case ClientMessage: done = e.xclient.format == 32 && static_cast<Atom>(e.xclient.data.l[0]) == close_; break;
        default: break;
      }
    }
  }

 private:
  void name(const std::string& title) {
    const Xlib& x = xlib();
    x.storeName(d_, window_, title.c_str());
    const auto text = [&](const char* property, const std::string& value) {
      x.changeProperty(d_, window_, x.internAtom(d_, property, False), x.internAtom(d_, "UTF8_STRING", False), 8,
                       PropModeReplace, reinterpret_cast<const unsigned char*>(value.data()),
                       static_cast<int>(value.size()));
    };
    text("_NET_WM_NAME", title);
    const Atom dialog = x.internAtom(d_, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    x.changeProperty(d_, window_, x.internAtom(d_, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32, PropModeReplace,
                     reinterpret_cast<const unsigned char*>(&dialog), 1);
    const long pid = getpid();
    x.changeProperty(d_, window_, x.internAtom(d_, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                     reinterpret_cast<const unsigned char*>(&pid), 1);
  }

  // A window manager gives the box the keyboard as it shows it. Without one nobody does:
  // the server's keys go to the window under the pointer, or, once a window that had them
  // has gone, to none. The box takes them once it shows, and leaves them to the pointer
  // again as it goes; one that a window manager shows it leaves to the manager.
  void takeKeyboard() const {
    if (!xlib().ok || native::managerRuns(d_, RootWindow(d_, DefaultScreen(d_)))) return;
    // Refused should another program have hidden the box meanwhile.
    native::refusalsExpected(d_, [&] { return xlib().setInputFocus(d_, window_, RevertToPointerRoot, CurrentTime); });
  }

  bool onButton(int x, int y) const {
    const ErrorBox::Rect& b = layout_.button;
    return x >= b.x && x < b.x + b.width && y >= b.y && y < b.y + b.height;
  }

  void draw() const {
    const Xlib& x = xlib();
    x.setForeground(d_, gc_, ink_.face);
    x.fillRectangle(d_, window_, gc_, 0, 0, static_cast<unsigned>(layout_.width),
                    static_cast<unsigned>(layout_.height));
    x.setForeground(d_, gc_, ink_.text);
    for (std::size_t i = 0; i < layout_.lines.size(); ++i) {
      const std::vector<XChar2b> g = glyphs(layout_.lines[i], *font_);
      x.drawString16(d_, window_, gc_, ErrorBox::kMargin,
                     layout_.textTop + static_cast<int>(i) * layout_.lineHeight + font_->ascent, g.data(),
                     static_cast<int>(g.size()));
    }
    const ErrorBox::Rect& b = layout_.button;
    x.setForeground(d_, gc_, pressed_ ? ink_.pressed : ink_.button);
    x.fillRectangle(d_, window_, gc_, b.x, b.y, static_cast<unsigned>(b.width), static_cast<unsigned>(b.height));
    x.setForeground(d_, gc_, ink_.edge);
    x.drawRectangle(d_, window_, gc_, b.x, b.y, static_cast<unsigned>(b.width - 1),
                    static_cast<unsigned>(b.height - 1));
    const std::vector<XChar2b> ok = glyphs("OK", *font_);
    const int okWidth = x.textWidth16(font_, ok.data(), static_cast<int>(ok.size()));
    x.setForeground(d_, gc_, ink_.text);
    x.drawString16(d_, window_, gc_, b.x + (b.width - okWidth) / 2,
                   b.y + (b.height + font_->ascent - font_->descent) / 2, ok.data(), static_cast<int>(ok.size()));
    x.flush(d_);
  }

  Display* d_;
  XFontStruct* font_;
  ::Window window_ = 0;
  GC gc_ = nullptr;
  Atom close_ = None;
  ErrorBox::Layout layout_;
  Ink ink_;
  bool pressed_ = false;
};

}  // namespace

ErrorBox::Layout ErrorBox::layout(const std::string& text, const Rect& area, const Measure& width, int lineHeight) {
  Layout out;
  out.lineHeight = std::max(1, lineHeight);
  const int room = std::max(1, std::min(kWidestLine, area.width - 2 * kFrameRoom - 2 * kMargin));
  for (std::size_t at = 0; at <= text.size();) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    wrap(std::string_view(text).substr(at, end - at), room, width, out.lines);
    at = end + 1;
  }
  while (out.lines.size() > 1 && out.lines.back().empty()) out.lines.pop_back();

  // Lines past the area's height are left out.
  const int around = 3 * kMargin + kButtonHeight;
  const int fits = std::max(1, (area.height - 2 * kFrameRoom - around) / out.lineHeight);
  if (static_cast<int>(out.lines.size()) > fits) {
    out.lines.resize(static_cast<std::size_t>(fits));
    std::string& last = out.lines.back();
    while (!last.empty() && width(last + "...") > room) dropLastLetter(last);
    last += "...";
  }

  int widest = kButtonWidth;
  for (const std::string& line : out.lines) widest = std::max(widest, width(line));
  out.width = std::min(widest, room) + 2 * kMargin;
  out.height = around + static_cast<int>(out.lines.size()) * out.lineHeight;
  out.textTop = kMargin;
  out.button = {(out.width - kButtonWidth) / 2, out.height - kMargin - kButtonHeight, kButtonWidth, kButtonHeight};
  return out;
}

ErrorBox::Rect ErrorBox::areaFor(const Rect& workArea, const Rect& screen, int lineHeight) {
  const bool holds = workArea.width >= kButtonWidth + 2 * kMargin + 2 * kFrameRoom &&
                     workArea.height >= 3 * kMargin + kButtonHeight + std::max(1, lineHeight) + 2 * kFrameRoom;
  return holds ? workArea : screen;
}

ErrorBox::Rect ErrorBox::place(const Rect& area, int width, int height, const Frame& frame) {
  WindowPlacement placement;
  placement.noteFrame(frame, area);
  return placement.keptOn(area, placement.middle(area, width, height));
}

bool ErrorBox::show(const std::string& title, const std::string& text, const Rect& display) {
  const Xlib& x = xlib();
  if (!x.box) return false;
  Display* d = x.openDisplay(nullptr);
  if (!d) return false;
  XFontStruct* font = nullptr;
  for (const char* name : kFonts)
    if ((font = x.loadQueryFont(d, name))) break;
  if (!font) {
    x.closeDisplay(d);
    return false;
  }
  Shown shown(d, font);
  shown.open(title, display, text);
  shown.answer();
  return true;
}

}  // namespace platform::app
