// The game on its shipped content:
// - StartToFirstFrame: the game process from its start to its first drawn frame
//   (`skarnveil --headless --frames 1`, which stops right after that frame), and
//   the peak memory of that process;
// - BusiestSceneFrames: the process running the scene with the most actors for 300
//   frames beyond the first; per frame, the wall time (the platform paces frames to
//   its frame rate, so this shows whether the frame budget holds) and the peak
//   memory;
// - BusiestSceneStep: the engine's own work for one frame of that scene in this
//   process, without pacing or GL: a 10 ms update step and the actors' drawing
//   transforms.
// Run from the build folder, or set SKV_GAME_DIR to the folder that holds assets/
// and SKV_GAME_BIN to the game binary.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "ContentScenes.h"
#include "platform/assets/Assets.h"
#include "zorbyne/Data.h"
#include "zorbyne/SceneContent.h"
#include "zorbyne/models/Actor.h"
#include "zorbyne/models/GameModel.h"
#include "zorbyne/models/Scene.h"
#include "zorbyne/utils/Log.h"

namespace {

using benchcontent::gameDir;
using benchcontent::load;
using benchcontent::openGame;

std::string gameBinary() {
  const char* bin = std::getenv("SKV_GAME_BIN");
  return bin ? bin : gameDir() + "/src/app/skarnveil";
}

struct Run {
  double seconds = 0;
  double peakMB = 0;
  int status = -1;
};

// Runs the game in the game folder with the given arguments and waits for it.
Run runGame(const std::vector<std::string>& args) {
  std::vector<std::string> all{gameBinary()};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string dir = gameDir();
  auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, 1);
      dup2(null, 2);
    }
    if (chdir(dir.c_str()) != 0) _exit(127);
    execv(argv[0], argv.data());
    _exit(127);
  }
  Run r;
  if (pid < 0) return r;
  struct rusage usage {};
  if (wait4(pid, &r.status, 0, &usage) != pid) return r;
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  r.peakMB = double(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in kilobytes
  return r;
}

// The scene whose loaded content holds the most actors (terrain included).
std::int32_t busiestScene() {
  static std::int32_t id = [] {
    std::int32_t best = -1;
    std::size_t most = 0;
    for (auto& [sid, scene] : openGame()->scenes) {
      std::size_t n = load(sid)->allActors.size();
      if (best < 0 || n > most) best = sid, most = n;
    }
    return best;
  }();
  return id;
}

void BM_StartToFirstFrame(benchmark::State& state) {
  Run last;
  for (auto _ : state) {
    last = runGame({"--headless", "--frames", "1"});
    if (last.status != 0) state.SkipWithError("the game did not exit cleanly");
    state.SetIterationTime(last.seconds);
  }
  state.counters["peak_MB"] = last.peakMB;
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_BusiestSceneFrames(benchmark::State& state) {
  constexpr int kExtra = 300;
  const std::string scene = std::to_string(busiestScene());
  double perFrame = 0, peak = 0;
  for (auto _ : state) {
    Run one = runGame({"--headless", "--frames", "1", "--scene", scene});
    Run many = runGame({"--headless", "--frames", std::to_string(1 + kExtra), "--scene", scene});
    if (one.status != 0 || many.status != 0) state.SkipWithError("the game did not exit cleanly");
    perFrame = (many.seconds - one.seconds) / kExtra;
    peak = many.peakMB;
    state.SetIterationTime(perFrame);
  }
  state.counters["scene"] = std::stod(scene);
  state.counters["frame_ms"] = perFrame * 1000.0;
  state.counters["peak_MB"] = peak;
}
BENCHMARK(BM_BusiestSceneFrames)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_BusiestSceneStep(benchmark::State& state) {
  auto c = load(busiestScene());
  for (auto _ : state) {
    c->step(10);
    for (auto& [id, a] : c->allActors) a->updateDrawingMatrix();
  }
  struct rusage self {};
  getrusage(RUSAGE_SELF, &self);
  state.counters["scene"] = busiestScene();
  state.counters["actors"] = static_cast<double>(c->allActors.size());
  state.counters["peak_MB"] = double(self.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_BusiestSceneStep)->Unit(benchmark::kMicrosecond);

}  // namespace
