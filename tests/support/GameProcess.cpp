#include "support/GameProcess.h"

#include <sys/wait.h>

#include <csignal>

#include "support/FileText.h"
#include "support/Processes.h"

namespace testsupport {

namespace {

// The test's environment for the program: the test's own display and drivers are
// not the run's (an in-process test may have chosen SDL's offscreen video), and no
// sound device is there on a test machine, whose driver's complaints are not the
// game's.
std::vector<std::string> gameEnvironment(const GameStart& how) {
  std::vector<std::string> entries{"SDL_AUDIODRIVER=dummy", "SKARNVEIL_DATA_DIR=" + how.data.string()};
  if (!how.display.empty()) entries.push_back("DISPLAY=" + how.display);
  entries.insert(entries.end(), how.environment.begin(), how.environment.end());
  std::vector<std::string> env = environmentWith(entries, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
  // The leak check's tally of the system libraries' leaks it was told to pass over
  // is no report: it stays off standard error, and any leak is still told.
  for (std::string& kv : env)
    if (kv.rfind("LSAN_OPTIONS=", 0) == 0) kv += ":print_suppressions=0";
  return env;
}

}  // namespace

const char* GameProcess::program() { return SKV_PROGRAM; }

GameProcess::~GameProcess() { stop(); }

void GameProcess::stop() {
  if (pid_ > 0 && !ended()) {
    ::kill(pid_, SIGKILL);
    int status = 0;
    if (waitpid(pid_, &status, 0) == pid_) status_ = status;
  }
}

bool GameProcess::start(const GameStart& how) {
  if (pid_ > 0) return false;
  output_ = how.output;
  errors_ = how.errors;
  std::vector<std::string> args{program()};
  args.insert(args.end(), how.arguments.begin(), how.arguments.end());
  pid_ = startProcess(args, gameEnvironment(how), how.output.string(), how.errors.string(), how.folder.string());
  return pid_ > 0;
}

bool GameProcess::ended() {
  if (!status_ && pid_ > 0) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
  }
  return status_.has_value();
}

bool GameProcess::waitForEnd(std::chrono::seconds deadline) {
  return waitUntil([&] { return ended(); }, deadline);
}

std::string GameProcess::how() {
  if (!ended()) return "running";
  if (WIFEXITED(*status_)) return "exit " + std::to_string(WEXITSTATUS(*status_));
  return "signal " + std::to_string(WTERMSIG(*status_));
}

std::optional<int> GameProcess::exitCode() {
  if (!ended() || !WIFEXITED(*status_)) return std::nullopt;
  return WEXITSTATUS(*status_);
}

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
