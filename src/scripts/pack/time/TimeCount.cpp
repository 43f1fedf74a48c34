// "Time Count": named timers counting 0.01 s a step up or down, their save rules
// into the saved-times map, the running list and the stopped flag kept in game
// attributes, the time format and the display on the HUD.
#include "scripts/pack/time/TimeCount.h"

#include <cmath>

#include "runtime/Convert.h"
#include "zorbyne/behavior/ScriptImages.h"
#include "zorbyne/statics/EngineStatics.h"
#include "zorbyne/utils/Log.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;
using zorbyne::behavior::ScriptImages;

namespace {

constexpr const char* RESIZER = "Resize Scene Menu Window";

// Whole numbers of the time format: 32-bit, wrapping like the format's own.
std::string wholeText(double x) { return std::to_string(runtime::truncToInt32(std::floor(x))); }

}  // namespace

// The parts are, from 0: start value in seconds, direction, name, save rule, "AutoSave", "Load",
// when it is shown, and the two separators of the time format. The second entry thus starts
// "Countdown" at 120, counts it down and shows it only while it runs.
runtime::ArrayRef Design_666_666_TimeCount::defaultSettings() {
  return runtime::makeArray({Dynamic("0/Time Up/Stage1/Replace Smaller/-/-/Always/:/[Off]"),
                             Dynamic("120/Time Down/Countdown/Replace Bigger/-/-/Active/:/:"),
                             Dynamic("0/Time Up/GameTime/Always Replace/AutoSave/Load/Hide/:/:")});
}

// The parts are, from 0: a share of the screen width and an x offset, a share of the height and a
// y offset, the share of the text's width to move left, the background's x and y offset from the
// text, and the animation or image name. The default puts the text at 10,10 and its background at
// 8,8.
runtime::ArrayRef Design_666_666_TimeCount::defaultPositions() {
  return runtime::makeArray({Dynamic("0,10,0,10,0,-2,-2,Animation")});
}

// ---- the time format ----

std::string Design_666_666_TimeCount::_customBlock_FormatTimer(double t, const Text& first, const Text& second) {
  // For 83.25 the whole part is 83 and the fraction 0.25, so d is 2 and h is 25 - 20 = 5. The rest
  // of the minute is 23.25, which gives tens 2 and units 3, and m is 1: with ":" twice the text is
  // "1:23:25". Minutes are not carried into hours, so 3600 starts with "60".
  const double w = std::floor(t);
  const double f = t - w;
  const double d = std::floor(f * 10);
  const double h = std::floor(f * 100 - 10 * d);
  const double r = std::fmod(t, 60);
  const double tens = std::floor(r / 10);
  const double units = std::floor(r) - 10 * tens;
  const double m = std::floor(t / 60);
  return wholeText(m) + textOf(first) + wholeText(tens) + wholeText(units) + textOf(second) + wholeText(d) +
         wholeText(h);
}

// ---- set-up ----

void Design_666_666_TimeCount::init() {
  // The cache comes first, as the later steps fill it and partsOf reads from it. Positions and the
  // background size are split here, timer settings in takeSavedTimes.
  _BehaviorSplitValues = newMap();
  _BehaviorSplitValues->set(textOf(_BackgroundDimensions), split(textOf(_BackgroundDimensions), ","));
  for (std::size_t i = 0; i < sizeOf(_TimerPositions); ++i) {
    const std::string position = textOf(elementAt(_TimerPositions, i));
    _BehaviorSplitValues->set(position, split(position, ","));
  }
  takeRunningList();
  takeSavedTimes();
  setUpDisplay();
  // The listeners are added last because the handlers use the timer map and the picture made by
  // the steps above.
  addListener(engineEvents().whenUpdated, handler("_event_Updated"));
  addListener(engineEvents().whenDrawing, handler("_event_Drawing"));
}

// Steps 3 and 4: the running list of the settings, or the one a scene before left.
void Design_666_666_TimeCount::takeRunningList() {
  // The settings' list is taken first, so it stays in force on each early return below.
  _TimersOn = newList();
  if (!isEmptyText(_ActiveTimers)) _TimersOn = split(textOf(_ActiveTimers), ",");
  if (isEmptyText(_ActiveTimersGlobalValue)) return;
  const std::string name = textOf(_ActiveTimersGlobalValue);
  const Dynamic held = gameAttribute(name);
  if (held.isNull()) {
    // Only the attribute gets the empty list; _TimersOn keeps the settings' timers, and the next
    // full update writes them to the attribute.
    setGameAttribute(name, newList());
    return;
  }
  ArrayRef names = listOf(held);
  // One entry that is not a text rejects the whole list, not just that entry.
  bool texts = names != nullptr;
  for (std::size_t i = 0; texts && i < sizeOf(names); ++i) texts = elementAt(names, i).isString();
  if (!texts) {
    savedDataWarning("the running timers " + name, held, "the settings' timers run");
    setGameAttribute(name, newList());
    return;
  }
  _TimersOn = copyList(names);
}

// Steps 5 and 6: each timer from its start value, or a "Load" timer from the
// saved-times map, whose values are checked.
void Design_666_666_TimeCount::takeSavedTimes() {
  _TimersMap = newMap();
  MapRef saved = savedTimes();
  for (std::size_t i = 0; i < sizeOf(_TimerSettings); ++i) {
    const std::string setting = textOf(elementAt(_TimerSettings, i));
    ArrayRef parts = split(setting, "/");
    // The key is the full setting text, so a setting whose text changes later is no longer found
    // by partsOf.
    _BehaviorSplitValues->set(setting, parts);
    const std::string name = pieceText(parts, 2);
    Dynamic value = asNumber(piece(parts, 0));
    // An empty map leaves the start value in place. Once the map holds anything, the saved entry
    // replaces the start value even if this name is not in it; the timer then holds null, as it
    // does after a rejected value.
    if (pieceText(parts, 5) == "Load" && !saved->empty()) {
      value = saved->get(name);
      if (!value.isNull() && !(value.isNumber() && std::isfinite(value.getFloat()))) {
        savedDataWarning("the saved time of " + name, value, "the timer starts at 0");
        value = Dynamic();
      }
    }
    // Times are kept by name alone. Names should be unique, since two settings with one name would
    // both step the same value in each update.
    _TimersMap->set(name, value);
  }
}

// applySaveRule writes into this map and stores nothing back, so it relies on getting the very map
// that the attribute holds.
MapRef Design_666_666_TimeCount::savedTimes() { return storedMap(textOf(_SaveGlobalValue)); }

ArrayRef Design_666_666_TimeCount::partsOf(const Dynamic& entry) {
  return listOf(entryOf(_BehaviorSplitValues, textOf(entry)));
}

// ---- the update step ----

void Design_666_666_TimeCount::_event_Updated(double) {
  if (!behaviorEnabled()) return;
  // A pause skips the whole step, including the automatic saves and the write of the running list.
  if (_StopifPaused && zorbyne::EngineStatics::paused) return;
  // The attribute wins over the field in each update, which lets other code stop the timers by
  // setting it.
  if (!isEmptyText(_TimerStateGlobalValue)) {
    const Dynamic stopped = gameAttribute(textOf(_TimerStateGlobalValue));
    if (!stopped.isNull()) StopTimer = asBoolean(stopped);
  }
  for (std::size_t i = 0; i < sizeOf(_TimerSettings); ++i) {
    ArrayRef parts = partsOf(elementAt(_TimerSettings, i));
    if (!parts) continue;  // a setting given after set-up
    const std::string name = pieceText(parts, 2);
    if (listContains(_TimersOn, Dynamic(name)) && !StopTimer) {
      // Any direction other than "Time Up" counts down. The step is fixed and the elapsed time is
      // ignored, so a timer measures the number of updates, not real time.
      const double step = pieceText(parts, 1) == "Time Up" ? STEP_SECONDS : -STEP_SECONDS;
      _TimersMap->set(name, asNumber(_TimersMap->get(name)) + step);
    }
    // This holds for each timer, running or not, so a negative amount from
    // _customBlock_ModifyTimerID also ends at 0 here. It must stay ahead of the save rule, or a
    // time below zero could be saved.
    if (asNumber(_TimersMap->get(name)) <= 0) _TimersMap->set(name, Dynamic(0));
    // The stopped flag holds back automatic saving, but a timer missing from the running list is
    // still saved.
    if (pieceText(parts, 4) == "AutoSave" && !StopTimer) applySaveRule(parts);
  }
  // Changes made by _customBlock_SetTimerState reach the attribute here, even while the timers are
  // stopped.
  if (!isEmptyText(_ActiveTimersGlobalValue)) setGameAttribute(textOf(_ActiveTimersGlobalValue), copyList(_TimersOn));
}

// Three separate checks; an equal value leaves the saved one.
void Design_666_666_TimeCount::applySaveRule(const ArrayRef& setting) {
  MapRef saved = savedTimes();
  const std::string name = pieceText(setting, 2);
  const std::string rule = pieceText(setting, 3);
  const double now = asNumber(_TimersMap->get(name));
  const double before = asNumber(saved->get(name));
  if (rule == "Always Replace") saved->set(name, now);
  // The exists test lets the first time in; otherwise it would have to beat a number read from a
  // missing entry. With 42.5 saved and 40 now, "Replace Smaller" stores 40 and "Replace Bigger"
  // keeps 42.5. An unknown rule saves nothing.
  if (rule == "Replace Bigger" && (now > before || !saved->exists(name))) saved->set(name, now);
  if (rule == "Replace Smaller" && (before > now || !saved->exists(name))) saved->set(name, now);
}

// ---- messages ----

void Design_666_666_TimeCount::setStopped(bool stopped) {
  StopTimer = stopped;
  // The attribute must be set along with the field, or the next update would read the old state
  // back from it.
  if (!isEmptyText(_TimerStateGlobalValue)) setGameAttribute(textOf(_TimerStateGlobalValue), stopped);
}

void Design_666_666_TimeCount::_customBlock_ModifyTimerID(const Text& name, const Text& amount) {
  // "Reset" goes back to the start value of the first setting with this name and does nothing for
  // an unknown name. Any other amount is added as a number, so a negative one takes time away. The
  // setting is split anew, so one missing from the cache can be reset too.
  if (amount == "Reset") {
    for (std::size_t i = 0; i < sizeOf(_TimerSettings); ++i) {
      ArrayRef parts = split(textOf(elementAt(_TimerSettings, i)), "/");
      if (pieceText(parts, 2) != textOf(name)) continue;
      _TimersMap->set(textOf(name), asNumber(piece(parts, 0)));
      return;
    }
    return;
  }
  _TimersMap->set(textOf(name), asNumber(_TimersMap->get(textOf(name))) + asNumber(amount.toDynamic()));
}

void Design_666_666_TimeCount::_customBlock_SetTimerState(const Text& name, bool running) {
  if (!_TimersOn) _TimersOn = newList();
  const Dynamic timer = textOf(name);
  if (running) {
    // A name already in the list is not added again, so taking out one occurrence is enough to
    // stop a timer that was started here.
    if (!listContains(_TimersOn, timer)) _TimersOn->push_back(timer);
    return;
  }
  for (std::size_t i = 0; i < _TimersOn->size(); ++i) {
    if (runtime::equals((*_TimersOn)[i], timer)) {
      _TimersOn->erase(_TimersOn->begin() + static_cast<std::ptrdiff_t>(i));
      // Leaving at once matters, as the erase has shifted the entries after i.
      return;
    }
  }
}

// All timers go back to their start values, whether running or not; saved times and the running
// list stay as they are.
void Design_666_666_TimeCount::_customEvent_ResetTime() {
  for (std::size_t i = 0; i < sizeOf(_TimerSettings); ++i) {
    ArrayRef parts = split(textOf(elementAt(_TimerSettings, i)), "/");
    _TimersMap->set(pieceText(parts, 2), asNumber(piece(parts, 0)));
  }
}

// A save asked for by message ignores the "AutoSave" part and the stopped flag, but the timer's
// own save rule still decides.
void Design_666_666_TimeCount::_customEvent_SaveTime() {
  for (std::size_t i = 0; i < sizeOf(_TimerSettings); ++i)
    if (ArrayRef parts = partsOf(elementAt(_TimerSettings, i))) applySaveRule(parts);
}

void Design_666_666_TimeCount::_customEvent_SaveActiveTime() {
  for (std::size_t i = 0; i < sizeOf(_TimerSettings); ++i) {
    ArrayRef parts = partsOf(elementAt(_TimerSettings, i));
    if (parts && listContains(_TimersOn, piece(parts, 2))) applySaveRule(parts);
  }
}

// ---- the display ----

void Design_666_666_TimeCount::setUpDisplay() {
  // One picture of the screen's size takes all timers, so positions are screen coordinates and the
  // picture is attached at 0,0.
  _TimerImage = ScriptImages::newImage(Script::getScreenWidth(), Script::getScreenHeight());
  if (!isEmptyText(_DrawStateGlobalValue)) {
    const Dynamic drawn = gameAttribute(textOf(_DrawStateGlobalValue));
    if (!drawn.isNull()) DrawTimer = asBoolean(drawn);
  }
  if (DrawTimer) _customEvent_StartDrawingTimer();
}

void Design_666_666_TimeCount::_customEvent_StartDrawingTimer() {
  DrawTimer = true;
  _TimerInstance = std::make_shared<zorbyne::graphics::BitmapWrapper>(
      std::make_shared<platform::display::Bitmap>(_TimerImage.picture()));
  ScriptImages::attachImageToHUD(_TimerInstance, 0, 0);
  // This matches both "Actor" and "Actor Resize".
  if (contains(textOf(_BackgroundMode), "Actor")) {
    if (_BackgroundType) {
      _BackgroundActor =
          &create(ActorTypeId::of(_BackgroundType->ID), Script::getScreenX(), Script::getScreenY(), Script::FRONT);
      _BackgroundActor->anchorToScreen();
      // The actor only supplies its image to backgroundImage, which is drawn into the timer
      // picture, so it must not appear by itself.
      _BackgroundActor->disableActorDrawing();
    } else {
      zorbyne::utils::Log::warn("Time Count: no background actor type");
    }
  }
  if (!isEmptyText(_DrawStateGlobalValue)) setGameAttribute(textOf(_DrawStateGlobalValue), true);
}

void Design_666_666_TimeCount::_customEvent_StopDrawingTimer() {
  DrawTimer = false;
  ScriptImages::clearImage(_TimerImage.picture());
  ScriptImages::removeImage(_TimerInstance);
  // The actor may already be gone by now, so it is recycled only while alive. Clearing the
  // reference makes the next start create a new one.
  if (_BackgroundActor.get() && _BackgroundActor->isAlive()) {
    Script::recycleActor(_BackgroundActor.get());
    _BackgroundActor = nullptr;
  }
  if (!isEmptyText(_DrawStateGlobalValue)) setGameAttribute(textOf(_DrawStateGlobalValue), false);
}

void Design_666_666_TimeCount::_event_Drawing(GRef, double, double) {
  // Leaving before the picture is cleared keeps the last drawn times on screen during a pause.
  if (!behaviorEnabled() || !DrawTimer || (_StopifPaused && zorbyne::EngineStatics::paused) || !FonttoUse) return;
  // This counts the timers shown so far in this frame and picks the position of the next. It grows
  // by at most one per setting, so it never passes the loop's index and stays inside the position
  // list.
  _DrawingIndex = 0;
  ScriptImages::clearImage(_TimerImage.picture());
  const std::size_t n = sizeOf(_TimerPositions);
  // Only the first settings, one for each position; the others are never shown.
  for (std::size_t i = 0; i < n && i < sizeOf(_TimerSettings); ++i) drawTimer(i, elementAt(_TimerSettings, i));
}

void Design_666_666_TimeCount::drawTimer(std::size_t, const Dynamic& setting) {
  ArrayRef fresh = split(textOf(setting), "/");
  const std::string name = pieceText(fresh, 2);
  _DisplayedTimer = _customBlock_FormatTimer(asNumber(_TimersMap->get(name)), pieceText(fresh, 7), pieceText(fresh, 8));
  ArrayRef cached = partsOf(setting);
  // "[Off]" as the second separator hides the hundredths: "1:23[Off]25" is cut to "1:23". The cut
  // comes before the width is measured, so alignment uses the text that is shown.
  if (pieceText(cached, 8) == "[Off]") {
    const std::string text = textOf(_DisplayedTimer);
    _DisplayedTimer = text.substr(0, text.find("[Off]"));
  }
  ArrayRef p = partsOf(elementAtNumber(_TimerPositions, std::trunc(_DrawingIndex)));
  const double width = textWidthOf(FonttoUse, textOf(_DisplayedTimer));
  // Part 4 aligns the text: 0 left, 0.5 centred, 1 right. On a screen 800 wide, parts 1 and -10
  // with alignment 1 and a text 60 wide give 800 - 10 - 60 = 730, so the text ends 10 before the
  // edge.
  _XPosition = pieceNumber(p, 0) * Script::getScreenWidth() + pieceNumber(p, 1) - pieceNumber(p, 4) * width;
  _YPosition = pieceNumber(p, 2) * Script::getScreenHeight() + pieceNumber(p, 3);
  const std::string shown = pieceText(fresh, 6);
  // A hidden timer returns before the index moves on, so the next shown one takes its position and
  // no gap is left. Any word other than "Always" or "Active", such as "Hide", never shows the
  // timer.
  if (!(shown == "Always" || (shown == "Active" && listContains(_TimersOn, Dynamic(name))))) return;
  // The background goes in first so that the text lies on top of it; without one, only the text is
  // drawn.
  if (Image background = backgroundImage(p))
    ScriptImages::drawImageOnImage(background.picture(), _TimerImage.picture(),
                                   runtime::truncToInt32(_XPosition + pieceNumber(p, 5)),
                                   runtime::truncToInt32(_YPosition + pieceNumber(p, 6)));
  ScriptImages::drawTextOnImage(_TimerImage.picture(), textOf(_DisplayedTimer), runtime::truncToInt32(_XPosition),
                                runtime::truncToInt32(_YPosition), FonttoUse);
  _DrawingIndex += 1;
}

// The background of one shown timer, by the background mode; none for other modes.
Image Design_666_666_TimeCount::backgroundImage(const ArrayRef& position) {
  const std::string mode = textOf(_BackgroundMode);
  Image image;
  if (mode == "Actor" || mode == "Actor Resize") {
    if (!isPresent(_BackgroundActor)) return Image();  // no actor: drawn without a background
    // One actor serves all positions, so its animation has to be switched before its image is
    // taken.
    _BackgroundActor->setAnimation(pieceText(position, 7));
    image = imageOf(*_BackgroundActor);
  } else if (mode == "Image" || mode == "Image Resize") {
    image = ScriptImages::getExternalImage(pieceText(position, 7));
  } else {
    return Image();
  }
  if (mode == "Actor Resize" || mode == "Image Resize") {
    ArrayRef size = partsOf(_BackgroundDimensions.toDynamic());
    // The image is replaced by what the resizing behaviour returns for the width and height in
    // _BackgroundDimensions.
    image = Image::fromDynamic(saySceneBlock(
        RESIZER, "ResizeSceneMenuWindow",
        runtime::makeArray({image.toDynamic(), Dynamic(pieceNumber(size, 0)), Dynamic(pieceNumber(size, 1))})));
  }
  return image;
}

}  // namespace scripts
