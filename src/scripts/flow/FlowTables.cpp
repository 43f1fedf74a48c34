/*
 * Answers the flow scripts' questions about scenes, worlds, keys, gamepads and names from constant
 * tables. The lookups scan a table from the top and return the first match; a name that is not
 * found gives null, an empty chain entry or a default such as layout D. The returned spans and
 * pointers refer to static data, so they stay valid for the whole run and the caller neither frees
 * nor changes them. Some tables depend on each other: NAMES follows PORTAL_WORLDS row by row, and
 * CHAIN_WORLDS repeats its entry scenes. Nothing here keeps state between calls.
 */
#include "scripts/flow/FlowTables.h"

#include <cmath>
#include <iterator>

#include "runtime/Convert.h"
#include "scripts/support/Ids.h"
#include "scripts/support/Languages.h"
#include "scripts/support/Texts.h"

namespace scripts::flow {

// ---- worlds of the level scenes ----

namespace {

// Rows are tried in this order; no two match one name.
constexpr WorldRow WORLDS[] = {
    {"Pits", nullptr, nullptr, "Pits", "Pits", 153, 107, 7},
    {"Spikes", nullptr, nullptr, "Spikes", "Spikes", 190, 119, 8},
    {"Push", nullptr, nullptr, "Push", "Push", 205, 133, 7},
    {"Coins", nullptr, nullptr, "Coins", "Coins", 227, 123, 7},
    {"Controls", nullptr, nullptr, "Controls", "Controls", 227, 104, 33},
    {"Platforms", nullptr, nullptr, "Platforms", "Platforms", 214, 92, 44},
    {"Springs", nullptr, nullptr, "Springs", "Springs", 211, 79, 43},
    {"Warps", nullptr, nullptr, "Warps", "Warps", 180, 77, 42},
    {"Scale", nullptr, nullptr, "Scale", "Scale", 162, 72, 41},
    {"Doors", nullptr, nullptr, "Doors", "Doors", 132, 73, 52},
    {"Saws", nullptr, nullptr, "Saws", "Saws", 117, 78, 57},
    {"Flappy", nullptr, nullptr, "Flappy", "Flappy", 98, 76, 64},
    {"Gravity", nullptr, nullptr, "Gravity", "Gravity", 74, 59, 53},
    {"Movement", nullptr, nullptr, "Movement", "Movement", 64, 49, 42},
    {"Wraparound", nullptr, nullptr, "Wraparound", "Wraparound", 64, 29, 13},
    {"Boss", nullptr, nullptr, "Boss", "Boss", 47, 21, 9},
    {"y_Balls", nullptr, nullptr, "Balls", "y_Balls", 114, 156, 34},
    {"y_Crates", nullptr, nullptr, "Crates", "y_Crates", 87, 150, 117},
    {"y_PushB", nullptr, nullptr, "PushB", "y_PushB", 64, 138, 69},
    {"y_Levers", nullptr, nullptr, "Levers", "y_Levers", 58, 105, 85},
    {"y_Soko", nullptr, nullptr, "Soko", "y_Soko", 48, 129, 118},
    {"y_Bombs", nullptr, nullptr, "Bombs", "y_Bombs", 36, 113, 126},
    {"y_Bullets", nullptr, nullptr, "Bullets", "y_Bullets", 17, 87, 144},
    {"y_Jumping", nullptr, nullptr, "Jumping", "y_Jumping", 40, 75, 140},
    {"y_Updown", nullptr, nullptr, "Updown", "y_Updown", 34, 50, 159},
    {"y_Invert", nullptr, nullptr, "Invert", "y_Invert", 58, 12, 149},
    {"y_Rhythm", nullptr, nullptr, "Rhythm", "y_Rhythm", 59, 22, 116},
    {"y_Jetpack", nullptr, nullptr, "Jetpack", "y_Jetpack", 78, 13, 105},
    {"y_Sharp", nullptr, nullptr, "Sharp", "y_Sharp", 52, 1, 58},
    {nullptr, "y_Boss", nullptr, "y_Boss", "y_Boss", 20, 6, 45},
    {"y_Ending", nullptr, nullptr, nullptr, "null", 20, 6, 45},
    {"yy_Revolve", nullptr, nullptr, "Revolve", "yy_Revolve", 171, 125, 80},
    {"yy_Gaps", nullptr, nullptr, "Gaps", "yy_Gaps", 159, 121, 67},
    {"yy_Boom", nullptr, nullptr, "Boom", "yy_Boom", 171, 112, 80},
    {"yy_Thorny", nullptr, nullptr, "Thorny", "yy_Thorny", 170, 103, 67},
    {"yy_Shove", nullptr, nullptr, "Shove", "yy_Shove", 162, 90, 51},
    {"yy_Ride", nullptr, nullptr, "Ride", "yy_Ride", 153, 70, 38},
    {"yy_Hills", nullptr, nullptr, "yy_Hills", "yy_Hills", 162, 49, 27},
    {nullptr, "yy_Boss_Mini", nullptr, "yy_Boss_Mini", "yy_Boss_Mini", 153, 12, 12},
    {nullptr, "z_TikTok", nullptr, "Springs", "z_TikTok", 211, 79, 43},
    {nullptr, "z_Secret_B", nullptr, "Springs", "z_Secret_B", 58, 105, 85},
    {nullptr, "z_Secret_C", nullptr, "Springs", "z_Secret_C", 78, 13, 105},
    {nullptr, "Z_Congrats", nullptr, "Springs", "Z_Congrats", 47, 21, 9},
    {nullptr, "Z_Demo_CTA_A", "Z_Demo_CTA_B", nullptr, nullptr, 211, 79, 43},
};

}  // namespace

bool WorldRow::matches(const std::string& sceneName) const {
  // A prefix settles the match alone, and the whole names are then not looked at: "Pits" covers
  // "Pits_4", while the y_Boss row, which has no prefix, matches just that one name.
  if (prefix) return startsWith(sceneName, prefix);
  // A row without a prefix must set the first whole name, since comparing a string with a null
  // pointer is undefined; the second may be null and is checked first.
  return sceneName == whole || (whole2 && sceneName == whole2);
}

std::span<const WorldRow> worldTable() { return WORLDS; }

const WorldRow* worldRowFor(const std::string& sceneName) {
  for (const WorldRow& row : WORLDS)
    if (row.matches(sceneName)) return &row;
  // Scenes outside the level worlds end here, for example "2P_Winner", so the caller has to handle
  // null.
  return nullptr;
}

// ---- the completion chain ----

namespace {

// The four numbers are the scenes that follow levels 1 to 4 of the world; the rest of a row
// concerns the world after it. Where that world has a portal and the last number is not 0, it
// equals the scene in PORTAL_WORLDS, as with 19 for Spikes, so a change must be made in both. The
// Boss row has no flag, which leaves "Boss_5" to CHAIN_ROWS. The text "null" is a real string, not
// a null pointer.
constexpr ChainWorld CHAIN_WORLDS[] = {
    {"Pits", {15, 16, 27, 23}, "World_Spikes", "Spikes", 19},
    {"Spikes", {31, 20, 25, 28}, "World_Push", "Push", 26},
    {"Push", {29, 34, 47, 50}, "World_Coins", "Coins", 22},
    {"Coins", {24, 30, 35, 53}, "World_Controls", "Controls", 21},
    {"Controls", {43, 44, 48, 52}, "World_Platforms", "Platforms", 32},
    {"Platforms", {33, 46, 41, 40}, "World_Springs", "Springs", 37},
    {"Springs", {39, 38, 42, 45}, "World_Warps", "Warps", 36},
    {"Warps", {60, 62, 63, 68}, "World_Scale", "Scale", 55},
    {"Scale", {59, 56, 57, 58}, "World_Doors", "Doors", 64},
    {"Doors", {65, 66, 67, 69}, "World_Saws", "Saws", 70},
    {"Saws", {72, 71, 73, 74}, "World_Flappy", "Flappy", 75},
    {"Flappy", {78, 202, 80, 81}, "World_Gravity", "Gravity", 76},
    {"Gravity", {77, 82, 83, 85}, "World_Movement", "Movement", 86},
    {"Movement", {93, 94, 95, 96}, "World_Wraparound", "Wraparound", 89},
    {"Wraparound", {88, 87, 90, 91}, "World_Boss", "Boss", 92},
    {"Boss", {97, 98, 99, 100}, nullptr, nullptr, 0},
    {"y_Balls", {126, 118, 139, 140}, "World_Crates", "Crates", 127},
    {"y_Crates", {129, 128, 130, 131}, "World_PushB", "PushB", 132},
    {"y_PushB", {133, 201, 154, 155}, "World_Levers", "Levers", 135},
    {"y_Levers", {136, 137, 147, 152}, "World_Soko", "Soko", 151},
    {"y_Soko", {148, 150, 153, 141}, "World_Bombs", "Bombs", 149},
    {"y_Bombs", {156, 157, 164, 165}, "World_Bullets", "Bullets", 158},
    {"y_Bullets", {167, 168, 169, 170}, "World_Jumping", "Jumping", 159},
    {"y_Jumping", {160, 161, 162, 163}, "World_Updown", "Updown", 138},
    {"y_Updown", {172, 173, 175, 176}, "World_Invert", "Invert", 177},
    {"y_Invert", {178, 179, 180, 181}, "World_Rhythm", "Rhythm", 184},
    {"y_Rhythm", {182, 185, 187, 192}, "World_Jetpack", "Jetpack", 186},
    {"y_Jetpack", {188, 189, 190, 191}, "World_Sharp", "Sharp", 145},
    {"y_Sharp", {171, 144, 146, 183}, "World_Boss_B", "Boss_B", 193},
    {"yy_Revolve", {239, 236, 240, 237}, "World_Gaps", "Gaps", 0},
    {"yy_Gaps", {213, 214, 215, 216}, "World_Boom", "Boom", 0},
    {"yy_Boom", {231, 232, 233, 234}, "World_Thorny", "Thorny", 0},
    {"yy_Thorny", {210, 211, 228, 229}, "World_Shove", "Shove", 0},
    {"yy_Shove", {227, 220, 221, 219}, "World_Ride", "Ride", 0},
    {"yy_Ride", {223, 224, 225, 226}, "World_Hills", "null", 0},
    {"yy_Hills", {243, 244, 245, 246}, "World_Boss_C_Mini", "null", 0},
};

// Scenes that do not fit the pattern of a world and a level number, matched by their full name.
// The targets 49, 174 and 241 are the hub ids that hubOfPart also returns.
constexpr ChainRow CHAIN_ROWS[] = {
    {"Boss_5", ChainStep::EndingPart1, 101},        {"Boss_Exit", ChainStep::BossExit, 0},
    {"y_Boss", ChainStep::EndingPart2, 199},        {"yy_Boss_Mini", ChainStep::BossMini, 241},
    {"y_Ending_6", ChainStep::SwitchAndMusic, 241}, {"Z_Congrats", ChainStep::Switch, 203},
    {"z_TikTok", ChainStep::Switch, 102},           {"z_Secret_B", ChainStep::SwitchAndMusic, 49},
    {"z_Secret_C", ChainStep::SwitchAndMusic, 174},
};

}  // namespace

std::span<const ChainWorld> chainWorlds() { return CHAIN_WORLDS; }
std::span<const ChainRow> chainRows() { return CHAIN_ROWS; }

// World levels are tried first, then the single rows. "y_Crates_2" becomes a Level entry with
// scene 128, "Pits_5" a WorldEnd entry that points at the Pits row, and "Boss_Exit" a Row entry.
ChainEntry chainEntryFor(const std::string& sceneName) {
  for (const ChainWorld& w : CHAIN_WORLDS) {
    // The name is compared as a whole with the world, an underscore and one digit, so "Pits_10" is
    // not mistaken for level 1.
    const std::string base = std::string(w.world) + "_";
    // Levels count from 1 but the array from 0, hence k - 1: level 4 of Pits reads next[3], which
    // is 23.
    for (int k = 1; k <= 4; ++k)
      if (sceneName == base + std::to_string(k)) return {ChainEntry::Level, &w, w.next[k - 1], nullptr};
    // The scene in this entry stays 0; the caller finds what comes next through the pointer to the
    // world's row. A world without a flag has no such end.
    if (w.flag && sceneName == base + "5") return {ChainEntry::WorldEnd, &w, 0, nullptr};
  }
  for (const ChainRow& row : CHAIN_ROWS)
    if (sceneName == row.scene) return {ChainEntry::Row, nullptr, 0, &row};
  // A scene in neither table gives an entry with its default values, which is how a caller sees
  // that the chain does not continue from it.
  return {};
}

std::int32_t gamePartOf(const std::string& sceneName) {
  // The order of the two prefix tests is free: "yy_Gaps" has a second y where "y_" needs the
  // underscore, so no name passes both.
  if (startsWith(sceneName, "yy_")) return 3;
  // The second part's secret level, behind the key portal of its hub.
  if (startsWith(sceneName, "y_") || sceneName == "z_Secret_C") return 2;
  // This is also the answer for names that belong to no part, such as the hubs or the versus
  // levels, so it does not prove that a scene is a level of the first part.
  return 1;
}

// Any number other than 2 or 3 gives the first hub, 49. Together with gamePartOf, "y_Soko_2" is
// part 2 and leads to hub 174.
std::int32_t hubOfPart(std::int32_t part) { return part == 3 ? 241 : part == 2 ? 174 : 49; }

// ---- keys already taken ----

namespace {

// The full scene name is needed, not just the world, because y_Crates has a key in level 3 and
// another in level 5. The two parts number their flags separately, so "Key_1_Got" and "Key2_1_Got"
// are different keys. The last column is 875 in the first part's scenes and 1119 in the second's.
constexpr KeyRow KEYS[] = {
    {"Pits_4", "Key_1_Got", 875},       {"Coins_5", "Key_2_Got", 875},       {"Springs_5", "Key_3_Got", 875},
    {"Gravity_1", "Key_4_Got", 875},    {"Wraparound_5", "Key_5_Got", 875},  {"y_Balls_5", "Key2_1_Got", 1119},
    {"y_Crates_3", "Key2_2_Got", 1119}, {"y_Crates_5", "Key2_3_Got", 1119},  {"y_Levers_3", "Key2_4_Got", 1119},
    {"y_Bombs_4", "Key2_5_Got", 1119},  {"y_Bullets_2", "Key2_6_Got", 1119}, {"y_Jumping_2", "Key2_7_Got", 1119},
    {"y_Updown_1", "Key2_8_Got", 1119}, {"y_Invert_2", "Key2_9_Got", 1119},  {"y_Rhythm_3", "Key2_10_Got", 1119},
};

}  // namespace

std::span<const KeyRow> keyTable() { return KEYS; }

// ---- gamepad layouts ----

namespace {

// The reported name must equal one of these exactly. The DualSense is listed under two names, both
// leading to layout B.
constexpr PadModel PAD_MODELS[] = {
    {"PS4 Controller", 'A'},
    {"Sony Interactive Entertainment DualSense Wireless Controller", 'B'},
    {"DualSense Wireless Controller", 'B'},
    {"Nintendo Switch Pro Controller", 'C'},
    {"Microsoft Xbox Wireless Controller", 'D'},
};

// An input may appear twice, so this is a list and not a map: "0, 0" both selects in menus and
// jumps, and "0, 13" and "0, 14" serve the menus and the first player's movement.
constexpr PadBinding LAYOUT_A[] = {
    {"0, 0", "Nav_Select"},      {"0, 1", "Esc"},          {"0, 2", "r"},
    {"0, 9", "enter"},           {"0, 13", "Nav_Left"},    {"0, 14", "Nav_Right"},
    {"0, 11", "Nav_Up"},         {"0, 12", "Nav_Down"},    {"0, -axis 0", "Nav_Left"},
    {"0, +axis 0", "Nav_Right"}, {"0, -axis 1", "Nav_Up"}, {"0, +axis 1", "Nav_Down"},
    {"0, 13", P0_LEFT},          {"0, 14", P0_RIGHT},      {"0, 0", P0_JUMP},
};

// The same as layout A except for "enter", which sits on "0, 1" here instead of "0, 9" and so
// shares its input with "Esc".
constexpr PadBinding LAYOUT_C[] = {
    {"0, 0", "Nav_Select"},      {"0, 1", "Esc"},          {"0, 2", "r"},
    {"0, 1", "enter"},           {"0, 13", "Nav_Left"},    {"0, 14", "Nav_Right"},
    {"0, 11", "Nav_Up"},         {"0, 12", "Nav_Down"},    {"0, -axis 0", "Nav_Left"},
    {"0, +axis 0", "Nav_Right"}, {"0, -axis 1", "Nav_Up"}, {"0, +axis 1", "Nav_Down"},
    {"0, 13", P0_LEFT},          {"0, 14", P0_RIGHT},      {"0, 0", P0_JUMP},
};

// The directions come from the hat instead of numbered buttons, and the first three buttons are
// assigned differently from layout A. It has no rows for the player's movement and jump controls.
constexpr PadBinding LAYOUT_B[] = {
    {"0, 1", "Nav_Select"},
    {"0, 2", "Esc"},
    {"0, 0", "r"},
    {"0, 9", "enter"},
    {"0, left hat", "Nav_Left"},
    {"0, right hat", "Nav_Right"},
    {"0, up hat", "Nav_Up"},
    {"0, down hat", "Nav_Down"},
    {"0, -axis 0", "Nav_Left"},
    {"0, +axis 0", "Nav_Right"},
    {"0, -axis 1", "Nav_Up"},
    {"0, +axis 1", "Nav_Down"},
};

// Also the layout for pads that are not in PAD_MODELS. It is the shortest of the four: it has no
// "enter" row, and "r" is on "0, 3".
constexpr PadBinding LAYOUT_D[] = {
    {"0, 0", "Nav_Select"},
    {"0, 1", "Esc"},
    {"0, 3", "r"},
    {"0, left hat", "Nav_Left"},
    {"0, right hat", "Nav_Right"},
    {"0, up hat", "Nav_Up"},
    {"0, down hat", "Nav_Down"},
    {"0, -axis 0", "Nav_Left"},
    {"0, +axis 0", "Nav_Right"},
    {"0, -axis 1", "Nav_Up"},
    {"0, +axis 1", "Nav_Down"},
};

}  // namespace

std::span<const PadModel> padModels() { return PAD_MODELS; }

// Returns a letter for any name, so the caller needs no check for an unknown pad before it calls
// padLayout.
char padLayoutFor(const std::string& name) {
  for (const PadModel& m : PAD_MODELS)
    if (name == m.name) return m.layout;
  return 'D';
}

std::span<const PadBinding> padLayout(char layout) {
  // The layouts differ in length, from 11 rows for D to 15 for A and C, so callers must go by the
  // span's size. An unknown letter gets D, in line with the fallback of padLayoutFor.
  switch (layout) {
    case 'A': return LAYOUT_A;
    case 'B': return LAYOUT_B;
    case 'C': return LAYOUT_C;
    default: return LAYOUT_D;
  }
}

// ---- hub portals ----

namespace {

// A row holds the key, the prefix that turns it into a scene name, the scene to enter and the
// colour: "y_" and "Crates" make "y_Crates", entered at scene 127. The two rows for colours alone
// must stay last, because NAMES has no rows for them and is matched by position.
constexpr PortalWorld PORTAL_WORLDS[] = {
    {"Pits", "", 14, 153, 107, 7},
    {"Spikes", "", 19, 190, 119, 8},
    {"Push", "", 26, 205, 133, 7},
    {"Coins", "", 22, 227, 123, 7},
    {"Controls", "", 21, 227, 104, 33},
    {"Platforms", "", 32, 214, 92, 44},
    {"Springs", "", 37, 211, 79, 43},
    {"Warps", "", 36, 180, 77, 42},
    {"Scale", "", 55, 162, 72, 41},
    {"Doors", "", 64, 132, 73, 52},
    {"Saws", "", 70, 117, 78, 57},
    {"Flappy", "", 75, 98, 76, 64},
    {"Gravity", "", 76, 74, 59, 53},
    {"Movement", "", 86, 64, 49, 42},
    {"Wraparound", "", 89, 64, 29, 13},
    {"Balls", "y_", 117, 114, 156, 34},
    {"Crates", "y_", 127, 87, 150, 117},
    {"PushB", "y_", 132, 64, 138, 69},
    {"Levers", "y_", 135, 58, 105, 85},
    {"Soko", "y_", 151, 48, 129, 118},
    {"Bombs", "y_", 149, 36, 113, 136},
    {"Bullets", "y_", 158, 17, 87, 144},
    {"Jumping", "y_", 159, 40, 75, 140},
    {"Updown", "y_", 138, 34, 50, 159},
    {"Invert", "y_", 177, 58, 12, 149},
    {"Rhythm", "y_", 184, 59, 22, 116},
    {"Jetpack", "y_", 186, 78, 13, 105},
    {"Sharp", "y_", 145, 52, 1, 58},
    {"Revolve", "yy_", 235, 171, 125, 80},
    {"Gaps", "yy_", 212, 159, 121, 67},
    {"Boom", "yy_", 230, 171, 112, 80},
    {"Thorny", "yy_", 208, 170, 103, 67},
    {"Shove", "yy_", 218, 162, 90, 51},
    {"Ride", "yy_", 222, 153, 70, 38},
    {"Hills", "yy_", 242, 162, 49, 27},
    // Colours alone: no portal launches these.
    {"y_Boss", "", 0, 20, 6, 45},
    {"yy_Boss_Mini", "", 0, 153, 12, 12},
};

// One row per portal world, in the order of PORTAL_WORLDS; English is the key.
constexpr const char* NAMES[][std::tuple_size_v<ByLanguage> - 1] = {
    // Schinese, Tchinese, French, German, Japanese, Portuguese, Spanish
    {"坑", "坑", "Fosses", "Gruben", "落とし穴", "Fossos", "Hoyos"},
    {"建锋", "鍵鋒", "Pics", "Stachein", "トゲ", "Espinhos", "Picos"},
    {"推", "推", "Pousser", "Drücken", "押す", "Empurrar", "Empujar"},
    {"金币", "金幣", "Pièces", "Münzen", "コイン", "Moedas", "Monedas"},
    {"控制", "控制", "Contrôles", "Steuerung", "操作", "Controles", "Controles"},
    {"平台", "平台", "Plateformes", "Plattformen", "プラットフォーム", "Plataformas", "Plataformas"},
    {"弹簧", "彈簧", "Ressorts", "Federn", "バネ", "Molas", "Resortes"},
    {"翘曲", "翹曲", "Distorsion", "Warp", "ワープ", "Teleporte", "Teletransporte"},
    {"帮评", "磅秤", "Échelle", "Skala", "スケール", "Escalar", "Escalar"},
    {"门", "門", "Portes", "Türen", "ドア", "Portas", "Puertas"},
    {"锯子", "鋸子", "Scies", "Sägen", "鋸", "Serras", "Sierras"},
    {"飞扬的", "飛揚的", "Flappy", "Flappy", "フラッピー", "Flap", "Aleteo"},
    {"引力", "引力", "Gravité", "Schwerkraft", "重力", "Gravidade", "Gravedad"},
    {"移动", "移動", "Mouvement", "Bewegung", "動き", "Movimento", "Movimiento"},
    {"环绕", "環繞", "Enroulement", "Umschlingen", "巻き付ける", "Envoltório", "Envolver"},
    {"球", "球", "Ballon", "Bälle", "ボール", "Bolas", "Bolas"},
    {"板条箱", "板條箱", "Caisses", "Kisten", "箱 ", "Caixotes", "Cajas"},
    {"推B", "推B", "PousserB", "DrückenB", "押すB", "EmpurrarB", "EmpujarB"},
    {"杠杆", "槓桿", "Leviers", "Hebel", "レバー", "Alavancas", "Palancas"},
    {"仓库番", "倉庫番", "Sokoban", "Sokoban", "倉庫番", "Sokoban", "Sokoban"},
    {"炸弹", "炸彈", "Bombes", "Bomben", "爆弾", "Bombas", "Bombas"},
    {"子弹", "子彈", "Balles", "Kugein", "弾丸", "Balas", "Balas"},
    {"跳跃", "跳躍", "Saut", "Springen", "ジャンピング", "Pulando", "Saltando"},
    {"上下", "上下", "Haut Bas", "Hoch Runter", "上下", "Cima Baixo", "Arriba Abajo"},
    {"倒置", "倒置", "Inverser", "Invertieren", "反転 ", "Inverter", "Invertir"},
    {"韵律", "韻律", "Rythme", "Rhythmus", "リズム", "Ritmo", "Ritmo"},
    {"喷射背包", "噴射背包", "Jetpack", "Jetpack", "ジェットパック", "Jetpack", "Jetpack"},
    {"尖锐", "尖銳", "Aigu", "Scharf", "鋭い", "Afiado", "Afilado"},
    {"围绕", "圍繞", "Tourner", "Drehen", "回転", "Girar", "Girar"},
    {"差距", "差距", "Intervalles", "Lücken", "隙間", "Lacunas", "Huecos"},
    {"轰", "轟", "Explosion", "Knall", "ブーム", "Boom", "Explosión"},
    {"棘手的", "棘手的", "Épineux", "Dornig", "とげとげしい", "Espinhoso", "Espinoso"},
    {"猛推", "猛推", "Poussée", "Schieben", "押し込む", "Empurrão", "Empujón"},
    {"骑", "騎", "Balade", "Fahren", "乗る", "Passeio", "Montar"},
    {"丘陵", "丘陵", "Collines", "Hügel", "丘", "Colinas", "Colinas"},
};
// This is 35, two fewer than PORTAL_WORLDS has rows. A new portal world needs a row at the same
// place in both tables, or the names after it shift to the wrong worlds.
constexpr std::size_t NAMED_WORLDS = std::size(NAMES);

}  // namespace

std::span<const PortalWorld> portalWorlds() { return PORTAL_WORLDS; }

// The key comes without its prefix, "Crates" and not "y_Crates". The rows for colours alone are
// found as well, under "y_Boss" and "yy_Boss_Mini", and their scene is 0, so a result that is not
// null does not yet mean there is a scene to launch.
const PortalWorld* portalWorldFor(const std::string& key) {
  for (const PortalWorld& w : PORTAL_WORLDS)
    if (key == w.key) return &w;
  return nullptr;
}

// The language must be 0 to 7, where 0 is English. For language 3 and "Coins" the loop stops at
// row 3 and reads column 2, which gives "Pièces".
const char* worldName(std::size_t language, const std::string& key) {
  // The bound is the number of rows in NAMES, not in PORTAL_WORLDS; the two colour rows would
  // otherwise be read past the end of NAMES.
  for (std::size_t i = 0; i < NAMED_WORLDS; ++i) {
    if (key != PORTAL_WORLDS[i].key) continue;
    return language == 0 ? PORTAL_WORLDS[i].key : NAMES[i][language - 1];
  }
  // Reached for an unknown key and for the two worlds that have only colours, so the caller must
  // check for null before making a string of it.
  return nullptr;
}

// ---- texts ----

std::string timeText(double seconds) {
  // The time must not be negative, because fmod keeps the sign. For 125.7 seconds the remainder is
  // 5.7, the minutes are 2, and the text is "2:05".
  const double r = std::fmod(seconds, 60.0);
  const std::int32_t m = runtime::truncToInt32(std::floor(seconds / 60));
  // Fractions are cut, not rounded, so 59.9 shows as "0:59" and the seconds never read 60.
  const std::int32_t s = runtime::truncToInt32(std::floor(r));
  // The remainder is tested before it is cut, which gives the same zero padding: 9.9 is below 10
  // and shows as "09". Hours are not split off, so 3600 seconds read "60:00".
  return std::to_string(m) + (r < 10 ? ":0" : ":") + std::to_string(s);
}

}  // namespace scripts::flow
