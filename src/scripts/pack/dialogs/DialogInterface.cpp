// "Dialog Interface": set-up, the split cache of its position and size lists, the
// dialog's sounds and the per-step upkeep of the channels it plays on.
#include "scripts/pack/dialogs/DialogInterface.h"

#include <cmath>

#include "scripts/pack/TextDatabase.h"
#include "zorbyne/behavior/ScriptHost.h"
#include "zorbyne/event/EventMap.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;

void Design_676_676_DialogInterface::init() {
  splitSettings(false);
  parsePresets();
  _EnableInput = true;
  _CharacterProperties = newMap();
  _UsedSineMotionProperties = newMap();
  _LinesofText = newList();
  _SpecialCommandsMap = newMap();
  _TextDatabase = newMap();
  _SoundsMap = newMap();
  _CurrentCharacter = -1;
  _DrawnCharacters = -1;
  _CurrentWord = -1;
  _LinesWidth = newList();
  // The text the data gives is shown once every behaviour of the actor is set up.
  if (!(_TexttoDisplay == "")) after(20, [this] { _customBlock_DisplayDialog(_TexttoDisplay); });
  addListener(self().whenUpdated, handler("_event_Updating"));
  addListener(self().whenDrawing, handler("_event_Drawing"));
  addListener(engineEvents().whenKeyPressedEvents->getOrCreateEvent(textOf(_ProceedDialog)),
              handler("_event_ProceedDialogControl"));
}

// The sixteen lists, in this order; init makes the cache anew, a preset only adds
// the texts it has not seen.
void Design_676_676_DialogInterface::splitSettings(bool refresh) {
  if (!refresh) _BehaviorSplitValues = newMap();
  const Text* lists[] = {&_DialogCanvasSize,
                         &_DialogPosition,
                         &_DialogCanvasOriginPoint,
                         &_TextXandYPositions,
                         &_TextCharacterOffsets,
                         &_NameXandYPositions,
                         &_DelaysBetweenCharacters,
                         &_IndicatorAnimation,
                         &_IndicatorXandYPositions,
                         &_ListofSounds,
                         &_BackgroundMargin,
                         &_BoxDimensions,
                         refresh ? &_PortraitXandYPositions : &_BackgroundPosition,
                         &_NameBackgroundMargin,
                         &_NameBoxDimensions,
                         refresh ? &_BackgroundPosition : &_PortraitXandYPositions};
  for (const Text* t : lists) {
    const std::string text = textOf(*t);
    if (!refresh || !hasKey(_BehaviorSplitValues, text)) _BehaviorSplitValues->set(text, split(text, ","));
  }
}

runtime::ArrayRef Design_676_676_DialogInterface::parts(const Text& text) {
  return splitCached(_BehaviorSplitValues, textOf(text), ",");
}

void Design_676_676_DialogInterface::playDialogSound(const SoundRef& sound, bool listed) {
  if (!sound) return;
  playSoundOn(sound, _SoundChannel.toDynamic());
  if (!listed || textOf(_SoundChannel) == "-") return;
  const double channel = std::trunc(asNumber(_SoundChannel.toDynamic()));
  _SoundsMap->set(runtime::formatNumber(channel), getSoundLength(sound));
}

void Design_676_676_DialogInterface::_customEvent_TextFromFile() { textFromFile(*this); }

// A listed channel is let go once the dialog's sound there has ended: when it has
// played to its length, or when the channel has gone quiet or plays a sound of
// another length (an idle channel reads position 0, which never reaches the length,
// and a later stop would silence whatever else then plays there).
void Design_676_676_DialogInterface::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  for (const std::string& key : _SoundsMap->keys()) {
    const auto channel = static_cast<std::int32_t>(asNumber(Dynamic(key)));
    const double length = asNumber(_SoundsMap->get(key));
    const bool ended = getSoundLengthForChannel(channel) != length;
    if (ended || getPositionForChannel(channel) >= length) _SoundsMap->remove(key);
  }
}

}  // namespace scripts
