// The actor behaviours of menu items: the two cursor targets, which turn a cursor
// resting on the item into `hover_event` and a "Nav_Select" press into `click_event`,
// and the costume buttons.
#pragma once

#include "scripts/support/Ids.h"
#include "scripts/support/Support.h"

namespace scripts {

// A cursor target: the item's flags and the cursor type they watch.
class CursorTarget : public ActorBase {
  GAME_ACTOR_FAMILY(CursorTarget)
  SKV_SCRIPT_ATTRIBUTE(bool, _InZone, "In_Zone", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _WasInZone, "Was_In_Zone", false);

  CursorTarget(zorbyne::behavior::ScriptActor* actor, ActorTypeId cursorType)
      : ActorBase(actor), cursorType_(cursorType) {}

  void init() override;
  // Each update: a click when the cursor touched the item between the two updates
  // before this one.
  void _event_Updating(double elapsed);
  SKV_METHOD(_event_Updating);
  // A contact with the cursor: hover once between two updates.
  void _event_HitsCursor(Ref<Collision> event);
  SKV_METHOD(_event_HitsCursor);

 private:
  ActorTypeId cursorType_;
};

// The target of the free menu cursor.
class Design_653_653_CursorManager : public CursorTarget {
  GAME_ACTOR_SCRIPT_OF(Design_653_653_CursorManager, CursorTarget, MENU_CURSOR)
};

// The target of the button cursor (the selector).
class Design_711_711_CursorLevelsManager : public CursorTarget {
  GAME_ACTOR_SCRIPT_OF(Design_711_711_CursorLevelsManager, CursorTarget, SELECTOR)
};

// A costume button (actor type 770): take a costume that has become available, put
// on an owned one, and show the state.
class Design_450_450_BtnCostumesManager : public ActorBase {
  GAME_ACTOR_SCRIPT(Design_450_450_BtnCostumesManager)
  SKV_SCRIPT_ATTRIBUTE(Text, _CostumeID, "Costume_ID", "");
  SKV_SCRIPT_ATTRIBUTE(bool, _CostumeUnlocked, "Costume_Unlocked", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _Equipped, "Equipped", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _Visible, "Visible", false);

  void init() override;
  // Shown, with its costume not taken yet: what the new-costume badge points at.
  bool offersCostume() const { return _Visible && !_CostumeUnlocked; }
  void _customEvent_update();
  SKV_METHOD(_customEvent_update);
  void _event_Updating(double elapsed);
  SKV_METHOD(_event_Updating);
  void _event_Drawing(runtime::Dynamic g, double x, double y);
  SKV_METHOD(_event_Drawing);

 private:
  void equip();
};

}  // namespace scripts
