// A watch on the code that runs for an object (RunningFor): told as each stretch of it
// starts and as it ends, so that a test or a tool can follow what a script's own code
// does and when. None is set in the game.
#pragma once

namespace runtime {

class Object;

// `object` is the one named running: starting, the new one; ending, the one whose
// stretch ends (the one before is running again after it).
using RunningWatch = void (*)(const Object* object, bool starting);
// The watch told from now on; null for none.
void setRunningWatch(RunningWatch watch);

}  // namespace runtime
