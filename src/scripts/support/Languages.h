// The eight interface languages and the texts the scripts show in each.
#pragma once

#include <array>
#include <string>

namespace scripts {

// One entry per language, in the order of LANGUAGES.
using ByLanguage = std::array<const char*, 8>;
extern const ByLanguage LANGUAGES;
// The language of a game not yet given one: the start-up makes it "English".
inline constexpr const char* NO_LANGUAGE_YET = "Null";
// The entry of `texts` for the language; null when it is none of the eight.
const char* localized(const std::string& language, const ByLanguage& texts);
// The entry for the language the player chose (the game attribute "Language"); the
// English one while it is none of the eight.
const char* inChosenLanguage(const ByLanguage& texts);

// "Press Any Key" in each language.
extern const ByLanguage PRESS_ANY_KEY;
// A save of the player's progress that failed, told in the game's window.
extern const ByLanguage PROGRESS_NOT_SAVED;
// A game that saves nothing in its run, told in the game's window at its start, and why:
// another game runs on the same saved data, another program holds its folder's lock,
// or no lock of the folder can be had.
extern const ByLanguage PROGRESS_WILL_NOT_BE_SAVED;
extern const ByLanguage SAVES_IN_USE_BY_ANOTHER_GAME;
extern const ByLanguage SAVES_HELD_BY_ANOTHER_PROGRAM;
extern const ByLanguage SAVES_CANNOT_BE_LOCKED;

}  // namespace scripts
