// "Die Over Time": an actor ended after a time or an animation, with settings that
// change with an actor value and the current animation.
#include "scripts/pack/player/DieOverTime.h"

#include "zorbyne/utils/motion/Easing.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;
using zorbyne::utils::motion::Easing;

namespace {

constexpr const char* ANIMATION_TIME = "[Animation]";

}  // namespace

runtime::MapRef Design_685_685_DieOverTime::defaultSettings() {
  return runtime::makeMap({{"Example", "true,false,false,0.8,No Fade,0,Fire Fade,Trigger-Trigger-Trigger"}});
}

void Design_685_685_DieOverTime::init() {
  self().makeAlwaysSimulate();
  addListener(self().whenUpdated, handler("_event_Updated"));
}

void Design_685_685_DieOverTime::_event_Updated(double) {
  if (!behaviorEnabled()) return;
  Actor& a = self();
  if (!_HandleTimeUp) takeSettings();
  if (!_Initialized) {
    _Initialized = true;
    after(10, [this] {
      if (_Fade == "From Start") self().fadeTo(0, _FadeTime, Easing::backOut);
    });
  }
  if (!_FreezeTime && (!_OffScreenOnly || !a.isOnScreen())) _TimeTicks += STEP_SECONDS;
  if (!_HandleTimeUp && timeIsUp()) endTime();
  if (_KillonTime && _HandleDieAnimation && (!a.isAnimationPlaying() || a.getAnimation() != textOf(_DieAnimation)))
    recycleActor(&a);
}

// A settings entry applied when its key first matches, and again whenever
// the key has changed in between.
void Design_685_685_DieOverTime::takeSettings() {
  Actor& a = self();
  const Dynamic keyValue = a.getActorValue(textOf(_SettingsActorValueName));
  std::string key = keyValue.isNull() ? std::string() : textOf(keyValue);
  if (_SettingsbyAnimation) key += a.getAnimation();
  _UsedKey = key;
  if (!(_UsedKey == _OldSettigs) && hasKey(_Settings, key)) {
    _UsedSettingsList = split(textOf(_Settings->get(key)), ",");
    _KillonTime = pieceBool(_UsedSettingsList, 0);
    _Stop = pieceBool(_UsedSettingsList, 1);
    _OffScreenOnly = pieceBool(_UsedSettingsList, 2);
    _Time = pieceText(_UsedSettingsList, 3);
    _Fade = pieceText(_UsedSettingsList, 4);
    _FadeTime = pieceNumber(_UsedSettingsList, 5);
    _DieAnimation = pieceText(_UsedSettingsList, 6);
    if (!piece(_UsedSettingsList, 7).isNull()) {
      _Triggers = split(pieceText(_UsedSettingsList, 7), "-");
    } else if (_Triggers) {
      _Triggers->clear();
    } else {
      _Triggers = newList();
    }
  }
  _OldSettigs = _UsedKey;
}

// A time that is no number (empty, "[Animation]") never passes the first test.
bool Design_685_685_DieOverTime::timeIsUp() {
  const std::string time = textOf(_Time);
  if (_TimeTicks >= asNumber(Dynamic(time))) return true;
  return time == ANIMATION_TIME && !self().isAnimationPlaying();
}

void Design_685_685_DieOverTime::endTime() {
  Actor& a = self();
  _HandleTimeUp = true;
  if (_Stop) {
    a.setIgnoreGravity(true);
    a.setXVelocity(0);
    a.setYVelocity(0);
  }
  for (std::size_t i = 0; i < sizeOf(_Triggers); ++i) shoutEvent(a, textOf(elementAt(_Triggers, i)));
  if (_Fade == "After Time") {
    a.fadeTo(0, _FadeTime, Easing::backOut);
    if (_KillonTime) after(_FadeTime * 1000, [this] { recycleActor(&self()); });
  }
  a.setAnimation(textOf(_DieAnimation));
  if (_KillonTime) _HandleDieAnimation = true;
}

}  // namespace scripts
