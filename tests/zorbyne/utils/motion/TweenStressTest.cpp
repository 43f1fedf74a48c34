#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <set>

#include "zorbyne/utils/motion/Easing.h"
#include "zorbyne/utils/motion/TweenFloat.h"
#include "zorbyne/utils/motion/TweenManager.h"

using namespace zorbyne::utils::motion;

// Callbacks that cancel, finish, restart and pause tweens at random while the
// manager walks: afterwards the list holds exactly the active tweens, once each,
// and no tween has advanced more than once in a step.
TEST(TweenStress, RandomChangesDuringTheWalkKeepTheListsSound) {
  TweenManager::resetStatics();
  constexpr int N = 24;
  std::array<TweenFloat, N> tweens;
  std::array<int, N> advancesThisStep{};
  std::mt19937 rng(20261217);
  auto pick = [&] { return static_cast<int>(rng() % N); };
  bool walking = false;
  int inAct = 0;  // advances made by finish or a zero-length start inside a callback

  auto act = [&](int self) {
    ++inAct;
    switch (rng() % 6) {
      case 0: TweenManager::cancel(&tweens[pick()]); break;
      case 1: TweenManager::finish(&tweens[pick()]); break;
      case 2: tweens[pick()].tween(0, 1, Easing::all()[rng() % Easing::COUNT], static_cast<int>(rng() % 60)); break;
      case 3: tweens[pick()].paused = !tweens[pick()].paused; break;
      case 4: tweens[self].tween(1, 0, nullptr, static_cast<int>(rng() % 40) + 10); break;
      default: break;
    }
    --inAct;
  };
  for (int i = 0; i < N; ++i) {
    tweens[i].doOnUpdate(callback([&, i] {
      if (walking && inAct == 0) ++advancesThisStep[i];
      act(i);
    }));
    tweens[i].doOnComplete(callback([&, i] { act(i); }));
  }
  for (int i = 0; i < N; i += 2) tweens[i].tween(0, 1, nullptr, 10 * (i + 1));

  for (int step = 0; step < 2000; ++step) {
    advancesThisStep.fill(0);
    walking = true;
    TweenManager::update(10);
    walking = false;
    for (int i = 0; i < N; ++i) ASSERT_LE(advancesThisStep[i], 1) << "step " << step;

    const auto& list = TweenManager::activeObjects();
    std::set<const TweenObject*> listed(list.begin(), list.end());
    ASSERT_EQ(listed.size(), list.size()) << "duplicate entry at step " << step;
    for (int i = 0; i < N; ++i) {
      ASSERT_EQ(listed.count(&tweens[i]) == 1, tweens[i].active) << "tween " << i << " step " << step;
      ASSERT_LE(tweens[i].time, std::max(tweens[i].duration, 0));
    }
    if (list.size() < 4) tweens[pick()].tween(0, 1, nullptr, 30);
  }
  TweenManager::resetStatics();
}
