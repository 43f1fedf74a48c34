// The codes keys get on the keyboard layouts players have, read from what each layout's
// keys type as SDL tells it on X (setxkbmap us, de, fr, us(dvorak), jp, ru, ua, gr, il,
// ara): the letters where the layout puts them on a layout of Latin letters, at the US
// keyboard's places on one of another script's.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/input/KeyCodes.h"
#include "platform/input/KeyLayout.h"

using namespace platform;

namespace {

// What a layout's keys type: the letter places A to Z in order, the other places of
// the typing block where they differ from a US keyboard's, and every other key as SDL's
// default keymap has it.
struct Layout {
  const char* name;
  std::u32string letters;
  std::map<SDL_Scancode, char32_t> others{};
  bool byPlace = false;
  // Where the layout's keys for W, A, S, D, R and Z (the game's letter controls) are.
  std::vector<SDL_Scancode> wasdrz{};
};

const std::u32string kUs = U"abcdefghijklmnopqrstuvwxyz";
// SDL's code for a key that types nothing it knows (a dead key).
constexpr char32_t kDead = SDLK_SCANCODE_MASK;

const Layout kLayouts[] = {
    {"us",
     kUs,
     {},
     false,
     {SDL_SCANCODE_W, SDL_SCANCODE_A, SDL_SCANCODE_S, SDL_SCANCODE_D, SDL_SCANCODE_R, SDL_SCANCODE_Z}},
    {"de",
     U"abcdefghijklmnopqrstuvwxzy",
     {{SDL_SCANCODE_MINUS, U'ß'},
      {SDL_SCANCODE_EQUALS, kDead},
      {SDL_SCANCODE_LEFTBRACKET, U'ü'},
      {SDL_SCANCODE_RIGHTBRACKET, U'+'},
      {SDL_SCANCODE_BACKSLASH, U'#'},
      {SDL_SCANCODE_SEMICOLON, U'ö'},
      {SDL_SCANCODE_APOSTROPHE, U'ä'},
      {SDL_SCANCODE_GRAVE, kDead},
      {SDL_SCANCODE_SLASH, U'-'}},
     false,
     {SDL_SCANCODE_W, SDL_SCANCODE_A, SDL_SCANCODE_S, SDL_SCANCODE_D, SDL_SCANCODE_R, SDL_SCANCODE_Y}},
    {"fr",
     U"qbcdefghijkl,noparstuvzxyw",
     {{SDL_SCANCODE_MINUS, U')'},
      {SDL_SCANCODE_LEFTBRACKET, kDead},
      {SDL_SCANCODE_RIGHTBRACKET, U'$'},
      {SDL_SCANCODE_BACKSLASH, U'*'},
      {SDL_SCANCODE_SEMICOLON, U'm'},
      {SDL_SCANCODE_APOSTROPHE, U'ù'},
      {SDL_SCANCODE_GRAVE, U'²'},
      {SDL_SCANCODE_COMMA, U';'},
      {SDL_SCANCODE_PERIOD, U':'},
      {SDL_SCANCODE_SLASH, U'!'}},
     false,
     {SDL_SCANCODE_Z, SDL_SCANCODE_Q, SDL_SCANCODE_S, SDL_SCANCODE_D, SDL_SCANCODE_R, SDL_SCANCODE_W}},
    {"us(dvorak)",
     U"axje.uidchtnmbrl'poygk,qf;",
     {{SDL_SCANCODE_MINUS, U'['},
      {SDL_SCANCODE_EQUALS, U']'},
      {SDL_SCANCODE_LEFTBRACKET, U'/'},
      {SDL_SCANCODE_RIGHTBRACKET, U'='},
      {SDL_SCANCODE_SEMICOLON, U's'},
      {SDL_SCANCODE_APOSTROPHE, U'-'},
      {SDL_SCANCODE_COMMA, U'w'},
      {SDL_SCANCODE_PERIOD, U'v'},
      {SDL_SCANCODE_SLASH, U'z'}},
     false,
     {SDL_SCANCODE_COMMA, SDL_SCANCODE_A, SDL_SCANCODE_SEMICOLON, SDL_SCANCODE_H, SDL_SCANCODE_O, SDL_SCANCODE_SLASH}},
    {"jp",
     kUs,
     {{SDL_SCANCODE_EQUALS, U'^'},
      {SDL_SCANCODE_LEFTBRACKET, U'@'},
      {SDL_SCANCODE_RIGHTBRACKET, U'['},
      {SDL_SCANCODE_BACKSLASH, U']'},
      {SDL_SCANCODE_APOSTROPHE, U':'},
      {SDL_SCANCODE_GRAVE, kDead},
      {SDL_SCANCODE_INTERNATIONAL1, U'\\'},
      {SDL_SCANCODE_INTERNATIONAL3, U'\\'}},
     false,
     {SDL_SCANCODE_W, SDL_SCANCODE_A, SDL_SCANCODE_S, SDL_SCANCODE_D, SDL_SCANCODE_R, SDL_SCANCODE_Z}},
    {"ru",
     U"фисвуапршолдьтщзйкыегмцчня",
     {{SDL_SCANCODE_LEFTBRACKET, U'х'},
      {SDL_SCANCODE_RIGHTBRACKET, U'ъ'},
      {SDL_SCANCODE_SEMICOLON, U'ж'},
      {SDL_SCANCODE_APOSTROPHE, U'э'},
      {SDL_SCANCODE_GRAVE, U'ё'},
      {SDL_SCANCODE_COMMA, U'б'},
      {SDL_SCANCODE_PERIOD, U'ю'},
      {SDL_SCANCODE_SLASH, U'.'},
      {SDL_SCANCODE_NONUSBACKSLASH, U'/'}},
     true},
    {"ua",
     U"фисвуапршолдьтщзйкіегмцчня",
     {{SDL_SCANCODE_LEFTBRACKET, U'х'},
      {SDL_SCANCODE_RIGHTBRACKET, U'ї'},
      {SDL_SCANCODE_BACKSLASH, U'ґ'},
      {SDL_SCANCODE_SEMICOLON, U'ж'},
      {SDL_SCANCODE_APOSTROPHE, U'є'},
      {SDL_SCANCODE_GRAVE, U'\''},
      {SDL_SCANCODE_COMMA, U'б'},
      {SDL_SCANCODE_PERIOD, U'ю'},
      {SDL_SCANCODE_SLASH, U'.'}},
     true},
    {"gr", U"αβψδεφγηιξκλμνοπ;ρστθωςχυζ", {{SDL_SCANCODE_SEMICOLON, kDead}}, true},
    {"il",
     U"שנבגקכעיןחלךצמםפ/רדאוה'סטז",
     {{SDL_SCANCODE_LEFTBRACKET, U']'},
      {SDL_SCANCODE_RIGHTBRACKET, U'['},
      {SDL_SCANCODE_SEMICOLON, U'ף'},
      {SDL_SCANCODE_APOSTROPHE, U','},
      {SDL_SCANCODE_GRAVE, U';'},
      {SDL_SCANCODE_COMMA, U'ת'},
      {SDL_SCANCODE_PERIOD, U'ץ'},
      {SDL_SCANCODE_SLASH, U'.'}},
     true},
    {"ara",
     U"\u0634\ufefb\u0624\u064a\u062b\u0628\u0644\u0627\u0647\u062a\u0646\u0645\u0629\u0649\u062e\u062d\u0636\u0642"
     U"\u0633\u0641\u0639\u0631\u0635\u0621\u063a\u0626",
     {{SDL_SCANCODE_SEMICOLON, U'\u0643'}, {SDL_SCANCODE_COMMA, U'\u0648'}, {SDL_SCANCODE_NONUSBACKSLASH, U'|'}},
     true},
};

void PrintTo(const Layout& l, std::ostream* os) { *os << l.name; }

// What the key at a place other than a letter's types on a US keyboard, as SDL's default
// keymap has it: a character for the keys that type one, SDL's name of the place for
// the rest.
int32_t usKeyAt(int place) {
  static const std::map<int, char32_t> typing = {
      {SDL_SCANCODE_1, U'1'},
      {SDL_SCANCODE_2, U'2'},
      {SDL_SCANCODE_3, U'3'},
      {SDL_SCANCODE_4, U'4'},
      {SDL_SCANCODE_5, U'5'},
      {SDL_SCANCODE_6, U'6'},
      {SDL_SCANCODE_7, U'7'},
      {SDL_SCANCODE_8, U'8'},
      {SDL_SCANCODE_9, U'9'},
      {SDL_SCANCODE_0, U'0'},
      {SDL_SCANCODE_RETURN, U'\r'},
      {SDL_SCANCODE_ESCAPE, U'\x1B'},
      {SDL_SCANCODE_BACKSPACE, U'\b'},
      {SDL_SCANCODE_TAB, U'\t'},
      {SDL_SCANCODE_SPACE, U' '},
      {SDL_SCANCODE_MINUS, U'-'},
      {SDL_SCANCODE_EQUALS, U'='},
      {SDL_SCANCODE_LEFTBRACKET, U'['},
      {SDL_SCANCODE_RIGHTBRACKET, U']'},
      {SDL_SCANCODE_BACKSLASH, U'\\'},
      {SDL_SCANCODE_SEMICOLON, U';'},
      {SDL_SCANCODE_APOSTROPHE, U'\''},
      {SDL_SCANCODE_GRAVE, U'`'},
      {SDL_SCANCODE_COMMA, U','},
      {SDL_SCANCODE_PERIOD, U'.'},
      {SDL_SCANCODE_SLASH, U'/'},
      {SDL_SCANCODE_DELETE, U'\x7F'},
  };
  if (auto it = typing.find(place); it != typing.end()) return static_cast<int32_t>(it->second);
  return static_cast<int32_t>(SDL_SCANCODE_TO_KEYCODE(place));
}

// What the key at each place types in the layout.
KeyLayout::KeyAt keysOf(const Layout& l) {
  return [&l](int place) -> int32_t {
    if (place >= SDL_SCANCODE_A && place <= SDL_SCANCODE_Z)
      return static_cast<int32_t>(l.letters[static_cast<std::size_t>(place - SDL_SCANCODE_A)]);
    if (auto it = l.others.find(static_cast<SDL_Scancode>(place)); it != l.others.end())
      return static_cast<int32_t>(it->second);
    return usKeyAt(place);
  };
}

// Every place SDL knows a key at.
std::vector<int> places() {
  std::vector<int> out;
  for (int p = SDL_SCANCODE_A; p < SDL_NUM_SCANCODES; ++p) out.push_back(p);
  return out;
}

class KeysOfLayout : public ::testing::TestWithParam<Layout> {
 protected:
  void SetUp() override {
    keyAt = keysOf(GetParam());
    layout = KeyLayout::read(keyAt);
  }
  int codeAt(int place) const { return layout.keyCode(keyAt(place), place); }

  KeyLayout::KeyAt keyAt;
  KeyLayout layout;
};

// Each letter's code comes from one key of the layout: where the layout puts the letter
// on a layout of Latin letters, at the US place on one of another script.
TEST_P(KeysOfLayout, EveryLetterIsOneKey) {
  const Layout& l = GetParam();
  EXPECT_EQ(layout.byPlace(), l.byPlace);
  std::map<int, std::vector<int>> placesOf;
  for (int p : places()) placesOf[codeAt(p)].push_back(p);
  for (int letter = 'A'; letter <= 'Z'; ++letter) {
    ASSERT_EQ(placesOf[letter].size(), 1u) << char(letter);
    const int place = placesOf[letter][0];
    if (l.byPlace) {
      EXPECT_EQ(place, SDL_SCANCODE_A + (letter - 'A')) << char(letter);
    } else {
      EXPECT_EQ(static_cast<char32_t>(keyAt(place)), static_cast<char32_t>(letter - 'A' + 'a')) << char(letter);
    }
  }
  const std::vector<SDL_Scancode> wasdrz =
      l.byPlace ? std::vector<SDL_Scancode>{SDL_SCANCODE_W, SDL_SCANCODE_A, SDL_SCANCODE_S,
                                            SDL_SCANCODE_D, SDL_SCANCODE_R, SDL_SCANCODE_Z}
                : l.wasdrz;
  const std::string letters = "WASDRZ";
  for (std::size_t i = 0; i < letters.size(); ++i) EXPECT_EQ(codeAt(wasdrz[i]), letters[i]) << letters[i];
}

// The keys beside the letters keep their codes: the digit row, arrows, Space, Enter,
// Esc, Backspace, the function keys and the keypad, on every layout.
TEST_P(KeysOfLayout, KeysBesideTheLettersKeepTheirCodes) {
  const std::pair<SDL_Scancode, int> kept[] = {
      {SDL_SCANCODE_1, 49},      {SDL_SCANCODE_2, 50},      {SDL_SCANCODE_0, 48},        {SDL_SCANCODE_LEFT, 37},
      {SDL_SCANCODE_UP, 38},     {SDL_SCANCODE_RIGHT, 39},  {SDL_SCANCODE_DOWN, 40},     {SDL_SCANCODE_SPACE, 32},
      {SDL_SCANCODE_RETURN, 13}, {SDL_SCANCODE_ESCAPE, 27}, {SDL_SCANCODE_BACKSPACE, 8}, {SDL_SCANCODE_F1, 112},
      {SDL_SCANCODE_KP_5, 101},  {SDL_SCANCODE_LSHIFT, 16},
  };
  for (const auto& [place, code] : kept) EXPECT_EQ(codeAt(place), code) << SDL_GetScancodeName(place);
}

INSTANTIATE_TEST_SUITE_P(Layouts, KeysOfLayout, ::testing::ValuesIn(kLayouts), [](const auto& info) {
  std::string n = info.param.name;
  for (char& c : n)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return n;
});

class KeyLayoutTest : public ::testing::Test {
 protected:
  static KeyLayout read(const char* name) {
    for (const Layout& l : kLayouts)
      if (std::string(l.name) == name) return KeyLayout::read(keysOf(l));
    return {};
  }
};

// A key that types a letter of no US key, or a dead key, has no code on a layout of
// Latin letters: ä, ö, ü and ß on a German one, ù on a French one. A code that another
// key of the layout gives is never given to it.
TEST_F(KeyLayoutTest, LettersOfNoUsKeyHaveNoCodeOnALatinLayout) {
  const KeyLayout de = read("de");
  for (const auto& [key, place] : std::vector<std::pair<char32_t, SDL_Scancode>>{{U'ä', SDL_SCANCODE_APOSTROPHE},
                                                                                 {U'ö', SDL_SCANCODE_SEMICOLON},
                                                                                 {U'ü', SDL_SCANCODE_LEFTBRACKET},
                                                                                 {U'ß', SDL_SCANCODE_MINUS},
                                                                                 {kDead, SDL_SCANCODE_GRAVE}})
    EXPECT_EQ(de.keyCode(static_cast<int32_t>(key), place), unmappedKeyCode(place)) << SDL_GetScancodeName(place);
  EXPECT_EQ(de.keyCode('-', SDL_SCANCODE_SLASH), 189);
  EXPECT_GT(read("fr").keyCode(static_cast<int32_t>(U'ù'), SDL_SCANCODE_APOSTROPHE), kMaxKeyCode);
}

// On a layout of another script the punctuation keys among the letters go by their
// places too: Russian's ю and its full stop are two keys, with two codes.
TEST_F(KeyLayoutTest, PunctuationGoesByPlaceOnALayoutOfAnotherScript) {
  const KeyLayout ru = read("ru");
  EXPECT_EQ(ru.keyCode(static_cast<int32_t>(U'ю'), SDL_SCANCODE_PERIOD), 190);
  EXPECT_EQ(ru.keyCode('.', SDL_SCANCODE_SLASH), 191);
  EXPECT_EQ(ru.keyCode(static_cast<int32_t>(U'ж'), SDL_SCANCODE_SEMICOLON), 186);
  // The key between left Shift and Z of a European keyboard, which no US key is at,
  // is named by what it types.
  EXPECT_EQ(ru.keyCode('/', SDL_SCANCODE_NONUSBACKSLASH), 191);
  EXPECT_GT(read("ara").keyCode('|', SDL_SCANCODE_NONUSBACKSLASH), kMaxKeyCode);
}

// A layout goes by place where more than half of its 26 letter keys type a letter of no
// US key: a layout of Latin letters with a few keys of other letters keeps its letters.
TEST_F(KeyLayoutTest, MoreThanHalfOfTheLetterKeysMakeALayoutGoByPlace) {
  struct Case {
    int others;
    bool byPlace;
  };
  const Case cases[] = {{0, false}, {1, false}, {12, false}, {13, false},
                        {14, true}, {23, true}, {24, true},  {26, true}};
  for (const Case& c : cases) {
    // The first `others` letter places type Cyrillic letters, the rest their US letters.
    const KeyLayout layout = KeyLayout::read([&c](int place) -> int32_t {
      const int letter = place - SDL_SCANCODE_A;
      if (letter < 0 || letter >= 26) return usKeyAt(place);
      return letter < c.others ? static_cast<int32_t>(U'а' + letter) : 'a' + letter;
    });
    EXPECT_EQ(layout.byPlace(), c.byPlace) << c.others << " of 26";
    // The last letter key is Z by what it types or by its place; the first types another
    // letter but in the first case, which leaves it without a code but by place.
    EXPECT_EQ(layout.keyCode(layout.key(0, SDL_SCANCODE_Z), SDL_SCANCODE_Z), 90) << c.others << " of 26";
    const int firstCode = layout.keyCode(layout.key(0, SDL_SCANCODE_A), SDL_SCANCODE_A);
    EXPECT_EQ(firstCode, c.others == 0 || c.byPlace ? 65 : unmappedKeyCode(SDL_SCANCODE_A)) << c.others << " of 26";
  }
}

// What the layout says a key types is the key's, not what an event of a layout read
// before says: the key at AZERTY's A place is Q, whatever SDL's stale keymap tells.
TEST_F(KeyLayoutTest, WhatTheLayoutReadTellsIsTheKeys) {
  const KeyLayout fr = read("fr");
  EXPECT_EQ(fr.key(U'ф', SDL_SCANCODE_A), 'q');
  EXPECT_EQ(fr.keyCode(U'ф', SDL_SCANCODE_A), 81);
  EXPECT_EQ(fr.keyCode('a', SDL_SCANCODE_Q), 65);
  // A place the layout tells nothing of keeps the event's key.
  const KeyLayout none = KeyLayout::read([](int) { return 0; });
  EXPECT_EQ(none.key('q', SDL_SCANCODE_A), 'q');
  EXPECT_EQ(none.key('q', -1), 'q');
}

// Before SDL knows the keyboard its keymap is empty: keys go by what they type, as on a
// US keyboard.
TEST_F(KeyLayoutTest, AnUnknownKeyboardGoesByWhatItsKeysType) {
  const KeyLayout unknown = KeyLayout::read([](int) { return 0; });
  EXPECT_FALSE(unknown.byPlace());
  EXPECT_EQ(unknown.keyCode('q', SDL_SCANCODE_A), 81);
  EXPECT_EQ(KeyLayout().keyCode('q', SDL_SCANCODE_A), 81);
  EXPECT_EQ(unknown.keyCode(SDLK_VOLUMEUP, SDL_SCANCODE_VOLUMEUP),
            classicKeyCode(SDLK_VOLUMEUP, SDL_SCANCODE_VOLUMEUP));
}

}  // namespace
