// What a write does just before it renames its finished file into place, for as long
// as the object lives, and nothing again once it goes, however the test ends: a fault
// planted there as a full disk, a power cut or a kill comes (the write fails, and what
// stood at the name stays), or a look at the file written.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "platform/files/OpenFolder.h"
#include "platform/store/StoreFiles.h"

namespace testsupport {

class BeforeRename {
 public:
  using Hook = std::function<void(const std::filesystem::path& temp)>;

  explicit BeforeRename(Hook hook) { platform::files::OpenFolder::beforeRename = std::move(hook); }
  ~BeforeRename() { platform::files::OpenFolder::beforeRename = nullptr; }
  BeforeRename(const BeforeRename&) = delete;
  BeforeRename& operator=(const BeforeRename&) = delete;

  // Every save failing there as one fails on a full disk or a folder made read-only:
  // a StoreError that says why ("disk full").
  static BeforeRename savesFail(std::string why) {
    return BeforeRename(
        [why = std::move(why)](const std::filesystem::path&) { throw platform::store::StoreError(why); });
  }
};

}  // namespace testsupport
