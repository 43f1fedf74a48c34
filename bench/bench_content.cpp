// The game on its shipped content, each figure printed beside its goal:
// - StartToFirstFrame: the game process from its start to its first drawn frame
//   (windowed on SDL's offscreen driver, `skarnveil --frames 1`; a probe preloaded
//   into the game tells the time of its first buffer swap), goal 150 ms; the whole
//   process until it exits; and its peak memory, goal 100 MB;
// - HeadlessFrames: `skarnveil --headless --frames 300 --screenshot FILE` on the
//   busiest scene, goal under 1 s, and whether every run wrote the same picture;
// - BusiestSceneFrames: that scene windowed for 300 frames beyond the first; per
//   frame, the wall time (the platform paces frames to its frame rate, so this shows
//   whether the frame budget holds) and the peak memory (goal 100 MB);
// - BusiestSceneStep: the engine's own work for one frame of that scene in this
//   process, without pacing or GL: a 10 ms update step and the actors' drawing
//   transforms;
// - PeakMemory: the game's peak resident memory from a first start through its
//   start-up scene into the first level (400 frames), headless with a screenshot
//   and windowed, goal 100 MB; beside it the floor on this machine's driver: a
//   bare window with a GL context, and that window drawing one textured quad;
// - SceneFrameCpuWindowed/Headless: the game's main-thread processor time per frame
//   on six scenes; EverySceneFrameCpuWindowed on every shipped scene, printing the
//   worst and counting those over the goal of 0.15 of the frame;
// - StartUpSwitchWindowed and LevelSwitchWindowed: the longest frame of a scene
//   switch, windowed (the start-up into the first level or the hub; a level
//   restarted, and a level left for the next, by keys the probe sends), with the
//   main thread's own time in the switch and the longest frame away from it;
// - PackDemoFramesWindowed: each of the pack's demos 900 to 909 in a window on two
//   cores, its frames a second beside the goal of 65;
// - FullScreenAgainstWindow: a level full screen on X screens (Xvfb, no window
//   manager) of 16:9, 16:10 and 21:9 whose letterboxed stage is the size of the
//   1281 x 720 window's, the main thread's processor time per frame (the software GL
//   shading on it) against that window's, goal at most 1.1 times it, standing and
//   running; with the peak memory of each;
// - FullScreenUnderOpenbox: the options full screen on a screen of 1920 x 1080 under
//   openbox, started so (the window manager shows it full screen) or switched to by
//   the options' full-screen button from a window: the peak memory beside the goal,
//   and the main thread's processor time per frame once full screen;
// - TextEntryPeakOnScreen: the peak memory of the pack's text entry (906), whose
//   fonts hold the letters keyboards type, on a 1920 x 1080 X screen, windowed and
//   full screen, goal at most its peak before they grew (149 and 175 MiB);
// - ResidentCode: the program's own code resident at its exit, a first start into the
//   first level, on the offscreen driver and in a window and full screen on an X
//   screen with openbox, goal 4.7 MB (of a Release build).
// Run from the build folder, or set SKV_GAME_DIR to the folder that holds assets/
// and SKV_GAME_BIN to the game binary; SKV_SCENES ("903,906") limits the
// every-scene run to those scenes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "ContentScenes.h"
#include "platform/assets/Assets.h"
#include "platform/store/StoreCodec.h"
#include "platform/store/StoreFiles.h"
#include "runtime/Dynamic.h"
#include "support/screen/StageView.h"
#include "support/screen/VirtualScreen.h"
#include "zorbyne/loader/Data.h"
#include "zorbyne/models/Actor.h"
#include "zorbyne/models/GameModel.h"
#include "zorbyne/models/Scene.h"
#include "zorbyne/scenecontent/SceneContent.h"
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
  double seconds = 0;     // start to exit
  double mainCpuSeconds = 0;   // processor time of the game's main thread; 0 when not told
  double longestGap = 0;       // the longest time between two drawn frames after the first
  std::int64_t longestAt = 0;  // the number of the frame that ended it
  double switchCpu = 0;        // the most main-thread processor time of a frame in the switch
  double quietGap = 0;         // the longest gap away from the switch
  double switchBusy = 0;       // the longest time out of the pacing's delays between two frames in it
  double firstFrame = 0;  // start to the first drawn frame; 0 when not told
  double peakMB = 0;      // the process's peak resident memory
  double codeMB = 0;      // the program's own code resident at its exit
  int status = -1;
};

// SDL's offscreen driver and no sound device: a window with software GL.
const std::vector<std::string> kWindowed{"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};

// Runs the game (or another program) in the game folder with the given arguments
// and extra environment, and waits for it. Several threads may run games at once:
// everything the child needs is made before the fork, and each pipe reaches only
// its own child (the others' copies close at their exec).
Run runGame(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
            const std::string& program = gameBinary(), int cores = 0) {
  std::vector<std::string> all{program};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  int probe[2] = {-1, -1}, cpu[2] = {-1, -1};
  if (pipe2(probe, O_CLOEXEC) != 0) probe[0] = probe[1] = -1;
  if (pipe2(cpu, O_CLOEXEC) != 0) cpu[0] = cpu[1] = -1;
  std::vector<std::string> extra = env;
  extra.push_back(std::string("LD_PRELOAD=") + SKV_FIRST_FRAME_PROBE);
  extra.push_back("SKV_FRAME_PROBE_FD=" + std::to_string(probe[1]));
  extra.push_back("SKV_MAIN_CPU_FD=" + std::to_string(cpu[1]));
  std::vector<std::string> environment;
  for (char** e = environ; *e; ++e) environment.emplace_back(*e);
  for (auto& e : extra) {
    const auto name = e.substr(0, e.find('=') + 1);
    std::erase_if(environment, [&](const std::string& have) { return have.starts_with(name); });
    environment.push_back(e);
  }
  std::vector<char*> envp;
  for (auto& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  const std::string dir = gameDir();
  // `cores` > 0: the child runs on the first that many of the cores this process may use.
  cpu_set_t onCores;
  CPU_ZERO(&onCores);
  if (cores > 0) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0)
      for (int c = 0, taken = 0; c < CPU_SETSIZE && taken < cores; ++c)
        if (CPU_ISSET(c, &allowed)) CPU_SET(c, &onCores), ++taken;
  }
  auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    if (cores > 0) sched_setaffinity(0, sizeof onCores, &onCores);
    int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, 1);
      dup2(null, 2);
    }
    for (int fd : {probe[1], cpu[1]})
      if (fd >= 0) fcntl(fd, F_SETFD, 0);
    if (chdir(dir.c_str()) != 0) _exit(127);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  Run r;
  if (probe[1] >= 0) close(probe[1]);
  if (cpu[1] >= 0) close(cpu[1]);
  if (pid < 0) {
    if (probe[0] >= 0) close(probe[0]);
    if (cpu[0] >= 0) close(cpu[0]);
    return r;
  }
  std::int64_t swapNs = 0;
  if (probe[0] >= 0) {
    if (read(probe[0], &swapNs, sizeof swapNs) != sizeof swapNs) swapNs = 0;
    close(probe[0]);
  }
  std::int64_t told[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  if (cpu[0] >= 0) {
    if (read(cpu[0], told, sizeof told) != sizeof told) std::fill(std::begin(told), std::end(told), 0);
    close(cpu[0]);
  }
  r.mainCpuSeconds = 1e-9 * double(told[0]);
  r.longestGap = 1e-9 * double(told[1]);
  r.longestAt = told[2];
  r.switchCpu = 1e-9 * double(told[4]);
  r.quietGap = 1e-9 * double(told[5]);
  r.switchBusy = 1e-9 * double(told[6]);
  if (waitpid(pid, &r.status, 0) != pid) return r;
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (swapNs > 0)
    r.firstFrame =
        std::chrono::duration<double>(std::chrono::steady_clock::time_point(std::chrono::nanoseconds(swapNs)) - start)
            .count();
  // The probe's figure: a child's ru_maxrss also counts this benchmark's own peak.
  r.peakMB = double(told[3]) / 1024.0;
  r.codeMB = double(told[7]) / 1024.0;
  return r;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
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
  // A fresh data folder: no save of another run changes the start-up.
  const auto data = std::filesystem::temp_directory_path() / ("skv-bench-data-" + std::to_string(getpid()));
  std::vector<std::string> env = kWindowed;
  env.push_back("SKARNVEIL_DATA_DIR=" + data.string());
  Run last;
  std::vector<double> firsts;
  double worstPeak = 0;
  for (auto _ : state) {
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    last = runGame({"--frames", "1"}, env);
    if (last.status != 0 || last.firstFrame <= 0) state.SkipWithError("the game did not draw a frame and exit cleanly");
    state.SetIterationTime(last.firstFrame);
    firsts.push_back(last.firstFrame * 1000.0);
    worstPeak = std::max(worstPeak, last.peakMB);
  }
  std::filesystem::remove_all(data);
  std::sort(firsts.begin(), firsts.end());
  // The median of the runs beside the goal, and the slowest.
  state.counters["first_frame_ms"] = firsts.empty() ? 0 : firsts[firsts.size() / 2];
  state.counters["first_frame_ms_worst"] = firsts.empty() ? 0 : firsts.back();
  state.counters["first_frame_ms_goal"] = 150;
  state.counters["process_ms"] = last.seconds * 1000.0;
  state.counters["peak_MB"] = worstPeak;
  state.counters["peak_MB_goal"] = 100;
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_HeadlessFrames(benchmark::State& state) {
  constexpr int kFrames = 300;
  const std::string scene = std::to_string(busiestScene());
  const std::string shot = (std::filesystem::temp_directory_path() / "skv-bench-headless.png").string();
  std::string first;
  bool same = true;
  double worst = 0;
  for (auto _ : state) {
    std::filesystem::remove(shot);
    Run r = runGame({"--headless", "--frames", std::to_string(kFrames), "--scene", scene, "--screenshot", shot});
    if (r.status != 0) state.SkipWithError("the game did not exit cleanly");
    std::string picture = readFile(shot);
    if (first.empty()) first = picture;
    same = same && !picture.empty() && picture == first;
    worst = std::max(worst, r.seconds);
    state.SetIterationTime(r.seconds);
  }
  std::filesystem::remove(shot);
  state.counters["scene"] = std::stod(scene);
  state.counters["run_s"] = worst;
  state.counters["run_s_goal"] = 1;
  state.counters["same_picture"] = same ? 1 : 0;
}
BENCHMARK(BM_HeadlessFrames)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_BusiestSceneFrames(benchmark::State& state) {
  constexpr int kExtra = 300;
  const std::string scene = std::to_string(busiestScene());
  double perFrame = 0, peak = 0;
  for (auto _ : state) {
    Run one = runGame({"--frames", "1", "--scene", scene}, kWindowed);
    Run many = runGame({"--frames", std::to_string(1 + kExtra), "--scene", scene}, kWindowed);
    if (one.status != 0 || many.status != 0) state.SkipWithError("the game did not exit cleanly");
    perFrame = (many.seconds - one.seconds) / kExtra;
    peak = many.peakMB;
    state.SetIterationTime(perFrame);
  }
  state.counters["scene"] = std::stod(scene);
  state.counters["frame_ms"] = perFrame * 1000.0;
  state.counters["frame_ms_budget"] = 1000.0 / 65;
  state.counters["peak_MB"] = peak;
  state.counters["peak_MB_goal"] = 100;
}
BENCHMARK(BM_BusiestSceneFrames)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

// The processor time of the game's main thread per frame on a shipped scene, beyond
// its start-up (a run of 601 frames less a run of 1), beside the goal of 0.15 of the
// 15.4 ms frame: windowed on SDL's offscreen driver (the software GL shades on
// threads of its own), and headless (the engine and scripts, no drawing).
// The software GL sizes its pool of shading threads by the cores the process may
// use: pinned to one core it has none and shades on the main thread, which a GPU
// never does, so it is given two.
const std::vector<std::string> kWindowedShading{"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                                "LP_NUM_THREADS=2"};
void sceneFrameCpu(benchmark::State& state, bool windowed) {
  constexpr int kExtra = 600;
  const std::string scene = std::to_string(state.range(0));
  auto args = [&](int frames) {
    std::vector<std::string> a{"--frames", std::to_string(frames), "--scene", scene};
    if (!windowed) a.insert(a.begin(), "--headless");
    return a;
  };
  const std::vector<std::string> env = windowed ? kWindowedShading : std::vector<std::string>{};
  std::vector<double> perFrame;
  for (auto _ : state) {
    Run one = runGame(args(1), env);
    Run many = runGame(args(1 + kExtra), env);
    if (one.status != 0 || many.status != 0 || many.mainCpuSeconds <= 0)
      state.SkipWithError("the game did not exit cleanly and tell its time");
    perFrame.push_back((many.mainCpuSeconds - one.mainCpuSeconds) * 1000.0 / kExtra);
    state.SetIterationTime(perFrame.back() / 1000.0);
  }
  std::sort(perFrame.begin(), perFrame.end());
  state.counters["scene"] = static_cast<double>(state.range(0));
  state.counters["main_cpu_ms_per_frame"] = perFrame.empty() ? 0 : perFrame[perFrame.size() / 2];
  state.counters["main_cpu_ms_per_frame_goal"] = 0.15 * 1000.0 / 65;
}
// A level, the hub and four pack demos: the town and its shop, the controls menu and
// the text entry.
void BM_SceneFrameCpuWindowed(benchmark::State& state) { sceneFrameCpu(state, true); }
BENCHMARK(BM_SceneFrameCpuWindowed)
    ->Arg(14)
    ->Arg(49)
    ->Arg(901)
    ->Arg(902)
    ->Arg(905)
    ->Arg(906)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
void BM_SceneFrameCpuHeadless(benchmark::State& state) { sceneFrameCpu(state, false); }
BENCHMARK(BM_SceneFrameCpuHeadless)
    ->Arg(14)
    ->Arg(49)
    ->Arg(901)
    ->Arg(902)
    ->Arg(905)
    ->Arg(906)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The pack's demos in a window, as an engine user first sees them: the frames a
// second over 600 frames beyond the first (a run of 601 less a run of 1), on SDL's
// offscreen driver with the software GL shading on two threads, the game on two
// cores, beside the goal of 65 (the platform paces frames to 65 a second, so that is
// also the most a scene shows). The median of three runs, each with a fresh data
// folder; the range beside it.
void BM_PackDemoFramesWindowed(benchmark::State& state) {
  constexpr int kExtra = 600, kCores = 2;
  const std::string scene = std::to_string(state.range(0));
  const auto data = std::filesystem::temp_directory_path() / ("skv-bench-demo-" + std::to_string(getpid()));
  std::vector<std::string> env = kWindowedShading;
  env.push_back("SKARNVEIL_DATA_DIR=" + data.string());
  auto run = [&](int frames) {
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    return runGame({"--frames", std::to_string(frames), "--scene", scene}, env, gameBinary(), kCores);
  };
  std::vector<double> fps;
  for (auto _ : state) {
    const Run one = run(1), many = run(1 + kExtra);
    if (one.status != 0 || many.status != 0 || many.seconds <= one.seconds)
      state.SkipWithError("the game did not exit cleanly");
    fps.push_back(kExtra / (many.seconds - one.seconds));
    state.SetIterationTime(many.seconds - one.seconds);
  }
  std::filesystem::remove_all(data);
  std::sort(fps.begin(), fps.end());
  state.counters["scene"] = static_cast<double>(state.range(0));
  state.counters["fps"] = fps.empty() ? 0 : fps[fps.size() / 2];
  state.counters["fps_low"] = fps.empty() ? 0 : fps.front();
  state.counters["fps_high"] = fps.empty() ? 0 : fps.back();
  state.counters["fps_goal"] = 65;
}
BENCHMARK(BM_PackDemoFramesWindowed)->DenseRange(900, 909)->UseManualTime()->Iterations(3)->Unit(benchmark::kSecond);

// Every shipped scene's main-thread processor time per frame windowed, measured as
// above with fewer frames (a run of 1 + kExtra less a run of 1), beside the same
// goal. The scenes are shared out to worker threads, each running one game at a time,
// half as many as the cores this process may use since each game's software GL
// shades on two threads of its own; each run has a fresh data folder, so that no run
// sees another's save. The worst scenes are measured twice more and keep the median
// of their three figures, until the worst are all measured so. Prints the worst
// scenes with their range, and counts the scenes over the goal, those within 0.8 of
// it and those that failed to run.
double sceneFrameCpuMs(std::int32_t scene, int extra, const std::filesystem::path& data) {
  auto run = [&](int frames) {
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    std::vector<std::string> env = kWindowedShading;
    env.push_back("SKARNVEIL_DATA_DIR=" + data.string());
    return runGame({"--frames", std::to_string(frames), "--scene", std::to_string(scene)}, env);
  };
  const Run one = run(1);
  const Run many = run(1 + extra);
  std::filesystem::remove_all(data);
  if (one.status != 0 || many.status != 0 || many.mainCpuSeconds <= 0) return -1;
  return (many.mainCpuSeconds - one.mainCpuSeconds) * 1000.0 / extra;
}

// Each scene's figure (-1 for a run that failed), measured by `jobs` threads.
std::vector<double> sceneFrameCpuEach(const std::vector<std::int32_t>& scenes, int extra, unsigned jobs) {
  std::vector<double> ms(scenes.size(), -1);
  std::atomic<std::size_t> next{0};
  {
    std::vector<std::jthread> workers;
    for (unsigned w = 0; w < jobs; ++w)
      workers.emplace_back([&, w] {
        const auto data = std::filesystem::temp_directory_path() /
                          ("skv-bench-every-" + std::to_string(getpid()) + "-" + std::to_string(w));
        for (std::size_t i; (i = next++) < scenes.size();) ms[i] = sceneFrameCpuMs(scenes[i], extra, data);
      });
  }
  return ms;
}

// SKV_SCENES, a list of scene ids ("903,906"), measures only those.
bool sceneListed(std::int32_t id) {
  const char* list = std::getenv("SKV_SCENES");
  if (!list || !*list) return true;
  for (const char* p = list; *p;) {
    char* end = nullptr;
    const long v = std::strtol(p, &end, 10);
    if (end == p) {
      ++p;
      continue;
    }
    if (v == id) return true;
    p = end;
  }
  return false;
}

unsigned usableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  return sched_getaffinity(0, sizeof set, &set) == 0 ? static_cast<unsigned>(CPU_COUNT(&set)) : 1;
}

void BM_EverySceneFrameCpuWindowed(benchmark::State& state) {
  constexpr int kExtra = 200;
  constexpr std::size_t kWorst = 12;
  const double goal = 0.15 * 1000.0 / 65;
  std::vector<std::int32_t> ids;
  for (auto& [id, scene] : openGame()->scenes)
    if (sceneListed(id)) ids.push_back(id);
  const unsigned jobs = std::max(1u, usableCores() / 2);
  struct Figure {
    std::int32_t scene;
    double ms, low, high;
    bool thrice;
  };
  const auto worstFirst = [](const Figure& a, const Figure& b) { return a.ms > b.ms; };
  std::vector<Figure> figures;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const auto first = sceneFrameCpuEach(ids, kExtra, jobs);
    figures.clear();
    for (std::size_t i = 0; i < ids.size(); ++i) figures.push_back({ids[i], first[i], first[i], first[i], false});
    // Until every one of the worst has been measured three times: a median that
    // falls lets the next scene in.
    for (;;) {
      std::sort(figures.begin(), figures.end(), worstFirst);
      std::vector<std::size_t> again;
      for (std::size_t i = 0; i < std::min(kWorst, figures.size()); ++i)
        if (!figures[i].thrice && figures[i].ms >= 0) again.push_back(i);
      if (again.empty()) break;
      std::vector<std::int32_t> scenes;
      for (std::size_t i : again) scenes.push_back(figures[i].scene);
      const auto second = sceneFrameCpuEach(scenes, kExtra, jobs);
      const auto third = sceneFrameCpuEach(scenes, kExtra, jobs);
      for (std::size_t k = 0; k < again.size(); ++k) {
        Figure& f = figures[again[k]];
        double three[3] = {f.ms, second[k], third[k]};
        std::sort(std::begin(three), std::end(three));
        f = {f.scene, three[0] < 0 ? -1 : three[1], three[0], three[2], true};
      }
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  const auto count = [&](auto&& pick) {
    return static_cast<double>(std::count_if(figures.begin(), figures.end(), pick));
  };
  std::printf("main-thread ms per frame windowed, the worst scenes (median of three and range; goal %.2f):\n", goal);
  for (std::size_t i = 0; i < std::min(kWorst, figures.size()); ++i)
    std::printf("  scene %4d  %6.3f  (%.3f-%.3f)\n", figures[i].scene, figures[i].ms, figures[i].low, figures[i].high);
  for (const auto& f : figures)
    if (f.ms < 0) std::printf("  scene %4d  failed to run\n", f.scene);
  std::fflush(stdout);
  state.counters["scenes"] = static_cast<double>(figures.size());
  state.counters["jobs"] = jobs;
  state.counters["worst_scene"] = figures.empty() ? 0 : figures.front().scene;
  state.counters["main_cpu_ms_per_frame_worst"] = figures.empty() ? 0 : figures.front().ms;
  state.counters["main_cpu_ms_per_frame_goal"] = goal;
  state.counters["over_goal"] = count([&](const Figure& f) { return f.ms > goal; });
  state.counters["within_0.8_of_goal"] = count([&](const Figure& f) { return f.ms > 0.8 * goal && f.ms <= goal; });
  state.counters["failed"] = count([](const Figure& f) { return f.ms < 0; });
}
BENCHMARK(BM_EverySceneFrameCpuWindowed)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

// The middle one of some runs' figures; 0 of none.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// The figures of a switch over a benchmark's runs: the longest time between two
// drawn frames in the switch's frames (the stall, with the frame's own 15.4 ms;
// median and worst) beside its goal; the most processor time the game's main
// thread spent on one of those frames (the switch's own work, which the machine's
// load hardly lengthens, though waits on the GL's threads are not in it); the
// longest time between two of those frames that the game was not pacing itself
// (its work with its waits: with the frames shown at a fixed rate, as a display
// does, none is lost while this fits in one); and the longest gap of the same runs
// away from the switch (what the machine's noise alone makes of a frame: a
// longest frame near it says little of the switch).
struct SwitchFigures {
  std::vector<double> gaps, cpus, busy, quiet;
  std::int64_t at = 0;

  // The probe's settings that mark the switch: the frames after swap `after` up to
  // `until`; those after `quietFrom` outside them are away from it.
  static void mark(std::vector<std::string>& env, int after, int until, int quietFrom) {
    env.push_back("SKV_PROBE_GAPS_AFTER=" + std::to_string(after));
    env.push_back("SKV_PROBE_GAPS_UNTIL=" + std::to_string(until));
    env.push_back("SKV_PROBE_QUIET_FROM=" + std::to_string(quietFrom));
  }

  void add(const Run& r) {
    gaps.push_back(r.longestGap * 1000.0);
    cpus.push_back(r.switchCpu * 1000.0);
    busy.push_back(r.switchBusy * 1000.0);
    quiet.push_back(r.quietGap * 1000.0);
    at = r.longestAt;
  }

  void report(benchmark::State& state, int goalFrames) const {
    state.counters["longest_frame_ms"] = median(gaps);
    state.counters["longest_frame_ms_worst"] = gaps.empty() ? 0 : *std::max_element(gaps.begin(), gaps.end());
    state.counters["longest_frame_ms_goal"] = goalFrames * 1000.0 / 65;
    state.counters["at_frame"] = static_cast<double>(at);
    state.counters["switch_main_cpu_ms"] = median(cpus);
    state.counters["switch_busy_ms"] = median(busy);
    state.counters["away_longest_frame_ms"] = median(quiet);
  }
};

// The game windowed from its start-up scene, until well after it has gone on to the
// next scene by itself: range(0) 0, a first start (on to the first level), 1, a later
// start (on to the hub: the first start's run is made before, untimed). The switch's
// figures over its first 100 frames (the start-up scene and the switch), beside the
// goal of two frames; the 300 after them are away from it.
void BM_StartUpSwitchWindowed(benchmark::State& state) {
  const bool later = state.range(0) == 1;
  const auto data = std::filesystem::temp_directory_path() / ("skv-bench-switch-" + std::to_string(getpid()));
  std::vector<std::string> env = kWindowed;
  env.push_back("SKARNVEIL_DATA_DIR=" + data.string());
  constexpr int kSwitchUntil = 100;
  SwitchFigures::mark(env, 1, kSwitchUntil, kSwitchUntil);
  SwitchFigures figures;
  for (auto _ : state) {
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    if (later && runGame({"--frames", "400"}, env).status != 0) state.SkipWithError("the first start failed");
    Run r = runGame({"--frames", "400"}, env);
    if (r.status != 0 || r.longestGap <= 0) state.SkipWithError("the game did not exit cleanly and tell its frames");
    figures.add(r);
    state.SetIterationTime(r.longestGap);
  }
  std::filesystem::remove_all(data);
  figures.report(state, 2);
}
BENCHMARK(BM_StartUpSwitchWindowed)->Arg(0)->Arg(1)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// A level switch of the game windowed, driven by keys the probe sends: range(0) 0,
// the level restarted (R, the reload a death ends in), 1, the level skipped to its
// exit door (Z held, Enter) so that the next level is entered. The switch's figures
// over the frames after the keys (30 for a restart, 180 for the walk to the door
// and the switch), beside its goal: a restart loses no frame (one frame between two
// drawn frames), entering a level loses no more than one (two frames). The level's
// frames before the keys, beyond its first 30, and those after the switch's are
// away from it.
void BM_LevelSwitchWindowed(benchmark::State& state) {
  constexpr int kKeysAt = 150;
  const bool skip = state.range(0) == 1;
  const auto data = std::filesystem::temp_directory_path() / ("skv-bench-level-" + std::to_string(getpid()));
  std::vector<std::string> env = kWindowed;
  env.push_back("SKARNVEIL_DATA_DIR=" + data.string());
  SwitchFigures::mark(env, kKeysAt, kKeysAt + (skip ? 180 : 30), 30);
  const int z = 'z', enter = '\r', r = 'r';
  const auto at = [](int frame, char sign, int key) {
    return std::to_string(kKeysAt + frame) + sign + std::to_string(key);
  };
  env.push_back("SKV_PROBE_KEYS=" +
                (skip ? at(0, '+', z) + "," + at(2, '+', enter) + "," + at(4, '-', enter) + "," + at(6, '-', z)
                      : at(0, '+', r) + "," + at(2, '-', r)));
  SwitchFigures figures;
  for (auto _ : state) {
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    Run run = runGame({"--scene", "14", "--frames", "450"}, env);
    if (run.status != 0 || run.longestGap <= 0)
      state.SkipWithError("the game did not exit cleanly and tell its frames");
    figures.add(run);
    state.SetIterationTime(run.longestGap);
  }
  std::filesystem::remove_all(data);
  figures.report(state, skip ? 2 : 1);
}
BENCHMARK(BM_LevelSwitchWindowed)->Arg(0)->Arg(1)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The game's peak memory from a first start (a fresh data folder) through the
// start-up scene and the switch to the first level; range(0): 0 headless with a
// screenshot, 1 windowed. Beside it the floor on the same driver and frames.
void BM_PeakMemory(benchmark::State& state) {
  constexpr int kFrames = 400;
  const bool windowed = state.range(0) == 1;
  const auto data = std::filesystem::temp_directory_path() / ("skv-bench-peak-" + std::to_string(getpid()));
  const std::string shot = (std::filesystem::temp_directory_path() / "skv-bench-peak.png").string();
  std::vector<std::string> env = kWindowed;
  env.push_back("SKARNVEIL_DATA_DIR=" + data.string());
  std::vector<std::string> args{"--frames", std::to_string(kFrames)};
  if (!windowed) args.insert(args.end(), {"--headless", "--screenshot", shot});
  std::vector<double> peaks;
  for (auto _ : state) {
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    Run r = runGame(args, env);
    if (r.status != 0 || r.peakMB <= 0) state.SkipWithError("the game did not exit cleanly and tell its peak");
    peaks.push_back(r.peakMB);
    state.SetIterationTime(r.seconds);
  }
  std::filesystem::remove_all(data);
  std::filesystem::remove(shot);
  const Run bare = runGame({std::to_string(kFrames)}, kWindowed, SKV_BARE_WINDOW);
  const Run quad = runGame({std::to_string(kFrames), "quad"}, kWindowed, SKV_BARE_WINDOW);
  std::sort(peaks.begin(), peaks.end());
  state.counters["peak_MB"] = peaks.empty() ? 0 : peaks[peaks.size() / 2];
  state.counters["peak_MB_worst"] = peaks.empty() ? 0 : peaks.back();
  state.counters["peak_MB_goal"] = 100;
  state.counters["bare_window_MB"] = bare.peakMB;
  state.counters["textured_quad_MB"] = quad.peakMB;
}
BENCHMARK(BM_PeakMemory)->Arg(0)->Arg(1)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// ---- full screen against a window ----

// A screen the game runs on, full screen or (`windowed`) in its 1281 x 720 window.
struct Screen {
  const char* name;
  int width, height;
  bool windowed;
};
// The 427 x 240 stage letterboxed at 1280 / 854 of the 2x assets on 1280 x 720 and
// 1280 x 800 (1280 x 719.4, 0.28 and 40.28 rows of bar above it), at 1.5 of them on
// 1680 x 720 (1281 x 720, 199.5 columns beside it); the window shows it at 0.75 of the
// 4x assets that its 2560 x 1080 screen takes.
const Screen kScreens[] = {
    {"window", 2560, 1080, true}, {"16x9", 1280, 720, false}, {"16x10", 1280, 800, false}, {"21x9", 1680, 720, false}};

struct FrameFigures {
  double cpuMs = 0;  // the main thread's processor time per frame
  double peakMB = 0;
};

// A run's figures from its swap trace (a swap a line: its number, its gap, the main
// thread's time in it), over the swaps after `after`; none where the run failed or
// traced fewer than `wanted`.
FrameFigures figuresOf(const Run& r, const std::filesystem::path& trace, long after, int wanted) {
  std::ifstream in(trace);
  double cpu = 0;
  int counted = 0;
  for (long n = 0; in >> n;) {
    double gap = 0, ms = 0, busy = 0;
    in >> gap >> ms >> busy;
    if (n > after) cpu += ms, ++counted;
  }
  if (r.status != 0 || counted < wanted) return {};
  return {cpu / counted, r.peakMB};
}

// The game with these arguments on an X server of the screen's size (Xvfb, with
// openbox when asked), its data in `folder`/data, which starts with a save of a player who plays
// in a window where the screen asks for one; `extra` adds to its environment. Status
// -1 when the server did not start.
Run runOnScreen(const Screen& screen, const std::vector<std::string>& args, const std::filesystem::path& folder,
                const std::vector<std::string>& extra = {}, bool windowManager = false) {
  testsupport::VirtualScreen x(screen.width, screen.height, windowManager);
  if (!x.running()) return {};
  const auto data = folder / "data";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(data);
  if (screen.windowed) {
    std::ofstream(data / (platform::store::StoreFiles::safeFileName("mySave") + ".json"))
        << platform::store::StoreCodec::encode(*runtime::makeMap({{"Fullscreen", false}}));
  }
  std::vector<std::string> env{"DISPLAY=" + x.name(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                               "LP_NUM_THREADS=0", "SKARNVEIL_DATA_DIR=" + data.string()};
  env.insert(env.end(), extra.begin(), extra.end());
  return runGame(args, env);
}

// The level for kCounted frames after kSettle on the screen; `running`, the right key
// held from the settling's end. Zero figures when it did not run.
FrameFigures framesOn(const Screen& screen, bool running) {
  constexpr int kScene = 14, kSettle = 200, kCounted = 1200;
  constexpr long kRightKey = (1L << 30) | 79;  // SDLK_RIGHT
  const auto folder = std::filesystem::temp_directory_path() / ("skv-bench-screen-" + std::to_string(getpid()));
  const auto trace = folder / "trace.txt";
  std::vector<std::string> extra{"SKV_PROBE_TRACE=" + trace.string()};
  if (running) extra.push_back("SKV_PROBE_KEYS=" + std::to_string(kSettle) + "+" + std::to_string(kRightKey));
  const Run r = runOnScreen(screen, {"--frames", std::to_string(kSettle + kCounted), "--scene", std::to_string(kScene)},
                            folder, extra);
  const FrameFigures figures = figuresOf(r, trace, kSettle, kCounted);
  std::filesystem::remove_all(folder);
  return figures;
}

// Rounds of the screens one after another, range(0) 1 running; each screen's median.
void BM_FullScreenAgainstWindow(benchmark::State& state) {
  const bool running = state.range(0) == 1;
  std::vector<std::vector<double>> cpus(std::size(kScreens)), peaks(std::size(kScreens));
  for (auto _ : state) {
    double round = 0;
    for (std::size_t i = 0; i < std::size(kScreens); ++i) {
      const FrameFigures f = framesOn(kScreens[i], running);
      if (f.cpuMs <= 0) state.SkipWithError((std::string("the game did not run on ") + kScreens[i].name).c_str());
      cpus[i].push_back(f.cpuMs);
      peaks[i].push_back(f.peakMB);
      round += f.cpuMs;
    }
    state.SetIterationTime(round / 1000.0);
  }
  const double window = median(cpus[0]);
  for (std::size_t i = 0; i < std::size(kScreens); ++i) {
    const std::string name = kScreens[i].name;
    const double cpu = median(cpus[i]);
    state.counters[name + "_cpu_ms"] = cpu;
    state.counters[name + "_peak_MB"] = median(peaks[i]);
    if (i > 0) state.counters[name + "_vs_window"] = window > 0 ? cpu / window : 0;
  }
  state.counters["vs_window_goal"] = 1.1;
}
BENCHMARK(BM_FullScreenAgainstWindow)->Arg(0)->Arg(1)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// ---- full screen under a window manager ----

// How the game comes to full screen under openbox: started so, or by the options'
// full-screen button, pressed from a window.
enum class ToFullScreen { AtTheStart, ByTheButton };

// The hand presses the options' full-screen button once the game has drawn it in its
// window (its red left of the icon), unless `over` comes first.
void pressTheFullScreenButton(const testsupport::VirtualScreen& x, const std::atomic<bool>& over) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!over && std::chrono::steady_clock::now() < giveUp) {
    if (const auto window = x.windowTitled("Skarnveil")) {
      const testsupport::StageView stage(x.inside(window));
      const std::array<int, 3> red = x.pixel(stage.at(258, 152));
      if (red[0] >= 150 && red[1] <= 110 && red[2] <= 110) {
        x.click(stage.at(273, 152));
        return;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// The options scene for kFrames frames on a screen of 1920 x 1080 under openbox, full
// screen as `how` brings it there, with a data folder of its own; the processor time
// per frame of the last kCounted frames. Zero figures when it did not run.
FrameFigures fullScreenUnderOpenbox(ToFullScreen how) {
  constexpr int kOptions = 102, kFrames = 650, kCounted = 200;
  testsupport::VirtualScreen x(1920, 1080, true);
  if (!x.running()) return {};
  const auto folder = std::filesystem::temp_directory_path() / ("skv-bench-managed-" + std::to_string(getpid()));
  const auto data = folder / "data";
  const auto trace = folder / "trace.txt";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(data);
  std::ofstream(data / (platform::store::StoreFiles::safeFileName("mySave") + ".json"))
      << platform::store::StoreCodec::encode(
             *runtime::makeMap({{"Fullscreen", how == ToFullScreen::AtTheStart}, {"First_Time_Playing", false}}));
  const std::vector<std::string> env{"DISPLAY=" + x.name(),
                                     "SDL_VIDEODRIVER=x11",
                                     "SDL_AUDIODRIVER=dummy",
                                     "LP_NUM_THREADS=0",
                                     "SKARNVEIL_DATA_DIR=" + data.string(),
                                     "SKV_PROBE_TRACE=" + trace.string()};
  std::atomic<bool> over{false};
  std::thread hand;
  if (how == ToFullScreen::ByTheButton) hand = std::thread([&] { pressTheFullScreenButton(x, over); });
  const Run r = runGame({"--frames", std::to_string(kFrames), "--scene", std::to_string(kOptions)}, env);
  over = true;
  if (hand.joinable()) hand.join();
  const FrameFigures figures = figuresOf(r, trace, kFrames - kCounted, kCounted);
  std::filesystem::remove_all(folder);
  return figures;
}

// range(0): 0 started full screen, 1 switched by the button; the median of the runs.
void BM_FullScreenUnderOpenbox(benchmark::State& state) {
  const ToFullScreen how = state.range(0) == 0 ? ToFullScreen::AtTheStart : ToFullScreen::ByTheButton;
  std::vector<double> cpus, peaks;
  for (auto _ : state) {
    const FrameFigures f = fullScreenUnderOpenbox(how);
    if (f.cpuMs <= 0) state.SkipWithError("the game did not run full screen under openbox");
    cpus.push_back(f.cpuMs);
    peaks.push_back(f.peakMB);
    state.SetIterationTime(f.cpuMs / 1000.0);
  }
  state.counters["cpu_ms"] = median(cpus);
  state.counters["peak_MB"] = median(peaks);
  state.counters["peak_MB_worst"] = peaks.empty() ? 0 : *std::max_element(peaks.begin(), peaks.end());
  // The peaks the game had before these pictures were drawn in bands (read back whole,
  // they took some 7.5 MiB more): 148 MB started so, 145 MB by the button.
  state.counters["peak_MB_goal"] = how == ToFullScreen::AtTheStart ? 148 : 145;
}
BENCHMARK(BM_FullScreenUnderOpenbox)->Arg(0)->Arg(1)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// Scene 906, the pack's text entry, whose fonts hold the letters keyboards type, on a
// 1920 x 1080 X screen (Xvfb, no window manager) that takes the 4x assets: range(0) 0
// in a window, 1 full screen. The peak memory of 600 frames (the name typed and
// confirmed), the median of the runs and the worst, beside the goal, at most the peak
// before those fonts grew: 149 MiB in the window, 175 full screen.
void BM_TextEntryPeakOnScreen(benchmark::State& state) {
  constexpr int kScene = 906, kFrames = 600;
  const bool windowed = state.range(0) == 0;
  const Screen screen{windowed ? "window" : "full", 1920, 1080, windowed};
  const auto folder = std::filesystem::temp_directory_path() / ("skv-bench-entry-" + std::to_string(getpid()));
  std::vector<double> peaks;
  for (auto _ : state) {
    const Run r = runOnScreen(screen, {"--frames", std::to_string(kFrames), "--scene", std::to_string(kScene)}, folder);
    std::filesystem::remove_all(folder);
    if (r.status != 0 || r.peakMB <= 0) state.SkipWithError("the game did not run on the screen and tell its peak");
    peaks.push_back(r.peakMB);
    state.SetIterationTime(r.seconds);
  }
  state.counters["scene"] = kScene;
  state.counters["peak_MB"] = median(peaks);
  state.counters["peak_MB_worst"] = peaks.empty() ? 0 : *std::max_element(peaks.begin(), peaks.end());
  state.counters["peak_MB_goal"] = windowed ? 149 : 175;
}
BENCHMARK(BM_TextEntryPeakOnScreen)->Arg(0)->Arg(1)->UseManualTime()->Iterations(6)->Unit(benchmark::kMillisecond);

// The program's own code resident at its exit (the pages of its file's executable
// mappings that the run touched, with those the kernel maps around them), from a first
// start through the start-up scene into the first level (400 frames, a key held
// there): range(0) 0 windowed on SDL's offscreen driver, 1 in a window and 2 full
// screen on a 1920 x 1080 X screen with openbox, where the window system's side of the
// platform runs too. The median of the runs, beside the goal of 4.7 MB: a Release
// build laid out by a cmake/skarnveil.order listed from its own runs keeps 3.1-3.2 MB,
// one whose list misses the newest functions 5.2 (run it on one: SKV_GAME_BIN and
// SKV_GAME_DIR naming a Release build).
void BM_ResidentCode(benchmark::State& state) {
  constexpr int kFrames = 400;
  const std::vector<std::string> args{"--frames", std::to_string(kFrames)};
  // The D key held a while in the level: the keyboard's layout is read at the first key.
  const std::string keys = "SKV_PROBE_KEYS=300+100,340-100";
  const auto folder = std::filesystem::temp_directory_path() / ("skv-bench-code-" + std::to_string(getpid()));
  std::vector<double> code;
  for (auto _ : state) {
    Run r;
    if (state.range(0) == 0) {
      std::filesystem::remove_all(folder);
      std::filesystem::create_directories(folder);
      std::vector<std::string> env = kWindowed;
      env.push_back("SKARNVEIL_DATA_DIR=" + folder.string());
      env.push_back(keys);
      r = runGame(args, env);
    } else {
      const bool windowed = state.range(0) == 1;
      r = runOnScreen({windowed ? "window" : "full", 1920, 1080, windowed}, args, folder, {keys}, true);
    }
    std::filesystem::remove_all(folder);
    if (r.status != 0 || r.codeMB <= 0) state.SkipWithError("the game did not exit cleanly and tell its code");
    code.push_back(r.codeMB);
    state.SetIterationTime(r.seconds);
  }
  state.counters["code_MB"] = median(code);
  state.counters["code_MB_worst"] = code.empty() ? 0 : *std::max_element(code.begin(), code.end());
  state.counters["code_MB_goal"] = 4.7;
}
BENCHMARK(BM_ResidentCode)->DenseRange(0, 2)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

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
