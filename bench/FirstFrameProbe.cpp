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
// Two more settings drive a run: SKV_PROBE_KEYS, "N+K" and "N-K" items joined by
// commas, presses (+) or lets go of (-) the key of SDL key code K just before swap N;
// SKV_PROBE_GAPS_AFTER=N counts only the gaps that end after swap N.
#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {
std::int64_t lastSwap = 0, longestGap = 0, longestAt = 0, swaps = 0;

// Sends the key changes SKV_PROBE_KEYS asks for at this swap.
void sendKeys(std::int64_t swap) {
  static const char* keys = std::getenv("SKV_PROBE_KEYS");
  if (!keys) return;
  using Push = int (*)(SDL_Event*);
  using Scancode = SDL_Scancode (*)(SDL_Keycode);
  static Push push = reinterpret_cast<Push>(dlsym(RTLD_DEFAULT, "SDL_PushEvent"));
  static Scancode scancode = reinterpret_cast<Scancode>(dlsym(RTLD_DEFAULT, "SDL_GetScancodeFromKey"));
  if (!push || !scancode) return;
  for (const char* at = keys; *at;) {
    char* end = nullptr;
    const long long n = std::strtoll(at, &end, 10);
    const char sign = *end;
    if (sign != '+' && sign != '-') return;
    const long key = std::strtol(end + 1, &end, 10);
    if (n == swap) {
      SDL_Event e{};
      e.type = sign == '+' ? SDL_KEYDOWN : SDL_KEYUP;
      e.key.state = sign == '+' ? SDL_PRESSED : SDL_RELEASED;
      e.key.keysym.sym = static_cast<SDL_Keycode>(key);
      e.key.keysym.scancode = scancode(e.key.keysym.sym);
      push(&e);
    }
    if (*end != ',') return;
    at = end + 1;
  }
}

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
  static const std::int64_t gapsAfter =
      std::getenv("SKV_PROBE_GAPS_AFTER") ? std::atoll(std::getenv("SKV_PROBE_GAPS_AFTER")) : 0;
  if (lastSwap > 0 && swaps > gapsAfter && ns - lastSwap > longestGap) {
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
  sendKeys(swaps + 1);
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
