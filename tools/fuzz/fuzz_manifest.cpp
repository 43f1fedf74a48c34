// libFuzzer target over the asset manifest (JSON): any text gives a library or an
// error, and no asset id of an accepted one resolves outside its folder.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "RunFolder.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/assets/Report.h"

namespace fs = std::filesystem;

namespace {
fs::path gameFolder;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // manifest/ and assets/ with one file, and a file beside the game folder that
  // no id may reach.
  gameFolder = fuzzrun::runFolder(fs::temp_directory_path(), "skv-fuzz-manifest-");
  fs::create_directories(gameFolder / "game/manifest");
  fs::create_directories(gameFolder / "game/assets/data");
  std::ofstream(gameFolder / "game/assets/data/a.txt") << "a";
  std::ofstream(gameFolder / "secret.txt") << "outside";
  platform::setReportSink([](platform::ReportLevel, std::string_view) {});
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(gameFolder, ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::shared_ptr<platform::AssetLibrary> lib;
  try {
    lib = platform::AssetLibrary::fromManifestText(std::string_view(reinterpret_cast<const char*>(data), size),
                                                   gameFolder / "game/manifest");
  } catch (const std::exception&) {
    return 0;  // a malformed manifest is an error the start-up reports
  }
  // Not lib->list(): a manifest may name any folder as its root, and walking the
  // whole disk is the user's choice, not a fault.
  lib->getText("assets/data/a.txt");
  for (const auto& [id, wanted] : lib->preload) {
    auto path = lib->getPath(id);
    if (path && path->string().find("secret.txt") != std::string::npos) std::abort();
  }
  if (lib->getText("../secret.txt")) std::abort();
  return 0;
}
