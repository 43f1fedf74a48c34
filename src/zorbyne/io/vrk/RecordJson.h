#pragma once
// A readable JSON form of any record file and of .scn tile streams, for tools and
// tests. vrkc turns it into bytes, vrkdump turns bytes back into it; a file that
// vrkc laid out comes back byte for byte.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace zorbyne::io::vrk {

using Json = nlohmann::ordered_json;

class RecordJson {
 public:
  // {"kind": ..., "root": value}. Fails with a VrkError naming `source` on bad data.
  static Json dump(const std::vector<uint8_t>& bytes, const std::string& source);
  static std::vector<uint8_t> compile(const Json& description);

  // The kind of file a root belongs to: "game", "scenes", "resources", "behaviors",
  // "scene", or "vrk" for anything else.
  static std::string kindOf(const Json& root);
};

}  // namespace zorbyne::io::vrk
