/*
 * Keeps the frame times of the last second and reads resident memory, from which text() builds its
 * two lines when asked.
 */
#include "platform/overlay/StatsOverlay.h"

#include <unistd.h>

#include <cstdio>

namespace platform {

namespace {

// The second number in statm is the resident size in pages: 3072 pages of 4096 bytes give 12 MB.
// Any failure gives 0.
uint64_t residentBytes() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  unsigned long long size = 0, resident = 0;
  int n = std::fscanf(f, "%llu %llu", &size, &resident);
  std::fclose(f);
  if (n != 2) return 0;
  long page = sysconf(_SC_PAGESIZE);
  return resident * static_cast<uint64_t>(page > 0 ? page : 4096);
}

}  // namespace

StatsOverlay::StatsOverlay() = default;

void StatsOverlay::frame(double nowMs) {
  // A frame exactly 1000 ms old is dropped next.
  frames_.push_back(nowMs);
  while (!frames_.empty() && frames_.front() <= nowMs - 1000.0) frames_.pop_front();
}

uint64_t StatsOverlay::memoryBytes() const { return memory_ ? memory_() : residentBytes(); }

std::string StatsOverlay::text() const {
  char buf[96];
  std::snprintf(buf, sizeof buf, "FPS: %d\nMEM: %.2f MB", fps(),
                static_cast<double>(memoryBytes()) / (1024.0 * 1024.0));
  return buf;
}

void StatsOverlay::show(double stageWidth) {
  x_ = stageWidth - kWidth;
  visible_ = true;
}

}  // namespace platform
