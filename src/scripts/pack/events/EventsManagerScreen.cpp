// "Events Manager": the screen and sound commands (tint, shake, camera, sounds on
// channels) and the commands that switch behaviours, send custom events, drive the
// scene's timers and the event actor's effects.
#include "scripts/pack/events/EventsManager.h"

#include "zorbyne/engine/Engine.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;
using runtime::makeArray;

namespace {

// Carries out the screen, camera, sound, behaviour, event and timer commands of a cutscene line,
// and the event actor's visual effects. Fields are turned into arguments and sent to a named scene
// or actor behaviour, or straight to the engine for sounds and immediate camera moves. Sound
// commands that use a channel pass through `channel` first and do nothing on it when the number is
// refused. Shaking is the exception: starting it just stores settings in the manager, and stopping
// it also calls the engine.
constexpr const char* TINT = "Tint Screen";
constexpr const char* SLIDE = "Slide Camera";
constexpr const char* TIMERS = "Time Count";
constexpr std::int32_t CHANNELS = 32;

}  // namespace

// ---- screen ----

void Design_656_656_EventsManager::tintScreen() {
  // Fields 3 to 5 are joined into one colour, so the block gets six arguments from eight fields.
  const std::int32_t colour = colourOf(number(3), number(4), number(5));
  saySceneBlock(TINT, "TintFullScreen",
                makeArray({Dynamic(colour), Dynamic(number(6)), Dynamic(text(7)), Dynamic(text(8)), Dynamic(number(9)),
                           Dynamic(number(10))}));
}

void Design_656_656_EventsManager::removeTint() {
  saySceneBlock(TINT, "RemoveTint", makeArray({Dynamic(number(4)), Dynamic(text(3))}));
}

void Design_656_656_EventsManager::shakeScreen() {
  // Nothing shakes yet at this point: the flag, strength and time are recorded for later use. Time
  // comes before strength on the line.
  _IsShaking = true;
  _ShakeIntensity = number(4);
  _ShakeTime = number(3);
}

void Design_656_656_EventsManager::stopShake() {
  _IsShaking = false;
  // The count is zeroed here because `shakeScreen` leaves it as it finds it.
  _ShakeTicks = 0;
  Script::stopShakingScreen();
}

void Design_656_656_EventsManager::moveCamera() {
  // Each axis is decided alone, so a line can take x from the actor's centre and y from a fixed
  // number.
  if (!is(3, "To Actor")) _DummyNumberA = number(3);
  else if (eventActorLive()) _DummyNumberA = _EventActor->getXCenter();
  if (!is(4, "To Actor")) _DummyNumberB = number(4);
  else if (eventActorLive()) _DummyNumberB = _EventActor->getYCenter();
  // A duration of 0 bypasses the sliding behaviour and places the camera at once; field 6 is then
  // unused.
  if (number(5) == 0) return gameEngine().moveCamera(_DummyNumberA, _DummyNumberB);
  saySceneBlock(SLIDE, "SlideCamera",
                makeArray({Dynamic(_DummyNumberA), Dynamic(_DummyNumberB), Dynamic(number(5)), Dynamic(text(6))}));
}

void Design_656_656_EventsManager::autoScroll() {
  saySceneBlock(SLIDE, "SetAutoScroll", makeArray({Dynamic(text(3))}));
}

// ---- sound ----

// The channel a field names, 0 to 31; any other number is the line's fault.
std::optional<std::int32_t> Design_656_656_EventsManager::channel(std::size_t k) {
  // An empty result means the warning is already logged, so callers just stop. Channel 31 is
  // accepted, while 32 and -1 are refused.
  const std::int32_t c = wholeNumber(k);
  if (c >= 0 && c < CHANNELS) return c;
  lineWarning("no sound channel " + text(k));
  return std::nullopt;
}

void Design_656_656_EventsManager::playSound() {
  _DummyText = text(4);
  if (contains(textOf(_DummyText), "Key:")) _customEvent_SoundFromDatabase();
  _UsedSound = Script::getSoundByName(textOf(_DummyText));
  const bool once = is(3, "Once");
  // "-" in the channel field plays the sound without a chosen channel.
  if (is(5, "-")) {
    if (once) Script::playSound(_UsedSound);
    else Script::loopSound(_UsedSound);
    return;  // a start position needs a channel
  }
  auto c = channel(5);
  // Leaving here keeps a refused channel from starting the sound at all.
  if (!c) return;
  if (once) Script::playSoundOnChannel(_UsedSound, *c);
  else Script::loopSoundOnChannel(_UsedSound, *c);
  // The position is applied after the start call because it acts on the channel, which must
  // already hold this sound.
  if (present(6)) Script::setPositionForChannel(*c, wholeNumber(6));
}

void Design_656_656_EventsManager::panSound() {
  // The line gives a percentage: 50 becomes 0.5 and -100 becomes -1.
  if (auto c = channel(4)) Script::setPanningForChannel(number(3) / 100, *c);
}

void Design_656_656_EventsManager::manageSound() {
  auto c = channel(4);
  if (!c) return;
  // The three words exclude each other, and any other word leaves the channel as it is.
  if (is(3, "Stop")) Script::stopSoundOnChannel(*c);
  if (is(3, "Pause")) Script::pauseSoundOnChannel(*c);
  if (is(3, "Resume")) Script::resumeSoundOnChannel(*c);
}

void Design_656_656_EventsManager::setVolume() {
  // Field 3 may name a game attribute or be a plain number, and the attribute wins. "80" is read
  // as the number 80 unless an attribute of that name holds a value.
  const Dynamic held = gameAttribute(text(3));
  const double volume = held.isNull() ? number(3) : asNumber(gameAttribute(text(3)));
  if (auto c = channel(4)) Script::fadeSoundOnChannel(*c, number(5), roundedNumber(volume));
}

// ---- behaviours, triggers, timers ----

void Design_656_656_EventsManager::manageBehaviors() {
  const bool disable = is(4, "Disable");
  // Several behaviours can be switched by one line: "A-B" handles A and then B. Any word but
  // "Disable" in field 4 enables them.
  ArrayRef names = split(text(5), "-");
  if (is(3, "Scene")) {
    for (std::size_t i = 0; i < sizeOf(names); ++i) {
      const std::string name = pieceText(names, i);
      // Names the scene does not have are passed over, and the rest of the list is still handled.
      if (!Script::sceneHasBehavior(name)) continue;
      if (disable) Script::disableBehaviorForScene(name);
      else Script::enableBehaviorForScene(name);
    }
  }
  if (is(3, "Actor") && eventActorLive()) {
    if (disable) disableEach(*_EventActor, names);
    else enableEach(*_EventActor, names);
  }
}

// The actor form needs an event actor; without one it is the line's fault.
void Design_656_656_EventsManager::trigger() {
  const std::string name = text(5);
  // "One" sends the event to the behaviour named in field 6, "All" to every behaviour of the
  // target. Any word but "Actor" in field 3 means the scene.
  const bool one = is(4, "One"), all = is(4, "All");
  if (is(3, "Actor")) {
    // An unknown word leaves before the actor check, so it causes no warning about a missing
    // actor.
    if (!(one || all)) return;
    if (!eventActorLive()) return lineWarning("no event actor");
    if (one) sayEvent(*_EventActor, text(6), name);
    else shoutEvent(*_EventActor, name);
    return;
  }
  if (one) saySceneEvent(text(6), name);
  if (all) shoutSceneEvent(name);
}

void Design_656_656_EventsManager::modifyTimer() {
  saySceneBlock(TIMERS, "ModifyTimerID", makeArray({Dynamic(text(3)), Dynamic(text(4))}));
}

void Design_656_656_EventsManager::timerState() {
  // The state is passed as a true or false value: any word but "Activate" switches the timer off.
  saySceneBlock(TIMERS, "SetTimerState", makeArray({Dynamic(text(3)), Dynamic(is(4, "Activate"))}));
}

// ---- the event actor's effects ----

void Design_656_656_EventsManager::particles() {
  // Field 4 names the preset and field 3 becomes the on/off flag. `afterImage` and `aura` pass
  // their fields in the same way.
  if (eventActorLive())
    sayBlock(*_EventActor, "New Particles", "SetParticlePreset",
             makeArray({Dynamic(text(4)), Dynamic(is(3, "Activate"))}));
}

void Design_656_656_EventsManager::afterImage() {
  if (eventActorLive())
    sayBlock(*_EventActor, "After Image", "AfterImagePreset",
             makeArray({Dynamic(text(4)), Dynamic(is(3, "Activate"))}));
}

void Design_656_656_EventsManager::aura() {
  if (eventActorLive())
    sayBlock(*_EventActor, "Actor Aura", "ActorAuraPreset", makeArray({Dynamic(text(4)), Dynamic(is(3, "Activate"))}));
}

void Design_656_656_EventsManager::colorSwap() {
  if (eventActorLive()) sayBlock(*_EventActor, "Color Swap", "SwapColorMode", makeArray({Dynamic(text(3))}));
}

void Design_656_656_EventsManager::outline() {
  if (!eventActorLive()) return;
  // The single number of field 3 goes first, followed by one colour built from fields 4 to 6.
  sayBlock(*_EventActor, "Actor Outline", "SetActorOutline",
           makeArray({Dynamic(number(3)), Dynamic(colourOf(number(4), number(5), number(6)))}));
}

}  // namespace scripts
