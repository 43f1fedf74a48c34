/*
 * Looks blend modes up by name in one fixed table, giving an optional mode to C++ callers and a
 * dynamic value to scripts.
 */
#include "zorbyne/graphics/BlendModes.h"

namespace zorbyne::graphics {

using platform::display::BlendMode;

const std::map<std::string, BlendMode>& BlendModes::stringBlendMap() {
  // Built on the first call and kept until the program ends, so the returned reference stays good.
  static const std::map<std::string, BlendMode> map = {
      {"add", BlendMode::ADD},           {"alpha", BlendMode::ALPHA},
      {"darken", BlendMode::DARKEN},     {"difference", BlendMode::DIFFERENCE},
      {"erase", BlendMode::ERASE},       {"hardlight", BlendMode::HARDLIGHT},
      {"invert", BlendMode::INVERT},     {"lighten", BlendMode::LIGHTEN},
      {"multiply", BlendMode::MULTIPLY}, {"normal", BlendMode::NORMAL},
      {"overlay", BlendMode::OVERLAY},   {"screen", BlendMode::SCREEN},
      {"subtract", BlendMode::SUBTRACT},
  };
  return map;
}

std::optional<BlendMode> BlendModes::get(const std::string& name) {
  const auto& m = stringBlendMap();
  auto it = m.find(name);
  if (it == m.end()) return std::nullopt;
  return it->second;
}

runtime::Dynamic BlendModes::getValue(const std::string& name) {
  auto m = get(name);
  // Null, not 0, marks an unknown name, as 0 could be a mode's number.
  return m ? runtime::Dynamic(static_cast<std::int32_t>(*m)) : runtime::Dynamic();
}

}  // namespace zorbyne::graphics
