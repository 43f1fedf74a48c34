#pragma once
// Reading the content sources: `<kind>.json` merged with `<kind>/*.json`, the game
// file and the scene files. The content build reads them to write the asset folder;
// the level tests read them to rebuild a shipped scene in the game test kit.
#include <filesystem>
#include <vector>

#include "Describe.h"

namespace gen {

// A JSON file; throws std::runtime_error naming the file when it cannot be read.
Json readJson(const std::filesystem::path& p);

// `<name>.json` plus every `<name>/*.json` in file-name order, so separate areas of the
// game add their own files instead of editing one shared list. Lists are appended,
// maps merged; two files giving the same id or the same map key are an error.
Json readMerged(const std::filesystem::path& content, const std::string& name);

// art, actors, behaviors, game.json and every scenes/scene-<id>.json in file-name order
// (a file whose name does not match its id is an error).
ContentSources readSources(const std::filesystem::path& content);

// The ids of the scenes, in order, from the names of their files (scenes/scene-<id>.json,
// which readSources holds to their ids), without reading them: the tests list the
// scenes as each test program starts.
std::vector<int> sceneIds(const std::filesystem::path& content);

}  // namespace gen
