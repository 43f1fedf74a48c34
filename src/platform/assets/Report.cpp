/*
 * Passes each message to the sink that was set, or to the platform's trace when there is none.
 */
#include "platform/assets/Report.h"

#include "platform/Trace.h"

namespace platform {
namespace {

// Built on first use, so messages sent during static initialisation find it ready.
ReportSink& sink() {
  static ReportSink s;
  return s;
}

}  // namespace

void report(ReportLevel level, std::string_view text) {
  if (sink()) {
    sink()(level, text);
    return;
  }
  trace(static_cast<int>(level), std::string(text));
}

void tell(ReportLevel level, std::string_view text) {
  report(level, text);
  runtime::tellIfHidden(static_cast<int>(level), std::string(text));
}

void setReportSink(ReportSink s) { sink() = std::move(s); }

}  // namespace platform
