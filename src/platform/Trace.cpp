/*
 * Forwards to the runtime's log, keeping the caller's own source location.
 */
#include "platform/Trace.h"

namespace platform {

void trace(int level, const std::string& message, runtime::SourceLocation here) {
  runtime::log(level, runtime::Dynamic(message), here);
}

}  // namespace platform
