// A store folder of its own for one test: a new temporary folder that the saved
// data goes to, with no store cached from before; both undone when it goes.
#pragma once

#include <filesystem>

#include "platform/store/SharedObject.h"
#include "platform/store/StoreFiles.h"
#include "support/files/TempFolder.h"

namespace testsupport {

class StoreFolder {
 public:
  StoreFolder() {
    platform::store::StoreFiles::setDataFolder(folder_.path);
    platform::store::SharedObject::purge();
  }
  ~StoreFolder() {
    platform::store::SharedObject::purge();
    platform::store::StoreFiles::setDataFolder({});
  }
  StoreFolder(const StoreFolder&) = delete;
  StoreFolder& operator=(const StoreFolder&) = delete;

  const std::filesystem::path& path() const { return folder_.path; }

 private:
  TempFolder folder_;
};

}  // namespace testsupport
