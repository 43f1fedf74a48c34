// "Scene Soundtrack": the scene's music chosen by conditions, crossfaded between two
// channels, queued after the track that plays, and remembered in a state map kept
// in a game attribute so that music runs on across scenes.
#include "scripts/pack/scenes/SceneSoundtrack.h"

#include <cmath>

#include "runtime/Convert.h"
#include "zorbyne/models/SoundChannel.h"
#include "zorbyne/utils/Log.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;

namespace {

// Put in front of an entry's text to make a key, so that one map can hold the entry's fields, its
// conditions and its sound pieces side by side.
constexpr const char* CONDITIONS = "Conditions";
constexpr const char* SOUND_NAME = "SoundNameData";
constexpr const char* SILENCE = "[No Soundtrack]";

}  // namespace

// ---- set-up ----

void Design_672_672_SceneSoundtrack::init() {
  // Below zero means that no track is waiting. At the attribute's default of 0, startPending would
  // take a track as due on the first step.
  _FadeTicks = -1;
  _SoundtrackQueue = newList();
  _BehaviorSplitValues = newMap();
  // The split list is filed under the attribute's own text, which is how channelAtIndex and the
  // drawing find it again.
  _BehaviorSplitValues->set(textOf(_SoundChannel), split(textOf(_SoundChannel), ","));
  _BehaviorSplitValues->set(textOf(_DebugPosition), split(textOf(_DebugPosition), ","));
  if (MapRef state = stateMap()) {
    const Dynamic index = state->get("Index");
    const std::optional<std::int32_t> i = wholeNumberIn(index, 0, 1);
    // A missing Index is normal for an empty state and passes quietly; only a value that is there
    // but is not 0 or 1 is logged.
    if (!i && !index.isNull()) savedDataWarning("the soundtrack's Index", index, "channel index 0 used");
    _ChannelIndex = i.value_or(0);
    const Dynamic queue = state->get("Queue");
    if (_SaveQueuedSoundtrack && !queue.isNull()) {
      ArrayRef names = listOf(queue);
      // The queue is restored whole or not at all: one element that is no text drops the list.
      bool texts = names != nullptr;
      for (std::size_t i = 0; texts && i < sizeOf(names); ++i) texts = elementAt(names, i).isString();
      // A copy, because the live queue is erased from as tracks start and the stored list should
      // change only through storeQueue.
      if (texts) _SoundtrackQueue = copyList(names);
      else savedDataWarning("the soundtrack's Queue", queue, "skipped");
    }
  } else {
    clearState();
  }
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
  addListener(engineEvents().whenDrawing, handler("_event_Drawing"));
}

// ---- the state map ----

// The state map can come from a saved game: a value that is no map is logged and
// replaced by an empty map.
MapRef Design_672_672_SceneSoundtrack::stateMap() {
  const std::string name = textOf(_SoundtrackGlobalValueName);
  // No attribute gives null and not an empty map, so callers can tell a state never made from one
  // that was cleared.
  const Dynamic held = gameAttribute(name);
  if (held.isNull()) return nullptr;
  return storedMap(name);
}

// This puts a new map in the attribute, so a map fetched earlier is no longer the state and must
// be fetched again.
void Design_672_672_SceneSoundtrack::clearState() { setGameAttribute(textOf(_SoundtrackGlobalValueName), newMap()); }

// "Channel" names one of the engine's 32 channels, or nothing usable.
std::optional<std::int32_t> Design_672_672_SceneSoundtrack::stateChannel(const MapRef& state) {
  const Dynamic channel = entryOf(state, "Channel");
  std::optional<std::int32_t> n = wholeNumberIn(channel, 0, zorbyne::models::SoundChannel::COUNT - 1);
  if (!n) savedDataWarning("the soundtrack's Channel", channel, "no channel faded or stopped");
  return n;
}

double Design_672_672_SceneSoundtrack::channelAtIndex() {
  // With "31,30", index 0 gives channel 31 and index 1 gives channel 30.
  return pieceNumber(listOf(entryOf(_BehaviorSplitValues, textOf(_SoundChannel))),
                     static_cast<std::size_t>(_ChannelIndex > 0 ? 1 : 0));
}

void Design_672_672_SceneSoundtrack::storeQueue() {
  if (!_SaveQueuedSoundtrack) return;
  if (MapRef state = stateMap()) state->set("Queue", copyList(_SoundtrackQueue));
}

// ---- choosing an entry ----

void Design_672_672_SceneSoundtrack::_customEvent_ConditionalSoundtrack() {
  // The first entry that holds is applied and the rest are not looked at. When none holds, the
  // track and fade times stay as they are.
  for (std::size_t i = 0; i < sizeOf(_ConditionalSoundtrack); ++i) {
    const std::string entry = textOf(elementAt(_ConditionalSoundtrack, i));
    if (!entryHolds(entry)) continue;
    applyEntry(entry);
    return;
  }
}

bool Design_672_672_SceneSoundtrack::entryHolds(const std::string& entry) {
  // An entry is split once and kept under its own text, as the choice can be made again after a
  // reset. Its fields are "sound|needed count|conditions".
  if (!hasKey(_BehaviorSplitValues, entry)) {
    ArrayRef fields = split(entry, "|");
    _BehaviorSplitValues->set(entry, fields);
    _BehaviorSplitValues->set(CONDITIONS + entry, split(pieceText(fields, 2), "/"));
  }
  ArrayRef fields = listOf(_BehaviorSplitValues->get(entry));
  ArrayRef conditions = listOf(entryOf(_BehaviorSplitValues, CONDITIONS + entry));
  _SoundConditions = 0;
  // An empty condition (an entry with none, or a doubled "/") is no condition: read as
  // one, it would look up a behaviour without a name.
  for (std::size_t c = 0; c < sizeOf(conditions); ++c) {
    const std::string condition = textOf(elementAt(conditions, c));
    if (!condition.empty() && conditionHolds(condition)) _SoundConditions += 1;
  }
  // With three conditions a count of 1 asks for any of them and 3 for all; 0 holds without
  // conditions, which suits a default at the end of the list.
  return _SoundConditions >= pieceNumber(fields, 1);
}

bool Design_672_672_SceneSoundtrack::conditionHolds(const std::string& condition) {
  ArrayRef fields = splitCached(_BehaviorSplitValues, condition, ",");
  _ComparisonValue = comparisonValue(fields);
  const std::string op = pieceText(fields, 3);
  const std::string value = textOf(_ComparisonValue);
  const std::string reference = pieceText(fields, 4);
  // Equal and Different work on text, so "2" and "2.0" are different; the two below turn both
  // sides into numbers first. An unknown test does not hold.
  if (op == "Equal") return value == reference;
  if (op == "Different") return value != reference;
  if (op == "Greater") return asNumber(Dynamic(value)) > asNumber(Dynamic(reference));
  if (op == "Smaller") return asNumber(Dynamic(reference)) > asNumber(Dynamic(value));
  return false;
}

// The value under test as text. For a list or map value the part of the kind after
// ":" gives the element's index or the entry's key ("List:2", "Map:Level").
std::string Design_672_672_SceneSoundtrack::comparisonValue(const ArrayRef& fields) {
  const std::string attribute = pieceText(fields, 0);
  const std::string source = pieceText(fields, 1);
  const std::string kind = pieceText(fields, 2);
  const Dynamic value =
      source == "[Global Value]" ? gameAttribute(attribute) : Script::getValueForScene(source, attribute);
  if (kind == "-" || value.isNull()) return textOf(value);
  ArrayRef kindParts = split(kind, ":");
  if (pieceText(kindParts, 0) == "List")
    return textOf(elementAtNumber(listOf(value), std::trunc(pieceNumber(kindParts, 1))));
  return textOf(entryOf(mapOf(value), pieceText(kindParts, 1)));
}

void Design_672_672_SceneSoundtrack::applyEntry(const std::string& entry) {
  ArrayRef fields = listOf(_BehaviorSplitValues->get(entry));
  ArrayRef sound = listOf(entryOf(_BehaviorSplitValues, SOUND_NAME + entry));
  if (!sound) {
    sound = split(pieceText(fields, 0), ",");
    _BehaviorSplitValues->set(SOUND_NAME + entry, sound);
  }
  const std::string name = pieceText(sound, 0);
  // "Theme,Queue" only adds Theme to the queue and leaves the chosen track alone. "Theme,0.5,1,2"
  // chooses it, with a fade-out of 0.5 s, a start after 1 s and a fade-in of 2 s.
  if (pieceText(sound, 1) == "Queue") {
    _SoundtrackQueue->push_back(Dynamic(name));
    storeQueue();
    return;
  }
  _Soundtrack = name == SILENCE ? nullptr : Script::getSoundByName(name);
  _SoundFadeOutTime = pieceNumber(sound, 1);
  _SoundFadeInStart = pieceNumber(sound, 2);
  _SoundFadeInTime = pieceNumber(sound, 3);
}

// ---- the update step ----

void Design_672_672_SceneSoundtrack::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  // The choice waits for the first enabled update, and is made once until ResetSoundtrack clears
  // the flag.
  if (!_Initialized) {
    _Initialized = true;
    _customEvent_ConditionalSoundtrack();
    MapRef state = stateMap();
    if (!state) {
      clearState();
      state = stateMap();
    }
    // When the state already names the chosen track, nothing is started, which lets music run on
    // into a scene with the same choice. Tracks in the queue also hold back a direct start.
    if (textOf(state->get("Sound")) != textOf(runtime::toDynamic(_Soundtrack)) && sizeOf(_SoundtrackQueue) == 0)
      startChosenTrack(state);
  }
  // Called in the same step as the choice, so a track with a delay of 0 starts without waiting for
  // another update.
  startPending();
  followQueue();
}

// A track chosen: the old one fades out, and the new one waits on this channel or the other.
void Design_672_672_SceneSoundtrack::startChosenTrack(const MapRef& state) {
  // An empty state means no earlier track: nothing to fade out, and no reason to change channel.
  const bool hadTrack = !state->empty();
  if (hadTrack && asBoolean(state->get("Playing"))) {
    state->set("Playing", false);
    if (std::optional<std::int32_t> channel = stateChannel(state)) {
      // Kept in an attribute of its own because the stop comes later, when _SelectedSoundChannel
      // may already be the new track's channel.
      _PreviousChannel = *channel;
      Script::fadeOutSoundOnChannel(*channel, _SoundFadeOutTime);
      after(_SoundFadeOutTime * 1000, [this] { Script::stopSoundOnChannel(whole(_PreviousChannel)); });
    }
  }
  // The new track changes channel unless it starts after the fade-out is over. A start at 1.0
  // after a fade of 0.5 can reuse the channel; a start at 0.5 cannot, since the stop due at 0.5
  // would cut it off.
  if (hadTrack && !(_SoundFadeInStart > _SoundFadeOutTime)) {
    _ChannelIndex += 1;
    if (_ChannelIndex > 1) _ChannelIndex = 0;
  }
  _SelectedSoundChannel = channelAtIndex();
  // Recorded before the track sounds, so the state already names the choice while the delay runs.
  state->set("Sound", textOf(runtime::toDynamic(_Soundtrack)));
  // The delay is in seconds, counted down by startPending. For silence nothing is set to wait, and
  // the old track just fades out.
  if (_Soundtrack) _FadeTicks = _SoundFadeInStart;
}

// A waiting track starts once its delay has run out, at volume 0, and fades in.
void Design_672_672_SceneSoundtrack::startPending() {
  if (!(_FadeTicks >= 0)) return;
  _FadeTicks -= STEP_SECONDS;
  if (_FadeTicks > 0) return;
  // Back to idle before the start, so the next update does not start the track again.
  _FadeTicks = -1;
  MapRef state = stateMap();
  if (!state) {
    clearState();
    state = stateMap();
  }
  // Channel tells a later fade or stop where the music is, Index lets the next scene's init go on
  // with the same channel, and Playing allows a fade-out at the next change.
  state->set("Channel", _SelectedSoundChannel);
  state->set("Index", _ChannelIndex);
  state->set("Playing", true);
  const std::int32_t channel = whole(_SelectedSoundChannel);
  if (_Soundtrack) Script::loopSoundOnChannel(_Soundtrack, channel);
  Script::setVolumeForChannel(0, channel);
  Script::fadeInSoundOnChannel(channel, _SoundFadeInTime);
}

// A queued track starts, unfaded, once the channel has played its track and stopped.
void Design_672_672_SceneSoundtrack::followQueue() {
  if (sizeOf(_SoundtrackQueue) == 0) return;
  MapRef state = stateMap();
  if (!state) return;
  const std::string first = textOf(elementAt(_SoundtrackQueue, 0));
  // The first queued track is already the current one, for instance queued again by the same entry
  // in a new scene. It is dropped, one per update, instead of being played twice.
  if (textOf(state->get("Sound")) == first) {
    _SoundtrackQueue->erase(_SoundtrackQueue->begin());
    storeQueue();
    return;
  }
  if (state->empty()) {
    _SelectedSoundChannel = channelAtIndex();
  } else if (std::optional<std::int32_t> channel = stateChannel(state)) {
    _SelectedSoundChannel = *channel;
  } else {
    return;
  }
  const std::int32_t channel = whole(_SelectedSoundChannel);
  const double position = Script::getPositionForChannel(channel);
  // The position is 0 both before a track starts and after it ends. Only a 0 that follows a
  // position above 0 counts as the end: for 0, 120, 0 the queue moves on at the third reading.
  if (position > 0) _QueueStarted = true;
  if (!(_QueueStarted && position == 0)) return;
  if (first == SILENCE) {
    Script::stopSoundOnChannel(channel);
    _Soundtrack = nullptr;
  } else {
    _Soundtrack = Script::getSoundByName(first);
    if (_Soundtrack) Script::loopSoundOnChannel(_Soundtrack, channel);
  }
  _SoundtrackQueue->erase(_SoundtrackQueue->begin());
  state->set("Sound", textOf(runtime::toDynamic(_Soundtrack)));
  state->set("Channel", _SelectedSoundChannel);
  state->set("Index", _ChannelIndex);
  storeQueue();
  // The next queued track has to wait until this one has been seen running in its turn.
  _QueueStarted = false;
}

// ---- messages ----

void Design_672_672_SceneSoundtrack::_customEvent_FadeMusic() {
  MapRef state = stateMap();
  if (!state) return;
  if (std::optional<std::int32_t> channel = stateChannel(state))
    Script::fadeOutSoundOnChannel(*channel, _SoundFadeOutTime);
  // The state is read afresh when the fade is over, and the channel it names by then is stopped. A
  // new track should therefore be chosen only after this has run, or it is stopped and its state
  // cleared too.
  after(_SoundFadeOutTime * 1000, [this] {
    MapRef now = stateMap();
    if (!now) return;
    if (std::optional<std::int32_t> channel = stateChannel(now)) Script::stopSoundOnChannel(*channel);
    clearState();
  });
}

void Design_672_672_SceneSoundtrack::_customEvent_StopSoundtrack() {
  MapRef state = stateMap();
  if (!state) return;
  // The channel must be read before the state is cleared, as the empty map no longer names it.
  if (std::optional<std::int32_t> channel = stateChannel(state)) Script::stopSoundOnChannel(*channel);
  clearState();
}

void Design_672_672_SceneSoundtrack::_customEvent_ResetSoundtrack() {
  MapRef state = stateMap();
  // The index is taken over before the map that holds it is replaced. An empty map has none and
  // would only cause a needless warning.
  if (state && !state->empty()) {
    const Dynamic index = state->get("Index");
    if (std::optional<std::int32_t> i = wholeNumberIn(index, 0, 1)) _ChannelIndex = *i;
    else savedDataWarning("the soundtrack's Index", index, "the channel index kept");
  }
  clearState();
  // The next update chooses again. As the state is now empty, it fades nothing out and keeps the
  // channel index; a track still sounding is not stopped here.
  _Initialized = false;
}

void Design_672_672_SceneSoundtrack::_customEvent_ClearSoundtrackQueue() {
  if (_SoundtrackQueue) _SoundtrackQueue->clear();
  else _SoundtrackQueue = newList();
  // The stored copy is emptied as well, or the next scene would restore the old queue.
  storeQueue();
}

// ---- debug text ----

void Design_672_672_SceneSoundtrack::_event_Drawing(GRef g, double, double) {
  if (!behaviorEnabled() || !_Debug) return;
  g->translateToScreen();
  Script::setDrawingLayerToSceneLayer();
  g->setFont(_DebugFont);
  ArrayRef at = listOf(entryOf(_BehaviorSplitValues, textOf(_DebugPosition)));
  const double x = pieceNumber(at, 0), y = pieceNumber(at, 1);
  g->drawString("Now Playing:" + textOf(runtime::toDynamic(_Soundtrack)), x, y);
  const double line = lineHeightOf(_DebugFont);
  // Queued names go below the first line: with y 0 and a line height of 20 they are drawn at 20,
  // 40 and so on.
  for (std::size_t k = 0; k < sizeOf(_SoundtrackQueue); ++k)
    g->drawString("Queued:" + textOf(elementAt(_SoundtrackQueue, k)), x, y + static_cast<double>(k + 1) * line);
}

}  // namespace scripts
