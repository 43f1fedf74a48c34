// A delayed or repeating call in whole milliseconds of game steps, bound to an actor
// or to the scene. The engine advances its tasks once per step with walkTasks.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/Dynamic.h"
#include "runtime/Object.h"
#include "zorbyne/behavior/ScriptHost.h"

namespace zorbyne::behavior {

class TimedTask : public runtime::Object {
  SKV_CLASS_EXTERN(TimedTask, runtime::Object, "com.zorbyne.behavior.TimedTask")
  SKV_CONSTRUCTOR(runtime::Dynamic, std::int32_t, bool, ScriptActor*)

  // Called with the task itself when it fires.
  runtime::Dynamic toExecute;
  SKV_FIELD(toExecute);
  std::int32_t interval = 0;
  SKV_FIELD(interval);
  bool repeats = false;
  SKV_FIELD(repeats);
  ScriptActor* actor = nullptr;
  SKV_FIELD(actor);
  // Time left until the next firing; may sink to zero or below.
  std::int32_t timer = 0;
  SKV_FIELD(timer);
  bool done = false;
  SKV_FIELD(done);
  // The script whose code made the task, when known; its call runs for that script.
  // A retired script stays while a task it made waits.
  const runtime::Object* madeBy = runtime::runningFor();

  TimedTask(runtime::Dynamic toExecute, std::int32_t interval, bool repeats, ScriptActor* actor = nullptr)
      : toExecute(std::move(toExecute)), interval(interval), repeats(repeats), actor(actor), timer(interval) {}

  // Advances by `elapsed` ms and fires when due. A failure of the call is logged and
  // the task goes on as if the call had returned.
  void update(std::int32_t elapsed);
  SKV_METHOD(update);

 private:
  friend void walkTasks(std::vector<std::shared_ptr<TimedTask>>& tasks, std::int32_t stepSize);
  // The last walk that visited the task, so that a second entry of it is told apart.
  std::uint64_t walk_ = 0;
};

using TaskRef = std::shared_ptr<TimedTask>;

// One step's walk over the engine's task list: by index, reading the size before
// each entry, so tasks added by a task are advanced in the same step; a finished
// task's first entry leaves the list in the same walk, and the walk then stays at
// the same index. Null entries leave too. Linear in the list's length however many
// tasks finish.
void walkTasks(std::vector<TaskRef>& tasks, std::int32_t stepSize);
// Takes out the first entry that is the task; nothing when there is none.
void removeFirst(std::vector<TaskRef>& tasks, const TaskRef& task);

}  // namespace zorbyne::behavior
