// Collects the trace lines written while it lives, in place of the trace's output.
#pragma once

#include <string>
#include <vector>

#include "runtime/Trace.h"

namespace testsupport {

struct TraceCapture {
  std::vector<std::string> lines;
  TraceCapture() {
    runtime::setTraceOutput([this](const std::string& line, const runtime::CallSite&) { lines.push_back(line); });
  }
  ~TraceCapture() { runtime::setTraceOutput(nullptr); }
  TraceCapture(const TraceCapture&) = delete;
  TraceCapture& operator=(const TraceCapture&) = delete;

  // Every line, one after the other.
  std::string text() const {
    std::string all;
    for (const std::string& l : lines) all += l;
    return all;
  }
  // How many lines hold `part`.
  int count(const std::string& part) const {
    int n = 0;
    for (const std::string& l : lines) n += l.find(part) != std::string::npos ? 1 : 0;
    return n;
  }
};

}  // namespace testsupport
