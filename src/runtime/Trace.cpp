/*
 * Carries log calls to the installed output, by default standard error. A log call goes to the
 * current route; the default route drops what the level hides, turns the value into text and
 * passes it to trace, which calls the output. Route and output are replaced separately, and an
 * empty one brings back its default.
 */
#include "runtime/Trace.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "runtime/Convert.h"

namespace runtime {

namespace {

// Written whole, with its length: a NUL in it cuts nothing short.
void writeLine(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fputc('\n', stderr);
}

void defaultTrace(const std::string& text, const CallSite& site) {
  writeLine(printableText(site.fileName) + ":" + std::to_string(site.lineNumber) + ": " + printableText(text, true));
}

// Built on first call, so a trace made from another file's static constructor finds it ready.
TraceOutput& output() {
  static TraceOutput out = defaultTrace;
  return out;
}

void defaultRoute(std::int32_t level, const Dynamic& value, CallSite& site) {
  // At level 3, messages of 1 to 3 pass and 4 is dropped.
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

// Tests the level before the site's strings are built; the overloads above leave that test to the
// route.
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
  // The order matters: a text the level lets through is not marked as told, so it is still written
  // if the level later hides it.
  if (logLevel() >= level || !toldTexts().insert(text).second) return;
  writeLine(printableText(text));
  std::fflush(stderr);
}

void forgetToldTexts() { toldTexts().clear(); }

std::string printableText(std::string_view text, bool keepLines) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  auto escape = [&](unsigned char c) {
    // The high half, then the low: 0x1B gives \x1B.
    out += "\\x";
    out += hex[c >> 4];
    out += hex[c & 15];
  };
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = p[i];
    if (c < 0x80) {
      if ((c >= 0x20 && c != 0x7F) || (keepLines && (c == '\n' || c == '\t'))) out += static_cast<char>(c);
      else escape(c);
      ++i;
      continue;
    }
    const std::size_t n = utf8SequenceLength(p + i, text.size() - i);
    // U+0080 to U+009F, the C1 controls, are 0xC2 0x80 to 0xC2 0x9F.
    if (n == 0 || (n == 2 && c == 0xC2 && p[i + 1] < 0xA0)) {
      // An invalid byte is escaped alone and reading resumes at the next one, so valid text after
      // it survives; a C1 control has both bytes escaped, 0xC2 0x85 giving \xC2\x85.
      for (std::size_t k = 0; k < std::max<std::size_t>(n, 1); ++k) escape(p[i + k]);
      i += std::max<std::size_t>(n, 1);
      continue;
    }
    out.append(text.data() + i, n);
    i += n;
  }
  return out;
}

}  // namespace runtime
