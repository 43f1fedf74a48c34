/*
 * Filters messages by one level, stamps those that pass with their severity and the time, and
 * hands their text to the runtime's trace. The severity operations share one gate, which tests the
 * level, appends the stamp to the call site and then traces, so the trace receives a site whose
 * last custom parameter is the stamp. Once installed, the route sends the platform's log calls
 * down the same path.
 */
#include "zorbyne/utils/Log.h"

#include "runtime/Clock.h"
#include "runtime/Convert.h"
#include "runtime/Errors.h"
#include "zorbyne/utils/ExtraInfo.h"

namespace zorbyne::utils {

SKV_STATIC_CLASS_DEFINE(Log)
SKV_CLASS_DEFINE(ExtraInfo)

namespace {

// A reading of zero or below gives 0, so a stamp never holds a negative time; 1500 ms gives 1.5.
double nowSeconds() {
  std::int32_t ms = runtime::millis();
  return ms > 0 ? ms / 1000.0 : 0.0;
}

// Looks only at the last parameter, so a stamp followed by another parameter is not found.
ExtraInfo* lastStamp(const CallSite& site) {
  if (!site.customParams || site.customParams->empty()) return nullptr;
  const runtime::Dynamic& last = site.customParams->back();
  return last.isObject() ? dynamic_cast<ExtraInfo*>(last.getObject()) : nullptr;
}

void route(std::int32_t level, const runtime::Dynamic& value, CallSite& site) {
  switch (level) {
    case runtime::LogLevel::Error: Log::error(value, site); break;
    case runtime::LogLevel::Warn: Log::warn(value, site); break;
    case runtime::LogLevel::Info: Log::info(value, site); break;
    case runtime::LogLevel::Debug: Log::debug(value, site); break;
    case runtime::LogLevel::Verbose: Log::verbose(value, site); break;
    // A level outside the five cases is dropped silently.
    default: break;
  }
}

}  // namespace

// A site used again gains one more stamp for each message that passes, with the newest last, where
// lastStamp looks.
void Log::stamp(CallSite& site, std::int32_t stampLevel) {
  auto info = std::make_shared<ExtraInfo>(stampLevel, nowSeconds());
  if (site.customParams) {
    site.customParams->push_back(runtime::Dynamic(info));
  } else {
    site.customParams = runtime::makeArray({runtime::Dynamic(info)});
  }
}

void Log::ensureStamped(CallSite& site, std::int32_t stampLevel) {
  if (lastStamp(site)) return;
  stamp(site, stampLevel);
}

std::shared_ptr<ExtraInfo> Log::getExtraInfo(const CallSite& site) {
  if (lastStamp(site)) {
    return std::dynamic_pointer_cast<ExtraInfo>(site.customParams->back().getObjectRef());
  }
  return std::make_shared<ExtraInfo>(runtime::LogLevel::Info, nowSeconds());
}

// The level test comes first: a message below the level costs one comparison.
void Log::write(std::int32_t opLevel, const runtime::Dynamic& value, CallSite& site) {
  if (level < opLevel) return;
  stamp(site, opLevel);
  runtime::trace(runtime::toText(value), site);
}

void Log::debug(const runtime::Dynamic& v, CallSite& s) { write(runtime::LogLevel::Debug, v, s); }
void Log::error(const runtime::Dynamic& v, CallSite& s) { write(runtime::LogLevel::Error, v, s); }
void Log::info(const runtime::Dynamic& v, CallSite& s) { write(runtime::LogLevel::Info, v, s); }
void Log::verbose(const runtime::Dynamic& v, CallSite& s) { write(runtime::LogLevel::Verbose, v, s); }
void Log::warn(const runtime::Dynamic& v, CallSite& s) { write(runtime::LogLevel::Warn, v, s); }

// Does its own level test and stamping instead of calling write, so the message, the optional hint
// and the error's description go out as one trace.
void Log::fullError(const runtime::Dynamic& value, const std::exception& e, CallSite& site) {
  if (level < runtime::LogLevel::Error) return;
  stamp(site, runtime::LogLevel::Error);
  std::string text = runtime::toText(value);
  if (runtime::stackOf(e).empty()) text += kExceptionStackHint;
  text += "\n";
  text += runtime::describe(e);
  runtime::trace(text, site);
}

std::int32_t Log::levelFromArgs(const std::vector<std::string>& args) {
  for (const std::string& a : args) {
    if (a == "-v" || a == "-verbose") return runtime::LogLevel::Verbose;
  }
  return runtime::LogLevel::Info;
}

void Log::initLevel(int argc, const char* const* argv) {
  std::vector<std::string> args;
  for (int i = 0; i < argc; ++i) {
    // Null entries are skipped, because building a std::string from one is undefined.
    if (argv[i]) args.emplace_back(argv[i]);
  }
  level = levelFromArgs(args);
}

void Log::install() { runtime::setLogRoute(&route); }

}  // namespace zorbyne::utils
