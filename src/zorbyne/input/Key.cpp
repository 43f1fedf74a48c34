#include "zorbyne/input/Key.h"

#include <algorithm>
#include <span>

#include "platform/input/KeyCodes.h"
#include "runtime/Convert.h"

namespace zorbyne {

std::map<std::string, std::int32_t> Key::buildNameMap() {
  std::map<std::string, std::int32_t> m;
  for (const platform::ClassicKey& k : platform::classicKeys()) m[k.name] = k.code;
  return m;
}

std::map<std::string, std::int32_t> Key::keyboardNameMap = Key::buildNameMap();

std::int32_t Key::keyFromName(const std::string& name) {
  auto it = keyboardNameMap.find(name);
  return it == keyboardNameMap.end() ? 0 : it->second;
}

namespace {

// A code as the one character of that number, UTF-8 encoded; none past the last
// code point.
std::string charOf(std::int32_t code) {
  const auto c = static_cast<std::uint32_t>(code);
  return c < 0x110000 ? runtime::encodeUtf8(c) : std::string();
}

}  // namespace

std::string Key::nameOfKey(std::int32_t code) {
  const std::span<const platform::ClassicKey> keys = platform::classicKeys();
  const auto it = std::lower_bound(keys.begin(), keys.end(), code,
                                   [](const platform::ClassicKey& k, std::int32_t c) { return k.code < c; });
  if (it != keys.end() && it->code == code && !it->shown.empty()) return it->shown;
  // Negative codes never come from a keyboard: no name.
  if (code < 0) return "";
  return charOf(code);
}

}  // namespace zorbyne
