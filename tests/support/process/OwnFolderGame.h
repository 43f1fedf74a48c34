// The game's program as a child process on a data folder of the test's own, which may
// start with a player's save, its standard output and error in files beside that
// folder. It is ended before its folder goes.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/store/StoreCodec.h"
#include "platform/store/StoreFiles.h"
#include "runtime/Dynamic.h"
#include "support/files/TempFolder.h"
#include "support/process/GameProcess.h"

namespace testsupport {

class OwnFolderGame : public GameProcess {
 public:
  OwnFolderGame() { std::filesystem::create_directories(data()); }
  ~OwnFolderGame() { stop(); }

  // The test's folder, which holds the data folder and what the program says.
  std::filesystem::path folder() const { return folder_.path; }
  std::filesystem::path data() const { return folder_.path / "data"; }
  // The save of the game's progress ("mySave").
  std::filesystem::path save() const {
    return data() / (platform::store::StoreFiles::safeFileName("mySave") + ".json");
  }
  // A save that holds these values, as a player's earlier run left it.
  void writeSave(const runtime::MapRef& values) const {
    std::ofstream(save()) << platform::store::StoreCodec::encode(*values);
  }

  // Starts the program with the arguments: in a window on the X display, or ("")
  // without one; with the environment's entries in place of the test's.
  bool start(const std::vector<std::string>& arguments, const std::string& display,
             const std::vector<std::string>& environment = {}) {
    return start({.arguments = arguments, .display = display, .environment = environment});
  }
  // Starts it as `how` says, on this data folder, what it says in the files beside it.
  bool start(GameStart how) {
    how.data = data();
    how.output = folder() / "out.txt";
    how.errors = folder() / "err.txt";
    return GameProcess::start(how);
  }

 private:
  TempFolder folder_;
};

}  // namespace testsupport
