#include "platform/input/InputDevices.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/Devices.h"
#include "platform/app/window/NativeWindow.h"
#include "platform/display/Stage.h"
#include "platform/input/KeyCodes.h"
#include "platform/input/KeyLayout.h"
#include "platform/input/XkbKeys.h"

namespace platform {

Signal<const KeyboardEvent&> InputDevices::onKey;
Signal<const TextInputEvent&> InputDevices::onText;
Signal<const MouseEvent&> InputDevices::onMouse;
Signal<const TouchEvent&> InputDevices::onTouch;
Signal<const WindowEvent&> InputDevices::onWindow;
Signal<Joystick&> Joystick::onConnect;

struct InputDevices::State {
  bool open = false;
  double stageW = 0, stageH = 0;
  std::vector<InputDevices::Injected> queue;
  std::map<int64_t, int> touches;  // SDL finger -> touch point id
  int nextTouch = 0;
  int primaryTouch = -1;  // the touch that began with no other active
  std::map<int, std::unique_ptr<Joystick>> joysticks;
  std::map<int, Joystick*> devices;
  std::map<int, SDL_Joystick*> handles;
  // Disconnected joysticks stay alive: listeners may still hold them.
  std::vector<std::unique_ptr<Joystick>> gone;
  bool left = false, right = false, middle = false;
  bool textInput = false;
  // The keyboard layout, read at the first key after the start or a change of layout,
  // and again at a key of another of the X keyboard's groups than it was read for (-1:
  // none, where no X key event tells one); what the X keyboard types in each group, read
  // at the first X key event after the start or a change of layout.
  KeyLayout keys;
  bool keysRead = false;
  int keysGroup = -1;
  XkbKeys xkbKeys;
  bool xkbKeysRead = false;
  // The code each place's key gave at its press, which its repeats and its release keep
  // whatever the layout is by then; 0 for a key not held.
  std::array<int, SDL_NUM_SCANCODES> pressCodes{};
  // The window system's text carries no repeat mark of its own: it follows the key-down
  // that typed it, so the text after a repeated key-down is that key's repeat.
  bool keyRepeating = false;
  // Where the pointer stood on the screen at the last pointer event, or at the last look
  // while it was outside the window; none before the first.
  bool pointerSeen = false;
  int pointerX = 0, pointerY = 0;
  display::Stage* stage = nullptr;
  app::Application* source = nullptr;
  uint64_t sourceListener = 0;
};

std::shared_ptr<InputDevices::State> InputDevices::makeState() { return std::make_shared<State>(); }

namespace {

using State = InputDevices::State;

State& st() { return app::Devices::current().input(); }

// The stage gets its own copy: dispatching writes the event's target and phase.
template <typename E>
void toStage(const E& event) {
  if (!st().stage) return;
  E copy = event;
  st().stage->dispatchEvent(copy);
}

void sendText(const TextInputEvent& e) {
  InputDevices::onText.dispatch(e);
  toStage(e);
}

// The code points of a UTF-8 text; a malformed or overlong sequence is skipped.
std::vector<int> codePointsOf(std::string_view s) {
  std::vector<int> out;
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    const std::size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) {
      ++i;
      continue;
    }
    int c = n == 1 ? b : b & (0x7F >> n);
    bool ok = true;
    for (std::size_t k = 1; k < n; ++k) {
      const auto t = static_cast<unsigned char>(s[i + k]);
      ok = ok && (t >> 6) == 0x2;
      c = (c << 6) | (t & 0x3F);
    }
    static constexpr int kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (ok && c >= kLeast[n] && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF)) out.push_back(c);
    i += ok ? n : 1;
  }
  return out;
}

int32_t sdlKeyAt(int place) { return SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(place)); }

// At an X key event, which comes before SDL's of it: the layout of the group it came in,
// where the keys of the typing block are what the X keyboard types in that group and
// the others SDL's.
void followGroup(int group, _XDisplay* display) {
  State& s = st();
  if (s.keysRead && s.xkbKeysRead && group == s.keysGroup) return;
  if (!s.xkbKeysRead) s.xkbKeys = XkbKeys::read(display);
  s.xkbKeysRead = true;
  s.keys = KeyLayout::read([&s, group](int place) {
    const int32_t key = s.xkbKeys.keyAt(place, group);
    return key ? key : sdlKeyAt(place);
  });
  s.keysRead = true;
  s.keysGroup = group;
}

// The layout in use: SDL's own where no X key event told a group.
const KeyLayout& keyLayout() {
  State& s = st();
  if (!s.keysRead) {
    s.keys = KeyLayout::read(sdlKeyAt);
    s.keysRead = true;
    s.keysGroup = -1;
  }
  return s.keys;
}

// The code of the key's event: a press's on the layout in use, kept for its place; a
// repeat's and a release's the press's, whatever the layout is by then, so a release
// ends the press it belongs to.
int keyCodeOf(const SDL_KeyboardEvent& k) {
  State& s = st();
  const int place = k.keysym.scancode;
  int* pressed = place > SDL_SCANCODE_UNKNOWN && place < SDL_NUM_SCANCODES ? &s.pressCodes[place] : nullptr;
  const bool ofThePress = k.type == SDL_KEYUP || k.repeat;
  if (pressed && *pressed && ofThePress) {
    const int code = *pressed;
    if (k.type == SDL_KEYUP) *pressed = 0;
    return code;
  }
  const int code = keyLayout().keyCode(k.keysym.sym, place);
  if (pressed) *pressed = k.type == SDL_KEYDOWN ? code : 0;
  return code;
}

KeyboardEvent keyboardEvent(const SDL_KeyboardEvent& key) {
  State& s = st();
  KeyboardEvent k(key.type == SDL_KEYDOWN ? KeyboardEvent::KEY_DOWN : KeyboardEvent::KEY_UP);
  k.keyCode = keyCodeOf(key);
  const SDL_Keysym& sym = key.keysym;
  k.charCode = charCodeFor(keyLayout().key(sym.sym, sym.scancode), sym.mod);
  // The text input events bring this key's character, in the layout in use.
  if (s.textInput && k.charCode >= 32 && k.charCode != 127) k.charCode = 0;
  k.keyLocation = keyLocation(sym.sym);
  k.shiftKey = sym.mod & KMOD_SHIFT;
  k.ctrlKey = sym.mod & KMOD_CTRL;
  k.altKey = sym.mod & KMOD_ALT;
  k.commandKey = sym.mod & KMOD_GUI;
  k.repeat = key.repeat != 0;
  return k;
}

void sendKey(const KeyboardEvent& e) {
  InputDevices::onKey.dispatch(e);
  toStage(e);
}
// Pointer events go to the object under the pointer and bubble up to the
// stage, so stage listeners still hear every one.
void sendMouse(const MouseEvent& e) {
  InputDevices::onMouse.dispatch(e);
  if (!st().stage) return;
  if (e.type == "mouseLeave") {
    toStage(e);  // leaving the window has no point to hit
    return;
  }
  st().stage->routeMouse(e);
}
void sendTouch(const TouchEvent& e) {
  InputDevices::onTouch.dispatch(e);
  if (st().stage) st().stage->routeTouch(e);
}

Joystick* find(int id) {
  auto it = st().joysticks.find(id);
  return it == st().joysticks.end() ? nullptr : it->second.get();
}

void connect(const JoystickEvent& e) {
  if (find(e.id)) return;
  auto j = std::make_unique<Joystick>(e.id, e.name, e.numAxes, e.numButtons, e.numHats, e.numTrackballs);
  Joystick& ref = *j;
  st().joysticks[e.id] = std::move(j);
  st().devices[e.id] = &ref;
  Joystick::onConnect.dispatch(ref);
}

void disconnect(int id) {
  auto it = st().joysticks.find(id);
  if (it == st().joysticks.end()) return;
  std::unique_ptr<Joystick> j = std::move(it->second);
  st().joysticks.erase(it);
  st().devices.erase(id);
  if (auto h = st().handles.find(id); h != st().handles.end()) {
    // After SDL_Quit (the application's end) SDL has closed it already.
    if (SDL_WasInit(SDL_INIT_JOYSTICK)) SDL_JoystickClose(h->second);
    st().handles.erase(h);
  }
  Joystick* raw = j.get();
  st().gone.push_back(std::move(j));
  raw->onDisconnect.dispatch();
}

void handleJoystick(const JoystickEvent& e) {
  if (e.kind == JoystickEvent::Kind::Connect) return connect(e);
  if (e.kind == JoystickEvent::Kind::Disconnect) return disconnect(e.id);
  Joystick* j = find(e.id);
  if (!j) return;
  switch (e.kind) {
    case JoystickEvent::Kind::Axis: j->onAxisMove.dispatch(e.index, std::clamp(e.x, -1.0, 1.0)); break;
    case JoystickEvent::Kind::ButtonDown: j->onButtonDown.dispatch(e.index); break;
    case JoystickEvent::Kind::ButtonUp: j->onButtonUp.dispatch(e.index); break;
    case JoystickEvent::Kind::Hat: j->onHatMove.dispatch(e.index, JoystickHatPosition{e.hat}); break;
    case JoystickEvent::Kind::Trackball: j->onTrackballMove.dispatch(e.index, e.x, e.y); break;
    default: break;
  }
}

// Whether the pointer stands elsewhere on the screen than it did at the last look, which
// it then remembers. SDL tells the pointer's place in the window only: a window that
// moves, resizes or switches its mode under a pointer at rest gives a motion to a new
// place in it, which the screen's place tells apart from the hand's.
bool pointerMovedOnScreen(std::uint32_t windowId) {
  State& s = st();
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  // An event of no window of ours (one a program pushed) tells nothing of the screen: it
  // is taken for the hand's, as one injected is.
  if (!window) return true;
  int x = 0, y = 0;
  if (!app::native::pointerOnScreen(window, x, y)) SDL_GetGlobalMouseState(&x, &y);
  const bool moved = s.pointerSeen && (x != s.pointerX || y != s.pointerY);
  s.pointerSeen = true;
  s.pointerX = x;
  s.pointerY = y;
  return moved;
}

void mouse(const char* type, double x, double y, bool buttonDown, bool handMoved, int delta = 0) {
  MouseEvent m(type);
  m.stageX = x;
  m.stageY = y;
  m.buttonDown = buttonDown;
  m.delta = delta;
  m.handMoved = handMoved;
  sendMouse(m);
}

void touch(const char* type, const SDL_TouchFingerEvent& f) {
  State& s = st();
  int id;
  auto it = s.touches.find(f.fingerId);
  if (it == s.touches.end()) {
    if (f.type != SDL_FINGERDOWN) return;  // a finger we never saw go down
    id = s.nextTouch++;
    if (s.touches.empty()) s.primaryTouch = id;
    s.touches[f.fingerId] = id;
  } else {
    id = it->second;
  }
  TouchEvent t(type);
  t.touchPointID = id;
  double w = s.stageW, h = s.stageH;
  if (w == 0 && h == 0 && s.stage) {
    w = s.stage->stageWidth();
    h = s.stage->stageHeight();
  }
  t.stageX = f.x * w;
  t.stageY = f.y * h;
  t.pressure = f.pressure;
  t.isPrimaryTouchPoint = id == s.primaryTouch;
  if (f.type == SDL_FINGERUP) {
    s.touches.erase(f.fingerId);
    if (id == s.primaryTouch) s.primaryTouch = -1;
  }
  sendTouch(t);
}

void window(const char* type, int w = 0, int h = 0) {
  WindowEvent e(type);
  e.width = w;
  e.height = h;
  InputDevices::onWindow.dispatch(e);
}

}  // namespace

bool InputDevices::open(std::string* error) {
  if (st().open) return true;
  if (SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_JOYSTICK) != 0) {
    if (error) *error = SDL_GetError();
    return false;
  }
  // The window system's own key events tell the keyboard's group, which SDL's do not.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  st().open = true;
  return true;
}

void InputDevices::close() {
  State& s = st();
  std::vector<int> ids;
  for (const auto& [id, j] : s.joysticks) ids.push_back(id);
  for (int id : ids) disconnect(id);
  s.gone.clear();
  s.queue.clear();
  s.touches.clear();
  s.primaryTouch = -1;
  s.left = s.right = s.middle = false;
  s.keysRead = s.xkbKeysRead = false;
  s.pressCodes.fill(0);
  InputDevices::useEventSource(nullptr);
  s.stage = nullptr;
  if (s.open && SDL_WasInit(SDL_INIT_JOYSTICK)) {
    SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
    SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_JOYSTICK);
  }
  s.open = false;
}

bool InputDevices::isOpen() { return st().open; }

void InputDevices::setStageSize(double width, double height) {
  st().stageW = width;
  st().stageH = height;
}

void InputDevices::inject(Injected event) { st().queue.push_back(std::move(event)); }

void InputDevices::setStage(display::Stage* stage) { st().stage = stage; }

void InputDevices::setTextInput(bool on) {
  State& s = st();
  if (s.textInput == on) return;
  s.textInput = on;
  if (!s.open) return;
  if (on) SDL_StartTextInput();
  else SDL_StopTextInput();
}

bool InputDevices::textInputOn() { return st().textInput; }

std::vector<TextInputEvent> InputDevices::textEvents(std::string_view utf8) {
  std::vector<TextInputEvent> out;
  for (int c : codePointsOf(utf8)) {
    out.emplace_back();
    out.back().charCode = c;
  }
  return out;
}

void InputDevices::injectText(std::string_view utf8) {
  for (TextInputEvent& t : textEvents(utf8)) inject(std::move(t));
}

void InputDevices::lookAtPointer(SDL_Window* window) {
  State& s = st();
  int x = 0, y = 0;
  if (!window || SDL_GetMouseFocus() == window || !app::native::pointerOnScreenUntold(window, x, y)) return;
  s.pointerSeen = true;
  s.pointerX = x;
  s.pointerY = y;
}

void InputDevices::useEventSource(app::Application* application) {
  State& s = st();
  if (s.source) s.source->onEvent.remove(s.sourceListener);
  s.source = application;
  s.sourceListener = 0;
  if (application)
    s.sourceListener =
        application->onEvent.add([](const void* e) { handleSDLEvent(*static_cast<const SDL_Event*>(e)); });
}

void InputDevices::pump() {
  if (st().open && !st().source) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleSDLEvent(e);
  }
  std::vector<Injected> queue;
  queue.swap(st().queue);
  for (auto& item : queue) {
    if (auto* k = std::get_if<KeyboardEvent>(&item)) sendKey(*k);
    else if (auto* m = std::get_if<MouseEvent>(&item)) sendMouse(*m);
    else if (auto* t = std::get_if<TouchEvent>(&item)) sendTouch(*t);
    else if (auto* w = std::get_if<WindowEvent>(&item)) onWindow.dispatch(*w);
    else if (auto* j = std::get_if<JoystickEvent>(&item)) handleJoystick(*j);
    else if (auto* x = std::get_if<TextInputEvent>(&item)) {
      if (st().textInput) sendText(*x);
    }
  }
}

void InputDevices::handleSDLEvent(const SDL_Event& e) {
  State& s = st();
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const KeyboardEvent k = keyboardEvent(e.key);
      s.keyRepeating = k.repeat && e.type == SDL_KEYDOWN;
      sendKey(k);
      break;
    }
    case SDL_KEYMAPCHANGED: s.keysRead = s.xkbKeysRead = false; break;
    case SDL_SYSWMEVENT: {
      int group = 0;
      _XDisplay* display = nullptr;
      if (XkbKeys::keyEventGroup(e, group, display)) followGroup(group, display);
      break;
    }
    case SDL_TEXTINPUT:
      if (!s.textInput) break;
      for (TextInputEvent& t : textEvents(e.text.text)) {
        t.repeat = s.keyRepeating;
        sendText(t);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as touch events
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      const char* type = nullptr;
      if (e.button.button == SDL_BUTTON_LEFT) {
        s.left = down;
        type = down ? "mouseDown" : "mouseUp";
      } else if (e.button.button == SDL_BUTTON_RIGHT) {
        s.right = down;
        type = down ? "rightMouseDown" : "rightMouseUp";
      } else if (e.button.button == SDL_BUTTON_MIDDLE) {
        s.middle = down;
        type = down ? "middleMouseDown" : "middleMouseUp";
      }
      if (type) mouse(type, e.button.x, e.button.y, s.left, pointerMovedOnScreen(e.button.windowID));
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      mouse("mouseMove", e.motion.x, e.motion.y, s.left, pointerMovedOnScreen(e.motion.windowID));
      break;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      int delta = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
      // A wheel's turn looks at no place: the motion's look is not spent on it.
      mouse("mouseWheel", x, y, s.left, false, delta);
      break;
    }
    case SDL_FINGERDOWN: touch("touchBegin", e.tfinger); break;
    case SDL_FINGERMOTION: touch("touchMove", e.tfinger); break;
    case SDL_FINGERUP: touch("touchEnd", e.tfinger); break;
    case SDL_JOYDEVICEADDED: {
      SDL_Joystick* j = SDL_JoystickOpen(e.jdevice.which);
      if (!j) break;
      int id = SDL_JoystickInstanceID(j);
      if (find(id)) {
        SDL_JoystickClose(j);  // opened twice; SDL counts references
        break;
      }
      s.handles[id] = j;
      JoystickEvent c{JoystickEvent::Kind::Connect};
      c.id = id;
      const char* name = SDL_JoystickName(j);
      c.name = name ? name : "";
      c.numAxes = SDL_JoystickNumAxes(j);
      c.numButtons = SDL_JoystickNumButtons(j);
      c.numHats = SDL_JoystickNumHats(j);
      c.numTrackballs = SDL_JoystickNumBalls(j);
      connect(c);
      break;
    }
    case SDL_JOYDEVICEREMOVED: disconnect(e.jdevice.which); break;
    case SDL_JOYAXISMOTION: {
      JoystickEvent a{JoystickEvent::Kind::Axis};
      a.id = e.jaxis.which;
      a.index = e.jaxis.axis;
      a.x = e.jaxis.value / 32767.0;
      handleJoystick(a);
      break;
    }
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP: {
      JoystickEvent b{e.type == SDL_JOYBUTTONDOWN ? JoystickEvent::Kind::ButtonDown : JoystickEvent::Kind::ButtonUp};
      b.id = e.jbutton.which;
      b.index = e.jbutton.button;
      handleJoystick(b);
      break;
    }
    case SDL_JOYHATMOTION: {
      JoystickEvent h{JoystickEvent::Kind::Hat};
      h.id = e.jhat.which;
      h.index = e.jhat.hat;
      h.hat = e.jhat.value;
      handleJoystick(h);
      break;
    }
    case SDL_JOYBALLMOTION: {
      JoystickEvent b{JoystickEvent::Kind::Trackball};
      b.id = e.jball.which;
      b.index = e.jball.ball;
      b.x = e.jball.xrel;
      b.y = e.jball.yrel;
      handleJoystick(b);
      break;
    }
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: window("activate"); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: window("deactivate"); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: window("resize", e.window.data1, e.window.data2); break;
        case SDL_WINDOWEVENT_RESTORED: window("restore"); break;
        case SDL_WINDOWEVENT_MAXIMIZED: window("maximize"); break;
        case SDL_WINDOWEVENT_MINIMIZED: window("minimize"); break;
        case SDL_WINDOWEVENT_CLOSE: window("close"); break;
        case SDL_WINDOWEVENT_LEAVE: {
          MouseEvent m("mouseLeave");
          m.buttonDown = s.left;
          m.handMoved = false;
          sendMouse(m);
          break;
        }
        default: break;
      }
      break;
    case SDL_QUIT: window("quit"); break;
    default: break;
  }
}

const std::map<int, Joystick*>& Joystick::devices() { return st().devices; }

}  // namespace platform
