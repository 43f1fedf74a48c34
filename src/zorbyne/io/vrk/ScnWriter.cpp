/*
 * Converts a tile stream between bytes, ScnBlock values and JSON. compile builds blocks from a
 * description, packing grid cells with encode or taking runs as given, and passes them to write;
 * dump goes back from bytes through read. No state is kept between calls. A stream records neither
 * its block count nor a grid width, so read must be given the count or work it out, and dump can
 * give runs but no rows.
 */
#include "zorbyne/io/vrk/ScnWriter.h"

#include <limits>
#include <sstream>

#include "vrk/io/VrkError.h"

namespace zorbyne::io::vrk {

using ::vrk::io::VrkError;
using Json = nlohmann::ordered_json;

namespace {
void put32(std::vector<uint8_t>& out, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(u >> s));
}
void put16(std::vector<uint8_t>& out, int16_t v) {
  const auto u = static_cast<uint16_t>(v);
  out.push_back(static_cast<uint8_t>(u >> 8));
  out.push_back(static_cast<uint8_t>(u));
}
int32_t get32(const std::vector<uint8_t>& b, std::size_t at) {
  return static_cast<int32_t>((uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) |
                              uint32_t(b[at + 3]));
}
int16_t get16(const std::vector<uint8_t>& b, std::size_t at) {
  return static_cast<int16_t>((uint16_t(b[at]) << 8) | uint16_t(b[at + 1]));
}
int16_t to16(const Json& j) {
  // Read as 64 bits first so the range test sees the real value: 40000 throws instead of wrapping
  // to -25536.
  const auto v = j.get<int64_t>();
  if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max())
    throw VrkError("value out of 16-bit range: " + j.dump());
  return static_cast<int16_t>(v);
}
}  // namespace

std::vector<uint8_t> ScnWriter::write(const std::vector<ScnBlock>& blocks) {
  std::vector<uint8_t> out;
  // A length counts the 8-byte block header and the runs but not its own four bytes: two runs give
  // 8 + 16 = 24.
  for (const auto& b : blocks) put32(out, static_cast<int32_t>(8 + 8 * b.runs.size()));
  for (const auto& b : blocks) {
    put32(out, b.layerId);
    put32(out, b.reserved);
    for (const auto& r : b.runs) {
      put16(out, r.autotile);
      put16(out, r.tileset);
      put16(out, r.tile);
      put16(out, r.length);
    }
  }
  return out;
}

std::vector<ScnRun> ScnWriter::encode(const std::vector<ScnCell>& cells) {
  std::vector<ScnRun> runs;
  for (const auto& c : cells) {
    if (!runs.empty()) {
      ScnRun& last = runs.back();
      // A full run is not extended, so 40000 equal cells become runs of 32767 and 7233.
      if (last.autotile == c.autotile && last.tileset == c.tileset && last.tile == c.tile &&
          last.length < std::numeric_limits<int16_t>::max()) {
        ++last.length;
        continue;
      }
    }
    runs.push_back({c.autotile, c.tileset, c.tile, 1});
  }
  return runs;
}

std::vector<ScnBlock> ScnWriter::read(const std::vector<uint8_t>& bytes, int depth, const std::string& source) {
  const std::size_t size = bytes.size();
  if (depth < 0) {
    // The block count whose header and lengths account for every byte.
    int64_t sum = 0;
    depth = -1;
    // Tries counts from one up and takes the first that fits. With lengths 16 and 16 in 40 bytes,
    // n = 1 gives 4 + 16 = 20, too short, and n = 2 gives 8 + 32 = 40, so the depth is 2.
    for (std::size_t n = 1; 4 * n <= size; ++n) {
      const int32_t len = get32(bytes, 4 * (n - 1));
      if (len < 0) break;
      sum += len;
      if (static_cast<int64_t>(4 * n) + sum == static_cast<int64_t>(size)) {
        depth = static_cast<int>(n);
        break;
      }
      // The total never shrinks as n grows, so once it passes the size no larger count can fit.
      if (static_cast<int64_t>(4 * n) + sum > static_cast<int64_t>(size)) break;
    }
    if (depth < 0) {
      if (size == 0) return {};
      throw VrkError("Can't read scn " + source + ": block lengths do not match the file size");
    }
  }
  // get32 does no bounds check, so the whole length table must be known to fit before it is read.
  if (static_cast<uint64_t>(depth) * 4 > size)
    throw VrkError("Can't read scn " + source + ": stream ends inside the block lengths");
  std::vector<int32_t> lengths;
  for (int i = 0; i < depth; ++i) lengths.push_back(get32(bytes, 4 * static_cast<std::size_t>(i)));
  std::size_t at = 4 * static_cast<std::size_t>(depth);
  std::vector<ScnBlock> blocks;
  for (int32_t len : lengths) {
    // Takes off the block header: 24 gives (24 - 8) / 8 = 2 runs. Below 16 there is no room for a
    // run.
    const int64_t runs = len < 16 ? 0 : (static_cast<int64_t>(len) - 8) / 8;
    if (at + 8 + 8 * static_cast<uint64_t>(runs) > size)
      throw VrkError("Can't read scn " + source + ": stream ends inside a block");
    ScnBlock b;
    b.layerId = get32(bytes, at);
    b.reserved = get32(bytes, at + 4);
    at += 8;
    for (int64_t r = 0; r < runs; ++r, at += 8)
      b.runs.push_back({get16(bytes, at), get16(bytes, at + 2), get16(bytes, at + 4), get16(bytes, at + 6)});
    blocks.push_back(std::move(b));
  }
  return blocks;
}

std::vector<uint8_t> ScnWriter::compile(const Json& description) {
  try {
    std::vector<ScnBlock> blocks;
    for (const Json& layer : description.at("layers")) {
      ScnBlock b;
      b.layerId = layer.at("id").get<int32_t>();
      b.reserved = layer.value("reserved", 0);
      // When a layer has both keys, runs wins and the grid is not read.
      if (layer.contains("runs")) {
        for (const Json& r : layer.at("runs")) {
          if (!r.is_array() || r.size() != 4) throw VrkError("a run is [autotile, tileset, tile, length]");
          b.runs.push_back({to16(r[0]), to16(r[1]), to16(r[2]), to16(r[3])});
        }
      } else {
        std::vector<ScnCell> cells;
        // Rows are joined into one cell list, so a run can carry on from the end of one row into
        // the next.
        for (const Json& row : layer.at("grid")) {
          std::istringstream in(row.get<std::string>());
          std::string cell;
          while (in >> cell) {
            ScnCell c;
            // An empty cell keeps the ScnCell defaults, so neighbouring dots merge into a run with
            // tileset -1.
            if (cell != ".") {
              int s = 0, t = 0, a = 0;
              char colon = 0, at = 0;
              std::istringstream cs(cell);
              cs >> s >> colon >> t;
              if (!cs || colon != ':') throw VrkError("bad grid cell \"" + cell + "\"");
              if (cs >> at) {
                if (at != '@' || !(cs >> a)) throw VrkError("bad grid cell \"" + cell + "\"");
              }
              // The text order differs from the field order: "1:4@2" is tileset 1, tile 4,
              // autotile 2 and becomes {2, 1, 4}.
              c = {to16(Json(a)), to16(Json(s)), to16(Json(t))};
            }
            cells.push_back(c);
          }
        }
        b.runs = encode(cells);
      }
      blocks.push_back(std::move(b));
    }
    return write(blocks);
  } catch (const nlohmann::json::exception& e) {
    throw VrkError(std::string("bad scn description: ") + e.what());
  }
}

Json ScnWriter::dump(const std::vector<uint8_t>& bytes, int depth, const std::string& source) {
  Json out;
  out["kind"] = "scn";
  out["layers"] = Json::array();
  for (const auto& b : read(bytes, depth, source)) {
    Json layer;
    layer["id"] = b.layerId;
    layer["reserved"] = b.reserved;
    Json runs = Json::array();
    for (const auto& r : b.runs) runs.push_back(Json::array({r.autotile, r.tileset, r.tile, r.length}));
    layer["runs"] = std::move(runs);
    out["layers"].push_back(std::move(layer));
  }
  return out;
}

}  // namespace zorbyne::io::vrk
