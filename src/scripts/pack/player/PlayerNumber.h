// The pack's "Player Number": player numbers with per-player control names, and their HUD icons.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "scripts/pack/PackToolkit.h"
#include "zorbyne/graphics/G.h"
#include "zorbyne/graphics/fonts/Font.h"

namespace scripts {

// Holds which player is active, how that player's controls are named and how the icon is shown.
// Settings and working state sit side by side as attributes, and the methods pass results to one
// another through them. init prepares the lists and registers the events; the update event then
// drives the private helpers, while the custom events only move the number or make and remove the
// icon.
class Design_698_698_PlayerNumber : public PackActorBehavior {
  PACK_ACTOR_BEHAVIOR(Design_698_698_PlayerNumber)
  SKV_SCRIPT_ATTRIBUTE(double, _PlayerNumber, "Player Number", 0);
  // Number handled by the last step; a difference from _PlayerNumber triggers the reassignment.
  SKV_SCRIPT_ATTRIBUTE(double, _OldPlayerNumber, "Old Player Number", 0);
  SKV_SCRIPT_ATTRIBUTE(Text, _PlayerNumberGlobalValueName, "Player Number Global Value Name", "");
  // Behaviour name to assignments: text before init, an array of "attribute,reference" texts after
  // it.
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _ControlsperBehavior, "Controls per Behavior", defaultControls());
  // "#" is replaced by the rounded player number.
  SKV_SCRIPT_ATTRIBUTE(Text, _PlayerIdentifier, "Player Identifier", "P#");
  SKV_SCRIPT_ATTRIBUTE(Text, _UsedPlayerPrefix, "Used Player Prefix", "");
  // Cache from a text to its comma-split pieces, created anew in init.
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _BehaviorSplitValues, "Behavior Split Values", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _GlobalValueControl, "Global Value Control", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _CreateIcon, "Create Icon", false);
  SKV_SCRIPT_ATTRIBUTE(ActorTypeRef, _IconType, "Icon Type", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _IconActor, "Icon Actor", nullptr);
  // "x,y" added to the actor's position for the icon.
  SKV_SCRIPT_ATTRIBUTE(Text, _IconOffsets, "Icon Offsets", "0,0");
  SKV_SCRIPT_ATTRIBUTE(bool, _Debug, "Debug", false);
  SKV_SCRIPT_ATTRIBUTE(FontRef, _DebugFont, "Debug Font", nullptr);
  // Keyed by the full prefix, such as "P0", and not by the bare number.
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _PlayerSwitchEvents, "Player Switch Events", defaultSwitchEvents());
  SKV_SCRIPT_ATTRIBUTE(Text, _DummyText, "Dummy Text", "");
  // Count in use, taken from _NumberofPlayers; valid player numbers run from 0 to this minus 1.
  SKV_SCRIPT_ATTRIBUTE(double, _UsedNumberofPlayers, "Used Number of Players", 2);
  SKV_SCRIPT_ATTRIBUTE(runtime::Dynamic, _UsedControl, "Used Control", nullptr);
  // Time the icon stays visible after a change; 0 keeps it from being hidden.
  SKV_SCRIPT_ATTRIBUTE(double, _IconTimer, "Icon Timer", 0);
  // Time left before hiding.
  SKV_SCRIPT_ATTRIBUTE(double, _IconTicks, "Icon Ticks", 0);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _ControlReferenceMap, "Control Reference Map", defaultReferences());
  // Either a plain number or the name of a game attribute holding the count.
  SKV_SCRIPT_ATTRIBUTE(Text, _NumberofPlayers, "Number of Players", "1");
  SKV_SCRIPT_ATTRIBUTE(bool, _OffScreenIcon, "Off Screen Icon", false);
  SKV_SCRIPT_ATTRIBUTE(double, _OffScreenRadius, "Off Screen Radius", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _OffScreenAngle, "Off Screen Angle", 0);
  // "[n]" is replaced by the prefix, so "P1" gives "P1OffScreen".
  SKV_SCRIPT_ATTRIBUTE(Text, _OffScreenAnimation, "Off Screen Animation", "[n]OffScreen");

  static runtime::MapRef defaultControls();
  static runtime::MapRef defaultSwitchEvents();
  static runtime::MapRef defaultReferences();

  void init() override;

  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  void _event_Drawing(Ref<zorbyne::graphics::G> g, double x, double y);
  SKV_METHOD(_event_Drawing);
  void _customEvent_NextPlayer();
  SKV_METHOD(_customEvent_NextPlayer);
  void _customEvent_PreviousPlayer();
  SKV_METHOD(_customEvent_PreviousPlayer);
  void _customEvent_CreateHUD();
  SKV_METHOD(_customEvent_CreateHUD);
  void _customEvent_KillHUD();
  SKV_METHOD(_customEvent_KillHUD);

 private:
  void applyPlayer();
  void assignControls();
  void runSwitchEvents();
  void runValueEvent(const runtime::ArrayRef& parts);
  void placeIcon();
  void placeEdgeIcon(Actor& icon);
  // The number of players as its text gives it: a plain number, or none.
  std::optional<double> plainNumberOfPlayers();
  runtime::ArrayRef cached(const std::string& text);
  double iconOffset(std::size_t part);
};

}  // namespace scripts
