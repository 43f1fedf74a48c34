// The step's walk over the timed tasks when a task's call removes a task before it:
// one-shot and repeating tasks alike leave the list by their own removal, and the
// task that moves into the walk's position waits for the next step.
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

}  // namespace

}  // namespace scriptservices
