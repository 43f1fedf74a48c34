/*
 * Checks how TweenManager steps tweens and keeps its two static lists, one of running tweens and
 * one of recently completed ones. An update walks the running list from the last entry to the
 * first, and a removed entry's slot is filled by the last entry, so the order changes as tweens
 * leave. Callbacks run inside that walk and may cancel, finish, restart or destroy tweens. Many of
 * the tests pin down that such changes neither advance nor complete a tween twice, nor leave a
 * stale entry behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Errors.h"
#include "support/state/TraceCapture.h"
#include "zorbyne/utils/motion/Easing.h"
#include "zorbyne/utils/motion/TweenFloat.h"
#include "zorbyne/utils/motion/TweenManager.h"
#include "zorbyne/utils/motion/TweenTimer.h"

using namespace zorbyne::utils::motion;

namespace {

using testsupport::TraceCapture;

// The lists are static and outlive a test, so they are emptied on both sides of it. Otherwise
// entries left by one test would show up in the next.
class TweenManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { TweenManager::resetStatics(); }
  void TearDown() override { TweenManager::resetStatics(); }

  // Runs n separate updates of 10, not one update of 10 * n. The difference matters because a
  // completed tween is settled by the update after the one that completed it.
  static void step(int n = 1) {
    for (int i = 0; i < n; ++i) TweenManager::update(10);
  }
  static std::vector<TweenObject*> active() { return TweenManager::activeObjects(); }
  static std::vector<TweenObject*> finishedList() { return TweenManager::finishedObjects(); }
};

TEST_F(TweenManagerTest, EmptyStepChangesNothing) {
  step();
  EXPECT_TRUE(active().empty());
  EXPECT_TRUE(finishedList().empty());
}

TEST_F(TweenManagerTest, WalkVisitsNewestFirstAndRemovalMovesTheLastEntry) {
  TweenFloat a, b, c, d;
  std::string order;
  a.doOnUpdate(callback([&] { order += 'A'; }));
  b.doOnUpdate(callback([&] { order += 'B'; }));
  c.doOnUpdate(callback([&] { order += 'C'; }));
  d.doOnUpdate(callback([&] { order += 'D'; }));
  a.tween(0, 1, nullptr, 100);
  b.tween(0, 1, nullptr, 10);
  c.tween(0, 1, nullptr, 100);
  d.tween(0, 1, nullptr, 100);
  step();
  EXPECT_EQ(order, "DCBA");
  // The list was a, b, c, d. When b completes, d fills slot 1, which gives a, d, c.
  EXPECT_EQ(active(), (std::vector<TweenObject*>{&a, &d, &c}));
  EXPECT_EQ(finishedList(), (std::vector<TweenObject*>{&b}));
}

TEST_F(TweenManagerTest, CompletedTweenIsSettledOneStepLater) {
  TweenFloat t;
  t.tween(0, 1, nullptr, 10);
  step();
  EXPECT_TRUE(t.updated);
  EXPECT_TRUE(t.finished);
  EXPECT_EQ(finishedList(), (std::vector<TweenObject*>{&t}));
  // This update clears the finished list and the updated flag. The finished flag stays set until
  // the tween is started again or cancelled.
  step();
  EXPECT_TRUE(finishedList().empty());
  EXPECT_FALSE(t.updated);
  EXPECT_TRUE(t.finished);
}

TEST_F(TweenManagerTest, CancelStopsSilentlyAndKeepsValues) {
  TweenFloat t;
  int calls = 0;
  t.doOnUpdate(callback([&] { ++calls; }))->doOnComplete(callback([&] { ++calls; }));
  t.tween(0, 100, nullptr, 100);
  step(3);
  t.paused = true;
  // Drops the three update calls made so far, so the zero below covers the cancel itself and the
  // ten steps after it.
  calls = 0;
  TweenManager::cancel(&t);
  EXPECT_FALSE(t.active || t.paused || t.updated || t.finished);
  EXPECT_EQ(t.time, 30);
  EXPECT_EQ(t.value, 30);
  EXPECT_TRUE(active().empty());
  EXPECT_TRUE(finishedList().empty());
  step(10);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(t.time, 30);
}

TEST_F(TweenManagerTest, CancelOfATweenNotRunningDoesNothing) {
  TweenFloat done, never;
  done.tween(0, 1, nullptr, 10);
  step();
  // A completed tween is no longer running, so cancel must leave its flags and its place in the
  // finished list alone.
  TweenManager::cancel(&done);
  TweenManager::cancel(&never);
  TweenManager::cancel(nullptr);
  TweenManager::finish(nullptr);
  EXPECT_TRUE(done.finished);
  EXPECT_TRUE(done.updated);
  EXPECT_EQ(finishedList(), (std::vector<TweenObject*>{&done}));
}

TEST_F(TweenManagerTest, FinishJumpsToTheEndWithCallbacksOnce) {
  TweenFloat t;
  std::vector<std::string> events;
  // Reads the value at the moment of the call, which shows that finish has already set the end
  // value of 50 before the update callback runs.
  t.doOnUpdate(callback([&] { events.push_back("u" + std::to_string(t.value)); }));
  t.doOnComplete(callback([&] { events.push_back("c"); }));
  t.tween(0, 50, Easing::backOut, 100);
  step(2);
  events.clear();
  TweenManager::finish(&t);
  EXPECT_EQ(t.value, 50);
  EXPECT_EQ(t.time, 100);
  EXPECT_TRUE(t.finished);
  EXPECT_FALSE(t.active);
  EXPECT_EQ(events, (std::vector<std::string>{"u" + std::to_string(50.0), "c"}));
  EXPECT_TRUE(active().empty());
  EXPECT_EQ(finishedList(), (std::vector<TweenObject*>{&t}));
  TweenManager::finish(&t);  // not running any more
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(TweenManagerTest, FinishLeavesAPausedTweenAlone) {
  TweenFloat t;
  t.tween(0, 1, nullptr, 100);
  t.paused = true;
  // Ignored while paused: the tween keeps its slot and its time, and needs all ten steps after it
  // is resumed.
  TweenManager::finish(&t);
  EXPECT_TRUE(t.active);
  EXPECT_FALSE(t.finished);
  EXPECT_EQ(active(), (std::vector<TweenObject*>{&t}));
  t.paused = false;
  step(10);
  EXPECT_TRUE(t.finished);
}

TEST_F(TweenManagerTest, ZeroTimerCompletesBeforeACallbackCanBeAttached) {
  int fired = 0;
  auto t = TweenManager::timer(0);
  // Too late for this run: a duration of 0 is stored as 1 and the timer completes inside timer(),
  // so a callback added to the returned object is not called.
  t->doOnComplete(callback([&] { ++fired; }));
  EXPECT_TRUE(t->finished);
  EXPECT_EQ(t->duration, 1);
  step(3);
  EXPECT_EQ(fired, 0);
}

TEST_F(TweenManagerTest, DroppedTimerStillFiresAndIsThenReleased) {
  int fired = 0;
  // A weak pointer watches the timer without keeping it alive, so it shows when the last owner
  // lets go.
  std::weak_ptr<TweenTimer> watch;
  {
    auto t = TweenManager::timer(30);
    t->doOnComplete(callback([&] { ++fired; }));
    watch = t;
  }
  step(2);
  EXPECT_EQ(fired, 0);
  // The local pointer is gone by now, yet the timer lives on until it has fired in the third step
  // and been settled afterwards.
  EXPECT_FALSE(watch.expired());
  step();
  EXPECT_EQ(fired, 1);
  step(2);
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(fired, 1);
}

TEST_F(TweenManagerTest, TweenStartedFromACallbackWaitsForTheNextStep) {
  TweenTimer delay;
  TweenFloat move;
  // Starting move appends it behind the position the walk has reached. The walk runs towards the
  // front, so it does not meet move until the next update.
  delay.doOnComplete(callback([&] { move.tween(0, 100, nullptr, 50); }));
  delay.tween(30);
  step(3);
  EXPECT_TRUE(move.active);
  EXPECT_EQ(move.time, 0);
  EXPECT_EQ(move.value, 0);
  step();
  EXPECT_EQ(move.time, 10);
  // 10 of 50 is a fifth of the way from 0 to 100.
  EXPECT_EQ(move.value, 20);
  step(4);
  EXPECT_TRUE(move.finished);
}

TEST_F(TweenManagerTest, TweenRestartedFromItsOwnCompletionIsListedOnce) {
  TweenFloat t;
  int completions = 0;
  t.doOnComplete(callback([&] {
    // Restarts twice. The third completion leaves the tween stopped, which is why the list is
    // empty at the end.
    if (++completions < 3) t.tween(0, 1, nullptr, 20);
  }));
  t.tween(0, 1, nullptr, 20);
  step(2);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(active(), (std::vector<TweenObject*>{&t}));
  // The restart happens inside the completion callback, so the tween must be neither removed from
  // the running list nor added to the finished one after the callback returns.
  EXPECT_TRUE(finishedList().empty());
  step();
  EXPECT_EQ(t.time, 10);  // one advance per step
  step();
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(active().size(), 1u);
  step(2);
  EXPECT_EQ(completions, 3);
  EXPECT_TRUE(active().empty());

  // the same through finish
  TweenFloat f;
  int fc = 0;
  f.doOnComplete(callback([&] {
    if (++fc == 1) f.tween(0, 1, nullptr, 20);
  }));
  f.tween(0, 1, nullptr, 100);
  TweenManager::finish(&f);
  EXPECT_EQ(fc, 1);
  EXPECT_EQ(active(), (std::vector<TweenObject*>{&f}));
  EXPECT_TRUE(f.active);
}

TEST_F(TweenManagerTest, WalkSurvivesTheListShrinkingUnderIt) {
  TweenFloat a, b, c, d;
  int advancesD = 0;
  a.tween(0, 1, nullptr, 100);
  b.tween(0, 1, nullptr, 100);
  c.tween(0, 1, nullptr, 100);
  // d is visited first, from slot 3. Cancelling a moves d to slot 0, cancelling b moves c to slot
  // 1, and cancelling c leaves d alone. The walk then has to cope with slots that no longer exist
  // and with d turning up again at slot 0.
  d.doOnUpdate(callback([&] {
    ++advancesD;
    TweenManager::cancel(&a);
    TweenManager::cancel(&b);
    TweenManager::cancel(&c);
  }));
  d.tween(0, 1, nullptr, 100);
  step();
  EXPECT_EQ(advancesD, 1);
  EXPECT_EQ(active(), (std::vector<TweenObject*>{&d}));
  EXPECT_EQ(a.time + b.time + c.time, 0);
}

TEST_F(TweenManagerTest, EntryMovedDownIsNotAdvancedTwice) {
  TweenFloat a, b, c, d;
  a.tween(0, 1, nullptr, 100);
  b.tween(0, 1, nullptr, 100);
  c.doOnUpdate(callback([&] { TweenManager::cancel(&a); }));  // d moves into a's slot
  c.tween(0, 1, nullptr, 100);
  d.tween(0, 1, nullptr, 100);
  step();
  // d was advanced at slot 3 and then moved to slot 0, ahead of the walk. A second advance there
  // would give 20.
  EXPECT_EQ(d.time, 10);
  EXPECT_EQ(b.time, 10);
  EXPECT_EQ(c.time, 10);
  EXPECT_EQ(active(), (std::vector<TweenObject*>{&d, &b, &c}));
}

TEST_F(TweenManagerTest, TweenFinishedByAnotherDuringTheWalkCompletesOnce) {
  TweenFloat a, b;
  int completionsA = 0;
  a.doOnComplete(callback([&] { ++completionsA; }));
  a.tween(0, 1, nullptr, 100);
  // Runs in all three steps, but only the first call finds a running. The later ones must not
  // complete it again.
  b.doOnUpdate(callback([&] { TweenManager::finish(&a); }));
  b.tween(0, 1, nullptr, 100);
  step(3);
  EXPECT_EQ(completionsA, 1);
  EXPECT_EQ(a.time, 100);
  EXPECT_EQ(active(), (std::vector<TweenObject*>{&b}));
}

TEST_F(TweenManagerTest, CompletingTweenThatMovedIsTheOneRemoved) {
  // c's callback cancels a, so c (the last entry) moves to slot 0 while c
  // itself completes: c must leave the list, not whatever sits at its old slot.
  TweenFloat a, b, c;
  a.tween(0, 1, nullptr, 100);
  b.tween(0, 1, nullptr, 100);
  c.doOnComplete(callback([&] { TweenManager::cancel(&a); }));
  c.tween(0, 1, nullptr, 10);
  step();
  // The list goes from a, b, c to c, b after the cancel, and to b alone once c is removed.
  EXPECT_EQ(active(), (std::vector<TweenObject*>{&b}));
  EXPECT_EQ(finishedList(), (std::vector<TweenObject*>{&c}));
  EXPECT_EQ(b.time, 10);
}

TEST_F(TweenManagerTest, TweenFreedDuringTheWalkIsUnlinked) {
  auto victim = std::make_unique<TweenFloat>();
  TweenFloat a, killer;
  a.tween(0, 1, nullptr, 100);
  victim->tween(0, 1, nullptr, 100);
  // Destroying a tween takes it out of the running list, and killer, the last entry, fills its
  // slot. In the second step victim is already empty, so reset does nothing.
  killer.doOnUpdate(callback([&] { victim.reset(); }));
  killer.tween(0, 1, nullptr, 100);
  step(2);
  EXPECT_EQ(active(), (std::vector<TweenObject*>{&a, &killer}));
  EXPECT_EQ(a.time, 20);

  auto done = std::make_unique<TweenFloat>();
  done->tween(0, 1, nullptr, 10);
  step();
  ASSERT_EQ(finishedList().size(), 1u);
  // The finished list is covered as well: a pointer left there would be used by the next update,
  // after the tween is gone.
  done.reset();
  EXPECT_TRUE(finishedList().empty());
  step();
}

TEST_F(TweenManagerTest, FailingCallbackDoesNotStopTheWalk) {
  TweenFloat a, b;
  a.tween(0, 1, nullptr, 100);
  b.doOnComplete(callback([] { throw runtime::InvalidCast(); }));
  b.tween(0, 1, nullptr, 10);
  // Has to exist before the step, because the report is written while the callback fails.
  TraceCapture log;
  step();
  const std::string err = log.text();
  EXPECT_NE(err.find("Invalid Cast"), std::string::npos);
  // b is newer and so runs first. That a still reaches 10 shows the walk went on after the
  // exception.
  EXPECT_EQ(a.time, 10);
  EXPECT_EQ(active(), (std::vector<TweenObject*>{&a}));
  EXPECT_EQ(finishedList(), (std::vector<TweenObject*>{&b}));
}

TEST_F(TweenManagerTest, ResetEmptiesTheListsAndKeepsFlags) {
  TweenFloat running, done;
  done.tween(0, 1, nullptr, 10);
  step();
  running.tween(0, 1, nullptr, 100);
  TweenManager::resetStatics();
  EXPECT_TRUE(active().empty());
  EXPECT_TRUE(finishedList().empty());
  // The flags now disagree with the lists: running claims to be active but has no entry, so
  // updates pass it by. The restart below must therefore add it again although its active flag is
  // already set.
  EXPECT_TRUE(running.active);
  EXPECT_TRUE(done.finished);
  step();
  EXPECT_EQ(running.time, 0);
  // a restart after the reset runs again
  running.tween(0, 1, nullptr, 20);
  step(2);
  EXPECT_TRUE(running.finished);
}

TEST_F(TweenManagerTest, ResetFromACallbackEndsTheWalk) {
  TweenFloat a, b;
  a.tween(0, 1, nullptr, 100);
  b.doOnUpdate(callback([] { TweenManager::resetStatics(); }));
  b.tween(0, 1, nullptr, 100);
  step();
  EXPECT_EQ(b.time, 10);
  // b is visited first and its callback empties the list, so the walk must stop before it gets to
  // a.
  EXPECT_EQ(a.time, 0);
  EXPECT_TRUE(active().empty());
}

}  // namespace
