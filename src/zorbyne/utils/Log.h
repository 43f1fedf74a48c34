// The logging class of the system: one level, one operation per severity. A message
// that passes the level is stamped (ExtraInfo) on its call site and traced.
//
//   Log::warn("Layer does not exist: " + name);     // call site filled in here
//   runtime::CallSite site{"com/zorbyne/Engine", 772, "com.zorbyne.Engine", "new"};
//   Log::warn("WARNING: ...", site);                // an explicit call site
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Dynamic.h"
#include "runtime/Object.h"
#include "runtime/Trace.h"
#include "zorbyne/utils/ExtraInfo.h"

namespace zorbyne::utils {

using runtime::CallSite;

class Log {
  SKV_STATIC_CLASS_EXTERN(Log, "com.zorbyne.utils.Log")

  // 0 none, 1 error, 2 warn, 3 info, 4 debug, 5 verbose; the platform's level too.
  static inline std::int32_t& level = runtime::logLevelValue;
  SKV_STATIC(level);

  // Appended to a warning about something missing.
  static inline const std::string kCallStackHint = " (Run in Debug mode to see the call stack.)";
  // Inserted by fullError when the error carries no stack.
  static inline const std::string kExceptionStackHint = " (Run in Debug mode to see the exception stack.)";

  // Each operation takes the caller's call-site record (stamped in place), a
  // temporary one, or none: then the calling place is the site, and below the level
  // nothing is built at all.
#define SKV_LOG_OPERATION(name, opLevel)                                                                               \
  static void name(const runtime::Dynamic& value, CallSite& site);                                                     \
  static void name(const runtime::Dynamic& value, CallSite&& site) { name(value, site); }                              \
  static void name(const runtime::Dynamic& value, runtime::SourceLocation here = runtime::SourceLocation::current()) { \
    if (level < (opLevel)) return;                                                                                     \
    CallSite site(here);                                                                                               \
    name(value, site);                                                                                                 \
  }
  SKV_LOG_OPERATION(debug, runtime::LogLevel::Debug)
  SKV_LOG_OPERATION(error, runtime::LogLevel::Error)
  SKV_LOG_OPERATION(info, runtime::LogLevel::Info)
  SKV_LOG_OPERATION(verbose, runtime::LogLevel::Verbose)
  SKV_LOG_OPERATION(warn, runtime::LogLevel::Warn)
#undef SKV_LOG_OPERATION

  // An error with the details and stack of a caught exception.
  static void fullError(const runtime::Dynamic& value, const std::exception& e, CallSite& site);
  static void fullError(const runtime::Dynamic& value, const std::exception& e, CallSite&& site) {
    fullError(value, e, site);
  }
  static void fullError(const runtime::Dynamic& value, const std::exception& e,
                        runtime::SourceLocation here = runtime::SourceLocation::current()) {
    if (level < runtime::LogLevel::Error) return;
    CallSite site(here);
    fullError(value, e, site);
  }

  // Appends a stamp of the given level, whatever the log level.
  static void stamp(CallSite& site, std::int32_t level);
  // Stamps only when the site's last custom parameter is not a stamp already.
  static void ensureStamped(CallSite& site, std::int32_t level);
  // The site's last stamp, or a new unattached one of level 3 and the current time.
  static std::shared_ptr<ExtraInfo> getExtraInfo(const CallSite& site);

  // 5 when an argument is exactly "-v" or "-verbose", otherwise 3.
  static std::int32_t levelFromArgs(const std::vector<std::string>& args);
  // Sets the starting level from the process arguments (argv[0] included or not).
  static void initLevel(int argc, const char* const* argv);
  // Routes the platform's log calls (runtime::log) through this class.
  static void install();

 private:
  static void write(std::int32_t opLevel, const runtime::Dynamic& value, CallSite& site);
};

}  // namespace zorbyne::utils
