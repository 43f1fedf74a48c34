// Where the game's data lies: the first folder that holds the asset manifest,
// and a check that the data found there can be used at all.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class AssetLibrary;
}

class GameFolder {
 public:
  // The game's first record file: without it there is no game to run.
  static constexpr const char* GAME_RECORDS = "assets/data/game.vrk";

  // The folders to look in, in order: the working folder, the program's own
  // folder, and the folder the build puts the game's data in, as seen from the
  // program. `programFolder` may be empty when unknown.
  static std::vector<std::filesystem::path> candidates(const std::filesystem::path& programFolder);

  // The first folder that holds the manifest, as a root path ending in '/'.
  // Throws std::runtime_error saying where it looked when none does, and naming
  // the file when the manifest cannot be read or the assets or the game's
  // records are missing. The asset library read from the manifest is handed to
  // `library` when given, so that the manifest is read once.
  static std::string locate(const std::vector<std::filesystem::path>& folders,
                            std::shared_ptr<platform::AssetLibrary>* library = nullptr);
};
