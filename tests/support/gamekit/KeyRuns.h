// Runs of controls that take the hero of each key level from the level's start to its
// key, as a player presses them: held from one step to another of the level (steps
// counted from the scene's start). The key levels' tests and the playthrough to the key
// portal share them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Convert.h"
#include "support/gamekit/GameKit.h"

namespace keyruns {

struct Press {
  const char* control;
  std::int32_t from, to;
};

struct KeyRun {
  std::int32_t scene;
  // The level's key flag, and the count it adds to.
  const char* flag;
  const char* count;
  std::vector<Press> presses;
  // The key is taken by this step.
  std::int32_t within;
};

inline const std::vector<KeyRun>& partOneRuns() {
  static const std::vector<KeyRun> runs = {
      // Pits_4: up the stone steps to the ledge once the key wall has slid off it.
      {27,
       "Key_1_Got",
       "Keys_Acquired",
       {{"P1right", 31, 331}, {"P1jump", 250, 268}, {"P1jump", 300, 318}, {"P1right", 335, 378}, {"P1jump", 345, 375}},
       500},
      // Springs_5: a spring throws the hero onto the ledge.
      {45, "Key_3_Got", "Keys_Acquired", {{"P1right", 31, 351}, {"P1jump", 55, 73}, {"P1jump", 150, 168}}, 480},
      // Coins_5: up the two stone steps to the ledge.
      {53,
       "Key_2_Got",
       "Keys_Acquired",
       {{"P1right", 31, 360}, {"P1jump", 218, 236}, {"P1jump", 263, 281}, {"P1jump", 307, 325}},
       480},
      // Gravity_1: a press turns gravity up to the ceiling over the pit, a second one
      // drops the hero onto the ledge by the key.
      {76, "Key_4_Got", "Keys_Acquired", {{"P1right", 31, 331}, {"P1jump", 100, 106}, {"P1jump", 300, 306}}, 440},
      // Wraparound_5: down the gap at the left edge, in from the top onto the high road,
      // over the key wall.
      {91, "Key_5_Got", "Keys_Acquired", {{"P1left", 31, 36}, {"P1right", 120, 400}, {"P1jump", 330, 348}}, 530},
  };
  return runs;
}

inline const std::vector<KeyRun>& partTwoRuns() {
  static const std::vector<KeyRun> runs = {
      // y_Crates_3: the key slides in at head height; a jump takes it.
      {128, "Key2_2_Got", "Keys_2_Acquired", {{"P1right", 31, 291}, {"P1jump", 225, 243}}, 300},
      // y_Crates_5: the key drops to head height; a jump under it.
      {131, "Key2_3_Got", "Keys_2_Acquired", {{"P1right", 31, 151}, {"P1jump", 350, 368}}, 400},
      // y_Updown_1: over the rising spikes, a jump into the raised key trigger, then a
      // wait for the key to come down to head height by the door.
      {138,
       "Key2_8_Got",
       "Keys_2_Acquired",
       {{"P1right", 31, 311},
        {"P1jump", 105, 123},
        {"P1jump", 240, 258},
        {"P1jump", 285, 303},
        {"P1right", 1400, 1410},
        {"P1jump", 1500, 1518}},
       1560},
      // y_Levers_3: a jump as the key slides by.
      {137, "Key2_4_Got", "Keys_2_Acquired", {{"P1right", 31, 281}, {"P1jump", 420, 438}}, 480},
      // y_Balls_5: the key trigger by the door, then back left to where the key stops.
      {140, "Key2_1_Got", "Keys_2_Acquired", {{"P1right", 31, 325}, {"P1left", 720, 1020}, {"P1jump", 980, 998}}, 1040},
      // y_Jumping_2: a bounce meets the key as it slides out of the wall.
      {160, "Key2_7_Got", "Keys_2_Acquired", {{"P1right", 31, 110}, {"P1right", 135, 315}, {"P1left", 330, 360}}, 460},
      // y_Bombs_4: reversed and slowed, restored, the moved key trigger, then the key
      // coming down by the door.
      {164,
       "Key2_5_Got",
       "Keys_2_Acquired",
       {{"P1right", 31, 95},
        {"P1left", 95, 345},
        {"P1right", 340, 420},
        {"P1left", 440, 500},
        {"P1jump", 480, 498},
        {"P1right", 620, 800}},
       1480},
      // y_Bullets_2: back to the second key trigger; a jump as the key runs by.
      {167, "Key2_6_Got", "Keys_2_Acquired", {{"P1right", 31, 231}, {"P1left", 240, 380}, {"P1jump", 380, 398}}, 440},
      // y_Invert_2: under the ceiling, a jump down into the key trigger and one onto the key.
      {178, "Key2_9_Got", "Keys_2_Acquired", {{"P1right", 31, 241}, {"P1jump", 185, 205}, {"P1jump", 280, 300}}, 340},
      // y_Rhythm_3: over the pit and past the first key trigger, so the second stays up
      // high, then up the two stone steps and a jump into the key.
      {185,
       "Key2_10_Got",
       "Keys_2_Acquired",
       {{"P1right", 31, 351}, {"P1jump", 148, 166}, {"P1jump", 260, 278}, {"P1jump", 304, 322}, {"P1jump", 350, 368}},
       380},
  };
  return runs;
}

// Plays the run on the running level: true once the key's flag is set and its count
// has grown by one; false when the hero dies or the run ends first.
inline bool takeKey(gamekit::Game& game, const KeyRun& run, std::string& why) {
  const auto count = [&] {
    const runtime::Dynamic v = game.gameAttribute(run.count);
    return v.isNull() ? 0.0 : runtime::toNumber(v);
  };
  const double before = count();
  const std::size_t said = game.shouts().size();
  for (std::int32_t step = 1; step <= run.within; ++step) {
    for (const Press& p : run.presses) {
      if (step == p.from) game.press(p.control);
      if (step == p.to) game.release(p.control);
    }
    game.step();
    const auto shouts = game.shouts();
    for (std::size_t i = said; i < shouts.size(); ++i)
      if (shouts[i] == "game_over") {
        why = "the hero died in step " + std::to_string(step);
        return false;
      }
    const runtime::Dynamic flag = game.gameAttribute(run.flag);
    if (!flag.isNull() && runtime::toBool(flag) && count() == before + 1) {
      for (const Press& p : run.presses) game.release(p.control);
      return true;
    }
  }
  why = "no key by step " + std::to_string(run.within);
  return false;
}

}  // namespace keyruns
