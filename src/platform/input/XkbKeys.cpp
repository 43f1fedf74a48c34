#include "platform/input/XkbKeys.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstring>

#include "platform/app/x11/Xlib.h"

namespace platform {

namespace {

struct Place {
  SDL_Scancode scancode;
  // The key's XKB name, which names its place on the keyboard whatever it types.
  const char* xkbName;
};

constexpr Place kNamedPlaces[] = {
    {SDL_SCANCODE_A, "AC01"},
    {SDL_SCANCODE_B, "AB05"},
    {SDL_SCANCODE_C, "AB03"},
    {SDL_SCANCODE_D, "AC03"},
    {SDL_SCANCODE_E, "AD03"},
    {SDL_SCANCODE_F, "AC04"},
    {SDL_SCANCODE_G, "AC05"},
    {SDL_SCANCODE_H, "AC06"},
    {SDL_SCANCODE_I, "AD08"},
    {SDL_SCANCODE_J, "AC07"},
    {SDL_SCANCODE_K, "AC08"},
    {SDL_SCANCODE_L, "AC09"},
    {SDL_SCANCODE_M, "AB07"},
    {SDL_SCANCODE_N, "AB06"},
    {SDL_SCANCODE_O, "AD09"},
    {SDL_SCANCODE_P, "AD10"},
    {SDL_SCANCODE_Q, "AD01"},
    {SDL_SCANCODE_R, "AD04"},
    {SDL_SCANCODE_S, "AC02"},
    {SDL_SCANCODE_T, "AD05"},
    {SDL_SCANCODE_U, "AD07"},
    {SDL_SCANCODE_V, "AB04"},
    {SDL_SCANCODE_W, "AD02"},
    {SDL_SCANCODE_X, "AB02"},
    {SDL_SCANCODE_Y, "AD06"},
    {SDL_SCANCODE_Z, "AB01"},
    {SDL_SCANCODE_MINUS, "AE11"},
    {SDL_SCANCODE_EQUALS, "AE12"},
    {SDL_SCANCODE_LEFTBRACKET, "AD11"},
    {SDL_SCANCODE_RIGHTBRACKET, "AD12"},
    {SDL_SCANCODE_BACKSLASH, "BKSL"},
    {SDL_SCANCODE_SEMICOLON, "AC10"},
    {SDL_SCANCODE_APOSTROPHE, "AC11"},
    {SDL_SCANCODE_GRAVE, "TLDE"},
    {SDL_SCANCODE_COMMA, "AB08"},
    {SDL_SCANCODE_PERIOD, "AB09"},
    {SDL_SCANCODE_SLASH, "AB10"},
    {SDL_SCANCODE_NONUSBACKSLASH, "LSGT"},
    {SDL_SCANCODE_INTERNATIONAL1, "AB11"},
    {SDL_SCANCODE_INTERNATIONAL3, "AE13"},
};

// What a keysym types, as SDL tells a key: Latin-1's keysyms are their characters, and
// Unicode's carry theirs. The older keysyms of other scripts (Cyrillic, Greek, Hebrew,
// Thai) type characters beyond ASCII, which is all that counts here: the replacement
// character stands for them. The rest (dead keys, none) type no character.
int32_t typedBy(KeySym symbol) {
  if ((symbol >= 0x20 && symbol <= 0x7E) || (symbol >= 0xA0 && symbol <= 0xFF)) return static_cast<int32_t>(symbol);
  if (symbol >= 0x1000080 && symbol <= 0x110FFFF) return static_cast<int32_t>(symbol - 0x1000000);
  if (symbol >= 0x100 && symbol <= 0x20FF) return 0xFFFD;
  return SDLK_SCANCODE_MASK;
}

// The key of that XKB name; 0 where the map names none so.
int keycodeNamed(const XkbDescRec& kb, const char* name) {
  for (int k = kb.min_key_code; k <= kb.max_key_code; ++k)
    if (std::strncmp(kb.names->keys[k].name, name, XkbKeyNameLength) == 0) return k;
  return 0;
}

// The key's group in use where the keyboard's is one the key has not: as the key's
// own setting says, the server's way.
int groupOfKey(const XkbSymMapRec& key, int groups, int group) {
  if (group < groups) return group;
  switch (XkbOutOfRangeGroupAction(key.group_info)) {
    case XkbClampIntoRange: return groups - 1;
    case XkbRedirectIntoRange: {
      const int to = XkbOutOfRangeGroupNumber(key.group_info);
      return to < groups ? to : 0;
    }
    default: return group % groups;
  }
}

// What the key types in the group, at its first level; 0 where the map has nothing.
int32_t keyOf(const XkbDescRec& kb, int keycode, int group) {
  const XkbSymMapRec& key = kb.map->key_sym_map[keycode];
  const int groups = XkbNumGroups(key.group_info);
  if (groups <= 0 || groups > XkbNumKbdGroups || key.width == 0) return 0;
  const std::size_t at = key.offset + static_cast<std::size_t>(key.width) * groupOfKey(key, groups, group);
  return at < kb.map->num_syms ? typedBy(kb.map->syms[at]) : 0;
}

}  // namespace

XkbKeys XkbKeys::read(_XDisplay* display) {
  static_assert(std::size(kNamedPlaces) == static_cast<std::size_t>(XkbKeys::kPlaces));
  XkbKeys out;
  const app::native::Xlib& x = app::native::xlib();
  if (!display || !x.keys) return out;
  XkbDescPtr kb = x.xkbGetMap(display, XkbKeySymsMask, XkbUseCoreKbd);
  if (!kb) return out;
  // What the server said is checked before it is used as an index.
  const bool whole = x.xkbGetNames(display, XkbKeyNamesMask, kb) == Success && kb->names && kb->names->keys &&
                     kb->map && kb->map->key_sym_map && kb->map->syms && kb->min_key_code <= kb->max_key_code;
  for (int p = 0; whole && p < kPlaces; ++p) {
    const int keycode = keycodeNamed(*kb, kNamedPlaces[p].xkbName);
    if (!keycode) continue;
    for (int g = 0; g < kGroups; ++g) out.keys_[g][p] = keyOf(*kb, keycode, g);
  }
  x.xkbFreeKeyboard(kb, 0, True);
  return out;
}

int32_t XkbKeys::keyAt(int scancode, int group) const {
  if (group < 0 || group >= kGroups) return 0;
  for (int p = 0; p < kPlaces; ++p)
    if (kNamedPlaces[p].scancode == scancode) return keys_[group][p];
  return 0;
}

bool XkbKeys::keyEventGroup(const SDL_Event& e, int& group, _XDisplay*& display) {
  if (e.type != SDL_SYSWMEVENT || !e.syswm.msg || e.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
  const XEvent& x = e.syswm.msg->msg.x11.event;
  if (x.type != KeyPress && x.type != KeyRelease) return false;
  group = XkbGroupForCoreState(x.xkey.state);
  display = x.xkey.display;
  return true;
}

}  // namespace platform
