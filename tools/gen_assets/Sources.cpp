// Reading the content sources; see Sources.h.
#include "Sources.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace gen {

Json readJson(const fs::path& p) {
  std::ifstream in(p);
  if (!in) throw std::runtime_error("can't open " + p.string());
  try {
    return Json::parse(in);
  } catch (const std::exception& e) {
    throw std::runtime_error(p.string() + ": " + e.what());
  }
}

Json readMerged(const fs::path& content, const std::string& name) {
  std::vector<fs::path> files{content / (name + ".json")};
  std::vector<fs::path> extra;
  if (fs::is_directory(content / name))
    for (const auto& entry : fs::directory_iterator(content / name))
      if (entry.path().extension() == ".json") extra.push_back(entry.path());
  // A directory iterator gives entries in no fixed order. Sorting makes the order of the merged
  // lists the same on every machine.
  std::sort(extra.begin(), extra.end());
  files.insert(files.end(), extra.begin(), extra.end());
  Json merged = Json::object();
  // For each top-level key, the file that first gave each id. Ids need to be unique within one key
  // only, so an entry under one key may share its id with an entry under another.
  std::map<std::string, std::map<std::string, fs::path>> seenIds;
  for (const auto& file : files) {
    Json part = readJson(file);
    for (auto& [key, value] : part.items()) {
      if (!merged.contains(key)) {
        // Lists and maps start empty here and are filled below, so the first file's entries pass
        // the same duplicate checks as later ones. A plain value is taken over whole.
        merged[key] = value.is_array() ? Json::array() : value.is_object() ? Json::object() : value;
      } else if (!value.is_array() && !value.is_object()) {
        if (merged[key] != value)
          throw std::runtime_error(file.string() + ": \"" + key + "\" differs from an earlier file");
        continue;
      }
      if (value.is_array()) {
        for (const auto& item : value) {
          if (item.is_object() && item.contains("id")) {
            // The id is compared as JSON text, so the number 1 and the string "1" count as
            // different ids.
            std::string id = item.at("id").dump();
            auto [it, fresh] = seenIds[key].emplace(id, file);
            if (!fresh)
              throw std::runtime_error(file.string() + ": " + key + " id " + id + " is also given in " +
                                       it->second.string());
          }
          merged[key].push_back(item);
        }
      } else if (value.is_object()) {
        for (auto& [k, v] : value.items()) {
          // Maps merge one level deep: two files giving the same inner key is an error, even when
          // both inner values are maps or are equal.
          if (merged[key].contains(k))
            throw std::runtime_error(file.string() + ": " + key + " \"" + k + "\" is given twice");
          merged[key][k] = v;
        }
      }
    }
  }
  return merged;
}

ContentSources readSources(const fs::path& content) {
  ContentSources sources{readMerged(content, "art"),
                         readMerged(content, "actors"),
                         readMerged(content, "behaviors"),
                         readJson(content / "game.json"),
                         {}};
  std::vector<fs::path> sceneFiles;
  for (const auto& entry : fs::directory_iterator(content / "scenes"))
    if (entry.path().extension() == ".json") sceneFiles.push_back(entry.path());
  // Paths sort as text, so scene-10.json comes before scene-2.json; sceneIds sorts by number
  // instead.
  std::sort(sceneFiles.begin(), sceneFiles.end());
  for (const fs::path& file : sceneFiles) {
    Json src = readJson(file);
    const int id = src.at("id");
    // The name is rebuilt from the id without padding, so scene-07.json with id 7 is refused.
    if (file.filename() != "scene-" + std::to_string(id) + ".json")
      throw std::runtime_error(file.string() + ": the file name must be scene-" + std::to_string(id) + ".json");
    sources.scenes.push_back(std::move(src));
  }
  return sources;
}

std::vector<int> sceneIds(const fs::path& content) {
  std::vector<int> ids;
  for (const auto& entry : fs::directory_iterator(content / "scenes")) {
    const std::string name = entry.path().stem().string();
    // Six is the length of "scene-", so the stem "scene-12" gives 12. std::stoi throws when no
    // number follows the prefix.
    if (entry.path().extension() == ".json" && name.rfind("scene-", 0) == 0) ids.push_back(std::stoi(name.substr(6)));
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

}  // namespace gen
