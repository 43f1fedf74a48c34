#pragma once
// Writes a scene's raw tile stream (.scn): the block lengths, then one block per
// tile layer (layer id, a reserved word, 8-byte runs), all big-endian.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace zorbyne::io::vrk {

struct ScnRun {
  int16_t autotile = 0;
  int16_t tileset = -1;  // -1: empty cells
  int16_t tile = 0;
  int16_t length = 0;
  bool operator==(const ScnRun&) const = default;
};

struct ScnBlock {
  int32_t layerId = 0;
  int32_t reserved = 0;
  std::vector<ScnRun> runs;
};

// One cell of a readable grid.
struct ScnCell {
  int16_t autotile = 0;
  int16_t tileset = -1;
  int16_t tile = 0;
  bool operator==(const ScnCell&) const = default;
};

class ScnWriter {
 public:
  static std::vector<uint8_t> write(const std::vector<ScnBlock>& blocks);
  // Runs over cells in row-major order; equal neighbours share a run.
  static std::vector<ScnRun> encode(const std::vector<ScnCell>& cells);
  // Blocks back from a stream of `depth` blocks; depth -1 finds the block count
  // whose lengths add up to the stream.
  static std::vector<ScnBlock> read(const std::vector<uint8_t>& bytes, int depth, const std::string& source);

  // JSON form: {"kind":"scn","layers":[{"id":n,"reserved":0,"runs":[[a,s,t,n],...]}
  // or {"id":n,"grid":["1:4 1:4@2 . .", ...]}]}; "." is an empty cell, "s:t" a tile,
  // "@a" an autotile value.
  static std::vector<uint8_t> compile(const nlohmann::ordered_json& description);
  static nlohmann::ordered_json dump(const std::vector<uint8_t>& bytes, int depth, const std::string& source);
};

}  // namespace zorbyne::io::vrk
