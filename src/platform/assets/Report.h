#pragma once
// Messages of the platform's device layers (assets, sound, input, store,
// network). They go to one replaceable sink so the program can route them to
// its log and tests can read them.
#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class ReportLevel { Error = 1, Warn = 2, Info = 3, Debug = 4 };

using ReportSink = std::function<void(ReportLevel, std::string_view)>;

// Sends one message to the current sink.
void report(ReportLevel level, std::string_view text);
// Replaces the sink; an empty function restores the default, which writes to stderr.
void setReportSink(ReportSink sink);

}  // namespace platform
