// The program-wide trace output, the call-site record every log line carries, and
// the log channel through which code below the engine (the platform) reports.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <version>
#if defined(__cpp_lib_source_location)
#include <source_location>
#endif

#include "runtime/Dynamic.h"

namespace runtime {

// The calling place, taken as a default argument. Built on the compiler builtins,
// which both GCC and Clang evaluate at the outermost call.
struct SourceLocation {
  const char* file = "";
  int line = 0;
  const char* function = "";

  static constexpr SourceLocation current(const char* file = __builtin_FILE(), int line = __builtin_LINE(),
                                          const char* function = __builtin_FUNCTION()) {
    return SourceLocation{file, line, function};
  }
};

// Where a log call came from. `customParams` is null until something adds to it.
struct CallSite {
  std::string fileName;
  int lineNumber = 0;
  std::string className;
  std::string methodName;
  ArrayRef customParams;

  CallSite() = default;
  CallSite(std::string file, int line, std::string cls, std::string method)
      : fileName(std::move(file)), lineNumber(line), className(std::move(cls)), methodName(std::move(method)) {}
  // Lets `SourceLocation::current()` stand as a default argument.
  CallSite(const SourceLocation& loc) : fileName(loc.file), lineNumber(loc.line), methodName(loc.function) {}
#if defined(__cpp_lib_source_location)
  CallSite(const std::source_location& loc)
      : fileName(loc.file_name()), lineNumber(static_cast<int>(loc.line())), methodName(loc.function_name()) {}
#endif
};

// Receives every traced text with its call site.
using TraceOutput = std::function<void(const std::string& text, const CallSite& site)>;

// Installs the trace output; an empty function restores the default one, which
// writes "<file>:<line>: <text>" to standard error.
void setTraceOutput(TraceOutput out);
const TraceOutput& traceOutput();
// Calls whatever output is installed now. Its exceptions reach the caller.
void trace(const std::string& text, const CallSite& site);

// Log levels: 0 none, 1 error, 2 warn, 3 info, 4 debug, 5 verbose.
namespace LogLevel {
inline constexpr std::int32_t None = 0;
inline constexpr std::int32_t Error = 1;
inline constexpr std::int32_t Warn = 2;
inline constexpr std::int32_t Info = 3;
inline constexpr std::int32_t Debug = 4;
inline constexpr std::int32_t Verbose = 5;
}  // namespace LogLevel

// The one log level of the program, shared by the engine's Log and the platform.
// Constant-initialised, so it is valid before any static constructor runs.
inline std::int32_t logLevelValue = LogLevel::Info;
inline std::int32_t& logLevel() { return logLevelValue; }

// Where log calls below the engine go. The engine's Log installs its own route at
// start-up; until then a message that passes the level is traced unstamped.
using LogRoute = void (*)(std::int32_t level, const Dynamic& value, CallSite& site);
void setLogRoute(LogRoute route);
void log(std::int32_t level, const Dynamic& value, CallSite& site);
void log(std::int32_t level, const Dynamic& value, CallSite&& site);
// The calling place as the site; below the level nothing is built.
void log(std::int32_t level, const Dynamic& value, SourceLocation here = SourceLocation::current());

// What a player must hear of even with the log off (the shipped game's): logged at
// `level`, and, when the level hides it, written once per text to standard error.
void tellPlayer(std::int32_t level, const std::string& text, SourceLocation here = SourceLocation::current());
// The second half of that alone, for a text logged some other way.
void tellIfHidden(std::int32_t level, const std::string& text);
// Forgets what was told, so a new run of the program tells it again.
void forgetToldTexts();

// A text from outside (a save's keys and values, a file name) as a log line or the
// terminal may show it: every control byte, a NUL among them (which would cut the line
// short), ESC and BEL (which a terminal would obey), the C1 controls in UTF-8, and every
// byte of no valid UTF-8 sequence, written as \xNN. `keepLines` leaves line breaks
// and tabs, which the log's own multi-line records hold.
std::string printableText(std::string_view text, bool keepLines = false);

}  // namespace runtime
