#include "zorbyne/behavior/TimedTask.h"

#include <algorithm>
#include <exception>

#include "zorbyne/behavior/Script.h"
#include "zorbyne/utils/Log.h"

namespace zorbyne::behavior {

SKV_CLASS_DEFINE(TimedTask)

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
      // Its first entry leaves, wherever the task's own call moved it; the walk stays
      // at i, so after an earlier removal the entry now at i waits a step, just as
      // for a repeating task.
      removeFirst(tasks, task);
      continue;
    }
    ++i;
  }
}

void removeFirst(std::vector<TaskRef>& tasks, const TaskRef& task) {
  auto it = std::find(tasks.begin(), tasks.end(), task);
  if (it != tasks.end()) tasks.erase(it);
}

}  // namespace zorbyne::behavior
