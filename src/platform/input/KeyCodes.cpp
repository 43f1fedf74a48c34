/*
 * Builds one table of classic codes from a constant list and a few numeric rules, then answers
 * lookups from it. The table is made at the first call that needs it and inverted once into arrays
 * indexed by SDL key and by scancode, so a lookup at each event needs no scan of the table. A code
 * is looked for by what the key gives, and a key without one gets a number derived from its
 * scancode. Key location and typed character are worked out directly from the SDL key, without the
 * table.
 */
#include "platform/input/KeyCodes.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>
#include <vector>

namespace platform {

namespace {

// A row of plain pointers, so the list can be constexpr; buildTable() copies it into ClassicKey
// strings. Rows that leave out place get 0 and are not found by placeKeyCode().
struct Named {
  int code;
  const char* name;
  const char* shown;
  int32_t key, otherKey = 0;
  int place = 0;
};

// The keys of a classic code that follow no rule, in order of code.
constexpr Named kNamed[] = {
    {8, "BACKSPACE", "BACKSPACE", SDLK_BACKSPACE},
    {9, "TAB", "TAB", SDLK_TAB},
    {13, "ENTER", "ENTER", SDLK_RETURN},
    {15, "COMMAND", "COMMAND", SDLK_LGUI, SDLK_RGUI},
    {16, "SHIFT", "SHIFT", SDLK_LSHIFT, SDLK_RSHIFT},
    {17, "CONTROL", "CONTROL", SDLK_LCTRL, SDLK_RCTRL},
    {18, "ALTERNATE", "", SDLK_LALT, SDLK_RALT},
    {19, "BREAK", "", SDLK_PAUSE},
    {20, "CAPS_LOCK", "CAPS LOCK", SDLK_CAPSLOCK},
    {21, "NUMPAD", "", 0},
    {27, "ESCAPE", "ESCAPE", SDLK_ESCAPE},
    {32, "SPACE", "SPACE", SDLK_SPACE},
    {33, "PAGE_UP", "PAGE UP", SDLK_PAGEUP},
    {34, "PAGE_DOWN", "PAGE DOWN", SDLK_PAGEDOWN},
    {35, "END", "END", SDLK_END},
    {36, "HOME", "HOME", SDLK_HOME},
    {37, "LEFT", "LEFT", SDLK_LEFT},
    {38, "UP", "UP", SDLK_UP},
    {39, "RIGHT", "RIGHT", SDLK_RIGHT},
    {40, "DOWN", "DOWN", SDLK_DOWN},
    {45, "INSERT", "INSERT", SDLK_INSERT},
    {46, "DELETE", "DELETE", SDLK_DELETE},
    {106, "NUMPAD_MULTIPLY", "NUMPAD MULTIPLY", SDLK_KP_MULTIPLY},
    {107, "NUMPAD_ADD", "NUMPAD ADD", SDLK_KP_PLUS},
    {108, "NUMPAD_ENTER", "NUMPAD ENTER", SDLK_KP_ENTER},
    {109, "NUMPAD_SUBTRACT", "NUMPAD SUBTRACT", SDLK_KP_MINUS},
    {110, "NUMPAD_DECIMAL", "NUMPAD DECIMAL", SDLK_KP_PERIOD},
    {111, "NUMPAD_DIVIDE", "NUMPAD DIVIDE", SDLK_KP_DIVIDE},
    {144, "NUMLOCK", "", SDLK_NUMLOCKCLEAR},
    {186, "SEMICOLON", "", SDLK_SEMICOLON, 0, SDL_SCANCODE_SEMICOLON},
    {187, "EQUAL", "", SDLK_EQUALS, 0, SDL_SCANCODE_EQUALS},
    {188, "COMMA", "", SDLK_COMMA, 0, SDL_SCANCODE_COMMA},
    {189, "MINUS", "", SDLK_MINUS, 0, SDL_SCANCODE_MINUS},
    {190, "PERIOD", "", SDLK_PERIOD, 0, SDL_SCANCODE_PERIOD},
    {191, "SLASH", "", SDLK_SLASH, 0, SDL_SCANCODE_SLASH},
    {192, "BACKQUOTE", "", SDLK_BACKQUOTE, 0, SDL_SCANCODE_GRAVE},
    {219, "LEFTBRACKET", "", SDLK_LEFTBRACKET, 0, SDL_SCANCODE_LEFTBRACKET},
    {220, "BACKSLASH", "", SDLK_BACKSLASH, 0, SDL_SCANCODE_BACKSLASH},
    {221, "RIGHTBRACKET", "", SDLK_RIGHTBRACKET, 0, SDL_SCANCODE_RIGHTBRACKET},
    {222, "QUOTE", "", SDLK_QUOTE, 0, SDL_SCANCODE_APOSTROPHE},
};

// The named keys and those of the rules: the letters, the digit row, the keypad's
// digits and the function keys.
std::vector<ClassicKey> buildTable() {
  std::vector<ClassicKey> t;
  const auto add = [&t](int code, std::string name, std::string shown, int32_t key, int32_t otherKey, int place) {
    t.push_back(ClassicKey{code, std::move(name), std::move(shown), {key, otherKey}, place});
  };
  for (int i = 0; i < 26; ++i)
    add(65 + i, std::string(1, static_cast<char>('A' + i)), "", SDLK_a + i, 0, SDL_SCANCODE_A + i);
  for (int i = 0; i < 10; ++i) {
    const std::string digit = std::to_string(i);
    // SDL's scancodes run 1 to 9 and then 0, so 0 is picked apart; the keypad keys below have the
    // same order.
    add(48 + i, "NUMBER_" + digit, "", SDLK_0 + i, 0, i == 0 ? SDL_SCANCODE_0 : SDL_SCANCODE_1 + (i - 1));
    add(96 + i, "NUMPAD_" + digit, "NUMPAD " + digit, i == 0 ? SDLK_KP_0 : SDLK_KP_1 + (i - 1), 0, 0);
  }
  for (int i = 1; i <= 15; ++i) {
    const std::string name = "F" + std::to_string(i);
    // SDL's F13 does not follow F12 directly, hence the second base: i = 13 gives code 124 and
    // SDLK_F13.
    add(111 + i, name, name, i <= 12 ? SDLK_F1 + (i - 1) : SDLK_F13 + (i - 13), 0, 0);
  }
  for (const Named& n : kNamed) add(n.code, n.name, n.shown, n.key, n.otherKey, n.place);
  // The loops add codes out of order (48, 96, 49, 97 and so on), while classicKeys() promises them
  // in order.
  std::sort(t.begin(), t.end(), [](const ClassicKey& a, const ClassicKey& b) { return a.code < b.code; });
  return t;
}

const std::vector<ClassicKey>& table() {
  static const std::vector<ClassicKey> t = buildTable();
  return t;
}

// The table turned round, for a key's code at each event: by the SDL key (those below
// 128 at their index, the others in order), and by the place.
struct Lookups {
  // 0 marks an empty slot here and in places, which works because no classic code is 0.
  std::array<int, 128> ascii{};
  std::vector<std::pair<int32_t, int>> others;
  std::array<int, SDL_NUM_SCANCODES> places{};
};

const Lookups& lookups() {
  static const Lookups l = [] {
    Lookups out;
    for (const ClassicKey& k : table()) {
      for (const int32_t key : k.sdlKeys) {
        // A key of 0 means none and is skipped, so NUMPAD (21) stays in the table but no SDL key
        // leads to it.
        if (key > 0 && key < 128) out.ascii[static_cast<std::size_t>(key)] = k.code;
        else if (key != 0) out.others.emplace_back(key, k.code);
      }
      if (k.typingPlace > 0) out.places[static_cast<std::size_t>(k.typingPlace)] = k.code;
    }
    // symbolKeyCode() searches this list by halves, which needs it sorted by key.
    std::sort(out.others.begin(), out.others.end());
    return out;
  }();
  return l;
}

// The classic code of what the key gives (a letter, a digit, a named key); 0 for none.
int symbolKeyCode(int32_t key) {
  const Lookups& l = lookups();
  if (key >= 0 && key < 128) return l.ascii[static_cast<std::size_t>(key)];
  // Codes are above 0, so the pair {key, 0} sorts just before the entry of that key, and the
  // search lands on it if there is one.
  const auto it = std::lower_bound(l.others.begin(), l.others.end(), std::pair<int32_t, int>{key, 0});
  return it != l.others.end() && it->first == key ? it->second : 0;
}

}  // namespace

std::span<const ClassicKey> classicKeys() { return table(); }

int classicKeyCode(int32_t key, int scancode) {
  // What the key gives goes first; only a key with no classic code falls through, so scancode 100
  // would then give 7001 + 100 = 7101.
  if (const int code = symbolKeyCode(key)) return code;
  return unmappedKeyCode(scancode);
}

// Scancodes of 0 or below all share the base code, 7001, which keeps the result above kMaxKeyCode.
int unmappedKeyCode(int scancode) { return kUnmappedKeyBase + (scancode > 0 ? scancode : 0); }

int placeKeyCode(int scancode) {
  // The bounds are checked before the scancode is used as an index; places without a typing key
  // hold 0.
  if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return 0;
  return lookups().places[static_cast<std::size_t>(scancode)];
}

int keyLocation(int32_t key) {
  switch (key) {
    case SDLK_LSHIFT:
    case SDLK_LCTRL:
    case SDLK_LALT:
    case SDLK_LGUI: return 1;
    case SDLK_RSHIFT:
    case SDLK_RCTRL:
    case SDLK_RALT:
    case SDLK_RGUI: return 2;
    default: break;
  }
  // SDL numbers the keypad digits 1 to 9 and then 0, so the range from SDLK_KP_1 to SDLK_KP_0
  // takes in all ten.
  if ((key >= SDLK_KP_1 && key <= SDLK_KP_0) || key == SDLK_KP_MULTIPLY || key == SDLK_KP_PLUS ||
      key == SDLK_KP_ENTER || key == SDLK_KP_MINUS || key == SDLK_KP_PERIOD || key == SDLK_KP_DIVIDE ||
      key == SDLK_NUMLOCKCLEAR)
    return 3;
  return 0;
}

int charCodeFor(int32_t key, uint16_t mod) {
  const bool shift = mod & KMOD_SHIFT;
  if (key >= SDLK_a && key <= SDLK_z) {
    // Shift and caps lock cancel each other out: either alone gives the capital, both together the
    // small letter. Caps lock counts for letters only.
    bool upper = shift != static_cast<bool>(mod & KMOD_CAPS);
    return upper ? key - 32 : key;
  }
  // The two strings pair up by position and must stay the same length and order: '2' is at index
  // 1, where shifted has '@'.
  static const char plain[] = "1234567890-=[]\\;',./`";
  static const char shifted[] = "!@#$%^&*()_+{}|:\"<>?~";
  if (key > 0 && key < 128) {
    if (const char* p = std::strchr(plain, static_cast<char>(key)); p && *p)
      return shift ? static_cast<unsigned char>(shifted[p - plain]) : key;
  }
  switch (key) {
    case SDLK_SPACE: return 32;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return 13;
    case SDLK_TAB: return 9;
    case SDLK_BACKSPACE: return 8;
    case SDLK_ESCAPE: return 27;
    case SDLK_DELETE: return 127;
    case SDLK_KP_0: return '0';
    case SDLK_KP_MULTIPLY: return '*';
    case SDLK_KP_PLUS: return '+';
    case SDLK_KP_MINUS: return '-';
    case SDLK_KP_PERIOD: return '.';
    case SDLK_KP_DIVIDE: return '/';
    default: break;
  }
  // SDLK_KP_0 comes after SDLK_KP_9, so it has its own case above; SDLK_KP_5 gives '1' + 4 = '5'.
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return '1' + (key - SDLK_KP_1);
  return 0;
}

}  // namespace platform
