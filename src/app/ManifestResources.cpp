/*
 * Settles where the manifest of the library "default" lies, then queues that library for the
 * preloader: as an object if it exists already, else by name.
 */
#include "app/ManifestResources.h"

#include "platform/assets/Assets.h"
#include "runtime/Convert.h"

void ManifestResources::init(const runtime::MapRef& config) {
  preloadLibraries.clear();
  preloadLibraryNames.clear();
  rootPath = runtime::Dynamic();
  if (config && config->exists("rootPath")) {
    std::string path = runtime::toText(config->get("rootPath"));
    if (path.empty() || path.back() != '/') path += "/";
    rootPath = path;
  }
  // Reached with no config or one without a root path.
  if (rootPath.isNull()) rootPath = "./";
  platform::Assets::libraryPaths["default"] = rootPath.getString() + MANIFEST;
  if (auto lib = platform::Assets::getLibrary("default")) {
    preloadLibraries.push_back(lib);
  } else {
    preloadLibraryNames.push_back("default");
  }
}
