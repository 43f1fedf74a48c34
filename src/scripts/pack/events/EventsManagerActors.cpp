// "Events Manager": the commands that move and change actors: scene switch, facing,
// pushes, positions and speeds, gravity, going to a point, animations, layers, colour
// filters, tweens and removal.
#include "scripts/pack/events/EventsManager.h"

#include <cmath>

#include "platform/display/Filters.h"
#include "zorbyne/behavior/ScriptImages.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/models/scene/Layer.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;
using runtime::makeArray;
using zorbyne::behavior::ScriptImages;

namespace {

constexpr const char* GO_TO_POINT = "Go to Point";
constexpr const char* SPRITE_SHEET = "Animation by Sprite Sheet";

}  // namespace

// ---- scene switch, facing and motion ----

void Design_656_656_EventsManager::switchScene() {
  // Fields are scene 3, fade-out time 4, fade-in time 5 and the shared fade colour 6 to 8. Field 9
  // onward is optional and names an actor to create in the next scene at the point in fields 10
  // and 11.
  const std::int32_t id = Script::getIDForScene(text(3));
  const std::int32_t colour = colourOf(number(6), number(7), number(8));
  // The pack:: prefix is needed: inside this method the plain name means the method itself, which
  // takes no arguments.
  const bool asked =
      pack::switchScene(id, Script::createFadeOut(number(4), colour), Script::createFadeIn(number(5), colour),
                        "Cutscene line \"" + textOf(_EventText) + "\"");
  // No actor is queued for the next scene unless the switch was really asked for.
  if (!asked || !present(9)) return;
  Script::ActorType type;
  double x = number(10), y = number(11);
  if (is(9, "[Set Actor]")) {
    if (!eventActorLive()) return lineWarning("no event actor to bring along");
    type = _EventActor->getType();
    // The mere presence of field 12, whatever it holds, moves the point left by half the actor's
    // width and up by its full height. For a 32 by 48 actor the point 100,200 becomes 84,152.
    if (present(12)) {
      x -= _EventActor->getWidth() / 2;
      y -= _EventActor->getHeight();
    }
  } else {
    type = getActorTypeByName(text(9));
  }
  if (!type) return lineWarning("no actor type \"" + text(9) + "\"");
  Script::createActorInNextScene(type, x, y, Script::MIDDLE);
}

void Design_656_656_EventsManager::facePlayer() {
  if (!eventActorLive()) return;
  if (!isPresent(_PlayerActor)) return lineWarning("no player actor to face");
  Actor& e = *_EventActor;
  const double dy = _PlayerActor->getYCenter() - e.getYCenter();
  const double dx = _PlayerActor->getXCenter() - e.getXCenter();
  // atan2 gives -180 to 180 degrees, but the sectors are written from 0 to 360, so negative angles
  // are lifted: dx 0 and dy -10 give -90, which becomes 270.
  _Angle = std::atan2(dy, dx) * DEGREES_PER_RADIAN;
  if (_Angle < 0) _Angle += 360;
  // These working keys go into the shared split map. The first time one is added the map grows,
  // which makes lineEventIndex drop its stored indexes and read them again.
  _BehaviorSplitValues->set("FacingStyle", field(4));
  // Field 3 picks a table entry of the form "facing,low,high/facing,low,high".
  ArrayRef sectors = split(textOf(entryOf(_FacePlayerAngles, text(3))), "/");
  for (std::size_t i = 0; i < sizeOf(sectors); ++i) {
    ArrayRef sector = split(pieceText(sectors, i), ",");
    _BehaviorSplitValues->set("FacingAngle", sector);
    const double low = pieceNumber(sector, 1), high = pieceNumber(sector, 2);
    // A sector whose low is above its high runs through 0: 315 to 45 takes 350 and 20 but not 90.
    // Both ends are inclusive and the loop does not stop at a match, so on a border shared by two
    // sectors the later one has the last word.
    const bool match = low > high ? (_Angle >= low || _Angle <= high) : (low <= _Angle && _Angle <= high);
    if (!match) continue;
    const std::string facing = pieceText(sector, 0);
    if (textOf(_BehaviorSplitValues->get("FacingStyle")) == "Animation") {
      e.setAnimation(facing);
      e.setActorValue(textOf(_AnimationLocalValueName), Dynamic(facing));
    } else {
      e.setActorValue(textOf(_FacingValueName), Dynamic(facing));
    }
  }
}

void Design_656_656_EventsManager::push() {
  if (eventActorLive()) _EventActor->applyImpulseInDirection(number(3), number(4));
}

void Design_656_656_EventsManager::setPosition() {
  if (!eventActorLive()) return;
  // Both calls write _DummyNumberA, so the axes are handled one after the other and the value left
  // behind belongs to the last axis that was not "-".
  setPositionAxis(3, true);
  setPositionAxis(4, false);
}

// One axis: an offset, a reference actor (or the scene), and the anchor keyword that
// puts the centre (x) or the bottom (y) at the point.
void Design_656_656_EventsManager::setPositionAxis(std::size_t k, bool xAxis) {
  if (is(k, "-")) return;
  Actor& e = *_EventActor;
  const std::string given = text(k);
  ArrayRef words = split(given, " ");
  const double anchor = xAxis ? e.getWidth() / 2 : e.getHeight();
  // The anchor word takes half the width off x, or the whole height off y: an x offset of 100 for
  // an actor 32 wide becomes 84. The word counts wherever it stands in the field.
  _DummyNumberA = contains(given, xAxis ? "Center" : "Bottom") ? number(k) - anchor : pieceNumber(words, 0);
  const std::string reference = pieceText(words, 1);
  ActorRef from;
  if (reference == "Scene") {
    xAxis ? e.setX(_DummyNumberA) : e.setY(_DummyNumberA);
    return;
  }
  // "Self" is the actor that carries this behaviour, not the event actor being moved; in
  // pointCoordinate the same word means the event actor.
  if (reference == "Self") from = self();
  else if (reference == "Player") from = _PlayerActor;
  else if (reference == "Cutscene") from = _CutsceneActor;
  else if (reference == "Stored") from = ActorRef::fromDynamic(entryOf(_StoredActorsMap, pieceText(words, 2)));
  else return;
  // An unknown reference word has already returned without a log entry; only a known word whose
  // actor is missing gets a warning.
  if (!from) return lineWarning("no " + reference + " actor to place by");
  // The offset is added to the reference's getX or getY, while pointCoordinate measures from its
  // centre.
  xAxis ? e.setX(from->getX() + _DummyNumberA) : e.setY(from->getY() + _DummyNumberA);
}

void Design_656_656_EventsManager::setSpeed() {
  if (!eventActorLive()) return;
  // A "-" keeps the present velocity of that axis, so "-,0" stops vertical motion and leaves
  // horizontal motion alone.
  if (!is(3, "-")) _EventActor->setXVelocity(number(3));
  if (!is(4, "-")) _EventActor->setYVelocity(number(4));
}

void Design_656_656_EventsManager::setTurningSpeed() {
  if (eventActorLive()) _EventActor->setAngularVelocity(number(3) * RADIANS_PER_DEGREE);
}

void Design_656_656_EventsManager::gravity() {
  if (!eventActorLive()) return lineWarning("no event actor");
  // Every word other than "Enable", and a missing field too, switches gravity off for the actor.
  _EventActor->setIgnoreGravity(!is(3, "Enable"));
}

// ---- go to point and animation ----

// A point given as "<offset> <reference> [<key>]": the reference's centre plus
// the offset; a word outside the table or a missing actor leaves the coordinate.
bool Design_656_656_EventsManager::pointCoordinate(std::size_t k, bool xAxis, double& into) {
  // One key serves both axes, so the words of the second call replace those of the first.
  _BehaviorSplitValues->set("PointSettings", split(text(k), " "));
  ArrayRef words = listOf(_BehaviorSplitValues->get("PointSettings"));
  const std::string reference = pieceText(words, 1);
  const double offset = pieceNumber(words, 0);
  if (reference == "Scene") {
    into = offset;
    return true;
  }
  ActorRef from;
  if (reference == "Self") from = _EventActor;
  else if (reference == "Player") from = _PlayerActor;
  else if (reference == "Cutscene") from = _CutsceneActor;
  else if (reference == "Stored") from = ActorRef::fromDynamic(entryOf(_StoredActorsMap, pieceText(words, 2)));
  else return false;
  if (!from) {
    lineWarning("no " + reference + " actor to go to");
    return false;
  }
  // A centre at 200 with an offset of -16 gives 184.
  into = (xAxis ? from->getXCenter() : from->getYCenter()) + offset;
  return true;
}

void Design_656_656_EventsManager::goToPoint() {
  if (!eventActorLive()) return;
  _GoingtoPoint = true;
  // Only "Wait" makes lineHolds stop the sequence at this line; otherwise the next index may start
  // while the actor is still under way.
  _WaitReachPoint = is(3, "Wait");
  // The coordinates start from the values already held, so one that pointCoordinate cannot work
  // out keeps its old number. That is why its result is not tested here.
  double x = _DummyNumberA, y = _DummyNumberB;
  pointCoordinate(5, true, x);
  _DummyNumberA = x;
  pointCoordinate(6, false, y);
  _DummyNumberB = y;
  // Only "Single" sends the point to the behaviour from here, once; in other modes this method
  // just leaves the flags and coordinates set.
  if (is(4, "Single"))
    sayBlock(*_EventActor, GO_TO_POINT, "GoToPoint",
             makeArray({Dynamic(_DummyNumberA), Dynamic(_DummyNumberB), Dynamic(text(7))}));
}

void Design_656_656_EventsManager::animation() {
  if (!eventActorLive()) return;
  Actor& e = *_EventActor;
  Actor& own = self();
  if (is(3, "Free")) {
    e.setAnimation(text(5));
    own.setActorValue(textOf(_AnimationLocalValueName), Dynamic(text(5)));
  } else if (hasKey(_CutsceneAnimationbyFacing, text(5))) {
    // Without "Free", field 5 is a key whose entry reads "facing,animation/facing,animation", and
    // the event actor's own facing value selects the animation. A facing that is not listed
    // changes nothing.
    ArrayRef entries = split(textOf(_CutsceneAnimationbyFacing->get(text(5))), "/");
    const std::string facing = textOf(e.getActorValue(textOf(_FacingValueName)));
    for (std::size_t i = 0; i < sizeOf(entries); ++i) {
      ArrayRef entry = split(pieceText(entries, i), ",");
      if (pieceText(entry, 0) != facing) continue;
      e.setAnimation(pieceText(entry, 1));
      own.setActorValue(textOf(_AnimationLocalValueName), Dynamic(pieceText(entry, 1)));
    }
  }
  // A "-" leaves the frame alone. The frame is set after the animation so that it applies to the
  // one just chosen.
  if (is(4, "-")) return;
  e.setCurrentFrame(wholeNumber(4));
  if (own.hasBehavior(SPRITE_SHEET)) own.setValue(SPRITE_SHEET, "_CurrentFrame", Dynamic(number(4)));
}

// ---- layers, filters, tweens, removal ----

void Design_656_656_EventsManager::changeLayer() {
  if (!eventActorLive()) return;
  _EventActor->moveToLayer(dynamic_cast<zorbyne::models::scene::Layer*>(gameEngine().getLayerById(wholeNumber(3))));
}

void Design_656_656_EventsManager::actorEffect() {
  if (!eventActorLive()) return;
  Actor& e = *_EventActor;
  const std::string name = text(3);
  if (name == "Remove") return e.clearFilters();
  // Stays null unless the name below is known. The tint strength is a percentage, so 50 is passed
  // as 0.5.
  std::shared_ptr<platform::display::ColorMatrixFilter> filter;
  if (name == "Tint")
    filter = ScriptImages::createTintFilter(colourOf(number(4), number(5), number(6)), number(7) / 100);
  if (name == "Hue") filter = ScriptImages::createHueFilter(number(4));
  if (name == "Saturation") filter = ScriptImages::createSaturationFilter(number(4));
  if (name == "Brightness") filter = ScriptImages::createBrightnessFilter(number(4));
  if (name == "Grayscale") filter = ScriptImages::createGrayscaleFilter();
  if (name == "Negative") filter = ScriptImages::createNegativeFilter();
  if (name == "Sepia") filter = ScriptImages::createSepiaFilter();
  // An unknown effect name ends here, before the actor's filters or the remembered effect are
  // touched.
  if (!filter) return;
  _Effect = Dynamic(name);
  lastFilter_ = filter;
  e.setFilter(platform::display::FilterList{filter});
}

void Design_656_656_EventsManager::fadeLayer() {
  // This command works on a layer and needs no event actor. The opacity is a percentage: 50 is
  // passed as 0.5.
  Script::fadeTileLayerTo(gameEngine().getLayerById(wholeNumber(3)), number(4) / 100, number(5));
}

void Design_656_656_EventsManager::tween() {
  if (!eventActorLive()) return;
  Actor& e = *_EventActor;
  // Commas already separate the fields, so the operands inside field 4 are split by spaces. "by 10
  // 0" is relative; any other first word means an absolute target.
  ArrayRef words = split(text(4), " ");
  const double seconds = number(5);
  const bool by = pieceText(words, 0) == "by";
  if (is(3, "Slide")) {
    if (by) e.moveBy(pieceNumber(words, 1), pieceNumber(words, 2), seconds, linear());
    else e.moveTo(pieceNumber(words, 1), pieceNumber(words, 2), seconds, linear());
  }
  if (is(3, "Spin")) {
    if (by) e.spinBy(pieceNumber(words, 1), seconds, linear());
    else e.spinTo(pieceNumber(words, 1), seconds, linear());
  }
  if (is(3, "Fade")) e.fadeTo(number(4) / 100, seconds, linear());
  // Growth has no "by" or "to" word, so its numbers start at the first word: "150 50" scales to
  // 1.5 wide and 0.5 high.
  if (is(3, "Grow")) e.growTo(pieceNumber(words, 0) / 100, pieceNumber(words, 1) / 100, seconds, linear());
}

void Design_656_656_EventsManager::killActor() {
  // _EventActor is not reset here; later actor commands check eventActorLive for themselves.
  if (eventActorLive()) Script::recycleActor(_EventActor.get());
}

}  // namespace scripts
