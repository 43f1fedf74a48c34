// The game's program of this build as a child process, started as a player starts it:
// on a data folder of the test's own, in a window on an X server or without a
// display, its standard output and error in files. It is ended if it still runs when
// the object goes.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/process/ChildProcess.h"
#include "support/wait/Patience.h"

namespace testsupport {

// Filled by name ({.data = ..., .errors = ...}); what a start leaves out stays empty.
struct GameStart {
  std::vector<std::string> arguments{};
  // Where it saves (SKARNVEIL_DATA_DIR).
  std::filesystem::path data{};
  // The X server to show its window on (":N"); "" for none, as on a machine without
  // a display.
  std::string display{};
  // Its working folder; "" for the test's own.
  std::filesystem::path folder{};
  // Where its standard output and error go; "" for nowhere.
  std::filesystem::path output{}, errors{};
  // Folders shown at other places while it runs (a bind mount of each pair's first at
  // its second), in a mount namespace of its own: no other process sees them.
  std::vector<std::pair<std::filesystem::path, std::filesystem::path>> binds{};
  // With the file rights of a player: run by root, the power to pass over a file's
  // permissions is dropped, so that a folder of mode 000 is as closed to it as to one.
  bool playerRights = false;
  // Entries ("NAME=value") in place of those of the test's environment and the start's.
  std::vector<std::string> environment{};
  // In a pid namespace of its own, with its own /proc (unshare -p -f --mount-proc), as
  // sandboxes and containers run a program: it sees no other process, nor what they
  // hold. The process started is then unshare, whose child the program is (programPid()).
  bool ownPids = false;
  // With an empty /proc: a folder of its own mounted there, in a mount namespace of its
  // own; the program then finds nothing of itself there, not even its own file, so it
  // must be started in the game's folder.
  bool noProc = false;
  // The most bytes a file it writes may take (ulimit -f); 0 for no bound.
  std::uint64_t fileSizeLimit = 0;
  // With core images of any size allowed (ulimit -c unlimited): whether an end leaves
  // one is then the program's own doing.
  bool coreImages = false;
  // As a user of its own (one no other process runs as) that may have at most this many
  // processes and threads (ulimit -u), as a limit on a user's processes bounds them: a
  // fork past it fails. 0 for no bound, as the test's own user.
  int processLimit = 0;
  // Calls of the C library that some file systems lack, failed as they fail there
  // ("renameat2=EINVAL linkat=EPERM fchmod=ENOSYS"), by support/process/FailingCalls.cpp
  // preloaded; "" for none.
  std::string failingCalls{};
};

// What a run to its end gave.
struct GameRun {
  int exitCode = -1;  // -1 when it did not start, did not end or a signal ended it
  std::string said;   // its standard error
};

class GameProcess {
 public:
  GameProcess() = default;
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  // The program the tests run: the sanitizer build's in the sanitizer build.
  static const char* program();
  // Whether this machine lets a start have binds and an empty /proc: a mount namespace
  // of its own.
  static bool bindsWork();
  // Whether it lets a start have a pid namespace of its own.
  static bool ownPidsWork();
  // Whether the program of this build runs with an empty /proc, started in the game's
  // folder: a mount namespace is to be had, and its build needs no /proc of its own
  // (the sanitizers' runtime reads its stack's bounds there).
  static bool runsWithoutProc(const std::filesystem::path& gameFolder);

  // In the test's environment with the display, the data folder and no sound device
  // in place of the test's own. Once only.
  bool start(const GameStart& how);

  pid_t pid() const { return process_.pid(); }
  // The program's own process: pid(), or, in a pid namespace of its own, the child
  // unshare made: 0 until it is seen, that child from then on, even once it has ended
  // (never 0 again, which a kill would take for the test's own process group).
  pid_t programPid() const;
  bool ended();
  // Whether it ended within the deadline (for a hang, never a timing to hold).
  bool waitForEnd(std::chrono::seconds deadline = Patience::processToEnd);
  // How it ended: "exit N", "signal N", or "running" ("gone" should another have
  // waited for it).
  std::string how() { return process_.how(); }
  // Its exit code once it has exited; none while it runs or when a signal ended it.
  std::optional<int> exitCode() { return process_.exitCode(); }
  // Its wait status once it has ended.
  std::optional<int> status() const { return process_.status(); }
  std::string output() const;
  std::string errors() const;
  // The file its standard error goes to; empty for none.
  const std::filesystem::path& errorsFile() const { return errors_; }
  // Sends it the signal unless it has been waited for; whether it was sent.
  bool signal(int sig) const { return process_.signal(sig); }
  // Kills it if it still runs, with the children it started, and waits until it is gone.
  void stop() { process_.end(); }

  // Started as `how` says (its standard error in how.errors) and waited for to its end.
  static GameRun runToEnd(const GameStart& how);

 private:
  ChildProcess process_;
  bool forked_ = false;
  mutable pid_t program_ = 0;  // unshare's child, once seen
  std::filesystem::path output_, errors_;
};

}  // namespace testsupport
