// The engine's static settings, read from the built-in text config/game-config.json.
// Platform sections ("config-<word>") apply when the build defines the word; their
// keys are merged flat, then each known key is copied into a typed static.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/JsonBounds.h"
#include "runtime/Dynamic.h"
#include "runtime/Object.h"
#include "zorbyne/window/UniversalScales.h"

namespace zorbyne {

class Config {
  SKV_STATIC_CLASS_EXTERN(Config, "com.zorbyne.Config")

  static inline bool landscape = false;
  SKV_STATIC(landscape);
  static inline bool autorotate = false;
  SKV_STATIC(autorotate);
  static inline std::int32_t scaleMode = 0;
  SKV_STATIC(scaleMode);
  static inline std::int32_t stageWidth = 0;
  SKV_STATIC(stageWidth);
  static inline std::int32_t stageHeight = 0;
  SKV_STATIC(stageHeight);
  static inline std::int32_t initSceneID = 0;
  SKV_STATIC(initSceneID);
  static inline std::int32_t physicsMode = 0;
  SKV_STATIC(physicsMode);
  static inline double gameScale = 0;
  SKV_STATIC(gameScale);
  static inline bool forceHiResAssets = false;
  SKV_STATIC(forceHiResAssets);
  static inline bool antialias = false;
  SKV_STATIC(antialias);
  static inline bool pixelsnap = false;
  SKV_STATIC(pixelsnap);
  static inline bool startInFullScreen = false;
  SKV_STATIC(startInFullScreen);
  // The full-screen choice of the player's save, where the program read it before making
  // its window, so that the window opens in it: it holds over startInFullScreen for a
  // new engine and the first screen set-up (fullScreenAtStart), and over the game data's
  // for the start-up scene. None otherwise; a reload of the settings keeps it.
  static inline std::optional<bool> savedFullScreen;
  static bool fullScreenAtStart() { return savedFullScreen.value_or(startInFullScreen); }
  static inline bool disposeImages = false;
  SKV_STATIC(disposeImages);
  // Control name -> list of key names.
  static inline runtime::MapRef keys = runtime::makeMap();
  SKV_STATIC(keys);
  static inline std::vector<AssetScale> scales;
  // Texts are null when their key is absent.
  static inline runtime::Dynamic toolsetInterfaceHost;
  SKV_STATIC(toolsetInterfaceHost);
  static inline std::int32_t toolsetInterfacePort = 0;
  SKV_STATIC(toolsetInterfacePort);
  static inline runtime::Dynamic projectName;
  SKV_STATIC(projectName);
  static inline runtime::Dynamic buildRecord;
  SKV_STATIC(buildRecord);
  static inline runtime::Dynamic buildTime;
  SKV_STATIC(buildTime);
  static inline bool releaseMode = false;
  SKV_STATIC(releaseMode);
  static inline bool showConsole = false;
  SKV_STATIC(showConsole);
  static inline bool debugDraw = false;
  SKV_STATIC(debugDraw);
  static inline bool disableBackButton = false;
  SKV_STATIC(disableBackButton);
  // The merged record of the last load; null before the first.
  static inline runtime::MapRef data;
  SKV_STATIC(data);
  // The platform words this build defines.
  static runtime::MapRef defines;
  SKV_STATIC(defines);

  // loadFromString with the built-in text.
  static void load();
  static void loadFromString(const std::string& text, bool applyChanges = true);
  static runtime::MapRef loadMap(const runtime::MapRef& source, const runtime::MapRef& target);
  static void setStaticFields();
  static runtime::MapRef asMap(const runtime::Dynamic& record);

  // The JSON reader: objects become maps in the order of the text. Raises on bad text
  // and on nesting deeper than kMaxDepth.
  static runtime::Dynamic parseJson(const std::string& text);
  static constexpr int kMaxDepth = platform::kMaxJsonDepth;
  // Puts every static back to its value before the first load (tests).
  static void clear();
};

}  // namespace zorbyne
