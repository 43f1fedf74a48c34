// What the pack's demos may leave in the player's data folder: a player's saved game
// from before the demo, and every file of the folder byte for byte, so that a test
// can tell that a demo wrote nothing of its own there.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "GameKit.h"
#include "platform/store/StoreFiles.h"
#include "runtime/Dynamic.h"

namespace packtest {

inline constexpr const char* HANDED_OVER = "Pack Demo Handed Over";
inline constexpr const char* PLAYERS_SAVE = "mySave";

// A player's saved game from before the demo: progress, and no settings of the demo's.
inline runtime::MapRef playersProgress() {
  return runtime::makeMap({{"Deaths_Total", runtime::Dynamic(7.0)}, {"Level_Reached", runtime::Dynamic(12.0)}});
}

inline gamekit::Options withPlayersSave() {
  gamekit::Options options;
  options.saves = {{PLAYERS_SAVE, playersProgress()}};
  return options;
}

// Every file below the game's data folder (the kit's own for each game), by its path
// in the folder, with its bytes.
using FolderBytes = std::map<std::string, std::string>;
inline FolderBytes dataFolderBytes() {
  namespace fs = std::filesystem;
  FolderBytes files;
  const fs::path folder = platform::store::StoreFiles::dataFolder();
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    files[fs::relative(e.path(), folder).string()] =
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}

// The same files with the same bytes; each one that differs is named.
inline void expectSameFolder(const FolderBytes& before, const FolderBytes& after, const std::string& when) {
  for (const auto& [name, bytes] : after) {
    const auto was = before.find(name);
    if (was == before.end()) ADD_FAILURE() << when << ": " << name << " was written:\n" << bytes;
    else EXPECT_EQ(bytes, was->second) << when << ": " << name << " changed";
  }
  for (const auto& [name, bytes] : before) EXPECT_TRUE(after.count(name)) << when << ": " << name << " is gone";
}

}  // namespace packtest
