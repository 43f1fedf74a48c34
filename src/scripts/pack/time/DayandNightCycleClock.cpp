// "Day and Night Cycle", its display: an analog clock drawn or made of actors, a
// digital clock, the day's name as text or as an actor's animation, and the debug
// lines; each frame draws them before the effects run.
#include "scripts/pack/time/DayandNightCycle.h"

#include <cmath>

#include "runtime/Convert.h"
#include "zorbyne/utils/Log.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;
using zorbyne::graphics::G;

namespace {

// Shows the clock's state on the screen, as drawings, text or actors. _customEvent_CreateDisplay
// works out the positions and makes any actors once; each frame then only reads the time fields,
// turns them into angles or text, and updates the actors or draws. Settings such as _ClockOrigin
// are comma-separated texts, read piece by piece through placePart. The actor fields may be null,
// in modes that do not use them or when an actor type is missing, so they are tested before use.
constexpr double PI = 3.141592653589793;

// The number's text with a "0" in front when it has fewer than two characters.
std::string twoDigits(double n) {
  // Goes by the text's length: 7 becomes "07", while 12 stays as it is.
  std::string text = runtime::formatNumber(n);
  return text.size() < 2 ? "0" + text : text;
}

// An actor of the type on the front layer, or none (logged) for a missing type.
Actor* displayActor(const ActorTypeRef& type, double x, double y, const char* what) {
  // A missing type leaves that part out and lets the rest of the display be built, so callers must
  // test the result for null.
  if (!type) {
    zorbyne::utils::Log::warn(std::string("Day and Night Cycle: no actor type for the ") + what);
    return nullptr;
  }
  return &create(ActorTypeId::of(type->ID), x, y, Script::FRONT);
}

}  // namespace

// The split is cached under the setting's own text, the key init fills, so a setting changed
// during play is looked up under a new key and does not get the old pieces.
double Design_677_677_DayandNightCycle::placePart(const Text& text, std::size_t part) {
  return pieceNumber(splitCached(_BehaviorSplitValues, textOf(text), ","), part);
}

// ---- creating and removing ----

void Design_677_677_DayandNightCycle::_customEvent_CreateDisplay() {
  _DisplayClock = true;
  const double w = Script::getScreenWidth(), h = Script::getScreenHeight();
  // A share of the screen plus an offset: "0.5,20" on a screen 640 wide gives 0.5 * 640 + 20 =
  // 340.
  _ClockXPosition = w * placePart(_ClockOrigin, 0) + placePart(_ClockOrigin, 1);
  _ClockYPosition = h * placePart(_ClockOrigin, 2) + placePart(_ClockOrigin, 3);
  _DayXPosition = w * placePart(_DayXandYPositions, 0) + placePart(_DayXandYPositions, 1);
  _DayYPosition = h * placePart(_DayXandYPositions, 2) + placePart(_DayXandYPositions, 3);
  // A repeated call refreshes the positions used for drawing but neither makes a second set of
  // actors nor moves the existing ones.
  if (_ActorsCreated) return;
  _ActorsCreated = true;
  if (_ClockDrawingMode == "Analog (Image)") {
    ArrayRef hands = splitCached(_BehaviorSplitValues, textOf(_ClockHandsAnimations), ",");
    auto centred = [this](const ActorRef& a, const std::string& animation) {
      if (!a) return;
      a->setAnimation(animation);
      a->setXCenter(_ClockXPosition);
      a->setYCenter(_ClockYPosition);
      // Tied to the screen, so the clock keeps its place when the camera moves.
      a->anchorToScreen();
    };
    _BackgroundActor = displayActor(_ClockBackgroundActorType, _ClockXPosition, _ClockYPosition, "clock face");
    centred(_BackgroundActor, textOf(_BackgroundAnimation));
    _MinutesHand = displayActor(_ClockHandsActorType, _ClockXPosition, _ClockYPosition, "clock hands");
    centred(_MinutesHand, pieceText(hands, 0));
    _HoursHand = displayActor(_ClockHandsActorType, _ClockXPosition, _ClockYPosition, "clock hands");
    centred(_HoursHand, pieceText(hands, 1));
  }
  // Independent of the clock mode: the day's name can be an actor beside a digital or drawn clock.
  if (_DisplayDay == "Actor") {
    _DayDisplayActor = displayActor(_DayDisplayType, _DayXPosition, _DayYPosition, "day's name");
    if (_DayDisplayActor) _DayDisplayActor->anchorToScreen();
  }
}

// Hides the display and recycles its living actors. Clearing _ActorsCreated is what lets a later
// _customEvent_CreateDisplay build them again.
void Design_677_677_DayandNightCycle::_customEvent_KillDisplay() {
  _DisplayClock = false;
  _ActorsCreated = false;
  for (ActorRef* field : {&_BackgroundActor, &_HoursHand, &_MinutesHand, &_DayDisplayActor}) {
    // A field is null when its part was not created, and its actor may have died in the meantime,
    // so both are checked before recycling.
    if (field->get() && field->get()->isAlive()) {
      Script::recycleActor(field->get());
      *field = nullptr;
    }
  }
}

// ---- each frame ----

void Design_677_677_DayandNightCycle::_event_Drawing(GRef g, double, double) {
  if (!behaviorEnabled()) return;
  if (_Debug) drawDebug(*g);
  if (_DisplayClock) drawDisplay(*g);
  // Runs even when the clock is hidden, since effects do not depend on _DisplayClock.
  applyEffects();
}

void Design_677_677_DayandNightCycle::drawDebug(G& g) {
  g.setFont(_DayFont);
  g.translateToScreen();
  Script::setDrawingLayerToSceneLayer();
  using runtime::formatNumber;
  const std::string lines[] = {
      "Seconds: " + formatNumber(_Seconds),          "Minutes: " + formatNumber(_CurrentMinute),
      "Hour: " + formatNumber(_CurrentHour),         "Day Number: " + formatNumber(_DayNumber),
      "Stage of Day: " + textOf(_CurrentStageofDay), "Current Day: " + textOf(_CurrentDay),
      "Day Progress: " + formatNumber(_DayProgress), "Elapsed Minutes: " + formatNumber(_ElapsedMinutes)};
  const double line = lineHeightOf(_DayFont);
  // Lines are spaced by the font's height: at height 12 the third line, k = 2, is at y = 5 + 2 *
  // 12 = 29.
  for (std::size_t k = 0; k < std::size(lines); ++k) g.drawString(lines[k], 5, 5 + static_cast<double>(k) * line);
}

void Design_677_677_DayandNightCycle::drawDisplay(G& g) {
  g.translateToScreen();
  Script::setDrawingLayerToSceneLayer();
  if (_DisplayDay == "Text") {
    g.setFont(_DayFont);
    const std::string day = textOf(_CurrentDay);
    // The fifth piece aligns the name: 0 starts it at the position, 0.5 centres it there and 1
    // ends it there.
    g.drawString(day, _DayXPosition - textWidthOf(_DayFont, day) * placePart(_DayXandYPositions, 4), _DayYPosition);
  }
  if (_DisplayDay == "Actor" && isPresent(_DayDisplayActor)) _DayDisplayActor->setAnimation(textOf(_CurrentDay));
  if (contains(textOf(_ClockDrawingMode), "Analog")) {
    // The minutes in one turn of the hour hand; "Half" makes it turn twice a day. At 15:00 with
    // default lengths that is 720, and 360 / 720 * 900 - 90 = 360 degrees, pointing right as at
    // three o'clock.
    const double day = _HourDuration * _DayDuration * (_ClockStyle == "Half" ? 0.5 : 1);
    _HourAngle = 360 / day * (_HourDuration * _CurrentHour + _CurrentMinute) - 90;
    // Angle 0 points right, so 90 is taken off to put minute 0 at the top; minute 15 gives 6 * 15
    // - 90 = 0.
    _MinuteAngle = 360 / _HourDuration * _CurrentMinute - 90;
  }
  if (_ClockDrawingMode == "Analog (Draw)") drawAnalogClock(g);
  if (_ClockDrawingMode == "Analog (Image)") {
    // Adding 90 undoes that offset: at minute 0 the actor is unrotated, so the hand's picture has
    // to point upwards.
    if (isPresent(_MinutesHand)) _MinutesHand->spinTo(_MinuteAngle + 90, 0, linear());
    if (isPresent(_HoursHand)) _HoursHand->spinTo(_HourAngle + 90, 0, linear());
  }
  if (_ClockDrawingMode == "Digital") drawDigitalClock(g);
}

void Design_677_677_DayandNightCycle::drawAnalogClock(G& g) {
  const double x = _ClockXPosition, y = _ClockYPosition;
  g.strokeSize = 1;
  g.strokeColor = _BackgroundColor;
  // A colour held as a negative number is brought into the 24-bit range for the fill: -1 becomes
  // 0xFFFFFF.
  g.fillColor = _BackgroundColor < 0 ? _BackgroundColor + 0x1000000 : _BackgroundColor;
  g.fillCircle(x, y, placePart(_ClockRadius, 2));
  // The angles are kept in degrees, while std::cos and std::sin take radians.
  const double toRadians = PI / 180;
  g.strokeColor = _MinuteHandColor;
  g.drawLine(x, y, x + std::cos(_MinuteAngle * toRadians) * placePart(_ClockRadius, 0),
             y + std::sin(_MinuteAngle * toRadians) * placePart(_ClockRadius, 0));
  g.strokeColor = _HourHandColor;
  g.drawLine(x, y, x + std::cos(_HourAngle * toRadians) * placePart(_ClockRadius, 1),
             y + std::sin(_HourAngle * toRadians) * placePart(_ClockRadius, 1));
}

// The hour is written as it is, not reduced by half a day (13:05pm).
void Design_677_677_DayandNightCycle::drawDigitalClock(G& g) {
  g.setFont(_ClockFont);
  std::string text = twoDigits(_CurrentHour) + ":" + twoDigits(_CurrentMinute);
  if (_ClockStyle == "Half") {
    ArrayRef markers = splitCached(_BehaviorSplitValues, textOf(_HalfDayMarkers), ",");
    // The second marker starts at half the day's length, whatever that is: hour 12 of 24, or hour
    // 10 of 20.
    text += pieceText(markers, _CurrentHour >= _DayDuration * 0.5 ? 1 : 0);
  }
  _DummyText = text;
  // The width is measured after the marker is added, so alignment covers the whole text.
  g.drawString(text, _ClockXPosition - textWidthOf(_ClockFont, text) * placePart(_ClockOrigin, 4), _ClockYPosition);
}

}  // namespace scripts
