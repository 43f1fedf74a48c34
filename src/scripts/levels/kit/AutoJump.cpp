/*
 * Schedules jump tuning and simulated jump presses as delayed tasks; the flag is captured by
 * reference, so each periodic run sees its current value.
 */
#include "scripts/levels/kit/AutoJump.h"

#include <string>
#include <vector>

namespace scripts {

void tuneJumpAfter(double ms, Actor& hero, std::initializer_list<std::pair<const char*, double>> fields) {
  // Copied into a vector because the initializer list's backing array is gone when the task runs.
  later(ms, [&hero, writes = std::vector<std::pair<const char*, double>>(fields)] {
    for (const auto& [field, value] : writes) setMovementField(hero, field, value);
  });
}

void startAutoJump(bool& canJump, double interval) {
  later(500, [&canJump, interval] {
    canJump = true;
    Script::runPeriodically(interval, taskStep([&canJump] { autoJump(canJump); }), nullptr);
  });
}

void autoJump(bool canJump) {
  if (!canJump) return;
  for (const char* control : {P1_JUMP, P0_JUMP}) tapControl(control);
}

}  // namespace scripts
