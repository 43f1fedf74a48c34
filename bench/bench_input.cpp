// What a key costs on its way in, each figure beside its goal:
// - KeyEventThroughThePump: an SDL key event (down, then up) turned into the platform's
//   keyboard event, its code on the keyboard layout in use among them, and handed to a
//   listener; goal 1 µs an event, far under a frame's 15.4 ms for the keys a frame has.
// - KeyCodeOnALayout: a key's code alone, on a layout of Latin letters (by what the key
//   types) and on one of another script (the typing block by its places), over every
//   place of a keyboard; goal 20 ns a key.
// - KeyEventOfAGroup: the same key events, each after the X server's own event of it,
//   which tells the keyboard's group: in the group the layout was read for (0), or each
//   in another group than the last (1), where the layout is read again at every key, as
//   at a player's switch; goal 1 µs an event for the first, 20 µs for the second.
#include <SDL.h>
#include <SDL_syswm.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/input/InputDevices.h"
#include "platform/input/KeyLayout.h"

namespace {

// What a US keyboard's key types, as SDL tells it.
SDL_Keycode usKey(SDL_Scancode p) {
  if (p >= SDL_SCANCODE_A && p <= SDL_SCANCODE_Z) return 'a' + (p - SDL_SCANCODE_A);
  if (p >= SDL_SCANCODE_1 && p <= SDL_SCANCODE_9) return '1' + (p - SDL_SCANCODE_1);
  if (p == SDL_SCANCODE_0) return '0';
  if (p == SDL_SCANCODE_SPACE) return SDLK_SPACE;
  if (p == SDL_SCANCODE_RETURN) return SDLK_RETURN;
  if (p == SDL_SCANCODE_ESCAPE) return SDLK_ESCAPE;
  return SDL_SCANCODE_TO_KEYCODE(p);
}

// The keys a player presses, down and up: the letters, the digits, the arrows, Space,
// Enter and Esc.
std::vector<SDL_Event> keyEvents() {
  std::vector<SDL_Scancode> places;
  for (int p = SDL_SCANCODE_A; p <= SDL_SCANCODE_0; ++p) places.push_back(static_cast<SDL_Scancode>(p));
  for (SDL_Scancode p : {SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_UP, SDL_SCANCODE_DOWN, SDL_SCANCODE_SPACE,
                         SDL_SCANCODE_RETURN, SDL_SCANCODE_ESCAPE})
    places.push_back(p);
  std::vector<SDL_Event> out;
  for (SDL_Scancode p : places)
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event e{};
      e.type = type;
      e.key.keysym.scancode = p;
      e.key.keysym.sym = usKey(p);
      out.push_back(e);
    }
  return out;
}

// The wall time from `start` to now, shared by the iterations.
double nanosecondsEach(std::chrono::steady_clock::time_point start, benchmark::IterationCount iterations) {
  const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
  return iterations ? spent.count() / static_cast<double>(iterations) : 0;
}

}  // namespace

static void BM_KeyEventThroughThePump(benchmark::State& state) {
  std::string why;
  if (!platform::InputDevices::open(&why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  const std::vector<SDL_Event> events = keyEvents();
  std::int64_t codes = 0;
  const auto id = platform::InputDevices::onKey.add([&codes](const platform::KeyboardEvent& e) { codes += e.keyCode; });
  std::size_t i = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    platform::InputDevices::handleSDLEvent(events[i]);
    if (++i == events.size()) i = 0;
  }
  state.counters["ns_per_event"] = nanosecondsEach(start, state.iterations());
  state.counters["ns_per_event_goal"] = 1000;
  benchmark::DoNotOptimize(codes);
  platform::InputDevices::onKey.remove(id);
  platform::InputDevices::close();
}
BENCHMARK(BM_KeyEventThroughThePump);

// 0: a layout of Latin letters (US); 1: one of another script (Russian).
static void BM_KeyCodeOnALayout(benchmark::State& state) {
  static const std::u32string russian = U"фисвуапршолдьтщзйкыегмцчня";
  const bool byPlace = state.range(0) == 1;
  const platform::KeyLayout layout = platform::KeyLayout::read([byPlace](int place) -> int32_t {
    if (place >= SDL_SCANCODE_A && place <= SDL_SCANCODE_Z)
      return byPlace ? static_cast<int32_t>(russian[static_cast<std::size_t>(place - SDL_SCANCODE_A)])
                     : 'a' + (place - SDL_SCANCODE_A);
    return SDL_SCANCODE_TO_KEYCODE(place);
  });
  if (layout.byPlace() != byPlace) state.SkipWithError("the layout was not read as the case says");
  std::vector<std::pair<int32_t, int>> keys;
  for (int p = SDL_SCANCODE_A; p < SDL_SCANCODE_KP_PERIOD; ++p)
    keys.emplace_back(p <= SDL_SCANCODE_Z
                          ? (byPlace ? static_cast<int32_t>(russian[static_cast<std::size_t>(p - SDL_SCANCODE_A)])
                                     : 'a' + (p - SDL_SCANCODE_A))
                          : SDL_SCANCODE_TO_KEYCODE(p),
                      p);
  std::int64_t sum = 0;
  std::size_t i = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    sum += layout.keyCode(keys[i].first, keys[i].second);
    if (++i == keys.size()) i = 0;
  }
  state.counters["ns_per_key"] = nanosecondsEach(start, state.iterations());
  state.counters["ns_per_key_goal"] = 20;
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_KeyCodeOnALayout)->Arg(0)->Arg(1);

static void BM_KeyEventOfAGroup(benchmark::State& state) {
  std::string why;
  if (!platform::InputDevices::open(&why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  const bool switching = state.range(0) == 1;
  const std::vector<SDL_Event> keys = keyEvents();
  // The X server's events of the keys, in the two groups, as SDL hands them on.
  SDL_SysWMmsg told[2]{};
  SDL_Event x[2]{};
  for (int g = 0; g < 2; ++g) {
    SDL_VERSION(&told[g].version);
    told[g].subsystem = SDL_SYSWM_X11;
    told[g].msg.x11.event.type = KeyPress;
    told[g].msg.x11.event.xkey.state = static_cast<unsigned>(g) << 13;
    x[g].type = SDL_SYSWMEVENT;
    x[g].syswm.msg = &told[g];
  }
  std::int64_t codes = 0;
  const auto id = platform::InputDevices::onKey.add([&codes](const platform::KeyboardEvent& e) { codes += e.keyCode; });
  std::size_t i = 0;
  int group = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (switching) group = 1 - group;
    platform::InputDevices::handleSDLEvent(x[group]);
    platform::InputDevices::handleSDLEvent(keys[i]);
    if (++i == keys.size()) i = 0;
  }
  state.counters["ns_per_event"] = nanosecondsEach(start, state.iterations());
  state.counters["ns_per_event_goal"] = switching ? 20000 : 1000;
  benchmark::DoNotOptimize(codes);
  platform::InputDevices::onKey.remove(id);
  platform::InputDevices::close();
}
BENCHMARK(BM_KeyEventOfAGroup)->Arg(0)->Arg(1);
