/*
 * Checks the two directions between key names and key codes: keyFromName looks up the names used
 * in configurations, nameOfKey gives the text to display. The two sets of names differ, so a name
 * sent through both may come back changed.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "zorbyne/input/Key.h"

using zorbyne::Key;

TEST(Key, NameTableHoldsOneNamePerCode) {
  EXPECT_EQ(Key::keyboardNameMap.size(), 101u);
  std::set<std::int32_t> codes;
  for (const auto& [name, code] : Key::keyboardNameMap) codes.insert(code);
  // A set drops duplicates, so 101 again means that no two names share a code.
  EXPECT_EQ(codes.size(), 101u);
}

TEST(Key, KeyFromNameIsOneExactLookup) {
  // The lookup respects case, spaces and underscores, and gives 0 for an unknown or empty name.
  const std::pair<const char*, std::int32_t> cases[] = {
      {"A", 65},       {"Z", 90},         {"a", 0},           {"NUMBER_2", 50},
      {"2", 0},        {"PAGE_UP", 33},   {"PAGE UP", 0},     {"NUMPAD_ENTER", 108},
      {"ENTER", 13},   {"NUMPAD_0", 96},  {"NUMPAD_9", 105},  {"F1", 112},
      {"F15", 126},    {"QUOTE", 222},    {"SEMICOLON", 186}, {"NUMLOCK", 144},
      {"COMMAND", 15}, {"CAPS_LOCK", 20}, {"CAPS LOCK", 0},   {"Up", 0},
      {"", 0},         {" UP", 0},
  };
  for (const auto& [name, code] : cases) EXPECT_EQ(Key::keyFromName(name), code) << name;
  // Every name the shipped configuration uses.
  for (const char* name : {"LEFT", "RIGHT", "UP", "DOWN", "SPACE", "ENTER", "ESCAPE", "A", "D", "R", "S", "W", "X", "Z",
                           "NUMBER_2", "NUMBER_3", "NUMBER_4"})
    EXPECT_NE(Key::keyFromName(name), 0) << name;
}

TEST(Key, NameOfKeyGivesDisplayNames) {
  // A code without a name of its own comes back as the character of that number in UTF-8: 186 is
  // U+00BA, the bytes C2 BA.
  const std::pair<std::int32_t, const char*> cases[] = {
      {65, "A"},
      {90, "Z"},
      {48, "0"},
      {57, "9"},
      {96, "NUMPAD 0"},
      {105, "NUMPAD 9"},
      {106, "NUMPAD MULTIPLY"},
      {111, "NUMPAD DIVIDE"},
      {112, "F1"},
      {122, "F11"},
      {126, "F15"},
      {20, "CAPS LOCK"},
      {33, "PAGE UP"},
      {34, "PAGE DOWN"},
      {27, "ESCAPE"},
      {186, "\xC2\xBA"},
      {222, "\xC3\x9E"},
      {18, "\x12"},
  };
  for (const auto& [code, name] : cases) EXPECT_EQ(Key::nameOfKey(code), name) << code;
  // Built by length, since a literal "\0" would compare as an empty text.
  EXPECT_EQ(Key::nameOfKey(0), std::string(1, '\0'));
}

TEST(Key, ConfigurationNamesDoNotRoundTrip) {
  EXPECT_EQ(Key::nameOfKey(Key::keyFromName("CAPS_LOCK")), "CAPS LOCK");
  EXPECT_EQ(Key::nameOfKey(Key::keyFromName("NUMBER_7")), "7");
  EXPECT_EQ(Key::nameOfKey(Key::keyFromName("Q")), "Q");
}
