// What a shipped level asks of its player, read from the running scene: the levels,
// the messages its senders send (those placed and those its steps create once the
// steps before have run), and whether it has a door.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Describe.h"
#include "support/gamekit/GameKit.h"

namespace levelcheck {

// The game of a level on the shipped content, or, while an EditedContent lives, on its
// edited copy: every game the checker plays starts here.
std::unique_ptr<gamekit::Game> levelGame(std::int32_t scene, const gamekit::Options& options);

// The shipped content with an edit, for the tests of the checker itself: while it
// lives, levelGame loads the edited copy's scenes and types, and hands each game, once
// its scene stands, to `standing` (a change no content can make: a body taken from
// one actor).
class EditedContent {
 public:
  using Edit = std::function<void(gen::ContentSources&)>;
  using Standing = std::function<void(gamekit::Game&)>;
  explicit EditedContent(const Edit& edit, Standing standing = nullptr);
  ~EditedContent();
  EditedContent(const EditedContent&) = delete;
  EditedContent& operator=(const EditedContent&) = delete;
};

// The level scenes: every shipped scene of 14 to 249 but the hubs, the menus and the
// flow scenes among those ids.
std::vector<std::int32_t> shippedLevels();
bool isFlowScene(std::int32_t scene);

// The messages of the senders alive in the scene now.
void collectSenders(gamekit::Game& game, std::set<std::string>& messages);

// The messages the scene's own script answers (its `_customEvent_` methods).
std::set<std::string> answered(gamekit::Game& game, std::int32_t scene);

struct LevelGoals {
  std::set<std::string> answered;
  // Every message a sender of the level sends: the senders placed, those that appear
  // once the messages found so far are sent (as their senders would), until nothing
  // new turns up, and those a level makes on a condition of play (a table).
  std::set<std::string> senders;
  // Whether a door stands in the level (placed, or made by a step).
  bool door = false;
};
LevelGoals levelGoals(std::int32_t scene);

}  // namespace levelcheck
