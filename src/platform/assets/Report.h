#pragma once
// Messages of the platform's device layers (assets, sound, input, store,
// network). By default they go through the platform's trace (the runtime's
// log channel, and so the engine's Log once it is up); tests can put their own
// sink in between.
#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class ReportLevel { Error = 1, Warn = 2, Info = 3, Debug = 4 };

using ReportSink = std::function<void(ReportLevel, std::string_view)>;

// Sends one message to the current sink.
void report(ReportLevel level, std::string_view text);
// What a player must know of (a damaged file of the game, say): reported, and also
// written once to standard error when the log is off (runtime::tellPlayer).
void tell(ReportLevel level, std::string_view text);
// Replaces the sink; an empty function restores the platform's trace.
void setReportSink(ReportSink sink);

}  // namespace platform
