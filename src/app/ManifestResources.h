// Where the asset manifest lies and which asset libraries the preloader loads.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/AssetLibrary.h"
#include "runtime/Dynamic.h"
#include "runtime/Object.h"

class ManifestResources {
  SKV_STATIC_CLASS(ManifestResources, "ManifestResources")

  // Libraries that already exist at start and must be preloaded.
  static inline std::vector<std::shared_ptr<platform::AssetLibrary>> preloadLibraries;
  // Libraries the preloader loads from their manifests.
  static inline std::vector<std::string> preloadLibraryNames;
  // The manifest of the library "default", below the root path.
  static constexpr const char* MANIFEST = "manifest/default.json";
  // Folder prefix of the manifest path; ends with "/" once set.
  static inline runtime::Dynamic rootPath;
  SKV_STATIC(rootPath);

  static void init(const runtime::MapRef& config);
  SKV_STATIC(init);
};
