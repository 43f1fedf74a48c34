#pragma once
#include <functional>
#include <string>

namespace platform {

// Where the platform layer reports problems. Level follows the engine's log
// levels (1 error, 2 warn, 3 info, 4 debug). The default sink writes to stderr.
using TraceSink = std::function<void(int level, const std::string& message)>;

void setTraceSink(TraceSink sink);
void trace(int level, const std::string& message);

}  // namespace platform
