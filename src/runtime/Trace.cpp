#include "runtime/Trace.h"

#include <cstdio>
#include <set>

#include "runtime/Convert.h"

namespace runtime {

namespace {

void defaultTrace(const std::string& text, const CallSite& site) {
  std::fprintf(stderr, "%s:%d: %s\n", site.fileName.c_str(), site.lineNumber, text.c_str());
}

TraceOutput& output() {
  static TraceOutput out = defaultTrace;
  return out;
}

void defaultRoute(std::int32_t level, const Dynamic& value, CallSite& site) {
  if (logLevel() < level) return;
  trace(toText(value), site);
}

LogRoute gRoute = defaultRoute;

std::set<std::string>& toldTexts() {
  static std::set<std::string> told;
  return told;
}

}  // namespace

void setTraceOutput(TraceOutput out) { output() = out ? std::move(out) : TraceOutput(defaultTrace); }

const TraceOutput& traceOutput() { return output(); }

void trace(const std::string& text, const CallSite& site) {
  // A copy, so an output that replaces itself while running stays alive.
  TraceOutput out = output();
  out(text, site);
}

void setLogRoute(LogRoute route) { gRoute = route ? route : defaultRoute; }

void log(std::int32_t level, const Dynamic& value, CallSite& site) { gRoute(level, value, site); }

void log(std::int32_t level, const Dynamic& value, CallSite&& site) { gRoute(level, value, site); }

void log(std::int32_t level, const Dynamic& value, SourceLocation here) {
  if (logLevel() < level) return;
  CallSite site(here);
  gRoute(level, value, site);
}

void tellPlayer(std::int32_t level, const std::string& text, SourceLocation here) {
  log(level, Dynamic(text), here);
  tellIfHidden(level, text);
}

void tellIfHidden(std::int32_t level, const std::string& text) {
  if (logLevel() >= level || !toldTexts().insert(text).second) return;
  std::fprintf(stderr, "%s\n", text.c_str());
  std::fflush(stderr);
}

void forgetToldTexts() { toldTexts().clear(); }

}  // namespace runtime
