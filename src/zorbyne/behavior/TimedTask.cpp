#include "zorbyne/behavior/TimedTask.h"

#include <exception>

#include "zorbyne/behavior/Script.h"
#include "zorbyne/utils/Log.h"

namespace zorbyne::behavior {

void TimedTask::update(std::int32_t elapsed) {
  if (actor && !actor->isAlive()) {
    done = true;
    return;
  }
  if (!actor && Script::engine && Script::engine->isPaused()) return;
  if (actor && actor->isPaused()) return;
  timer -= elapsed;
  if (timer > 0) return;
  try {
    toExecute.call({runtime::Dynamic(static_cast<runtime::Object*>(this))});
  } catch (const std::exception& e) {
    utils::Log::fullError(std::string("Error in timed task: ") + e.what(), e);
  }
  // A task that finished itself stays finished.
  done = done || !repeats;
  if (repeats) timer += interval;
}

void walkTasks(std::vector<TaskRef>& tasks, std::int32_t stepSize) {
  std::size_t i = 0;
  while (i < tasks.size()) {
    TaskRef task = tasks[i];
    if (!task) {
      tasks.erase(tasks.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (!task->done) task->update(stepSize);
    if (task->done) {
      // A task's own call may have shortened the list; find it again.
      if (i < tasks.size() && tasks[i] == task) {
        tasks.erase(tasks.begin() + static_cast<std::ptrdiff_t>(i));
      }
      continue;
    }
    ++i;
  }
}

}  // namespace zorbyne::behavior
