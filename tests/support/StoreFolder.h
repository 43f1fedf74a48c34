// A store folder of its own for one test: a new temporary folder that the saved
// data goes to, with no store cached from before; both undone when it goes.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/store/SharedObject.h"
#include "platform/store/StoreFiles.h"

namespace testsupport {

class StoreFolder {
 public:
  StoreFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "skv-store-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder for the store");
    path_ = pattern;
    platform::store::StoreFiles::setDataFolder(path_);
    platform::store::SharedObject::purge();
  }
  ~StoreFolder() {
    platform::store::SharedObject::purge();
    platform::store::StoreFiles::setDataFolder({});
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  StoreFolder(const StoreFolder&) = delete;
  StoreFolder& operator=(const StoreFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace testsupport
