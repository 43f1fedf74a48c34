/*
 * Follows input from SDL events, or events injected by the caller, to the listeners that receive
 * them. Pushed and injected events wait until a pump, or until the application's poll once that is
 * the event source, while handleSDLEvent takes one event directly. InputDevices keeps static state
 * shared by the tests, so those that open it also close it and take away listeners that refer to
 * their locals. The remaining tests cover the key code tables and how a Signal behaves when its
 * listeners change it.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "platform/app/Application.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/input/InputDevices.h"
#include "platform/input/KeyCodes.h"

using namespace platform;

namespace {

// Runs a table of SDL keys through classicKeyCode. Letters take the code of their capital: SDLK_a
// is 97 in SDL and must come out as 65. Keypad keys keep codes apart from the main keys, so keypad
// Enter is 108 and Return is 13.
TEST(KeyCodes, ClassicCodesFromSdlKeys) {
  struct Case {
    SDL_Keycode key;
    int code;
  };
  const Case cases[] = {
      {SDLK_a, 65},
      {SDLK_z, 90},
      {SDLK_0, 48},
      {SDLK_9, 57},
      {SDLK_KP_0, 96},
      {SDLK_KP_9, 105},
      {SDLK_KP_MULTIPLY, 106},
      {SDLK_KP_PLUS, 107},
      {SDLK_KP_ENTER, 108},
      {SDLK_KP_MINUS, 109},
      {SDLK_KP_PERIOD, 110},
      {SDLK_KP_DIVIDE, 111},
      {SDLK_F1, 112},
      {SDLK_F12, 123},
      {SDLK_F13, 124},
      {SDLK_F15, 126},
      {SDLK_BACKSPACE, 8},
      {SDLK_TAB, 9},
      {SDLK_RETURN, 13},
      {SDLK_LGUI, 15},
      {SDLK_RSHIFT, 16},
      {SDLK_LCTRL, 17},
      {SDLK_RALT, 18},
      {SDLK_PAUSE, 19},
      {SDLK_CAPSLOCK, 20},
      {SDLK_ESCAPE, 27},
      {SDLK_SPACE, 32},
      {SDLK_PAGEUP, 33},
      {SDLK_PAGEDOWN, 34},
      {SDLK_END, 35},
      {SDLK_HOME, 36},
      {SDLK_LEFT, 37},
      {SDLK_UP, 38},
      {SDLK_RIGHT, 39},
      {SDLK_DOWN, 40},
      {SDLK_INSERT, 45},
      {SDLK_DELETE, 46},
      {SDLK_NUMLOCKCLEAR, 144},
      {SDLK_SEMICOLON, 186},
      {SDLK_EQUALS, 187},
      {SDLK_COMMA, 188},
      {SDLK_MINUS, 189},
      {SDLK_PERIOD, 190},
      {SDLK_SLASH, 191},
      {SDLK_BACKQUOTE, 192},
      {SDLK_LEFTBRACKET, 219},
      {SDLK_BACKSLASH, 220},
      {SDLK_RIGHTBRACKET, 221},
      {SDLK_QUOTE, 222},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(classicKeyCode(c.key, SDL_GetScancodeFromKey(c.key)), c.code) << SDL_GetKeyName(c.key);
  }
  // Keys without a classic code land above 7000, apart from each other.
  int vol = classicKeyCode(SDLK_VOLUMEUP, SDL_SCANCODE_VOLUMEUP);
  int mute = classicKeyCode(SDLK_MUTE, SDL_SCANCODE_MUTE);
  // Only the bound and the difference are checked, so the exact numbers of such keys are left
  // open.
  EXPECT_GT(vol, 7000);
  EXPECT_GT(mute, 7000);
  EXPECT_NE(vol, mute);
  // The location tells keys of the same kind apart: 1 for left, 2 for right, 3 for the keypad and
  // 0 for the rest.
  EXPECT_EQ(keyLocation(SDLK_LSHIFT), 1);
  EXPECT_EQ(keyLocation(SDLK_RCTRL), 2);
  EXPECT_EQ(keyLocation(SDLK_KP_5), 3);
  EXPECT_EQ(keyLocation(SDLK_a), 0);
}

// The character depends on the key and its modifiers. Caps Lock and Shift cancel out on a letter,
// so SDLK_a with both gives 'a', and keypad digits come through without Num Lock in the modifiers.
// Keys that type nothing, such as the arrows, give 0.
TEST(KeyCodes, CharCodes) {
  struct Case {
    SDL_Keycode key;
    uint16_t mod;
    int ch;
  };
  const Case cases[] = {
      {SDLK_a, KMOD_NONE, 'a'},      {SDLK_a, KMOD_LSHIFT, 'A'},
      {SDLK_a, KMOD_CAPS, 'A'},      {SDLK_a, KMOD_CAPS | KMOD_RSHIFT, 'a'},
      {SDLK_1, KMOD_NONE, '1'},      {SDLK_1, KMOD_SHIFT, '!'},
      {SDLK_SLASH, KMOD_SHIFT, '?'}, {SDLK_QUOTE, KMOD_SHIFT, '"'},
      {SDLK_SPACE, KMOD_NONE, ' '},  {SDLK_RETURN, KMOD_NONE, 13},
      {SDLK_KP_7, KMOD_NONE, '7'},   {SDLK_KP_0, KMOD_NONE, '0'},
      {SDLK_LEFT, KMOD_NONE, 0},     {SDLK_F1, KMOD_NONE, 0},
      {SDLK_LSHIFT, KMOD_LSHIFT, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(charCodeFor(c.key, c.mod), c.ch) << SDL_GetKeyName(c.key);
}

// Opens the input devices and records what the four signals deliver, in order of arrival, so that
// a test can push events, pump and then look at the vectors.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    // A failure here skips the test body, but googletest still runs TearDown.
    ASSERT_TRUE(InputDevices::open(&why)) << why;
    // These listeners capture the fixture, so TearDown has to remove them before it is destroyed.
    keyId = InputDevices::onKey.add([this](const KeyboardEvent& e) { keys.push_back(e); });
    mouseId = InputDevices::onMouse.add([this](const MouseEvent& e) { mice.push_back(e); });
    touchId = InputDevices::onTouch.add([this](const TouchEvent& e) { touches.push_back(e); });
    windowId = InputDevices::onWindow.add([this](const WindowEvent& e) { windows.push_back(e); });
  }
  void TearDown() override {
    InputDevices::onKey.remove(keyId);
    InputDevices::onMouse.remove(mouseId);
    InputDevices::onTouch.remove(touchId);
    InputDevices::onWindow.remove(windowId);
    InputDevices::close();
    // Comes after close, so that the devices are let go while SDL is still running. Shutting SDL
    // down also drops events left in its queue.
    SDL_Quit();
  }
  // SDL copies the event into its queue, so a test may change and push the same variable again.
  // The result is 1 when the event was queued, 0 when a filter dropped it and negative on an
  // error. A failed assertion leaves this helper but not the test that called it.
  static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

  std::vector<KeyboardEvent> keys;
  std::vector<MouseEvent> mice;
  std::vector<TouchEvent> touches;
  std::vector<WindowEvent> windows;
  // These stay 0 when SetUp stops at open, and TearDown then passes 0 to remove.
  uint64_t keyId = 0, mouseId = 0, touchId = 0, windowId = 0;
};

// Sends a press with Shift, its repeat, the release without Shift and a key that has no classic
// code, and expects four events in that order.
TEST_F(InputTest, SdlKeysBecomeKeyboardEventsAtThePump) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_a;
  e.key.keysym.scancode = SDL_SCANCODE_A;
  e.key.keysym.mod = KMOD_LSHIFT;
  push(e);
  // The same press again, marked by SDL as coming from a held key.
  e.key.repeat = 1;
  push(e);
  e.type = SDL_KEYUP;
  e.key.repeat = 0;
  e.key.keysym.mod = KMOD_NONE;
  push(e);
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_VOLUMEUP;
  e.key.keysym.scancode = SDL_SCANCODE_VOLUMEUP;
  push(e);
  EXPECT_TRUE(keys.empty());  // nothing before the pump
  InputDevices::pump();
  // Stops the test before the indexing below if an event is missing.
  ASSERT_EQ(keys.size(), 4u);
  EXPECT_EQ(keys[0].type, "keyDown");
  EXPECT_EQ(keys[0].keyCode, 65);
  EXPECT_EQ(keys[0].charCode, 'A');
  EXPECT_TRUE(keys[0].shiftKey);
  EXPECT_FALSE(keys[0].repeat);
  EXPECT_TRUE(keys[1].repeat);
  EXPECT_EQ(keys[2].type, "keyUp");
  // The character follows the modifiers of its own event: Shift is up by now, so the release
  // carries 'a' although the press carried 'A'.
  EXPECT_EQ(keys[2].charCode, 'a');
  EXPECT_GT(keys[3].keyCode, 7000);
}

TEST_F(InputTest, TextInputBringsCharactersAndTakesThemFromTheKeys) {
  std::vector<int> typed;
  // The listener writes to a local, so it is removed below before that local goes out of scope.
  const uint64_t textId = InputDevices::onText.add([&](const TextInputEvent& e) { typed.push_back(e.charCode); });
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // One SDL text event holds several UTF-8 characters and must give one event for each. C3 A9
  // decodes to 0xE9, and E6 BC A2 to 0x6F22.
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "\xC3\xA9\xE6\xBC\xA2");  // é, 漢
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_a;
  key.key.keysym.scancode = SDL_SCANCODE_A;
  SDL_Event back = key;
  // Backspace has a character code but brings no text event, which makes it the exception among
  // the keys below.
  back.key.keysym.sym = SDLK_BACKSPACE;
  back.key.keysym.scancode = SDL_SCANCODE_BACKSPACE;

  InputDevices::handleSDLEvent(text);  // off: the window system's text is not taken
  InputDevices::handleSDLEvent(key);
  InputDevices::setTextInput(true);
  InputDevices::handleSDLEvent(text);
  // With text input on, this key-down must carry no character, or a listener to both signals would
  // get the letter twice.
  InputDevices::handleSDLEvent(key);
  InputDevices::handleSDLEvent(back);
  InputDevices::injectText("x\xFFy");  // a stray byte is skipped
  InputDevices::pump();
  InputDevices::setTextInput(false);
  // Text input is off again, so injected text is dropped too and no 'z' shows up in the list.
  InputDevices::injectText("z");
  InputDevices::pump();
  InputDevices::onText.remove(textId);

  EXPECT_EQ(typed, (std::vector<int>{0xE9, 0x6F22, 'x', 'y'}));
  // The key sent before text input was on, the same key after it, and Backspace.
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0].charCode, 'a');
  EXPECT_EQ(keys[1].charCode, 0);  // the text event brings it
  // Backspace keeps its code while text input is on, since no text event would bring it.
  EXPECT_EQ(keys[2].charCode, 8);
}

// SDL's text carries no repeat mark: the text that follows a repeated key-down is
// that held key's repeat, the text after a fresh key-down or after a key-up is not.
TEST_F(InputTest, TheTextOfAHeldKeysRepeatIsARepeat) {
  std::vector<bool> repeats;
  const uint64_t textId = InputDevices::onText.add([&](const TextInputEvent& e) { repeats.push_back(e.repeat); });
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "a");
  SDL_Event down{};
  down.type = SDL_KEYDOWN;
  down.key.keysym.sym = SDLK_a;
  down.key.keysym.scancode = SDL_SCANCODE_A;
  SDL_Event repeat = down;
  repeat.key.repeat = 1;
  SDL_Event up = down;
  up.type = SDL_KEYUP;

  InputDevices::setTextInput(true);
  // Six pairs of a key event and a text, in the order of the expected list: fresh press, repeat,
  // repeat, release, repeat, fresh press. The fifth pair shows that a release does not stop a
  // later repeat from marking its text. No pump is needed, as handleSDLEvent takes the events
  // directly.
  for (const SDL_Event* e : {&down, &text, &repeat, &text, &repeat, &text, &up, &text, &repeat, &text, &down, &text})
    InputDevices::handleSDLEvent(*e);
  InputDevices::setTextInput(false);
  InputDevices::onText.remove(textId);

  EXPECT_EQ(repeats, (std::vector<bool>{false, true, true, false, true, false}));
}

// The stage takes the window's size: a window pixel is a stage unit.
TEST_F(InputTest, MouseButtonsWheelAndLeavingInStageCoordinates) {
  SDL_Event e{};
  // An ordinary mouse, unlike the touch id used at the end of the test.
  e.button.which = 0;
  e.button.x = 100;
  e.button.y = 60;
  // The left button goes down first and up last, so the other two are pressed and released while
  // it is held.
  const std::pair<Uint32, Uint8> buttons[] = {
      {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT}, {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT},
      {SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT},  {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE},
      {SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE}, {SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT},
  };
  for (auto [type, button] : buttons) {
    // The type shares its place in the SDL union with the button event's own type field, so the
    // position set above is kept.
    e.type = type;
    e.button.button = button;
    push(e);
  }
  SDL_Event m{};
  m.type = SDL_MOUSEMOTION;
  m.motion.x = 20;
  m.motion.y = 40;
  push(m);
  SDL_Event w{};
  w.type = SDL_MOUSEWHEEL;
  w.wheel.y = -2;
  push(w);
  // A flipped wheel reports the opposite sign, so the same -2 must arrive as 2.
  w.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  push(w);
  SDL_Event leave{};
  leave.type = SDL_WINDOWEVENT;
  leave.window.event = SDL_WINDOWEVENT_LEAVE;
  push(leave);
  // Mouse events SDL makes from touches are not mouse events here.
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.which = SDL_TOUCH_MOUSEID;
  // Eleven events are pushed and ten expected; this last one must leave no trace.
  push(e);
  InputDevices::pump();
  const char* types[] = {"mouseDown", "rightMouseDown", "rightMouseUp", "middleMouseDown", "middleMouseUp",
                         "mouseUp",   "mouseMove",      "mouseWheel",   "mouseWheel",      "mouseLeave"};
  ASSERT_EQ(mice.size(), std::size(types));
  for (size_t i = 0; i < std::size(types); ++i) EXPECT_EQ(mice[i].type, types[i]) << i;
  EXPECT_DOUBLE_EQ(mice[0].stageX, 100.0);
  EXPECT_DOUBLE_EQ(mice[0].stageY, 60.0);
  EXPECT_TRUE(mice[0].buttonDown);
  EXPECT_TRUE(mice[1].buttonDown);  // left still held
  // The left button's own release already reports it as up.
  EXPECT_FALSE(mice[5].buttonDown);
  EXPECT_DOUBLE_EQ(mice[6].stageX, 20.0);
  EXPECT_DOUBLE_EQ(mice[6].stageY, 40.0);
  EXPECT_EQ(mice[7].delta, -2);
  EXPECT_EQ(mice[8].delta, 2);
}

TEST_F(InputTest, TouchesCarryIdsAndStageCoordinates) {
  // SDL gives finger positions as fractions from 0 to 1, which are multiplied by this size: 0.5 *
  // 427 = 213.5 and 0.25 * 240 = 60.
  InputDevices::setStageSize(427, 240);
  auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.pressure = 1;
    return e;
  };
  push(finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
  push(finger(SDL_FINGERDOWN, 12, 0.0f, 1.0f));
  push(finger(SDL_FINGERMOTION, 77, 0.25f, 0.5f));
  push(finger(SDL_FINGERUP, 77, 0.25f, 0.5f));
  // A move for a finger without a begin is dropped, which is why six pushes give five events.
  push(finger(SDL_FINGERMOTION, 99, 0.1f, 0.1f));  // never went down
  push(finger(SDL_FINGERUP, 12, 0.0f, 1.0f));
  InputDevices::pump();
  ASSERT_EQ(touches.size(), 5u);
  EXPECT_EQ(touches[0].type, "touchBegin");
  EXPECT_DOUBLE_EQ(touches[0].stageX, 213.5);
  EXPECT_DOUBLE_EQ(touches[0].stageY, 60.0);
  EXPECT_TRUE(touches[0].isPrimaryTouchPoint);
  // The ids are compared with each other and not with SDL's 77 and 12, so the mapping between them
  // stays free.
  EXPECT_NE(touches[1].touchPointID, touches[0].touchPointID);
  // The first finger down is the primary one, and a second finger down beside it is not.
  EXPECT_FALSE(touches[1].isPrimaryTouchPoint);
  EXPECT_EQ(touches[2].type, "touchMove");
  EXPECT_EQ(touches[2].touchPointID, touches[0].touchPointID);
  EXPECT_DOUBLE_EQ(touches[2].stageX, 106.75);
  EXPECT_EQ(touches[3].type, "touchEnd");
  EXPECT_EQ(touches[4].type, "touchEnd");
  // The second finger keeps its id to the end, although the first one was lifted in between.
  EXPECT_EQ(touches[4].touchPointID, touches[1].touchPointID);
  // A fraction of 1 lands on the stage's full height, 240, and is not pulled back to 239.
  EXPECT_DOUBLE_EQ(touches[4].stageY, 240.0);
}

TEST_F(InputTest, WindowEvents) {
  const std::pair<Uint8, const char*> cases[] = {
      {SDL_WINDOWEVENT_FOCUS_GAINED, "activate"}, {SDL_WINDOWEVENT_FOCUS_LOST, "deactivate"},
      {SDL_WINDOWEVENT_SIZE_CHANGED, "resize"},   {SDL_WINDOWEVENT_RESTORED, "restore"},
      {SDL_WINDOWEVENT_MAXIMIZED, "maximize"},    {SDL_WINDOWEVENT_MINIMIZED, "minimize"},
  };
  for (auto [ev, name] : cases) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = ev;
    // Set on all six events, but the size is checked only for the resize, which is the third.
    e.window.data1 = 800;
    e.window.data2 = 600;
    push(e);
  }
  InputDevices::pump();
  ASSERT_EQ(windows.size(), std::size(cases));
  for (size_t i = 0; i < windows.size(); ++i) EXPECT_EQ(windows[i].type, cases[i].second);
  EXPECT_EQ(windows[2].width, 800);
  EXPECT_EQ(windows[2].height, 600);
}

// Attaches a virtual SDL device, moves its controls one at a time and compares the calls its
// listeners get, written down as text. It ends by detaching the device and looking for the
// disconnect.
TEST_F(InputTest, VirtualJoystickReachesListeners) {
  std::vector<std::string> seen;
  // Filled in by the connect listener, which also hooks up the device's own signals before any of
  // its input is handled.
  Joystick* joy = nullptr;
  auto connectId = Joystick::onConnect.add([&](Joystick& j) {
    joy = &j;
    seen.push_back("connect " + j.name);
    j.onAxisMove.add([&](int a, double v) { seen.push_back("axis " + std::to_string(a) + " " + std::to_string(v)); });
    j.onButtonDown.add([&](int b) { seen.push_back("down " + std::to_string(b)); });
    j.onButtonUp.add([&](int b) { seen.push_back("up " + std::to_string(b)); });
    j.onHatMove.add([&](int h, JoystickHatPosition p) {
      seen.push_back("hat " + std::to_string(h) + (p.up() ? " up" : "") + (p.down() ? " down" : "") +
                     (p.left() ? " left" : "") + (p.right() ? " right" : ""));
    });
    j.onDisconnect.add([&] { seen.push_back("disconnect"); });
  });
  // Listeners above refer to locals: disconnect before they go, even on failure.
  struct Closer {
    uint64_t id;
    // Locals are destroyed in reverse order, so this runs while seen and joy still exist and a
    // disconnect sent by close can still be written down. TearDown calls close a second time
    // afterwards.
    ~Closer() {
      Joystick::onConnect.remove(id);
      InputDevices::close();
    }
  } closer{connectId};
  // Two axes, four buttons and one hat. The result is a device index, which the detach below
  // needs; joy->id is SDL's instance id, a different number space, and serves to look up the open
  // handle.
  int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 4, 1);
  ASSERT_GE(index, 0) << SDL_GetError();
  InputDevices::pump();
  InputDevices::pump();  // SDL reports the starting axis values
  ASSERT_NE(joy, nullptr);
  EXPECT_EQ(joy->numAxes, 2);
  EXPECT_EQ(joy->numButtons, 4);
  EXPECT_EQ(joy->numHats, 1);
  EXPECT_EQ(Joystick::devices().size(), 1u);
  EXPECT_EQ(Joystick::devices().at(joy->id), joy);
  SDL_Joystick* handle = SDL_JoystickFromInstanceID(joy->id);
  ASSERT_NE(handle, nullptr);
  // Forgets the connect and any starting values, so that the indexes below count from the first
  // move.
  seen.clear();
  // Each change gets its own pump, because a virtual device holds just its latest state until SDL
  // updates it. A press and release before one pump would leave no change to report.
  SDL_JoystickSetVirtualAxis(handle, 1, 16384);
  InputDevices::pump();
  SDL_JoystickSetVirtualAxis(handle, 1, -32768);
  InputDevices::pump();
  SDL_JoystickSetVirtualButton(handle, 3, 1);
  InputDevices::pump();
  SDL_JoystickSetVirtualButton(handle, 3, 0);
  InputDevices::pump();
  SDL_JoystickSetVirtualHat(handle, 0, SDL_HAT_LEFTUP);
  InputDevices::pump();
  // SDL may report an axis's resting value before its first move.
  if (!seen.empty() && seen[0] == "axis 1 " + std::to_string(0.0)) seen.erase(seen.begin());
  ASSERT_EQ(seen.size(), 5u) << ::testing::PrintToString(seen);
  // Positive values are divided by 32767, so 16384 gives 0.500015 in text; a division by 32768
  // would give 0.500000 and fail.
  EXPECT_EQ(seen[0], "axis 1 " + std::to_string(16384.0 / 32767.0));
  EXPECT_EQ(seen[1], "axis 1 " + std::to_string(-1.0));  // -32768 clamps to -1
  EXPECT_EQ(seen[2], "down 3");
  EXPECT_EQ(seen[3], "up 3");
  // One diagonal hat position sets both directions and comes as a single event.
  EXPECT_EQ(seen[4], "hat 0 up left");
  // Copied first, so that joy is not read after the pump that disconnects the device.
  int id = joy->id;
  ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
  InputDevices::pump();
  EXPECT_EQ(seen.back(), "disconnect");
  EXPECT_EQ(Joystick::devices().count(id), 0u);
}

// Injects one event of each kind and expects the pump to deliver them in the order they were
// injected, across the different signals. The listeners here write to one shared list, which the
// fixture's separate vectors could not show.
TEST_F(InputTest, InjectedEventsArriveInOrderAtThePump) {
  std::vector<std::string> order;
  auto k = InputDevices::onKey.add([&](const KeyboardEvent& e) { order.push_back(e.type); });
  auto m = InputDevices::onMouse.add([&](const MouseEvent& e) { order.push_back(e.type); });
  auto t = InputDevices::onTouch.add([&](const TouchEvent& e) { order.push_back(e.type); });
  auto w = InputDevices::onWindow.add([&](const WindowEvent& e) { order.push_back(e.type); });
  Joystick* joy = nullptr;
  auto c = Joystick::onConnect.add([&](Joystick& j) {
    joy = &j;
    order.push_back("connect");
    j.onAxisMove.add([&](int, double v) { order.push_back("axis " + std::to_string(v)); });
    j.onTrackballMove.add(
        [&](int, double x, double y) { order.push_back("ball " + std::to_string(x) + "," + std::to_string(y)); });
  });
  KeyboardEvent key(KeyboardEvent::KEY_DOWN);
  key.keyCode = 7001;
  InputDevices::inject(key);
  InputDevices::inject(MouseEvent("mouseDown"));
  InputDevices::inject(TouchEvent("touchBegin"));
  InputDevices::inject(WindowEvent("deactivate"));
  // No SDL device stands behind this id. The connect event alone creates the joystick that the
  // axis and trackball events then reach through the same 900.
  JoystickEvent conn{JoystickEvent::Kind::Connect};
  conn.id = 900;
  conn.name = "Injected Pad";
  conn.numAxes = 2;
  InputDevices::inject(conn);
  JoystickEvent axis{JoystickEvent::Kind::Axis};
  axis.id = 900;
  // Outside the axis range, so 2.5 arrives as 1.0; the trackball's 3 and -4 below pass through
  // unchanged.
  axis.x = 2.5;  // clamped
  InputDevices::inject(axis);
  JoystickEvent ball{JoystickEvent::Kind::Trackball};
  ball.id = 900;
  ball.x = 3;
  ball.y = -4;
  InputDevices::inject(ball);
  // Injecting only queues the events, so no listener has run yet.
  EXPECT_TRUE(order.empty());
  InputDevices::pump();
  std::vector<std::string> want = {"keyDown",
                                   "mouseDown",
                                   "touchBegin",
                                   "deactivate",
                                   "connect",
                                   "axis " + std::to_string(1.0),
                                   "ball " + std::to_string(3.0) + "," + std::to_string(-4.0)};
  EXPECT_EQ(order, want);
  ASSERT_NE(joy, nullptr);
  EXPECT_EQ(joy->name, "Injected Pad");
  InputDevices::onKey.remove(k);
  InputDevices::onMouse.remove(m);
  InputDevices::onTouch.remove(t);
  InputDevices::onWindow.remove(w);
  Joystick::onConnect.remove(c);
}

// Lets the application feed the input devices and checks that events reach listeners on the stage
// itself, then that closing cuts both ties.
TEST(InputSourceTest, StageListenersAndTheApplicationsLoop) {
  app::Application application;  // SDL video when there is a display, offscreen otherwise
  ASSERT_TRUE(InputDevices::open());
  display::Stage stage(427, 240);
  InputDevices::setStage(&stage);
  InputDevices::useEventSource(&application);
  std::vector<int> codes;
  std::vector<std::string> stageTypes;
  stage.addEventListener("keyDown", [&](display::Event& e) {
    // The cast relies on the event name: a "keyDown" event from the input devices is a
    // KeyboardEvent.
    codes.push_back(static_cast<KeyboardEvent&>(e).keyCode);
    EXPECT_EQ(e.target, &stage);
  });
  stage.addEventListener("touchBegin", [&](display::Event& e) {
    auto& t = static_cast<TouchEvent&>(e);
    stageTypes.push_back(e.type + " " + std::to_string(t.stageX) + "," + std::to_string(t.stageY));
  });
  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  k.key.keysym.sym = SDLK_SPACE;
  k.key.keysym.scancode = SDL_SCANCODE_SPACE;
  ASSERT_EQ(SDL_PushEvent(&k), 1);
  InputDevices::pump();  // the application reads SDL's queue now, not the pump
  EXPECT_TRUE(codes.empty());
  // Polling delivers the key at once, without a pump after it.
  application.pollEvents();
  EXPECT_EQ(codes, std::vector<int>{32});
  // Touches are scaled to the stage when no size is given.
  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  f.tfinger.fingerId = 5;
  f.tfinger.x = 0.5f;
  f.tfinger.y = 0.5f;
  ASSERT_EQ(SDL_PushEvent(&f), 1);
  application.pollEvents();
  // The stage is 427 by 240 and the finger is in its middle: 0.5 * 427 = 213.5 and 0.5 * 240 =
  // 120.
  EXPECT_EQ(stageTypes, std::vector<std::string>{"touchBegin " + std::to_string(213.5) + "," + std::to_string(120.0)});
  InputDevices::close();  // also forgets the stage and the application
  // The same key once more after the close. The stage and its listener still exist, so an
  // unchanged count shows that the link is gone.
  ASSERT_EQ(SDL_PushEvent(&k), 1);
  application.pollEvents();
  EXPECT_EQ(codes.size(), 1u);
}

TEST(InputStageTest, PointerEventsReachTheObjectUnderThePointerAndTheStage) {
  ASSERT_TRUE(InputDevices::open());
  display::Stage stage(427, 240);
  InputDevices::setStage(&stage);
  // With the 40 by 20 bitmap inside it, the button covers x from 100 to 140 and y from 50 to 70.
  auto button = std::make_shared<display::Sprite>();
  button->x = 100;
  button->y = 50;
  auto face = std::make_shared<bitmap::BitmapData>(40, 20, false, 0xFF00FF00);
  // The pointer hits this bitmap, yet the event's target is the sprite around it, as the checks
  // below show.
  button->addChild(std::make_shared<display::Bitmap>(face));
  stage.addChild(button);

  std::vector<std::string> onButton, onStage;
  for (const char* type : {"mouseOver", "mouseDown", "mouseUp", "click", "touchBegin"})
    button->addEventListener(type, [&](display::Event& e) { onButton.push_back(e.type); });
  for (const char* type : {"mouseDown", "mouseUp", "mouseLeave", "touchBegin"})
    stage.addEventListener(type, [&](display::Event& e) {
      // Events on the button also bubble up to the stage, so the target is what tells the two
      // cases apart.
      const char* where = e.target == button.get() ? " on button" : e.target == &stage ? " on stage" : " elsewhere";
      onStage.push_back(e.type + where);
    });

  auto mouse = [](const char* type, double x, double y) {
    MouseEvent m(type);
    m.stageX = x;
    m.stageY = y;
    InputDevices::inject(m);
  };
  mouse("mouseMove", 110, 60);
  mouse("mouseDown", 110, 60);
  // The last pixel inside the button. Press and release are at different points but over the same
  // object, which is enough for a click.
  mouse("mouseUp", 139, 69);
  mouse("mouseDown", 10, 10);  // beside the button: the stage's own
  mouse("mouseUp", 10, 10);
  InputDevices::inject(MouseEvent("mouseLeave"));
  TouchEvent t("touchBegin");
  t.stageX = 120;
  t.stageY = 55;
  InputDevices::inject(t);
  InputDevices::pump();

  // One press and release on the button gives one click, and the pair beside it adds nothing here.
  EXPECT_EQ(onButton, (std::vector<std::string>{"mouseOver", "mouseDown", "mouseUp", "click", "touchBegin"}));
  EXPECT_EQ(onStage, (std::vector<std::string>{"mouseDown on button", "mouseUp on button", "mouseDown on stage",
                                               "mouseUp on stage", "mouseLeave on stage", "touchBegin on button"}));
  // Closed while the stage is still alive, since the input devices were given its address.
  InputDevices::close();
}

TEST(SignalTest, ListenersChangingTheListDuringDispatch) {
  Signal<int> s;
  std::vector<std::string> calls;
  // Captured by reference and filled in after the first listener is added, so the id is known by
  // the time that listener runs.
  Signal<int>::Id second = 0;
  s.add([&](int v) {
    calls.push_back("first " + std::to_string(v));
    // Takes out a listener whose turn in this same dispatch is still to come, so "second" is never
    // called. The next dispatch repeats the removal with an id that is already gone.
    s.remove(second);
    // A listener added during a dispatch waits for the next one. The first dispatch adds one,
    // which runs in the second; the one added in the second never runs, so "late 2" appears once.
    s.add([&](int w) { calls.push_back("late " + std::to_string(w)); });
  });
  second = s.add([&](int) { calls.push_back("second"); });
  s.dispatch(1);
  s.dispatch(2);
  std::vector<std::string> want = {"first 1", "first 2", "late 2"};
  EXPECT_EQ(calls, want);
}

}  // namespace

namespace {
// The listener destroys the object that holds the signal while the signal is still dispatching, so
// dispatch must not depend on the signal's own members once a listener has run.
TEST(SignalTest, ListenerMayEndTheSignalsOwner) {
  struct Owner {
    Signal<> onClose;
  };
  auto owner = std::make_unique<Owner>();
  int calls = 0;
  owner->onClose.add([&] {
    // Counted before the reset, because after it the signal that held this listener no longer
    // exists.
    ++calls;
    owner.reset();
  });
  owner->onClose.dispatch();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(owner, nullptr);
}
}  // namespace
