// The step's walk over the timed tasks when a task's call removes a task before it:
// one-shot and repeating tasks alike leave the list by their own removal, and the
// task that moves into the walk's position waits for the next step; a burst of tasks
// that finish in one step, and a task that stands in the list twice.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "zorbyne/behavior/Script.h"
#include "zorbyne/behavior/TimedTask.h"

namespace scriptservices {

namespace {

using runtime::Args;
using runtime::Dynamic;
using zorbyne::behavior::TaskRef;
using zorbyne::behavior::TimedTask;

TEST(TaskWalk, ATaskThatRemovesAnEarlierOnePassesOverItsSuccessorForOneStep) {
  zorbyne::behavior::Script::engine = nullptr;
  for (bool repeats : {false, true}) {
    SCOPED_TRACE(repeats ? "repeating" : "one-shot");
    std::vector<std::string> calls;
    std::vector<TaskRef> tasks;
    auto task = [&](std::string name, std::int32_t interval, bool again) {
      return std::make_shared<TimedTask>(Dynamic(runtime::makeFunction([&calls, name](const Args&) {
                                           calls.push_back(name);
                                           return Dynamic();
                                         })),
                                         interval, again);
    };
    TaskRef early = task("early", 1000, true);
    TaskRef remover = std::make_shared<TimedTask>(Dynamic(runtime::makeFunction([&](const Args&) {
                                                    calls.push_back("remover");
                                                    // As the engine's removeTask does: the first entry of that task.
                                                    for (auto it = tasks.begin(); it != tasks.end(); ++it)
                                                      if (*it == early) {
                                                        tasks.erase(it);
                                                        break;
                                                      }
                                                    return Dynamic();
                                                  })),
                                                  10, repeats);
    TaskRef next = task("next", 10, true);
    TaskRef last = task("last", 10, true);
    tasks = {early, remover, next, last};
    auto names = [&] {
      std::vector<std::string> out;
      for (const TaskRef& t : tasks)
        out.push_back(t == early ? "early" : t == remover ? "remover" : t == next ? "next" : "last");
      return out;
    };

    zorbyne::behavior::walkTasks(tasks, 10);
    // [early, remover, next, last] -> remover at 1 removes early; the walk stays at
    // 1 (a one-shot remover leaves too) or goes on to 2: "next" waits either way.
    EXPECT_EQ(calls, (std::vector<std::string>{"remover", "last"}));
    if (repeats) EXPECT_EQ(names(), (std::vector<std::string>{"remover", "next", "last"}));
    else EXPECT_EQ(names(), (std::vector<std::string>{"next", "last"}));

    calls.clear();
    zorbyne::behavior::walkTasks(tasks, 10);
    if (repeats) EXPECT_EQ(calls, (std::vector<std::string>{"remover", "next", "last"}));
    else EXPECT_EQ(calls, (std::vector<std::string>{"next", "last"}));
  }
}

// A one-shot or repeating task that records its name when it runs.
TaskRef named(std::vector<std::string>& calls, std::string name, std::int32_t interval, bool repeats = false) {
  return std::make_shared<TimedTask>(Dynamic(runtime::makeFunction([&calls, name](const Args&) {
                                       calls.push_back(name);
                                       return Dynamic();
                                     })),
                                     interval, repeats);
}

TEST(TaskWalk, ABurstOfFinishingTasksRunsInListOrderAndLeavesOnlyThePendingOnes) {
  zorbyne::behavior::Script::engine = nullptr;
  std::vector<std::string> calls;
  std::vector<TaskRef> tasks;
  // Tasks 0, 2, 4 ... are due now, the odd ones in the next step; a repeating task
  // every 10 ms stands in the middle, and task 0 adds one more, which is reached in
  // the same walk.
  for (int i = 0; i < 600; ++i) tasks.push_back(named(calls, std::to_string(i), i % 2 == 0 ? 10 : 20));
  TaskRef ticker = named(calls, "tick", 10, true);
  tasks.insert(tasks.begin() + 300, ticker);
  TaskRef added = named(calls, "added", 0);
  tasks[0] = std::make_shared<TimedTask>(Dynamic(runtime::makeFunction([&](const Args&) {
                                           calls.push_back("0");
                                           tasks.push_back(added);
                                           return Dynamic();
                                         })),
                                         10, false);
  zorbyne::behavior::walkTasks(tasks, 10);
  std::vector<std::string> expected;
  for (int i = 0; i < 600; i += 2) {
    if (i == 300) expected.push_back("tick");
    expected.push_back(std::to_string(i));
  }
  expected.push_back("added");
  EXPECT_EQ(calls, expected);
  ASSERT_EQ(tasks.size(), 301u);
  for (int k = 0; k < 300; ++k) EXPECT_EQ(tasks[static_cast<std::size_t>(k < 150 ? k : k + 1)]->interval, 20);
  EXPECT_EQ(tasks[150], ticker);

  calls.clear();
  zorbyne::behavior::walkTasks(tasks, 10);
  EXPECT_EQ(calls.size(), 301u);
  EXPECT_EQ(tasks, std::vector<TaskRef>{ticker});
}

TEST(TaskWalk, ATaskListedTwiceIsAdvancedAtEachEntryAndLeavesByItsFirst) {
  zorbyne::behavior::Script::engine = nullptr;
  std::vector<std::string> calls;
  TaskRef twice = named(calls, "twice", 20);
  TaskRef x = named(calls, "x", 10, true), y = named(calls, "y", 10, true);
  std::vector<TaskRef> tasks = {twice, x, twice, y};
  // 20 ms: due at its second entry; its first entry leaves, and the walk, staying at
  // index 2, reaches y.
  zorbyne::behavior::walkTasks(tasks, 10);
  EXPECT_EQ(calls, (std::vector<std::string>{"x", "twice", "y"}));
  EXPECT_EQ(tasks, (std::vector<TaskRef>{x, twice, y}));
  calls.clear();
  zorbyne::behavior::walkTasks(tasks, 10);
  EXPECT_EQ(calls, (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(tasks, (std::vector<TaskRef>{x, y}));
}

TEST(TaskWalk, NullEntriesLeaveAndTheWalkGoesOnPastThem) {
  zorbyne::behavior::Script::engine = nullptr;
  std::vector<std::string> calls;
  TaskRef a = named(calls, "a", 10, true), b = named(calls, "b", 10);
  std::vector<TaskRef> tasks = {nullptr, a, nullptr, nullptr, b};
  zorbyne::behavior::walkTasks(tasks, 10);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(tasks, std::vector<TaskRef>{a});
}

}  // namespace

}  // namespace scriptservices
