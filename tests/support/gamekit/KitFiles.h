// The files of a game built in code, served from memory on top of the shipped asset
// folder (which still gives the tileset, fonts and effect sounds).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace gamekit {

struct KitFiles {
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files;

  void add(std::string id, std::vector<std::uint8_t> bytes) { files.emplace_back(std::move(id), std::move(bytes)); }
  // An effect of that id: the shipped one, else the shipped trap sound's sound.
  void addSound(std::int32_t id);
};

}  // namespace gamekit
