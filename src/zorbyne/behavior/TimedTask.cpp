#include "zorbyne/behavior/TimedTask.h"

#include <algorithm>
#include <atomic>
#include <exception>

#include "runtime/KeptArgs.h"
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
    runtime::RunningFor running(madeBy);
    toExecute.call(runtime::KeptArgs{runtime::Dynamic(static_cast<runtime::Object*>(this))});
  } catch (const std::exception& e) {
    utils::Log::fullError(std::string("Error in timed task: ") + e.what(), e);
  }
  // A task that finished itself stays finished.
  done = done || !repeats;
  if (repeats) timer += interval;
}

void walkTasks(std::vector<TaskRef>& tasks, std::int32_t stepSize) {
  // A finished task's entry becomes a hole that the walk steps over and that one pass
  // at the end closes, so a burst of finished tasks costs one pass, not one shift
  // each. Stepping over a hole visits the entries in the order that taking the entry
  // out and staying would, and a removal by a task's own call shifts the entries
  // behind the walk just as before. Where the finished task's first entry is not the
  // one the walk stands on (its call moved it, or it stands in the list twice), that
  // entry is taken out at once and the walk stays.
  static std::atomic<std::uint64_t> walks{0};
  const std::uint64_t walk = ++walks;
  bool holes = false;
  std::size_t i = 0;
  while (i < tasks.size()) {
    TaskRef task = tasks[i];
    if (!task) {
      holes = true;
      ++i;
      continue;
    }
    const bool seenBefore = task->walk_ == walk;
    task->walk_ = walk;
    if (!task->done) task->update(stepSize);
    if (task->done) {
      if (!seenBefore && i < tasks.size() && tasks[i] == task) {
        tasks[i] = nullptr;
        holes = true;
        ++i;
      } else {
        removeFirst(tasks, task);
      }
      continue;
    }
    ++i;
  }
  if (holes) std::erase(tasks, nullptr);
}

void removeFirst(std::vector<TaskRef>& tasks, const TaskRef& task) {
  auto it = std::find(tasks.begin(), tasks.end(), task);
  if (it != tasks.end()) tasks.erase(it);
}

}  // namespace zorbyne::behavior
