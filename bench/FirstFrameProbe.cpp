// Preloaded into the game by bench_content: at the game's first buffer swap
// (its first drawn frame) it writes the CLOCK_MONOTONIC time, in nanoseconds,
// to the file descriptor named by SKV_FRAME_PROBE_FD, then hands the swap on; at
// the game's exit it writes the processor time of the thread that exits (the
// game's main thread), then the longest time between two swaps after the first,
// and that swap's number, all in nanoseconds (the number as it is), then the
// process's peak resident memory in kilobytes (VmHWM), then the figures of a
// switch below, then the kilobytes of the program's own code resident at exit (the
// pages of its file's executable mappings that a run touched), to the one named by
// SKV_MAIN_CPU_FD. The peak is read here rather
// than from the parent's wait: the kernel's maxrss of a child carries the peak of
// the process it was forked from across the exec, so a benchmark holding the
// game's content would count its own memory.
// More settings drive a run: SKV_PROBE_KEYS, "N+K" and "N-K" items joined by
// commas, presses (+) or lets go of (-) the key of SDL key code K just before swap N;
// SKV_PROBE_GAPS_AFTER=N counts only the gaps that end after swap N, and
// SKV_PROBE_GAPS_UNTIL=M (with it) only those up to swap M: the run's switch. Then
// the probe also tells the most processor time the main thread spent between two
// of those swaps (the switch's own work, which the machine's load does not
// lengthen much), the longest time between two of them that the game did not
// spend in SDL_Delay, its pacing (its work with its waits on the GL: what must fit
// in a frame for none to be lost on a display that shows frames at a fixed rate),
// and the longest gap ending after swap SKV_PROBE_QUIET_FROM outside them: what
// the machine's noise alone makes of a frame.
// SKV_PROBE_TRACE=FILE writes each swap's number, its gap, the main thread's
// processor time in it and its time out of SDL_Delay (milliseconds), a swap a line.
#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {
std::int64_t lastSwap = 0, lastCpu = 0, longestGap = 0, longestAt = 0, mostCpu = 0, mostBusy = 0, quietGap = 0,
             swaps = 0;
std::int64_t delayed = 0;  // in SDL_Delay since the last swap

std::int64_t setting(const char* name, std::int64_t otherwise) {
  const char* v = std::getenv(name);
  return v ? std::atoll(v) : otherwise;
}

std::int64_t nanoseconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return std::int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Each swap's gap and processor time, kept only for SKV_PROBE_TRACE (untouched, the
// table takes no memory of the run's).
struct Traced {
  std::int64_t gap, cpu, busy;
};
constexpr std::int64_t kTraced = 4096;
Traced traced[kTraced];

// Counts the gap that ends at this swap, of `cpu` processor time and `busy` out of
// the pacing's delays.
void countGap(std::int64_t gap, std::int64_t cpu, std::int64_t busy) {
  static const std::int64_t after = setting("SKV_PROBE_GAPS_AFTER", 0);
  static const std::int64_t until = setting("SKV_PROBE_GAPS_UNTIL", INT64_MAX);
  static const std::int64_t quietFrom = setting("SKV_PROBE_QUIET_FROM", INT64_MAX);
  static const bool tracing = std::getenv("SKV_PROBE_TRACE") != nullptr;
  if (tracing && swaps < kTraced) traced[swaps] = {gap, cpu, busy};
  if (swaps > after && swaps <= until) {
    if (gap > longestGap) {
      longestGap = gap;
      longestAt = swaps;
    }
    if (cpu > mostCpu) mostCpu = cpu;
    if (busy > mostBusy) mostBusy = busy;
  } else if (swaps > quietFrom && gap > quietGap) {
    quietGap = gap;
  }
}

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

// The resident kilobytes of the executable mappings of the program's own file, from
// /proc/self/smaps; 0 when it cannot be read.
std::int64_t residentCodeKB() {
  char exe[4096];
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return 0;
  exe[n] = 0;
  std::FILE* f = std::fopen("/proc/self/smaps", "r");
  if (!f) return 0;
  char line[4352];
  std::int64_t kb = 0;
  bool ours = false;
  while (std::fgets(line, sizeof line, f)) {
    // A mapping's line: its range, its permissions, offset, device, inode and path.
    char range[64], perms[8], path[4096] = "";
    if (std::sscanf(line, "%63s %7s %*s %*s %*s %4095[^\n]", range, perms, path) >= 2 && std::strchr(range, '-')) {
      ours = perms[2] == 'x' && std::strcmp(path, exe) == 0;
    } else if (ours && std::strncmp(line, "Rss:", 4) == 0) {
      kb += std::atoll(line + 4);
    }
  }
  std::fclose(f);
  return kb;
}
}  // namespace

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
  static bool told = false;
  const std::int64_t ns = nanoseconds(CLOCK_MONOTONIC), cpu = nanoseconds(CLOCK_THREAD_CPUTIME_ID);
  ++swaps;
  if (lastSwap > 0) countGap(ns - lastSwap, cpu - lastCpu, ns - lastSwap - delayed);
  lastSwap = ns;
  lastCpu = cpu;
  delayed = 0;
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

static void writeTrace() {
  const char* path = std::getenv("SKV_PROBE_TRACE");
  std::FILE* f = path ? std::fopen(path, "w") : nullptr;
  if (!f) return;
  for (std::int64_t i = 2; i <= swaps && i < kTraced; ++i)
    std::fprintf(f, "%lld %.3f %.3f %.3f\n", static_cast<long long>(i), 1e-6 * double(traced[i].gap),
                 1e-6 * double(traced[i].cpu), 1e-6 * double(traced[i].busy));
  std::fclose(f);
}

extern "C" void SDL_Delay(Uint32 ms) {
  const std::int64_t from = nanoseconds(CLOCK_MONOTONIC);
  using Delay = void (*)(Uint32);
  static Delay next = reinterpret_cast<Delay>(dlsym(RTLD_NEXT, "SDL_Delay"));
  if (next) next(ms);
  delayed += nanoseconds(CLOCK_MONOTONIC) - from;
}

__attribute__((destructor)) static void tellMainThreadTime() {
  writeTrace();
  const char* fd = std::getenv("SKV_MAIN_CPU_FD");
  if (!fd) return;
  const std::int64_t told[8] = {nanoseconds(CLOCK_THREAD_CPUTIME_ID),
                                longestGap,
                                longestAt,
                                peakResidentKB(),
                                mostCpu,
                                quietGap,
                                mostBusy,
                                residentCodeKB()};
  if (write(std::atoi(fd), told, sizeof told) != sizeof told) {
    // The bench reports a missing time.
  }
}
