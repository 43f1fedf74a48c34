#pragma once
#include <string>

#include "runtime/Trace.h"

namespace platform {

// Reports a problem of the platform layer through the runtime's log channel,
// at one of the log levels (1 error, 2 warn, 3 info, 4 debug).
void trace(int level, const std::string& message, runtime::SourceLocation here = runtime::SourceLocation::current());

}  // namespace platform
