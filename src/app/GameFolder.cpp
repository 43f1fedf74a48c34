/*
 * Finds the folder the game runs from and opens its asset library. The folders are tried in order
 * and the first one with a manifest decides: what is wrong with its data is thrown, not passed
 * over in favour of a later folder. The library is handed out only after its asset folder and the
 * records have been found.
 */
#include "app/GameFolder.h"

#include <stdexcept>

#include "app/ManifestResources.h"
#include "platform/assets/AssetLibrary.h"

namespace fs = std::filesystem;

#ifndef SKV_GAME_DIR_FROM_PROGRAM
#define SKV_GAME_DIR_FROM_PROGRAM ""
#endif

std::vector<fs::path> GameFolder::candidates(const fs::path& programFolder) {
  std::vector<fs::path> out{fs::path(".")};
  if (programFolder.empty()) return out;
  out.push_back(programFolder);
  const fs::path built = SKV_GAME_DIR_FROM_PROGRAM;
  // Folds the dots away: /opt/game/bin with ../data gives /opt/game/data.
  if (!built.empty()) out.push_back((programFolder / built).lexically_normal());
  return out;
}

std::string GameFolder::locate(const std::vector<fs::path>& folders, std::shared_ptr<platform::AssetLibrary>* library) {
  std::error_code ec;
  for (const fs::path& folder : folders) {
    const fs::path manifest = folder / ManifestResources::MANIFEST;
    // With an error code given, a folder that cannot be looked into counts as one without a
    // manifest instead of throwing.
    if (!fs::exists(manifest, ec)) continue;
    std::shared_ptr<platform::AssetLibrary> lib;
    try {
      lib = platform::AssetLibrary::fromManifestFile(manifest.string());
    } catch (const std::exception& e) {
      throw std::runtime_error(std::string("The game's data cannot be used. ") + e.what());
    }
    if (!fs::is_directory(lib->root() / "assets", ec))
      throw std::runtime_error("The game's asset folder is missing: " + (lib->root() / "assets").string() +
                               " (named by " + manifest.string() + ")");
    if (!lib->exists(GAME_RECORDS))
      throw std::runtime_error("The game's records are missing: " + (lib->root() / GAME_RECORDS).string());
    std::string root = folder.string();
    if (root.back() != '/') root += '/';
    if (library) *library = std::move(lib);
    return root;
  }
  std::string where;
  for (const fs::path& folder : folders) {
    const std::string line = "\n  " + fs::absolute(folder, ec).lexically_normal().string();
    // Whole lines are compared, so that /opt/game is still listed after /opt/game2, while a folder
    // given twice is named once.
    if (where.find(line + "\n") == std::string::npos && !where.ends_with(line)) where += line;
  }
  throw std::runtime_error(std::string("The game's data was not found: no ") + ManifestResources::MANIFEST + " in" +
                           where);
}
