// Tweening a script's own number fields.
#include "zorbyne/behavior/Script.h"

#include "runtime/Convert.h"
#include "zorbyne/utils/motion/TweenFloat.h"
#include "zorbyne/utils/motion/TweenManager.h"

namespace zorbyne::behavior {

using runtime::Dynamic;
using utils::motion::TweenFloat;
using utils::motion::TweenManager;

namespace {

TweenFloat* tweenIn(const runtime::MapRef& tweens, const std::string& name) {
  if (!tweens) return nullptr;
  Dynamic t = tweens->get(name);
  // A missing entry or an object of another type gives null, which the callers treat as no tween.
  return t.isObject() ? dynamic_cast<TweenFloat*>(t.getObject()) : nullptr;
}

}  // namespace

void Script::tweenNumber(const std::string& fieldName, double target, const Dynamic& duration,
                         const utils::motion::EasingFunction* easing) {
  // A null duration means one second.
  double seconds = duration.isNull() ? 1.0 : runtime::toNumber(duration);
  if (!attributeTweens) attributeTweens = runtime::makeMap();
  TweenFloat* tween = tweenIn(attributeTweens, fieldName);
  // Each field has one tween, reused by later calls, so two tweens never write the same field and
  // the callback is attached once.
  if (!tween) {
    auto made = std::make_shared<TweenFloat>();
    tween = made.get();
    // The tween belongs to this script, so the callback may hold both plainly.
    made->doOnUpdate(
        utils::motion::callback([this, tween, fieldName] { setFieldByName(fieldName, Dynamic(tween->value)); }));
    // From here the map keeps the tween alive; `tween` stays valid after `made` ends.
    attributeTweens->set(fieldName, Dynamic(made));
  }
  // Starts from the field's present value, even halfway through an earlier tween. A duration of
  // 0.25 becomes 250 ms.
  double from = runtime::toNumber(getFieldByName(fieldName));
  tween->tween(from, target, easing, runtime::truncToInt32(seconds * 1000));
}

void Script::abortTweenNumber(const std::string& fieldName) {
  // The entry stays in the map for the next tweenNumber on this field.
  if (TweenFloat* tween = tweenIn(attributeTweens, fieldName)) TweenManager::cancel(tween);
}

void Script::pauseTweens() {
  if (!attributeTweens) return;
  for (const auto& [name, t] : *attributeTweens) {
    // Only a flag is set, so unpauseTweens needs nothing but to clear it.
    if (TweenFloat* tween = tweenIn(attributeTweens, name)) tween->paused = true;
  }
}

void Script::unpauseTweens() {
  if (!attributeTweens) return;
  for (const auto& [name, t] : *attributeTweens) {
    if (TweenFloat* tween = tweenIn(attributeTweens, name)) tween->paused = false;
  }
}

}  // namespace zorbyne::behavior
