// The pieces the level scripts act on stand in the shipped scenes: for every position
// a level's script tests (a piece at (x, y), at some x or y, with x between two
// values), a piece of that type is placed there, and every type a script walks over
// is placed in its scene. A place a script only reaches after one of its steps has
// moved or created the piece is not listed; the piece it starts from is (210's nine
// rows, which its script tests by y alone, are held to the column at x 416 the scenes
// map describes). And a piece that starts sunk in the ground, or beyond the scene's edge
// behind a ground that reaches it, is drawn behind the ground, so it shows only once it
// comes out; one that waits past the view's edge is drawn wholly beyond it.
#include <algorithm>
#include <climits>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "ContentFiles.h"
#include "support/gamekit/GameKit.h"

using namespace zorbyne::io::vrk;
using contenttest::RecordFile;

namespace {

// Inclusive bounds; a value the script compares exactly has both bounds the same.
struct Span {
  int from, to;
  // Both ends count as inside, so a row such as {416, 560} accepts a piece at exactly 416 or
  // exactly 560 and refuses one at 415 or 561.
  bool holds(int v) const { return v >= from && v <= to; }
};
// The widest span an int allows, so holds() is true for every value, negative ones included.
// describe() recognises it by its lower bound alone, so a span that is open only downwards would
// also be reported as "any".
constexpr Span ANY{INT_MIN, INT_MAX};
// A span of one value: at(85) is {85, 85}, which holds 85 and neither 84 nor 86. Negative values
// are ordinary here, as in at(-144) for a piece placed above the scene's top.
constexpr Span at(int v) { return {v, v}; }

// One position test: a piece of one of the types (a step that walks several types),
// its top-left corner within the spans.
struct Spot {
  // Used to build the name of the scene's record, and compared with the previous row's value to
  // decide whether the placements must be read again.
  int scene;
  // Alternatives, of which one is enough: {65, {598, 600}, at(256), ANY} is met by a 598 or by a
  // 600 at x 256. This is the opposite of Types::types, where each listed type has to be there.
  std::vector<int> types;
  // Both spans must hold for the same piece. {39, {621}, at(304), at(160)} is not met by one 621
  // at x 304 and another at y 160, and the row after it needs a further 621 at (304, 144).
  Span x, y;
};

// Rows of one scene stand together, so the test reads each scene's record once; a row put
// elsewhere would still be checked, at the cost of another read. Rows are independent and pieces
// are not used up: one 619 at (232, 96) in scene 63 meets the row for x 232, the row for y 96 and
// the row for both. The table therefore says nothing about how many pieces a scene needs.
const Spot kSpots[] = {
    {19, {609}, at(240), ANY},        {20, {609}, at(336), ANY},       {20, {609}, at(272), ANY},
    {30, {600}, at(256), ANY},        {30, {600}, at(272), ANY},       {31, {609}, at(256), ANY},
    {31, {609}, at(352), ANY},        {35, {613}, at(288), ANY},       {36, {609}, at(320), ANY},
    {37, {609}, ANY, at(85)},         {37, {609}, at(176), ANY},       {37, {609}, at(192), ANY},
    {37, {609}, at(272), ANY},        {37, {609}, at(288), ANY},       {37, {609}, at(352), ANY},
    {37, {609}, at(368), ANY},        {37, {609}, at(384), ANY},       {39, {621}, at(144), ANY},
    {39, {609}, at(256), ANY},        {39, {609}, at(272), ANY},       {39, {621}, at(304), at(160)},
    {39, {621}, at(304), at(144)},    {39, {609}, at(362), ANY},       {42, {600}, at(96), ANY},
    {42, {621}, at(96), ANY},         {42, {621}, at(384), ANY},       {43, {609}, at(352), ANY},
    {44, {609}, at(400), ANY},        {44, {609}, ANY, at(112)},       {45, {621}, at(192), ANY},
    {45, {621}, at(240), ANY},        {45, {621}, at(288), ANY},       {45, {621}, at(336), ANY},
    {46, {651}, ANY, at(128)},        {55, {609}, at(224), ANY},       {56, {621}, at(272), ANY},
    {58, {661}, at(256), ANY},        {58, {609}, at(202), ANY},       {58, {609}, at(310), at(160)},
    {58, {609}, at(218), ANY},        {58, {609}, at(310), at(96)},    {59, {661}, at(248), ANY},
    {60, {619}, at(136), ANY},        {60, {619}, at(256), ANY},       {60, {619}, at(352), ANY},
    {62, {619}, at(432), ANY},        {62, {619}, at(160), ANY},       {62, {619}, at(352), ANY},
    {62, {619}, at(384), ANY},        {63, {619}, at(104), ANY},       {63, {619}, ANY, at(96)},
    {63, {619}, at(296), ANY},        {63, {619}, at(232), ANY},       {63, {619}, at(136), ANY},
    {63, {619}, at(168), ANY},        {63, {619}, at(200), ANY},       {63, {619}, at(232), at(96)},
    {63, {619}, at(264), ANY},        {64, {609}, at(256), ANY},       {65, {598}, at(400), ANY},
    {65, {598, 600}, at(256), ANY},   {65, {598, 600}, at(224), ANY},  {65, {598, 600}, at(192), ANY},
    {65, {598, 600}, at(160), ANY},   {66, {609}, at(256), ANY},       {68, {619}, at(96), ANY},
    {68, {602}, at(96), ANY},         {68, {619}, at(128), ANY},       {68, {619}, at(192), ANY},
    {68, {619}, at(256), ANY},        {68, {619}, at(352), ANY},       {68, {619}, at(416), ANY},
    {73, {684}, at(136), ANY},        {73, {684}, at(104), ANY},       {73, {684}, at(360), ANY},
    {74, {684}, ANY, at(64)},         {74, {684}, ANY, at(96)},        {74, {684}, ANY, at(192)},
    {83, {698}, at(144), ANY},        {83, {698}, at(352), ANY},       {83, {661}, at(256), ANY},
    {85, {684}, at(496), ANY},        {86, {600}, at(256), at(160)},   {86, {600}, at(160), ANY},
    {86, {600}, at(336), ANY},        {86, {609}, at(256), at(160)},   {86, {609}, at(288), at(112)},
    {86, {609}, at(96), at(112)},     {87, {609}, ANY, at(160)},       {90, {684}, ANY, at(232)},
    {90, {684}, ANY, at(80)},         {91, {684}, ANY, at(144)},       {91, {684}, ANY, at(112)},
    {91, {684}, ANY, at(96)},         {91, {684}, at(432), at(80)},    {91, {684}, at(-16), at(64)},
    {91, {684}, at(-72), at(-8)},     {92, {684}, at(32), ANY},        {92, {684}, at(416), ANY},
    {94, {684}, at(496), at(64)},     {95, {661}, ANY, at(64)},        {95, {661}, ANY, at(96)},
    {95, {661}, ANY, at(128)},        {95, {661}, at(32), at(160)},    {98, {619}, ANY, at(0)},
    {98, {619}, ANY, at(208)},        {105, {684}, at(16), ANY},       {105, {609}, at(336), ANY},
    {105, {609}, at(480), ANY},       {105, {621}, at(736), ANY},      {105, {684}, at(872), ANY},
    {105, {684}, at(912), ANY},       {108, {684}, at(480), ANY},      {108, {684}, at(32), ANY},
    {110, {621}, ANY, at(48)},        {110, {598}, at(448), ANY},      {110, {598}, at(64), ANY},
    {111, {684}, at(152), ANY},       {111, {684}, at(232), ANY},      {111, {684}, at(312), ANY},
    {111, {684}, at(392), ANY},       {112, {613}, ANY, at(146)},      {112, {613}, ANY, at(50)},
    {112, {661}, ANY, at(48)},        {112, {661}, ANY, at(144)},      {115, {609}, ANY, at(160)},
    {116, {824}, ANY, at(144)},       {116, {824}, at(112), ANY},      {116, {824}, at(240), ANY},
    {116, {824}, at(272), ANY},       {116, {824}, at(400), ANY},      {116, {824}, ANY, at(112)},
    {116, {824}, ANY, at(160)},       {121, {661}, at(240), ANY},      {121, {661}, at(272), ANY},
    {123, {661}, at(240), ANY},       {123, {661}, at(272), ANY},      {124, {609}, at(352), at(96)},
    {124, {609}, at(160), at(144)},   {124, {684}, at(208), ANY},      {124, {684}, at(304), ANY},
    {126, {850}, at(200), ANY},       {130, {852}, at(152), ANY},      {130, {852}, at(232), ANY},
    {130, {852}, at(312), ANY},       {135, {859}, at(384), ANY},      {138, {562}, ANY, at(128)},
    {138, {609}, at(96), ANY},        {138, {609}, at(106), ANY},      {138, {562}, at(144), at(128)},
    {138, {562}, at(160), at(128)},   {140, {850}, at(172), ANY},      {140, {850}, at(212), ANY},
    {140, {850}, at(252), ANY},       {140, {850}, at(292), ANY},      {140, {850}, at(332), ANY},
    {141, {661}, at(176), ANY},       {142, {609}, at(432), ANY},      {144, {824}, at(256), at(144)},
    {144, {600}, ANY, at(128)},       {144, {600}, ANY, at(96)},       {145, {824}, at(155), ANY},
    {145, {824}, at(160), ANY},       {145, {824}, at(165), ANY},      {147, {661}, at(47), at(160)},
    {147, {661}, at(128), at(160)},   {147, {661}, at(448), at(64)},   {147, {661}, at(64), at(64)},
    {148, {684}, at(200), at(192)},   {148, {684}, at(320), at(56)},   {148, {684}, at(72), at(160)},
    {149, {600}, at(152), ANY},       {149, {600}, at(168), ANY},      {150, {653}, ANY, at(32)},
    {150, {653}, ANY, at(112)},       {151, {609}, at(176), ANY},      {152, {684}, at(256), at(80)},
    {152, {684}, at(144), at(80)},    {153, {609}, at(144), ANY},      {153, {609}, at(208), ANY},
    {153, {609}, ANY, at(96)},        {153, {609}, ANY, at(160)},      {154, {661}, at(192), ANY},
    {154, {661}, at(384), ANY},       {154, {661}, at(320), ANY},      {155, {684}, at(160), ANY},
    {155, {609}, at(160), ANY},       {155, {609}, at(224), ANY},      {155, {684}, at(296), ANY},
    {157, {863}, at(240), at(-144)},  {157, {863}, at(208), at(-144)}, {157, {863}, at(432), at(-400)},
    {158, {600}, ANY, at(127)},       {158, {600}, ANY, at(145)},      {159, {609, 661}, at(144), ANY},
    {159, {609, 661}, at(224), ANY},  {159, {609, 661}, at(304), ANY}, {161, {661}, ANY, at(160)},
    {161, {824}, at(80), ANY},        {161, {824}, at(528), ANY},      {161, {661}, ANY, at(177)},
    {162, {562}, ANY, at(144)},       {164, {661}, at(336), ANY},      {164, {661}, at(352), ANY},
    {167, {661}, at(160), ANY},       {167, {661}, at(-16), ANY},      {168, {871}, ANY, at(144)},
    {168, {871}, ANY, at(80)},        {168, {871}, ANY, at(112)},      {169, {562}, at(304), at(64)},
    {169, {871}, ANY, at(176)},       {170, {661}, at(384), ANY},      {170, {661}, at(208), ANY},
    {171, {600}, ANY, at(144)},       {171, {600}, ANY, at(160)},      {171, {600}, ANY, at(176)},
    {171, {600}, ANY, at(192)},       {171, {600}, ANY, at(208)},      {172, {824}, at(96), ANY},
    {172, {824}, at(192), ANY},       {173, {562}, at(80), at(128)},   {173, {562}, at(128), at(48)},
    {173, {562}, at(320), at(48)},    {173, {562}, at(192), at(48)},   {173, {562}, at(208), at(48)},
    {173, {562}, at(448), ANY},       {175, {609}, at(-16), ANY},      {175, {609}, at(528), ANY},
    {176, {562}, at(272), at(160)},   {176, {562}, at(288), at(160)},  {176, {562}, at(192), at(96)},
    {176, {562}, at(176), at(96)},    {176, {562}, at(208), at(144)},  {178, {609}, ANY, at(32)},
    {178, {609}, at(368), ANY},       {179, {684}, at(192), ANY},      {179, {684}, at(256), ANY},
    {179, {684}, at(64), at(32)},     {179, {684}, at(80), at(48)},    {179, {684}, at(96), at(64)},
    {179, {684}, at(112), at(80)},    {179, {684}, at(256), at(48)},   {179, {684}, at(256), at(-32)},
    {179, {684}, at(400), at(88)},    {181, {619}, at(80), ANY},       {181, {619}, ANY, at(-16)},
    {183, {562}, at(144), at(112)},   {183, {619}, at(400), at(80)},   {184, {609}, ANY, at(96)},
    {184, {609}, ANY, at(112)},       {184, {609}, ANY, at(160)},      {186, {661}, at(79), ANY},
    {186, {661}, at(433), ANY},       {186, {661}, at(256), ANY},      {186, {661}, at(144), ANY},
    {187, {609}, ANY, at(64)},        {187, {609}, ANY, at(80)},       {187, {609}, ANY, at(144)},
    {187, {609}, ANY, at(160)},       {187, {609}, ANY, at(128)},      {187, {609}, at(400), ANY},
    {187, {609}, at(208), ANY},       {187, {609}, at(224), ANY},      {187, {609}, at(240), ANY},
    {187, {609}, at(256), ANY},       {188, {661}, ANY, at(32)},       {188, {661}, ANY, at(16)},
    {188, {661}, ANY, at(0)},         {188, {661}, ANY, at(-16)},      {188, {661}, ANY, at(-32)},
    {188, {609}, ANY, at(48)},        {188, {645}, at(410), ANY},      {190, {598}, at(-32), ANY},
    {190, {661}, at(192), ANY},       {190, {661}, at(256), ANY},      {190, {661}, at(320), ANY},
    {190, {661}, at(384), ANY},       {191, {684}, ANY, at(304)},      {191, {684}, ANY, at(560)},
    {191, {871}, at(48), ANY},        {191, {871}, at(32), ANY},       {191, {609}, ANY, at(784)},
    {191, {609}, at(432), at(400)},   {191, {609}, at(448), at(400)},  {191, {609}, at(64), at(336)},
    {191, {609}, at(80), at(336)},    {193, {649}, at(2008), ANY},     {193, {600}, at(16), ANY},
    {193, {600}, at(176), at(176)},   {193, {600}, at(280), ANY},      {193, {600}, at(424), ANY},
    {193, {852}, at(50), ANY},        {193, {645}, at(672), ANY},      {193, {645}, at(896), ANY},
    {193, {645}, at(992), ANY},       {193, {647}, at(1520), ANY},     {193, {647}, at(1208), ANY},
    {193, {647}, at(1416), ANY},      {193, {657}, ANY, at(128)},      {193, {657}, ANY, at(144)},
    {193, {657}, at(496), ANY},       {193, {657}, at(1040), ANY},     {193, {657}, at(1568), ANY},
    {193, {657}, at(2144), ANY},      {193, {600}, at(176), at(144)},  {193, {661}, at(176), ANY},
    {193, {871}, at(1280), ANY},      {193, {609}, at(1408), ANY},     {193, {609}, at(1440), ANY},
    {193, {649}, at(1952), ANY},      {193, {617}, at(1989), ANY},     {193, {615, 661}, at(1200), ANY},
    {193, {615, 661}, at(1424), ANY}, {193, {604, 661}, at(624), ANY}, {193, {604, 661}, at(848), ANY},
    {193, {604, 661}, at(720), ANY},  {193, {604, 661}, at(944), ANY}, {193, {649}, at(1664), ANY},
    {193, {649}, at(1712), ANY},      {193, {649}, at(1760), ANY},     {193, {649}, at(1808), ANY},
    {193, {649}, at(1856), ANY},      {193, {649}, at(1904), ANY},     {201, {647}, at(192), ANY},
    {201, {647}, at(256), ANY},       {203, {937}, at(16), ANY},       {203, {645}, at(560), ANY},
    {203, {609}, at(336), ANY},       {203, {609}, at(1232), ANY},     {203, {609}, at(1248), ANY},
    {210, {609}, at(416), at(192)},   {210, {609}, at(336), at(128)},  {210, {609}, at(145), at(80)},
    {210, {609}, at(416), at(176)},   {210, {609}, at(416), at(160)},  {210, {609}, at(416), at(144)},
    {210, {609}, at(416), at(128)},   {210, {609}, at(416), at(112)},  {210, {609}, at(416), at(96)},
    {210, {609}, at(416), at(80)},    {210, {609}, at(416), at(64)},   {211, {645}, at(448), ANY},
    {212, {859}, at(128), ANY},       {216, {600}, at(248), ANY},      {216, {600}, at(120), ANY},
    {219, {609}, at(352), ANY},       {221, {661}, at(192), ANY},      {221, {661}, at(256), ANY},
    {221, {846}, at(416), ANY},       {221, {661}, at(128), ANY},      {225, {609}, at(128), ANY},
    {225, {609}, at(208), ANY},       {225, {609}, at(240), ANY},      {226, {609}, at(256), ANY},
    {226, {609}, at(192), ANY},       {226, {609}, at(320), ANY},      {226, {661}, at(95), ANY},
    {227, {600}, at(192), ANY},       {227, {600}, at(288), ANY},      {228, {609}, at(224), ANY},
    {228, {609}, at(288), ANY},       {228, {609}, at(352), ANY},      {231, {609}, at(64), ANY},
    {231, {609}, at(288), ANY},       {231, {684}, at(128), ANY},      {231, {684}, at(16), ANY},
    {232, {661}, at(432), ANY},       {232, {609}, at(320), at(128)},  {233, {661}, ANY, at(96)},
    {233, {661}, ANY, at(80)},        {233, {661}, at(112), ANY},      {233, {661}, at(368), ANY},
    {234, {609}, at(352), at(112)},   {234, {609}, at(144), at(160)},  {234, {684}, at(48), ANY},
    {234, {609}, ANY, at(160)},       {234, {609}, ANY, at(176)},      {235, {1082}, at(256), ANY},
    {235, {1082}, ANY, at(40)},       {235, {1082}, ANY, at(168)},     {236, {1082}, at(416), at(96)},
    {237, {1082}, at(80), at(96)},    {242, {850}, ANY, at(-48)},      {242, {850}, ANY, at(-224)},
    {242, {850}, ANY, at(31)},        {244, {609}, ANY, at(0)},        {244, {609}, ANY, at(16)},
    {247, {645}, at(336), ANY},       {247, {657}, at(1288), ANY},     {247, {657}, at(1456), ANY},
    {247, {850}, at(288), ANY},       {247, {1082}, at(384), ANY},     {247, {609}, at(768), ANY},
    {247, {609}, at(192), ANY},       {247, {609}, at(64), ANY},       {247, {609}, at(1472), ANY},
    {247, {609}, {416, 560}, ANY},    {247, {609}, {640, 736}, ANY},   {249, {600}, at(1760), at(64)},
    {249, {600}, at(1440), at(152)},  {249, {600}, at(1296), ANY},     {249, {645}, at(976), ANY},
    {249, {647}, at(768), ANY},       {249, {647}, at(656), ANY},      {249, {621}, at(1296), ANY},
    {249, {609}, at(1000), ANY},      {249, {609}, at(1016), ANY},     {249, {600}, at(848), ANY},
    {249, {647}, ANY, at(32)},        {249, {684}, at(356), ANY},      {249, {609}, at(96), at(176)},
    {249, {609}, at(96), at(192)},    {249, {609}, at(96), at(208)},   {249, {609}, at(1520), at(144)},
    {249, {609}, at(1520), at(160)},  {249, {609}, at(1520), at(176)}, {249, {600}, {993, 1059}, ANY},
};

// The types each level script walks over (those the level or the game makes at run
// time, such as the hero, the drops and the bullets, left out).
struct Types {
  int scene;
  // Every type listed has to be placed in the scene at least once, and each absent one is reported
  // by itself. Types the scene holds beyond these are not an error.
  std::vector<int> types;
};
// Only presence is tested here, not place or number; positions belong to kSpots. The two tables
// need not cover the same scenes: 14 has a row here and none there, while 121 has positions there
// and no row here.
const Types kTypes[] = {
    {14, {600}},
    {15, {600, 645}},
    {16, {600, 645}},
    {19, {609}},
    {20, {609}},
    {22, {600}},
    {23, {600, 645}},
    {24, {600}},
    {25, {609}},
    {26, {600}},
    {27, {600, 877}},
    {28, {609}},
    {29, {600, 645}},
    {30, {600, 602}},
    {31, {609}},
    {32, {600, 645, 647}},
    {33, {600}},
    {34, {600}},
    {35, {600, 613}},
    {36, {600, 609}},
    {37, {609}},
    {38, {621}},
    {39, {600, 609, 621, 645, 647}},
    {40, {600, 645, 647, 649, 651, 653, 655}},
    {41, {600, 615, 645, 647, 651}},
    {42, {600, 609, 621}},
    {43, {609}},
    {44, {609}},
    {45, {600, 621, 645, 647, 649, 651, 877}},
    {46, {600, 645, 647, 649, 651, 653}},
    {47, {600, 645, 647}},
    {50, {600, 645}},
    {52, {600}},
    {53, {659, 877}},
    {55, {609}},
    {56, {600, 621}},
    {57, {600, 609}},
    {58, {600, 609, 621, 645}},
    {59, {600, 645, 661, 665}},
    {60, {619}},
    {62, {598, 600, 619, 645}},
    {63, {600, 645, 647, 649, 651, 653, 655, 657}},
    {64, {598, 600}},
    {65, {598, 600}},
    {66, {598, 609}},
    {67, {600, 621}},
    {68, {602, 604, 619}},
    {69, {598, 600, 645, 682}},
    {70, {602, 684}},
    {71, {684}},
    {72, {602, 684}},
    {73, {684}},
    {74, {600, 647, 649, 684}},
    {75, {598, 600}},
    {76, {600, 645, 877}},
    {77, {600, 645, 647, 649}},
    {78, {645, 647}},
    {79, {598, 600, 609, 645}},
    {80, {598, 609, 661}},
    {81, {645, 651, 653}},
    {82, {598, 600, 645}},
    {83, {645, 647, 649, 651, 661, 698}},
    {85, {600, 645, 684}},
    {86, {600, 609, 645}},
    {87, {600, 609, 645}},
    {88, {609, 684}},
    {89, {598, 609}},
    {90, {600, 645, 647, 649, 684}},
    {91, {609, 684, 877}},
    {92, {598, 600, 609, 615, 619, 684}},
    {93, {600, 609, 645, 647, 649, 651, 684}},
    {94, {600, 609, 645, 684}},
    {95, {604, 615, 617, 661, 665, 684}},
    {96, {600, 615, 645, 647, 649, 651, 653, 655, 657}},
    {97, {598, 600, 645, 647, 649, 651, 653, 655, 657}},
    {98, {600, 609, 617, 619, 621, 645, 647, 665}},
    {99, {600, 684}},
    {100, {598, 600, 661, 684}},
    {105, {598, 600, 609, 621, 645, 647, 649, 651, 684}},
    {106, {600}},
    {108, {600, 602, 684}},
    {110, {598, 602, 604, 621}},
    {111, {684}},
    {113, {684}},
    {115, {600, 602, 604, 609}},
    {116, {602, 824}},
    {117, {598, 600, 661, 850}},
    {118, {600, 850}},
    {123, {600, 645}},
    {124, {600, 602, 609, 684}},
    {126, {850}},
    {127, {600, 852}},
    {128, {600, 852, 877, 1119}},
    {129, {600, 645, 852}},
    {130, {598, 600, 609, 852}},
    {131, {619, 645, 684, 852, 877, 1119}},
    {132, {600, 645}},
    {133, {600, 645, 647, 649, 651, 653, 655}},
    {134, {600}},
    {135, {600, 859}},
    {136, {600, 645, 647}},
    {137, {600, 645, 649, 651, 877, 1119}},
    {138, {562, 600, 609, 881, 1119}},
    {139, {824}},
    {140, {653, 850, 1119}},
    {141, {645, 661}},
    {142, {600, 609, 684}},
    {144, {600, 602, 824}},
    {145, {600, 824}},
    {146, {600, 645, 647, 649, 651, 661, 665, 684}},
    {147, {600, 617, 645, 647, 649, 661, 665, 684, 852}},
    {148, {609, 684}},
    {149, {600, 863}},
    {150, {602, 604, 615, 617, 645, 647, 653, 657, 665, 667, 673, 675, 684}},
    {151, {600, 609}},
    {152, {600, 602, 684}},
    {153, {598, 600, 609, 619, 645, 665, 684}},
    {154, {600, 645, 647, 649, 657, 661, 684}},
    {155, {600, 609, 645, 647, 649, 651, 684}},
    {157, {863}},
    {158, {600, 871}},
    {159, {609, 645, 661}},
    {160, {600, 645, 647, 877, 881, 1119}},
    {161, {600, 645, 647, 661, 673, 824}},
    {162, {562, 600, 602, 609}},
    {163, {645, 647, 649, 651}},
    {164, {600, 661, 665, 877, 881, 1119}},
    {165, {598, 600, 602, 645, 647, 649, 651, 653, 657}},
    {166, {562, 598, 645, 893, 897}},
    {167, {602, 661, 871, 877, 879, 881, 883, 1119}},
    {168, {598, 600, 645, 647, 871}},
    {169, {562, 600, 645, 871}},
    {170, {604, 615, 645, 653, 655, 661, 871}},
    {171, {600, 609, 824}},
    {172, {600, 609, 675, 824}},
    {173, {562, 600, 645}},
    {175, {598, 600, 609, 645, 647, 649, 651}},
    {176, {600, 645, 684}},
    {177, {598}},
    {178, {609, 877, 1119}},
    {179, {600, 604, 684}},
    {180, {598, 600, 684}},
    {181, {598, 600, 619, 645, 647, 649}},
    {182, {600, 645, 684}},
    {183, {562, 600, 609, 619}},
    {184, {600, 609, 684}},
    {185, {600, 645, 647, 649, 651, 653, 883, 1119}},
    {186, {598, 604, 609, 615, 617, 661, 665}},
    {187, {600, 609, 645, 647}},
    {188, {600, 609, 645, 647, 661}},
    {189, {598, 684}},
    {190, {598, 602, 604, 615, 617, 661, 665, 871}},
    {191, {600, 609, 645, 647, 649, 651, 653, 684, 871}},
    {192, {863}},
    {193, {600, 604, 609, 615, 617, 645, 647, 649, 657, 661, 852, 871}},
    {200, {928}},
    {201, {600, 645, 647, 649}},
    {202, {598, 600, 609, 645}},
    {203, {600, 609, 645, 647, 649, 651, 653, 655, 657, 684, 852, 937}},
    {208, {609}},
    {210, {600, 609, 647, 649}},
    {211, {562, 600, 645, 647}},
    {212, {598, 600, 615, 617, 645, 647, 649, 859}},
    {213, {600, 645, 647, 649, 651}},
    {214, {600, 645, 647, 649, 651, 653}},
    {215, {600, 645, 647, 649, 651}},
    {216, {600, 604, 645, 661}},
    {218, {600, 645, 647}},
    {219, {600, 609, 645, 647, 649, 651}},
    {220, {598, 600, 645, 647, 649, 661}},
    {221, {600, 615, 645, 661}},
    {222, {600, 609, 645}},
    {223, {600, 645, 647}},
    {224, {600, 645, 647, 649, 651, 653}},
    {225, {600, 602, 609, 645, 651, 653}},
    {226, {600, 609, 615, 645, 647, 661}},
    {227, {600, 645}},
    {228, {600, 609}},
    {229, {600, 609}},
    {230, {600, 609, 645, 684}},
    {231, {600, 609, 661, 684}},
    {232, {598, 600, 609, 661}},
    {233, {562, 600, 645, 647, 649, 661}},
    {234, {598, 600, 609, 645, 647, 649, 651, 684}},
    {235, {1080, 1082}},
    {236, {598, 1080, 1082}},
    {237, {600, 1080, 1082}},
    {239, {600, 1080, 1082}},
    {240, {600, 645, 1080, 1082}},
    {242, {850}},
    {243, {600, 645, 937}},
    {244, {600, 609, 645, 647, 649}},
    {245, {600, 645, 647, 649}},
    {246, {598, 647, 649, 651}},
    {247, {609, 645, 647, 649, 651, 653, 655, 657, 684, 850, 1080, 1082}},
    {249, {598, 600, 609, 615, 621, 645, 647, 649, 651, 684, 937}},
};

struct Placed {
  // The type is the actor's id, shared by all pieces of that kind, not the aid that tells one
  // placement from another. x and y are the top-left corner in scene pixels, and layer is the
  // placement's Z, the id of the layer it is drawn on. The order of the fields matters, since
  // placements() fills them by position.
  int type, x, y, layer;
};

// Reads a scene's record and copies out the four numbers the tests need for each actor, in stored
// order. The result holds plain ints, so it stays valid after the RecordFile is gone at the end of
// the call. A record that does not give a scene is reported once here and yields an empty list, so
// callers can go on to the next scene.
std::vector<Placed> placements(int scene) {
  RecordFile f("assets/data/scene-" + std::to_string(scene) + ".vrk");
  std::vector<Placed> out;
  auto* s = f.as<VrkScene>();
  // EXPECT and the explicit return below stand in for ASSERT_NE, which GoogleTest allows only in
  // functions that return void.
  EXPECT_NE(s, nullptr) << "scene " << scene;
  if (!s) return out;
  // next() takes no index: it hands out the entries one after another, so the loop has to call it
  // exactly once per entry. The length is taken once, before the first call.
  auto& list = s->getActorInstances();
  for (int i = 0, n = list.length(); i < n; ++i) {
    auto* a = list.next<VrkActorInstance>();
    out.push_back({a->getId(), a->getX(), a->getY(), a->getZ()});
  }
  return out;
}

// Words a span for the failure messages: ANY gives "any", at(-16) gives "-16" and {416, 560} gives
// "416 to 560". The open span is tested first, or it would be printed as two huge numbers.
std::string describe(const Span& s) {
  if (s.from == INT_MIN) return "any";
  if (s.from == s.to) return std::to_string(s.from);
  return std::to_string(s.from) + " to " + std::to_string(s.to);
}

}  // namespace

// Takes the rows in table order and looks through the scene's whole list of placements for a
// match. The checks are EXPECTs, so one run names all the positions that are not held instead of
// stopping at the first.
TEST(ContentLevelPieces, EveryPositionALevelScriptTestsHoldsAPiece) {
  // No row has scene -1, so the first row differs from it and loads its placements.
  int scene = -1;
  std::vector<Placed> placed;
  for (const Spot& spot : kSpots) {
    // The assignment inside the argument updates the remembered scene in the same step as the
    // read, so the following rows of that scene reuse the list. If the read gives nothing, the
    // list is empty and those rows fail too, after the message from placements().
    if (spot.scene != scene) placed = placements(scene = spot.scene);
    bool found = false;
    // found is only ever switched on: once a piece matches, the || skips the remaining comparisons
    // and later pieces cannot undo it.
    for (const Placed& p : placed)
      for (int t : spot.types) found = found || (p.type == t && spot.x.holds(p.x) && spot.y.holds(p.y));
    // Joins the alternatives for the message, so {598, 600} reads "598 or 600". With the spans
    // worded by describe(), a failing range row would say "scene 247: no 609 at x 416 to 560, y
    // any".
    std::string types;
    for (int t : spot.types) types += (types.empty() ? "" : " or ") + std::to_string(t);
    EXPECT_TRUE(found) << "scene " << spot.scene << ": no " << types << " at x " << describe(spot.x) << ", y "
                       << describe(spot.y);
  }
}

// Gathers the types present in each scene and checks the row against them, so it still catches a
// type that is absent where the script names no position for it. A scene that cannot be read
// leaves the set empty, and then all the types of its row are reported.
TEST(ContentLevelPieces, EveryTypeALevelScriptWalksOverIsPlaced) {
  for (const Types& row : kTypes) {
    // Many pieces of a scene share a type; the set folds them into one entry, which is all a
    // presence test needs.
    std::set<int> present;
    for (const Placed& p : placements(row.scene)) present.insert(p.type);
    for (int t : row.types) EXPECT_TRUE(present.count(t)) << "scene " << row.scene << ": no actor of type " << t;
  }
}

namespace {

// The level scenes of the content: ids 14 to 249 but the hubs, menus and flow scenes.
std::vector<int> levelScenes() {
  // Kept by hand. A new hub, menu or flow scene with an id from 14 to 249 has to be added here, or
  // the layer test below will hold its actors to the rules for level pieces.
  const std::set<int> flow = {49, 54, 61, 101, 102, 103, 104, 107, 114, 125, 174, 205, 241, 248};
  std::vector<int> ids;
  // The ids come from the JSON sources, while the tests read the records under assets/data, so a
  // new level is covered as soon as its source is there, without a list to update. This form of
  // directory_iterator throws if the folder does not exist.
  for (const auto& f : std::filesystem::directory_iterator(std::filesystem::path(SKV_SOURCE_DIR) / "content/scenes")) {
    const std::string name = f.path().stem().string();
    // rfind with position 0 can match only at the start of the name, so this is a prefix test. It
    // has to come before the number is read, because stoi throws on a name with no digits where it
    // looks.
    if (f.path().extension() != ".json" || name.rfind("scene-", 0) != 0) continue;
    // The prefix "scene-" is six characters long, so "scene-230" leaves "230".
    const int id = std::stoi(name.substr(6));
    if (id >= 14 && id <= 249 && !flow.count(id)) ids.push_back(id);
  }
  // directory_iterator gives no fixed order. Sorting makes the levels run, and their failures
  // appear, in the same order on every machine.
  std::sort(ids.begin(), ids.end());
  return ids;
}

// The share of a piece's 16 x 16 frame that lies on solid tiles, sampled every 4 pixels.
double sunkShare(const std::vector<bool>& solid, int cols, int rows, const Placed& p) {
  // The samples lie at offsets 0, 4, 8 and 12 on both axes, 16 in all, so the share moves in steps
  // of 1/16 and the divisor is never zero. Over flat ground whose top is at y 144, a piece at y
  // 132 has only its samples at y 144 inside: 4 of 16, or 0.25. At y 131 its lowest samples are at
  // 143 and the share is 0, so sinking by less than 4 pixels goes unnoticed.
  int in = 0, all = 0;
  for (int y = p.y; y < p.y + 16; y += 4)
    for (int x = p.x; x < p.x + 16; x += 4) {
      ++all;
      // Integer division rounds towards zero, so -4 / 16 would be 0 and a point left of or above
      // the scene would be taken for the first column or row. Such points are given -1 and, like
      // those past the right or bottom edge, count as not solid. For a piece at x -8, the samples
      // at -8 and -4 are outside and those at 0 and 4 fall in column 0.
      const int c = x >= 0 ? x / 16 : -1, r = y >= 0 ? y / 16 : -1;
      in += c >= 0 && c < cols && r >= 0 && r < rows && solid[size_t(r) * cols + c];
    }
  return double(in) / all;
}

// A piece wholly below the view (whose bottom row, y 224 to 240, is ground in the
// piece's columns), or wholly above the scene under a ceiling of ground: it can only come
// into view through that ground.
bool comesThroughTheGround(const std::vector<bool>& solid, int cols, int rows, const Placed& p) {
  // Row 14 is the tile row from y 224 to 240, and row 0 is the ceiling. A piece at y 240 or lower
  // down is held to row 14; one at y -16 or higher up, such as a piece at y -144, to row 0. At y
  // -15 its last pixel row is already in the scene, so it gets -1 and is left to sunkShare().
  const int edgeRow = p.y >= 240 ? 14 : (p.y + 16 <= 0 ? 0 : -1);
  // Turns away pieces that are not wholly above or below, and scenes with too few rows to have a
  // row 14, before the row is used as an index.
  if (edgeRow < 0 || edgeRow >= rows) return false;
  // The columns are cut to the scene, so the index below stays inside the grid: a piece at x -8
  // looks at x 0 and 4 only. One that lies wholly to the left or right has no columns left, and
  // the answer is false. A single solid column is enough for true, unlike the share that
  // sunkShare() measures.
  for (int x = std::max(p.x, 0); x < std::min(p.x + 16, cols * 16); x += 4)
    if (solid[size_t(edgeRow) * cols + x / 16]) return true;
  return false;
}

// Layer ids run from 0 at the front to 2 at the back. This is compared with Placed::layer, so it
// has to change if the scenes ever number their layers differently.
constexpr int BACK_LAYER = 2;

}  // namespace

TEST(ContentLevelPieces, PiecesThatStartInTheGroundAreDrawnBehindIt) {
  // Not pieces: the heroes, the trigger zones, the exit door (its script puts it behind
  // the ground), the floor strip and the screen-bottom marker. 193's bar at (176, 176)
  // is a floor piece laid in the ground row.
  const std::set<int> notPieces = {590, 692, 800, 802, 804, 806, 911, 598, 1220, 794, 602, 604, 615, 617, 665,
                                   667, 673, 675, 677, 881, 883, 939, 941, 943,  945, 947, 949, 951, 953};
  // Scene, type, x and y must all match, so the exemption covers this one placement: if the bar is
  // moved, or another 600 is put in the ground of 193, the test applies to it again.
  const std::set<std::tuple<int, int, int, int>> shown = {{193, 600, 176, 176}};
  for (int scene : levelScenes()) {
    RecordFile f("assets/data/scene-" + std::to_string(scene) + ".vrk");
    auto* s = f.as<VrkScene>();
    // The size is read through this pointer just below, so a scene that cannot be read ends the
    // whole test here instead of being passed over.
    ASSERT_NE(s, nullptr) << "scene " << scene;
    // From pixels to 16-pixel tiles: 432 x 240 gives 27 columns and 15 rows. solidCells() and both
    // helpers must be given the same two numbers, because a cell is found at row * cols + column
    // and another width would look up the wrong tiles.
    const int cols = s->getWidth() / 16, rows = s->getHeight() / 16;
    const auto solid = contenttest::solidCells(scene, cols, rows);
    for (const Placed& p : placements(scene)) {
      // Exempt types and placements skip both checks below, not only the one for sunk pieces.
      if (notPieces.count(p.type) || shown.count({scene, p.type, p.x, p.y})) continue;
      // A quarter is four of the 16 samples, as when one edge of the piece is 4 pixels deep in
      // flat ground. Pieces that merely rest on the ground or touch a wall score 0 and may be on
      // any layer.
      if (sunkShare(solid, cols, rows, p) >= 0.25)
        EXPECT_EQ(p.layer, BACK_LAYER) << "scene " << scene << ": the " << p.type << " at (" << p.x << ", " << p.y
                                       << ") starts in the ground and is drawn over it";
      // Needed besides the share: samples outside the grid count as not solid, so a piece wholly
      // above or below the scene scores 0 there, however much ground it has to come through.
      if (comesThroughTheGround(solid, cols, rows, p))
        EXPECT_EQ(p.layer, BACK_LAYER)
            << "scene " << scene << ": the " << p.type << " at (" << p.x << ", " << p.y
            << ") waits beyond the ground's edge and is drawn over the ground it comes through";
    }
  }
}

namespace {

// A piece that waits past the view's edge until a step brings it in, and the scene.
struct Waiting {
  int scene, type;
};

// The view: the stage's 427 pixels, the camera centred on the scene.
constexpr double VIEW_WIDTH = 427;

}  // namespace

// While no sender is touched, what the levels keep waiting past the view's right edge
// is drawn wholly outside it: 230's saw as its start grows it, turning, and 240's
// floor. Three seconds with no control touched: the saw turns through every angle.
TEST(ContentLevelPieces, PiecesWaitingPastTheViewStayOutOfSight) {
  // Each case runs in a game of its own, so nothing that moves in one scene can affect the other.
  for (const Waiting w : {Waiting{230, 684}, Waiting{240, 600}}) {
    auto game = gamekit::Game::shipped(w.scene);
    // Starts far beyond the view, so the first measured piece replaces it. It then keeps the
    // smallest left edge over all steps and all actors of the type, which means that a piece
    // showing for a single step is caught even if it has gone again by the end.
    double nearest = 1e9;
    // 300 steps make up the three seconds, at 100 steps a second. With fewer, the saw might not
    // have grown and turned through its widest reach to the left.
    for (int step = 0; step < 300; ++step) {
      game->step();
      // The bounds are asked for in the stage's coordinates, the ones the view's width is given
      // in, and again after each step, because the box around a growing and turning piece changes
      // although its placement does not. The list of actors is fetched anew each time too, so
      // pieces made along the way are measured.
      for (gamekit::Actor* a : game->actorsOfType(w.type)) nearest = std::min(nearest, a->getBounds(a->stage()).x);
    }
    // The view covers x 0 up to 427, so a left edge at exactly 427 is still outside. A piece whose
    // nearest edge came to 420 would be reported as reaching 7 px into the view.
    EXPECT_GE(nearest, VIEW_WIDTH) << "scene " << w.scene << ": the " << w.type << " reaches " << VIEW_WIDTH - nearest
                                   << " px into the view";
    // Checked as well as the position, because a script that stopped on an error could leave its
    // piece standing out of sight, and the distance alone would not tell that from a proper wait.
    gamekit::expectNoErrors(*game);
  }
}
