#include "platform/Trace.h"

#include <cstdio>

namespace platform {
namespace {
TraceSink& sink() {
  static TraceSink s;
  return s;
}
}  // namespace

void setTraceSink(TraceSink s) { sink() = std::move(s); }

void trace(int level, const std::string& message) {
  if (sink()) {
    sink()(level, message);
    return;
  }
  std::fprintf(stderr, "[platform %d] %s\n", level, message.c_str());
}

}  // namespace platform
