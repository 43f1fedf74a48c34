// The controls menu's note of a key it cannot take, as the player reads it in each of
// the game's languages, and before one is chosen ("Null").
#pragma once

#include <utility>

namespace packtests {

inline constexpr std::pair<const char*, const char*> kRefusedKeyNotes[] = {
    {"English", "This key cannot be used: press another"},
    {"Schinese", "无法使用此键：请按其他键"},
    {"Tchinese", "無法使用此鍵：請按其他鍵"},
    {"French", "Cette touche ne peut pas servir : appuyez sur une autre"},
    {"German", "Diese Taste geht nicht: bitte eine andere drücken"},
    {"Japanese", "このキーは使えません：別のキーを押してください"},
    {"Portuguese", "Esta tecla não pode ser usada: pressione outra"},
    {"Spanish", "Esta tecla no se puede usar: pulsa otra"},
    {"Null", "This key cannot be used: press another"},
};

}  // namespace packtests
