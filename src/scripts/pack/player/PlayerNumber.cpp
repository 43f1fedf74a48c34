// "Player Number": the player's control prefix written into the other behaviours'
// control attributes, the switch events of each prefix, and the player icon.
#include "scripts/pack/player/PlayerNumber.h"

#include <algorithm>
#include <cmath>

#include "runtime/Convert.h"
#include "zorbyne/graphics/G.h"
#include "zorbyne/graphics/fonts/Font.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;

namespace {

// Keeps a current player number and turns it into a control prefix such as "P1". Each update step
// takes the number from the global value or from the Next and Previous events, and only a change
// from _OldPlayerNumber rewrites controls and runs switch events. The icon is then placed on every
// enabled step, beside the actor or at the screen's edge. The set-up must run first, because it
// splits the "|" lists in place and the later steps expect arrays there.
constexpr const char* UPDATE = "_event_Updating";

}  // namespace

runtime::MapRef Design_698_698_PlayerNumber::defaultControls() {
  return runtime::makeMap({
      {"Player Control", "_Right,right|_Left,left|_Run,action1|_Jump,action2|_HeldKey,down|_PressedKey,action2"},
      {"Air Melee Attack", "_Attack,action1"},
      {"Air Ranged Attack", "_Attack,action1"},
      {"Ground Melee Attack", "_Attack,action1"},
      {"Ground Ranged Attack", "_Attack,action1"},
      {"Use Skill", "_MoveForwardKey,???|_MoveBackwardKey,???"},
      {"Aim", "_AimUpKey,???|_AimDownKey,???|_AimDiagonalKey,???|_AimLeftKey,???|_AimRightKey,???"},
      {"8 Way Movement",
       "_ActivateKey,???|_MoveUpKey,???|_MoveDownKey,???|_MoveLeftKey,???|_MoveRight,???|_RunKey,???"},
      {"Charge", "_ChargeKey,???|_CicleNext,???|_CiclePrevious,???"},
  });
}

runtime::MapRef Design_698_698_PlayerNumber::defaultSwitchEvents() {
  return runtime::makeMap({{"P0", "Trigger,StartCamera,Camera Follow"}, {"P1", "Trigger,StopCamera,Camera Follow"}});
}

runtime::MapRef Design_698_698_PlayerNumber::defaultReferences() {
  return runtime::makeMap({{"up", "up"},
                           {"down", "down"},
                           {"left", "left"},
                           {"right", "right"},
                           {"action1", "action1"},
                           {"action2", "action2"}});
}

// ---- set-up ----

void Design_698_698_PlayerNumber::init() {
  // No number in the range 0 to count - 1 equals -1, so the first enabled step sees a change and
  // assigns the controls.
  _OldPlayerNumber = -1;
  _BehaviorSplitValues = newMap();
  _BehaviorSplitValues->set(textOf(_IconOffsets), split(textOf(_IconOffsets), ","));
  // Replaces each text by its array: "_Right,right|_Left,left" becomes "_Right,right" and
  // "_Left,left". The comma parts are split later, through the cache.
  for (runtime::MapRef texts : {_ControlsperBehavior, _PlayerSwitchEvents})
    if (texts)
      for (const std::string& key : texts->keys()) texts->set(key, split(textOf(texts->get(key)), "|"));
  const std::string globalName = textOf(_PlayerNumberGlobalValueName);
  if (!isEmptyText(_PlayerNumberGlobalValueName) && !gameAttribute(globalName).isNull())
    _PlayerNumber = asNumber(gameAttribute(globalName));
  if (auto n = plainNumberOfPlayers()) _UsedNumberofPlayers = *n;
  if (_CreateIcon) _customEvent_CreateHUD();
  addListener(self().whenUpdated, handler("_event_Updating"));
  addListener(self().whenDrawing, handler("_event_Drawing"));
}

// The text counts as a number only if formatting the parsed value gives the same text back. "2"
// passes; a name such as "PlayerCount" does not, and the update step then reads the count from the
// game attribute of that name.
std::optional<double> Design_698_698_PlayerNumber::plainNumberOfPlayers() {
  const double n = asNumber(_NumberofPlayers.toDynamic());
  if (runtime::formatNumber(n) != textOf(_NumberofPlayers)) return std::nullopt;
  return n;
}

runtime::ArrayRef Design_698_698_PlayerNumber::cached(const std::string& text) {
  return splitCached(_BehaviorSplitValues, text, ",");
}

// ---- each step ----

void Design_698_698_PlayerNumber::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  const std::string globalName = textOf(_PlayerNumberGlobalValueName);
  // With global control on, the global value overrides the local number at each step. With it off,
  // applyPlayer writes the other way, so the two never compete.
  if (_GlobalValueControl && !isEmptyText(_PlayerNumberGlobalValueName) && !gameAttribute(globalName).isNull())
    _PlayerNumber = asNumber(gameAttribute(globalName));
  if (!plainNumberOfPlayers()) _UsedNumberofPlayers = asNumber(gameAttribute(textOf(_NumberofPlayers)));
  if (_PlayerNumber != _OldPlayerNumber) applyPlayer();
  if (_PlayerNumber > _UsedNumberofPlayers - 1) _PlayerNumber = 0;
  if (_PlayerNumber < 0) _PlayerNumber = _UsedNumberofPlayers - 1;
  _OldPlayerNumber = _PlayerNumber;
  placeIcon();
}

void Design_698_698_PlayerNumber::applyPlayer() {
  // "P#" with player 1 gives "P1". This must come before the two calls below, which both read the
  // prefix.
  _UsedPlayerPrefix = replaceAll(textOf(_PlayerIdentifier), "#", runtime::formatNumber(roundedNumber(_PlayerNumber)));
  assignControls();
  runSwitchEvents();
  // A change of player shows the icon again for the full timer. With a timer of 0 the icon's
  // visibility is left alone.
  if (_IconTimer > 0) {
    _IconTicks = _IconTimer;
    if (_IconActor.get() && _IconActor->isAlive()) _IconActor->enableActorDrawing();
  }
  if (!_GlobalValueControl && !isEmptyText(_PlayerNumberGlobalValueName))
    setGameAttribute(textOf(_PlayerNumberGlobalValueName), _PlayerNumber);
}

void Design_698_698_PlayerNumber::assignControls() {
  if (!_ControlsperBehavior) return;
  Actor& a = self();
  for (const std::string& behavior : _ControlsperBehavior->keys()) {
    runtime::ArrayRef assignments = listOf(_ControlsperBehavior->get(behavior));
    const std::size_t n = sizeOf(assignments);
    for (std::size_t i = 0; i < n; ++i) {
      _DummyText = textOf(elementAt(assignments, i));
      runtime::ArrayRef parts = cached(_DummyText);
      // Only behaviours that are attached and enabled at the moment of the change get new
      // controls. One enabled later keeps its old controls until the player number changes again.
      if (!a.hasBehavior(behavior) || !a.isBehaviorEnabled(behavior)) continue;
      const std::string reference = pieceText(parts, 1);
      if (hasKey(_ControlReferenceMap, reference)) {
        // For prefix "P1", "_Jump,action2" writes "P1action2" into _Jump, given the default
        // reference map.
        _UsedControl = Dynamic(textOf(_UsedPlayerPrefix) + textOf(_ControlReferenceMap->get(reference)));
        a.setValue(behavior, pieceText(parts, 0), _UsedControl);
      } else {
        packWarning("No control reference found: " + reference, *this, UPDATE);
      }
    }
  }
}

void Design_698_698_PlayerNumber::runSwitchEvents() {
  const std::string prefix = textOf(_UsedPlayerPrefix);
  // A prefix with no entry is normal and simply runs no events.
  if (!hasKey(_PlayerSwitchEvents, prefix)) return;
  runtime::ArrayRef events = listOf(_PlayerSwitchEvents->get(prefix));
  for (std::size_t i = 0; i < sizeOf(events); ++i) {
    runtime::ArrayRef p = cached(textOf(elementAt(events, i)));
    if (pieceText(p, 0) == "Trigger") {
      const std::string message = customEvent(pieceText(p, 1));
      // "Trigger,StartCamera,Camera Follow" sends the message to that one behaviour; without a
      // third piece it is shouted instead.
      if (!piece(p, 2).isNull()) self().say(pieceText(p, 2), message, nullptr);
      else self().shout(message, nullptr);
    }
    if (pieceText(p, 0) == "Value") runValueEvent(p);
  }
}

// Pieces 2 and 1, in that order, select the value; pieces 3 and 4 are handed on to the write.
void Design_698_698_PlayerNumber::runValueEvent(const runtime::ArrayRef& p) {
  _DummyText = pieceText(p, 1);
  writeNamedValue(namedValue(self(), pieceText(p, 2), textOf(_DummyText)), pieceText(p, 3), piece(p, 4));
}

// With two players, 1 becomes 2 and wraps to 0. The new number takes effect in the next update
// step, unless global control is on and replaces it from the global value first.
void Design_698_698_PlayerNumber::_customEvent_NextPlayer() {
  _PlayerNumber += 1;
  if (_PlayerNumber > _UsedNumberofPlayers - 1) _PlayerNumber = 0;
}

// Wraps at the other end: with two players, 0 becomes -1 and then 1.
void Design_698_698_PlayerNumber::_customEvent_PreviousPlayer() {
  _PlayerNumber -= 1;
  if (_PlayerNumber < 0) _PlayerNumber = _UsedNumberofPlayers - 1;
}

// ---- the icon ----

double Design_698_698_PlayerNumber::iconOffset(std::size_t part) {
  // The offsets are split in init; a text changed since then is split on first use.
  return pieceNumber(cached(textOf(_IconOffsets)), part);
}

void Design_698_698_PlayerNumber::_customEvent_CreateHUD() {
  if (!_IconType) return;
  Actor& a = self();
  Actor* icon = createRecycledActor(_IconType, a.getX() + iconOffset(0), a.getY() + iconOffset(1), FRONT);
  // Stored before the null test, so a failed creation leaves no icon for the later steps to use.
  _IconActor = icon;
  if (!icon) return;
  icon->setAnimation(textOf(_UsedPlayerPrefix));
  icon->anchorToScreen();
}

// The reference is dropped after recycling, because a recycled actor may be handed out again for
// another use.
void Design_698_698_PlayerNumber::_customEvent_KillHUD() {
  if (!_IconActor.get() || !_IconActor->isAlive()) return;
  recycleActor(_IconActor.get());
  _IconActor = nullptr;
}

void Design_698_698_PlayerNumber::placeIcon() {
  Actor* icon = _IconActor.get();
  if (!icon || !icon->isAlive()) return;
  if (_IconTicks > 0) {
    // Counts down once per step and stops at exactly 0, so the icon is hidden once and not at
    // every later step.
    _IconTicks -= STEP_SECONDS;
    if (_IconTicks <= 0) {
      _IconTicks = 0;
      icon->disableActorDrawing();
    }
  }
  Actor& a = self();
  if (a.isOnScreen()) {
    icon->setAnimation(textOf(_UsedPlayerPrefix));
    // The icon is anchored to the screen, so it takes the actor's screen position. The zero angle
    // below undoes the turn given at the edge.
    icon->setX(a.getScreenX() + iconOffset(0));
    icon->setY(a.getScreenY() + iconOffset(1));
    icon->setAngle(0);
    return;
  }
  if (_OffScreenIcon) placeEdgeIcon(*icon);
}

void Design_698_698_PlayerNumber::placeEdgeIcon(Actor& icon) {
  Actor& a = self();
  icon.enableActorDrawing();
  // Refilled at each off-screen step, so the countdown to hiding starts only when the actor is
  // back on screen.
  _IconTicks = _IconTimer;
  icon.setAnimation(replaceAll(textOf(_OffScreenAnimation), "[n]", textOf(_UsedPlayerPrefix)));
  const double screenW = getScreenWidth(), screenH = getScreenHeight();
  // Half the longer side makes a circle that reaches past the shorter sides, which is why the
  // limits below are needed. On a 640 by 480 screen the radius is 320; an actor straight below
  // puts a 32-pixel icon at y 240 + 304 = 544, and the limit brings it back to 464.
  _OffScreenRadius = std::max(screenW * 0.5, screenH * 0.5);
  _OffScreenAngle =
      std::atan2(a.getYCenter() - getScreenYCenter(), a.getXCenter() - getScreenXCenter()) * DEGREES_PER_RADIAN;
  const double angle = _OffScreenAngle * RADIANS_PER_DEGREE;
  const double w = icon.getWidth(), h = icon.getHeight();
  icon.setXCenter(screenW * 0.5 + std::cos(angle) * (_OffScreenRadius - w * 0.5));
  icon.setYCenter(screenH * 0.5 + std::sin(angle) * (_OffScreenRadius - h * 0.5));
  // The icon on the HUD stands in screen pixels: its limits are the screen's edges
  // there, wherever the camera is (in the scene they are the view's edges).
  const bool onHud = icon.isAnchoredToScreen();
  const double viewX = onHud ? 0 : getScreenX(), viewY = onHud ? 0 : getScreenY();
  const double right = viewX + screenW - w * 0.5;
  if (icon.getXCenter() > right) icon.setXCenter(right);
  else if (viewX + w * 0.5 > icon.getXCenter()) icon.setXCenter(viewX + w * 0.5);
  const double bottom = viewY + screenH - h * 0.5;
  if (icon.getYCenter() > bottom) icon.setYCenter(bottom);
  else if (viewY + h * 0.5 > icon.getYCenter()) icon.setYCenter(viewY + h * 0.5);
  icon.setAngle(angle);
}

// ---- debug text ----

void Design_698_698_PlayerNumber::_event_Drawing(Ref<zorbyne::graphics::G> g, double, double) {
  if (!behaviorEnabled() || !_Debug) return;
  Actor& a = self();
  // Moves the origin to the actor, so the negative heights below put the text above it.
  g->translateToActor(&a);
  setDrawingLayerToSceneLayer();
  g->setFont(_DebugFont);
  auto width = [&](const std::string& t) { return textWidthOf(g->font, t); };
  const double line = lineHeightOf(g->font);
  const double w = a.getWidth();
  const std::string first = "Player:" + runtime::formatNumber(_PlayerNumber) + ", prefix:" + textOf(_UsedPlayerPrefix);
  g->drawString(first, (w * 0.5 - width(first)) * 0.5, -2 * line);
  if (isEmptyText(_PlayerNumberGlobalValueName)) return;
  const std::string name = textOf(_PlayerNumberGlobalValueName);
  const std::string second = "Global Value:" + name + ", " + textOf(gameAttribute(name));
  // Centred over the actor: width 100 and text 60 start at x 20.
  g->drawString(second, w * 0.5 - width(second) * 0.5, -line);
}

}  // namespace scripts
