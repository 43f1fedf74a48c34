#include "zorbyne/utils/motion/TweenManager.h"

#include <algorithm>
#include <cstddef>

namespace zorbyne::utils::motion {

SKV_STATIC_CLASS_DEFINE(TweenManager)

namespace {

struct State {
  std::vector<TweenObject*> activeObjects;
  std::vector<TweenObject*> finishedObjects;
  // Timers handed out by timer(), held while they are listed.
  std::vector<std::shared_ptr<TweenTimer>> ownedTimers;
  std::uint64_t walk = 0;
  int callbackDepth = 0;
};

// Never destroyed: tweens owned by other statics may unlink themselves at exit.
State& state() {
  static State* s = new State();
  return *s;
}

std::int32_t wrapSub(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

}  // namespace

void TweenManager::update(std::int32_t elapsed) {
  State& s = state();

  // Settle the tweens that completed since the previous step.
  while (!s.finishedObjects.empty()) {
    TweenObject* t = s.finishedObjects.back();
    s.finishedObjects.pop_back();
    --t->finishedEntries_;
    t->updated = false;
  }
  pruneTimers();

  // Walk from the newest entry down. Callbacks may cancel, finish or start
  // tweens meanwhile: indices past the shrunken end are skipped, and the
  // stamp keeps a tween from advancing twice in one step when a removal
  // moved it down, or from advancing in the step that registered it.
  const std::uint64_t walk = ++s.walk;
  for (std::ptrdiff_t i = static_cast<std::ptrdiff_t>(s.activeObjects.size()) - 1; i >= 0; --i) {
    if (static_cast<std::size_t>(i) >= s.activeObjects.size()) continue;
    TweenObject* t = s.activeObjects[static_cast<std::size_t>(i)];
    if (t->walkStamp_ == walk) continue;
    t->walkStamp_ = walk;
    t->update(elapsed);
    // A callback may have restarted it (finished cleared) or finished it
    // already (no longer listed); either way it stays as it is.
    if (t->finished && t->activeIndex_ >= 0) {
      removeActive(*t);
      pushFinished(*t);
    }
  }
}

void TweenManager::cancel(TweenObject* tween) {
  if (tween == nullptr || tween->activeIndex_ < 0) return;
  tween->active = false;
  tween->updated = false;
  tween->finished = false;
  tween->paused = false;
  removeActive(*tween);
}

void TweenManager::finish(TweenObject* tween) {
  if (tween == nullptr || tween->activeIndex_ < 0) return;
  tween->update(wrapSub(tween->duration, tween->time));
  // Only a completed run leaves the active list: a paused tween does not
  // advance, and one restarted by its own callbacks keeps running.
  if (tween->finished && tween->activeIndex_ >= 0) {
    removeActive(*tween);
    pushFinished(*tween);
  }
}

void TweenManager::markActive(TweenObject* tween) {
  State& s = state();
  if (tween == nullptr || tween->activeIndex_ >= 0) return;
  tween->activeIndex_ = static_cast<std::int32_t>(s.activeObjects.size());
  // Started during a walk: first advance in the next step.
  tween->walkStamp_ = s.walk;
  s.activeObjects.push_back(tween);
}

std::shared_ptr<TweenTimer> TweenManager::timer(std::int32_t duration) {
  auto t = std::make_shared<TweenTimer>();
  state().ownedTimers.push_back(t);
  t->tween(duration);
  return t;
}

void TweenManager::resetStatics() {
  State& s = state();
  for (TweenObject* t : s.activeObjects) t->activeIndex_ = -1;
  for (TweenObject* t : s.finishedObjects) t->finishedEntries_ = 0;
  s.activeObjects = {};
  s.finishedObjects = {};
}

const std::vector<TweenObject*>& TweenManager::activeObjects() { return state().activeObjects; }

const std::vector<TweenObject*>& TweenManager::finishedObjects() { return state().finishedObjects; }

void TweenManager::removeActive(TweenObject& tween) {
  State& s = state();
  const auto index = static_cast<std::size_t>(tween.activeIndex_);
  TweenObject* last = s.activeObjects.back();
  s.activeObjects[index] = last;
  last->activeIndex_ = static_cast<std::int32_t>(index);
  s.activeObjects.pop_back();
  tween.activeIndex_ = -1;
}

void TweenManager::pushFinished(TweenObject& tween) {
  state().finishedObjects.push_back(&tween);
  ++tween.finishedEntries_;
}

void TweenManager::forget(TweenObject& tween) {
  State& s = state();
  if (tween.activeIndex_ >= 0) removeActive(tween);
  if (tween.finishedEntries_ > 0) {
    std::erase(s.finishedObjects, &tween);
    tween.finishedEntries_ = 0;
  }
}

void TweenManager::pruneTimers() {
  State& s = state();
  // Freeing a timer from inside its own callback would pull the function
  // out from under the call; wait for a step with no callback running.
  if (s.callbackDepth > 0) return;
  std::erase_if(s.ownedTimers,
                [](const std::shared_ptr<TweenTimer>& t) { return t->activeIndex_ < 0 && t->finishedEntries_ == 0; });
}

int& TweenManager::callbackDepth() { return state().callbackDepth; }

}  // namespace zorbyne::utils::motion
