#include "platform/assets/Report.h"

#include <cstdio>

namespace platform {
namespace {

ReportSink& sink() {
  static ReportSink s;
  return s;
}

const char* levelName(ReportLevel level) {
  switch (level) {
    case ReportLevel::Error: return "error";
    case ReportLevel::Warn: return "warn";
    case ReportLevel::Info: return "info";
    case ReportLevel::Debug: return "debug";
  }
  return "";
}

}  // namespace

void report(ReportLevel level, std::string_view text) {
  if (sink()) {
    sink()(level, text);
    return;
  }
  std::fprintf(stderr, "[platform %s] %.*s\n", levelName(level), static_cast<int>(text.size()),
               text.data());
}

void setReportSink(ReportSink s) { sink() = std::move(s); }

}  // namespace platform
