#include "support/process/GameProcess.h"

#include <stdlib.h>
#include <unistd.h>

#include "support/files/FileText.h"
#include "support/process/Processes.h"

namespace testsupport {

namespace {

// The test's environment for the program: the test's own display and drivers are
// not the run's (an in-process test may have chosen SDL's offscreen video), and no
// sound device is there on a test machine, whose driver's complaints are not the
// game's.
std::vector<std::string> gameEnvironment(const GameStart& how) {
  std::vector<std::string> entries{"SDL_AUDIODRIVER=dummy", "SKARNVEIL_DATA_DIR=" + how.data.string()};
  if (!how.display.empty()) entries.push_back("DISPLAY=" + how.display);
  if (!how.failingCalls.empty())
    entries.insert(entries.end(), {"LD_PRELOAD=" SKV_FAILING_CALLS_LIBRARY, "SKV_FAILING_CALLS=" + how.failingCalls});
  entries.insert(entries.end(), how.environment.begin(), how.environment.end());
  std::vector<std::string> env = environmentWith(entries, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
  // The leak check's tally of the system libraries' leaks it was told to pass over
  // is no report: it stays off standard error, and any leak is still told. A library
  // preloaded comes before the sanitizers' runtime, which they let be.
  bool asanOptions = false;
  for (std::string& kv : env) {
    if (kv.rfind("LSAN_OPTIONS=", 0) == 0) kv += ":print_suppressions=0";
    if (kv.rfind("ASAN_OPTIONS=", 0) == 0 && !how.failingCalls.empty()) {
      kv += ":verify_asan_link_order=0";
      asanOptions = true;
    }
  }
  if (!how.failingCalls.empty() && !asanOptions) env.emplace_back("ASAN_OPTIONS=verify_asan_link_order=0");
  return env;
}

// The mount namespace of its own that binds take: as root, one of the system's; else
// in a user namespace of its own too, where its user is root.
std::vector<std::string> ownMounts() {
  if (::geteuid() == 0) return {"unshare", "--mount"};
  return {"unshare", "--user", "--map-root-user", "--mount"};
}

// The pid namespace of its own a start takes: as root, one of the system's; else in a
// user namespace of its own too. Killed with unshare, however that ends.
std::vector<std::string> ownPids() {
  std::vector<std::string> words{"unshare"};
  if (::geteuid() != 0) words.insert(words.end(), {"--user", "--map-root-user"});
  words.insert(words.end(), {"--pid", "--fork", "--kill-child", "--mount-proc"});
  return words;
}

// A user of the start's own, whose processes are the program's alone: root's would take
// no limit on them. As root, a user id that no account has, one for each test process
// (so that tests that run at once count apart); else a user namespace of its own, which
// counts its processes apart. That user keeps root's right past the files' rights, so
// that it reaches the program wherever the checkout lies (a private folder of root's
// among them); no right lifts the limit on its processes.
const std::vector<std::string>& ownUser() {
  constexpr long kFirstUnusedId = 1'000'000'000;
  static const std::string id = std::to_string(kFirstUnusedId + ::getpid());
  static const std::vector<std::string> words =
      ::geteuid() == 0 ? std::vector<std::string>{"setpriv",
                                                  "--reuid=" + id,
                                                  "--regid=" + id,
                                                  "--clear-groups",
                                                  "--inh-caps=+dac_override,+dac_read_search",
                                                  "--ambient-caps=+dac_override,+dac_read_search",
                                                  "--"}
                       : std::vector<std::string>{"unshare", "--user", "--"};
  return words;
}

// The words that start the program as `how` asks: through the tools that bind its
// folders, empty its /proc, set its limits (of a file's size, of a core's) and take its
// rights away, each of which becomes the next (exec), so that the process started is
// the program's; but for a pid namespace of its own, whose unshare forks the program.
std::vector<std::string> startWords(const GameStart& how) {
  std::vector<std::string> words;
  if (how.ownPids) words = ownPids();
  if (!how.binds.empty() || how.noProc) {
    if (words.empty()) words = ownMounts();
    words.insert(words.end(), {"sh", "-c",
                               "while [ \"$1\" != -- ]; do mount --bind \"$1\" \"$2\" || exit 127; shift 2; done; "
                               "shift; if [ \"$1\" = noproc ]; then mount -t tmpfs none /proc || exit 127; fi; "
                               "shift; exec \"$@\"",
                               "sh"});
    for (const auto& [folder, place] : how.binds) words.insert(words.end(), {folder.string(), place.string()});
    words.insert(words.end(), {"--", how.noProc ? "noproc" : "proc"});
  }
  if (how.processLimit > 0) words.insert(words.end(), ownUser().begin(), ownUser().end());
  if (how.fileSizeLimit > 0 || how.coreImages || how.processLimit > 0) {
    words.push_back("prlimit");
    if (how.fileSizeLimit > 0) words.push_back("--fsize=" + std::to_string(how.fileSizeLimit));
    if (how.coreImages) words.push_back("--core=unlimited");
    if (how.processLimit > 0) words.push_back("--nproc=" + std::to_string(how.processLimit));
    words.push_back("--");
  }
  if (how.playerRights && ::geteuid() == 0)
    words.insert(words.end(), {"setpriv", "--bounding-set", "-dac_override,-dac_read_search", "--inh-caps",
                               "-dac_override,-dac_read_search", "--"});
  words.push_back(GameProcess::program());
  words.insert(words.end(), how.arguments.begin(), how.arguments.end());
  return words;
}

}  // namespace

const char* GameProcess::program() { return SKV_PROGRAM; }

bool GameProcess::bindsWork() {
  static const bool work = [] {
    std::vector<std::string> words = ownMounts();
    words.insert(words.end(), {"mount", "--bind", "/", "/"});
    return ChildProcess::exitCodeOf(words, environmentWith({})) == 0;
  }();
  return work;
}

bool GameProcess::ownPidsWork() {
  static const bool work = [] {
    std::vector<std::string> words = ownPids();
    words.push_back("true");
    return ChildProcess::exitCodeOf(words, environmentWith({})) == 0;
  }();
  return work;
}

bool GameProcess::runsWithoutProc(const std::filesystem::path& gameFolder) {
  static const bool runs = [&] {
    if (!bindsWork()) return false;
    char pattern[] = "/tmp/skv-noproc-XXXXXX";
    if (!::mkdtemp(pattern)) return false;
    const std::filesystem::path data = pattern;
    const GameRun run = runToEnd({.arguments = {"--headless", "--frames", "1"},
                                  .data = data / "data",
                                  .folder = gameFolder,
                                  .errors = data / "said.txt",
                                  .noProc = true});
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    return run.exitCode == 0 && run.said.empty();
  }();
  return runs;
}

pid_t GameProcess::programPid() const {
  if (!forked_) return process_.pid();
  if (program_ == 0 && process_.pid() > 0) {
    const std::vector<pid_t> children = childrenOf(process_.pid());
    if (!children.empty()) program_ = children.front();
  }
  return program_;
}

bool GameProcess::start(const GameStart& how) {
  if (process_.pid() > 0) return false;
  output_ = how.output;
  errors_ = how.errors;
  forked_ = how.ownPids;
  process_ = ChildProcess(startProcess(startWords(how), gameEnvironment(how), how.output.string(), how.errors.string(),
                                       how.folder.string()));
  return process_.pid() > 0;
}

bool GameProcess::ended() { return process_.ended(); }

bool GameProcess::waitForEnd(std::chrono::seconds deadline) { return process_.waitForEnd(deadline); }

GameRun GameProcess::runToEnd(const GameStart& how) {
  GameProcess program;
  GameRun run;
  if (program.start(how) && program.waitForEnd()) run.exitCode = program.exitCode().value_or(-1);
  run.said = program.errors();
  return run;
}

std::string GameProcess::output() const { return output_.empty() ? "" : fileText(output_); }
std::string GameProcess::errors() const { return errors_.empty() ? "" : fileText(errors_); }

}  // namespace testsupport
