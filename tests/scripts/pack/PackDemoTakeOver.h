// What the tests of the pack's demos share when a user takes a demo over: the
// player's saved game the demo starts beside, the data folder read byte for byte,
// what the items demo's player holds, and the screen messages an actor was sent, in
// order, with the step of each.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/StoreCodec.h"
#include "platform/store/StoreFiles.h"
#include "runtime/Convert.h"
#include "runtime/Dynamic.h"
#include "scripts/pack/KeptPresses.h"
#include "support/files/FileText.h"
#include "support/gamekit/GameKit.h"
#include "zorbyne/behavior/BehaviorManager.h"

namespace packtest {

inline constexpr const char* HANDED_OVER = "Pack Demo Handed Over";
inline constexpr const char* PLAYERS_SAVE = "mySave";

// A player's saved game from before the demo: progress, and no settings of the demo's.
inline runtime::MapRef playersSave() {
  return runtime::makeMap({{"Deaths_Total", runtime::Dynamic(7.0)}, {"Level_Reached", runtime::Dynamic(12.0)}});
}

inline std::string savedText(const runtime::MapRef& save) {
  return save ? platform::store::StoreCodec::encode(*save) : "";
}

inline gamekit::Options withPlayersSave() {
  gamekit::Options options;
  options.saves = {{PLAYERS_SAVE, playersSave()}};
  return options;
}

// Every file under the game's data folder, by its path in the folder, with its bytes.
using FolderFiles = std::map<std::string, std::string>;

inline FolderFiles dataFolderFiles() {
  namespace fs = std::filesystem;
  FolderFiles files;
  const fs::path folder = platform::store::StoreFiles::dataFolder();
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file()) files[fs::relative(it->path(), folder).string()] = testsupport::fileText(it->path());
  }
  return files;
}

// The same files with the same bytes as before; each one that differs is named.
inline void expectSameFiles(const FolderFiles& before, const FolderFiles& now, const std::string& after) {
  EXPECT_EQ(now.size(), before.size()) << after << ": files were added to or taken from the data folder";
  for (const auto& [name, bytes] : before) {
    const auto it = now.find(name);
    if (it == now.end()) ADD_FAILURE() << after << ": " << name << " is gone";
    else EXPECT_TRUE(it->second == bytes) << after << ": " << name << " was written";
  }
}

// A demo started beside the player's saved game, with its data folder as it was
// before the first step: the test plays it and then checks that folder is unchanged.
struct DemoRun {
  std::unique_ptr<gamekit::Game> game;
  FolderFiles before;

  explicit DemoRun(int scene) : game(gamekit::Game::shipped(scene, withPlayersSave())), before(dataFolderFiles()) {
    EXPECT_FALSE(before.empty()) << "the player's saved game is not in the data folder";
  }

  bool handedOver() const { return game->gameAttribute(HANDED_OVER) == runtime::Dynamic(true); }

  // The player's saved game and every other file of the data folder, byte for byte.
  void expectDataFolderUnchanged(const std::string& after) const {
    EXPECT_EQ(savedText(game->saved(PLAYERS_SAVE)), savedText(playersSave())) << after;
    expectSameFiles(before, dataFolderFiles(), after);
  }
};

// How many of the user's presses a driver keeps in that game attribute, still to be
// given back to the scene.
inline std::size_t keptPresses(const gamekit::Game& game, const char* attribute) {
  const auto* kept = runtime::castObject<scripts::pack::KeptPressQueue>(game.gameAttribute(attribute));
  return kept ? kept->presses.size() : 0;
}

// What the items demo's player holds: the amount of an item in its bag over all its
// stacks, the item in its weapon slot ("-" for none), and its money.
inline double amountOf(gamekit::Actor& player, const std::string& item) {
  const runtime::Dynamic bag = player.getValue("Inventory", "_Inventory");
  double n = 0;
  if (bag.isArray())
    for (const runtime::Dynamic& stack : *bag.getArray())
      if (stack.isMap() && runtime::toText(stack.getMap()->get("ID")) == item)
        n += runtime::toNumber(stack.getMap()->get("Amount"));
  return n;
}

inline std::string weaponOf(gamekit::Actor& player) {
  const runtime::Dynamic ids = player.getValue("Equipment", "_EquippedIDs");
  return ids.isMap() ? runtime::toText(ids.getMap()->get("Weapon")) : "null";
}

inline double moneyOf(gamekit::Actor& player) { return runtime::toNumber(player.getValue("Money", "_CurrentMoney")); }

// The texts sent to the "Screen Message" behaviours, as they are sent. The kit's own
// record of the messages goes on as before.
class ScreenMessages {
 public:
  struct Sent {
    int step;
    std::string text;
  };

  explicit ScreenMessages(const gamekit::Game& game) : previous_(Manager::observer) {
    Manager::observer = [this, &game](const Manager& m, const std::string& behavior, const std::string& message,
                                      const runtime::ArrayRef& args) {
      if (previous_) previous_(m, behavior, message, args);
      if (message == "_customBlock_ScreenMessage" && args && !args->empty())
        sent_.push_back({game.steps(), runtime::toText(args->front())});
    };
  }
  ~ScreenMessages() { Manager::observer = previous_; }
  ScreenMessages(const ScreenMessages&) = delete;
  ScreenMessages& operator=(const ScreenMessages&) = delete;

  const std::vector<Sent>& sent() const { return sent_; }
  std::vector<std::string> startingWith(const std::string& head) const {
    std::vector<std::string> texts;
    for (const Sent& s : sent_)
      if (s.text.rfind(head, 0) == 0) texts.push_back(s.text);
    return texts;
  }

 private:
  using Manager = zorbyne::behavior::BehaviorManager;
  Manager::Observer previous_;
  std::vector<Sent> sent_;
};

}  // namespace packtest
