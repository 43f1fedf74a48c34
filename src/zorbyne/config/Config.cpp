#include "zorbyne/config/Config.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "box2D/dynamics/B2DebugDraw.h"
#include "runtime/Convert.h"
#include "zorbyne/config/ConfigHooks.h"
#include "zorbyne/input/Input.h"
#include "zorbyne/statics/EngineStatics.h"
#include "zorbyne/utils/Log.h"
#include "zorbyne/utils/Utils.h"

namespace zorbyne {

SKV_STATIC_CLASS_DEFINE(Config)

using runtime::Dynamic;
using runtime::MapRef;
using utils::Log;

// Desktop build on Windows-like desktops: only these sections apply.
MapRef Config::defines = runtime::makeMap({{"desktop", "1"}, {"windows", "1"}});

namespace {

// Builds the values of a configuration text as the reader meets them. A map keeps its
// keys in the order they first come, each with the last value given, as a JSON
// object read in order does; each key is found in the map's index, not looked for
// among those before it, so a text of many keys costs no more than their count. The
// reader stops at the first level too deep, before the values can grow without bound.
class ConfigReader {
 public:
  using Json = nlohmann::json;

  bool null() { return value(Dynamic()); }
  bool boolean(bool b) { return value(Dynamic(b)); }
  bool number_integer(Json::number_integer_t i) {
    if (i >= INT32_MIN && i <= INT32_MAX) return value(Dynamic(static_cast<std::int32_t>(i)));
    return value(Dynamic(static_cast<double>(i)));
  }
  bool number_unsigned(Json::number_unsigned_t u) {
    if (u <= 0x7FFFFFFFu) return value(Dynamic(static_cast<std::int32_t>(u)));
    return value(Dynamic(static_cast<double>(u)));
  }
  bool number_float(Json::number_float_t d, const Json::string_t&) { return value(Dynamic(d)); }
  bool string(Json::string_t& text) { return value(Dynamic(std::move(text))); }
  bool binary(Json::binary_t&) { return value(Dynamic()); }  // never in a JSON text
  bool start_object(std::size_t) { return open(Dynamic(runtime::makeMap())); }
  bool start_array(std::size_t) { return open(Dynamic(runtime::makeArray())); }
  bool key(Json::string_t& name) {
    within();
    key_ = std::move(name);
    return true;
  }
  bool end_object() { return close(); }
  bool end_array() { return close(); }
  // The reader's own error, as it is.
  template <class Error>
  bool parse_error(std::size_t, const std::string&, const Error& e) {
    throw e;
  }

  Dynamic result;

 private:
  // A value at the depth of the lists and maps open around it.
  void within() const {
    if (open_.size() > static_cast<std::size_t>(Config::kMaxDepth))
      throw std::runtime_error("The configuration text nests deeper than " + std::to_string(Config::kMaxDepth) +
                               " levels");
  }
  bool value(Dynamic v) {
    within();
    put(std::move(v));
    return true;
  }
  bool open(Dynamic container) {
    within();
    put(container);
    open_.push_back(std::move(container));
    return true;
  }
  bool close() {
    open_.pop_back();
    return true;
  }
  void put(Dynamic v) {
    if (open_.empty()) result = std::move(v);
    else if (open_.back().isMap()) open_.back().getMap()->set(key_, std::move(v));
    else open_.back().getArray()->push_back(std::move(v));
  }

  std::vector<Dynamic> open_;  // the lists and maps being read, outermost first
  std::string key_;            // of the value next read into a map
};

// Settings conversions: stricter than the general ones, so a text never counts.
bool boolSetting(const Dynamic& v) {
  if (v.isBool()) return v.getBool();
  if (v.isNumber()) return v.getFloat() != 0.0;
  return false;
}

std::int32_t intSetting(const Dynamic& v) {
  if (v.isInt()) return v.getInt();
  if (v.isFloat()) return runtime::truncToInt32(v.getFloat());
  if (v.isBool()) return v.getBool() ? 1 : 0;
  return 0;
}

double floatSetting(const Dynamic& v) { return v.isNumber() ? v.getFloat() : 0.0; }

Dynamic textSetting(const MapRef& m, const char* key) {
  if (!m->exists(key)) return Dynamic();
  return Dynamic(runtime::toText(m->get(key)));
}

std::int32_t physicsModeFromText(const Dynamic& v) {
  if (!v.isString()) return 0;
  const std::string& t = v.getString();
  if (t == "SIMPLE_PHYSICS") return 1;
  if (t == "MINIMAL_PHYSICS") return 2;
  return 0;
}

std::optional<std::string> textOf(const MapRef& m, const std::string& key) {
  if (!m || !m->exists(key)) return std::nullopt;
  Dynamic v = m->get(key);
  if (v.isNull()) return std::nullopt;
  return runtime::toText(v);
}

}  // namespace

Dynamic Config::parseJson(const std::string& text) {
  ConfigReader reader;
  nlohmann::json::sax_parse(text, &reader);
  return std::move(reader.result);
}

void Config::load() {
  std::optional<std::string> text = utils::Utils::getConfigText("config/game-config.json");
  // A missing resource reads like a bad text: start-up cannot go on without it.
  if (!text) throw std::runtime_error("Missing built-in resource config/game-config.json");
  loadFromString(*text);
}

MapRef Config::loadMap(const MapRef& source, const MapRef& target) {
  if (!source) return target;
  for (const auto& [name, value] : source->entries()) {
    if (name.rfind("config-", 0) == 0) {
      std::string word = name.substr(7);
      if (defines->exists(word) && value.isMap()) loadMap(value.getMap(), target);
      continue;
    }
    target->set(name, value);
  }
  return target;
}

MapRef Config::asMap(const Dynamic& record) {
  auto out = runtime::makeMap();
  if (record.isMap()) {
    for (const auto& [k, v] : record.getMap()->entries()) out->set(k, v);
  }
  return out;
}

void Config::setStaticFields() {
  const MapRef& d = data;
  landscape = boolSetting(d->get("landscape"));
  autorotate = boolSetting(d->get("autorotate"));
  {
    Dynamic m = d->get("scaleMode");
    scaleMode = static_cast<std::int32_t>(m.isString() ? parseScaleMode(m.getString()) : ScaleMode::NO_SCALING);
  }
  stageWidth = intSetting(d->get("stageWidth"));
  stageHeight = intSetting(d->get("stageHeight"));
  initSceneID = intSetting(d->get("initSceneID"));
  physicsMode = physicsModeFromText(d->get("physicsMode"));
  gameScale = floatSetting(d->get("gameScale"));
  forceHiResAssets = boolSetting(d->get("forceHiResAssets"));
  antialias = boolSetting(d->get("antialias"));
  pixelsnap = boolSetting(d->get("pixelsnap"));
  startInFullScreen = boolSetting(d->get("startInFullScreen"));
  disposeImages = boolSetting(d->get("disposeImages"));
  releaseMode = boolSetting(d->get("releaseMode"));
  showConsole = boolSetting(d->get("showConsole"));
  debugDraw = boolSetting(d->get("debugDraw"));
  disableBackButton = boolSetting(d->get("disableBackButton"));
  keys = asMap(d->get("keys"));
  scales.clear();
  {
    Dynamic list = d->get("scales");
    if (list.isArray()) {
      for (const Dynamic& e : *list.getArray())
        scales.push_back(parseAssetScale(e.isString() ? e.getString() : runtime::toText(e)));
    }
  }
  toolsetInterfaceHost = textSetting(d, "toolsetInterfaceHost");
  toolsetInterfacePort = intSetting(d->get("toolsetInterfacePort"));
  projectName = textSetting(d, "projectName");
  buildRecord = textSetting(d, "buildRecord");
  buildTime = textSetting(d, "buildTime");
}

void Config::loadFromString(const std::string& text, bool applyChanges) {
  // Parse first: a rejected text leaves every setting as it was.
  Dynamic parsed = parseJson(text);
  MapRef source = parsed.isMap() ? parsed.getMap() : runtime::makeMap();
  if (!data || !applyChanges) {
    data = loadMap(source, runtime::makeMap());
    setStaticFields();
    return;
  }
  MapRef old = data;
  data = loadMap(source, runtime::makeMap());
  setStaticFields();

  bool reloadGame = false;
  bool reloadScreen = false;
  for (const auto& [key, oldValue] : old->entries()) {
    (void)oldValue;
    std::optional<std::string> before = textOf(old, key);
    std::optional<std::string> after = textOf(data, key);
    bool changed = before.has_value() != after.has_value() || (before && *before != *after);
    if (!changed) continue;
    Log::debug("value of " + key + " changed: " + before.value_or("null") + " -> " + after.value_or("null"));
    if (key == "debugDraw") {
      EngineStatics::DEBUG_DRAW = debugDraw;
      if (!debugDraw && EngineStatics::debugDrawer && EngineStatics::debugDrawer->getSprite())
        EngineStatics::debugDrawer->getSprite()->clear();
    } else if (key == "disposeImages" || key == "physicsMode") {
      reloadGame = true;
    } else if (key == "antialias" || key == "forceHiResAssets" || key == "gameScale" || key == "scaleMode" ||
               key == "scales" || key == "stageHeight" || key == "stageWidth") {
      reloadScreen = true;
    } else if (key == "keys") {
      Input::loadInputConfig();
    } else if (key == "showConsole") {
      if (ConfigHooks::showStats) ConfigHooks::showStats(showConsole);
    }
  }
  if (reloadGame) {
    // The start-up class reloads the game, with an engine or without one.
    EngineStatics::askStartupToReloadGame();
  } else if (reloadScreen && ConfigHooks::reloadScreen) {
    ConfigHooks::reloadScreen();
  }
}

void Config::clear() {
  landscape = autorotate = false;
  scaleMode = stageWidth = stageHeight = initSceneID = physicsMode = 0;
  gameScale = 0;
  forceHiResAssets = antialias = pixelsnap = startInFullScreen = disposeImages = false;
  savedFullScreen.reset();
  keys = runtime::makeMap();
  scales.clear();
  toolsetInterfaceHost = projectName = buildRecord = buildTime = Dynamic();
  toolsetInterfacePort = 0;
  releaseMode = showConsole = debugDraw = disableBackButton = false;
  data = nullptr;
}

}  // namespace zorbyne
