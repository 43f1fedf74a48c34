#include "platform/assets/Report.h"

#include "runtime/Trace.h"

namespace platform {
namespace {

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
  runtime::log(static_cast<std::int32_t>(level), runtime::Dynamic(text));
}

void setReportSink(ReportSink s) { sink() = std::move(s); }

}  // namespace platform
