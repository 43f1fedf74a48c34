// Preloaded into the game by bench_content: at the game's first buffer swap
// (its first drawn frame) it writes the CLOCK_MONOTONIC time, in nanoseconds,
// to the file descriptor named by SKV_FRAME_PROBE_FD, then hands the swap on; at
// the game's exit it writes the processor time of the thread that exits (the
// game's main thread), then the longest time between two swaps after the first,
// and that swap's number, all in nanoseconds (the number as it is), then the
// process's peak resident memory in kilobytes (VmHWM), to the one named by
// SKV_MAIN_CPU_FD. The peak is read here rather than from the parent's wait:
// the kernel's maxrss of a child carries the peak of the process it was forked
// from across the exec, so a benchmark holding the game's content would count
// its own memory.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

struct SDL_Window;

namespace {
std::int64_t lastSwap = 0, longestGap = 0, longestAt = 0, swaps = 0;

// VmHWM of /proc/self/status in kilobytes; 0 when it cannot be read.
std::int64_t peakResidentKB() {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  std::int64_t kb = 0;
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::atoll(line + 6);
  std::fclose(f);
  return kb;
}
}  // namespace

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
  static bool told = false;
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  const std::int64_t ns = std::int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
  ++swaps;
  if (lastSwap > 0 && ns - lastSwap > longestGap) {
    longestGap = ns - lastSwap;
    longestAt = swaps;
  }
  lastSwap = ns;
  if (!told) {
    told = true;
    if (const char* fd = std::getenv("SKV_FRAME_PROBE_FD")) {
      if (write(std::atoi(fd), &ns, sizeof ns) != sizeof ns) {
        // The bench reports a missing time.
      }
    }
  }
  using Swap = void (*)(SDL_Window*);
  static Swap next = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
  if (next) next(window);
}

__attribute__((destructor)) static void tellMainThreadTime() {
  const char* fd = std::getenv("SKV_MAIN_CPU_FD");
  if (!fd) return;
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  const std::int64_t told[4] = {std::int64_t(t.tv_sec) * 1000000000 + t.tv_nsec, longestGap, longestAt,
                                peakResidentKB()};
  if (write(std::atoi(fd), told, sizeof told) != sizeof told) {
    // The bench reports a missing time.
  }
}
