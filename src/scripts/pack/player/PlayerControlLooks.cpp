// "Player Control": the animation choice, the jump and landing effects and the
// debug read-out.
#include "scripts/pack/player/PlayerControl.h"

#include "runtime/Convert.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/graphics/G.h"
#include "zorbyne/graphics/fonts/Font.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;

namespace {

// Turns the jump, landing and walking flags into an animation for the current facing, and plays
// the effects listed under the pending effect key. Settings arrive as comma-separated texts whose
// pieces are read by position; their split forms are shared through _BehaviorSplitValues. An
// effect goes from key to list to facing filter, and then to runEffect, which creates an actor,
// plays a sound or shouts an event. The drawing event only reads the counters. In an effect, "-"
// as the first piece accepts either facing.
constexpr const char* ANY_FACING = "-";
constexpr const char* OWN_VALUE = "[Value]";

}  // namespace

// ---- animations ----

std::string Design_692_692_PlayerControl::facing() { return textOf(self().getActorValue(textOf(_FacingValueName))); }

// The facing value is read again for the Left animation: setting the Right one may
// have changed it through another behaviour.
void Design_692_692_PlayerControl::setFacingAnimation(const Text& right, const Text& left) {
  if (facing() == "Right") self().setAnimation(textOf(right));
  if (facing() == "Left") self().setAnimation(textOf(left));
}

// A check reads name, source, expected text: "Stance,[Value],Crouch" holds when the actor's own
// value Stance reads Crouch. With another source, the name is looked up in that behaviour, and a
// behaviour the actor lacks never blocks.
bool Design_692_692_PlayerControl::blockCheckHolds(const runtime::ArrayRef& check) {
  Actor& a = self();
  const std::string name = pieceText(check, 0);
  const std::string source = pieceText(check, 1);
  const std::string expected = pieceText(check, 2);
  if (source == OWN_VALUE) return textOf(a.getActorValue(name)) == expected;
  if (!a.hasBehavior(source)) return false;
  return textOf(a.getValue(source, name)) == expected;
}

void Design_692_692_PlayerControl::_customEvent_Animations() {
  _UseDefault = true;
  for (std::size_t i = 0; i < sizeOf(_ValuestoBlockAnimations); ++i) {
    const std::string check = textOf(elementAt(_ValuestoBlockAnimations, i));
    // Leaving here keeps the current animation and _UseDefault true. The "BlockCheck" prefix keeps
    // these cache keys apart from those of effect descriptions.
    if (blockCheckHolds(splitCached(_BehaviorSplitValues, "BlockCheck" + check, check, ","))) return;
  }
  // Off the ground but neither rising nor falling still counts as standing, so a brief loss of
  // contact does not drop the ground animations.
  if (_OnGround || (!_JumpingUp && !_FallingDown)) {
    if (isEmptyText(_UsedStateDuration)) {
      if (_IsWalking) {
        _UseDefault = false;
        if (_IsRunning) setFacingAnimation(_RunRight, _RunLeft);
        else setFacingAnimation(_WalkRight, _WalkLeft);
      } else {
        setFacingAnimation(_IdleRight, _IdleLeft);
      }
    } else {
      _UseDefault = false;
      if (_HandleLanding) setFacingAnimation(_LandingRight, _LandingLeft);
      // Set after the landing animation, so getting ready to jump wins when both flags are on.
      if (_ReadyJump) setFacingAnimation(_ReadyJumpRight, _ReadyJumpLeft);
    }
    return;
  }
  _UseDefault = false;
  if (_JumpingUp) setFacingAnimation(_JumpRight, _JumpLeft);
  if (_FallingDown) setFacingAnimation(_FallRight, _FallLeft);
}

// ---- effects ----

void Design_692_692_PlayerControl::_customEvent_Effect() {
  Actor& a = self();
  if (!isEmptyText(_EffectKey) && a.isOnScreen()) {
    const std::string onTerrain = textOf(_EffectKey) + textOf(a.getActorValue(textOf(_TerrainValueName)));
    // The terrain's own effects win if listed: key "Jump" on "Grass" becomes "JumpGrass" when the
    // map has it, and otherwise stays "Jump".
    if (hasKey(_JumpEffectsMap, onTerrain)) _EffectKey = onTerrain;
    if (_Debug)
      packTrace("Used Effect Key: \"" + textOf(_EffectKey) + "\" for " + a.toString(), *this, "_customEvent_Effect");
    if (hasKey(_JumpEffectsMap, textOf(_EffectKey))) {
      runtime::ArrayRef effects = listOf(_JumpEffectsMap->get(textOf(_EffectKey)));
      for (std::size_t i = 0; i < sizeOf(effects); ++i) {
        const std::string description = textOf(elementAt(effects, i));
        _CurrentEffect = splitCached(_BehaviorSplitValues, description, ",");
        const std::string only = pieceText(_CurrentEffect, 0);
        if (only != ANY_FACING && facing() != only) continue;
        if (_Debug) packTrace("Used Jump Effect:" + textOf(Dynamic(_CurrentEffect)), *this, "_customEvent_Effect");
        runEffect(_CurrentEffect);
      }
    }
  }
  // Cleared even when the actor is off screen or the key is unknown, so an effect is dropped and
  // not played late.
  _EffectKey = "";
}

// For "-,Actor,Dust,0,16,Puff,90,5" this makes a Dust actor 16 below the actor's position on the
// same layer, sets animation Puff and passes 90 and 5 to the impulse. A kind not tested here does
// nothing.
void Design_692_692_PlayerControl::runEffect(const runtime::ArrayRef& effect) {
  Actor& a = self();
  const std::string kind = pieceText(effect, 1);
  if (kind == "Actor") {
    auto* layer = gameEngine().getLayerById(a.getLayerID());
    Actor* made =
        createRecycledActorOnLayer(getActorTypeByName(pieceText(effect, 2)), a.getX() + pieceNumber(effect, 3),
                                   a.getY() + pieceNumber(effect, 4), layer);
    // A type of that name that does not exist makes nothing to set up.
    if (!made) return;
    made->setAnimation(pieceText(effect, 5));
    made->applyImpulseInDirection(pieceNumber(effect, 6), pieceNumber(effect, 7));
  } else if (kind == "Sound") {
    playSoundOn(getSoundByName(pieceText(effect, 2)), piece(effect, 3));
  } else if (kind == "Trigger") {
    shoutEvent(a, pieceText(effect, 2));
  }
}

// ---- debug read-out ----

void Design_692_692_PlayerControl::_event_Drawing(Ref<zorbyne::graphics::G> g, double, double) {
  if (!behaviorEnabled() || !_Debug) return;
  setDrawingLayerToSceneLayer();
  g->setFont(_DebugFont);
  const double line = lineHeightOf(_DebugFont);
  using runtime::formatNumber;
  g->drawString("Air Jumps:" + formatNumber(_CurrentAirJump) + "/" + formatNumber(_NumberofAirJumps), 0, 0);
  // Negative multiples of the line height stack the lines upwards from the first.
  g->drawString("Jump Buffer:" + formatNumber(_JumpBufferTicks), 0, -line);
  g->drawString("Coyote Time:" + formatNumber(_CoyoteTicks), 0, -2 * line);
  g->drawString("Terrain:" + textOf(self().getActorValue(textOf(_TerrainValueName))), 0, -3 * line);
}

}  // namespace scripts
