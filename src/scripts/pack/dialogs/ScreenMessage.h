// The pack's "Screen Message": short texts shown on the HUD, each a box with one line
// drawn on it, queued in position slots and gone after their display time. Other
// behaviours send `_customBlock_ScreenMessage` to its actor by name.
#pragma once

#include <cstdint>
#include <string>

#include "scripts/pack/PackToolkit.h"
#include "scripts/support/Recolour.h"
#include "zorbyne/graphics/fonts/Font.h"

namespace scripts {

// Holds the settings and the queue of short texts that an actor shows on the HUD. Callers send in
// a text, events switch the intake on or off or empty the queue, and the update listener ages what
// is shown. The three message lists share their indices and exist only after init.
class Design_667_667_ScreenMessage : public PackActorBehavior {
  PACK_ACTOR_BEHAVIOR(Design_667_667_ScreenMessage)
  using FontRef = std::shared_ptr<zorbyne::models::Font>;
  using ActorTypeRef = zorbyne::behavior::Script::ActorType;

  SKV_SCRIPT_ATTRIBUTE(ActorTypeRef, _BackgroundActorType, "Background Actor Type", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _BackgroundBox, "Background Box", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _BackgroundBoxImage, "Background Box Image", "");
  // Compared with the type names in makeImage as a whole, so the spelling must match; a name
  // containing Actor also needs Background Actor Type.
  SKV_SCRIPT_ATTRIBUTE(Text, _BackgroundType, "Background Type", "");
  SKV_SCRIPT_ATTRIBUTE(Image, _MessageImage, "Message Image", nullptr);
  // Width, then height, read by Box Fixed and the two Resize types; the Variable types measure the
  // text instead.
  SKV_SCRIPT_ATTRIBUTE(Text, _BoxDimensions, "Box Dimensions", "0,0");
  SKV_SCRIPT_ATTRIBUTE(FontRef, _FonttoUse, "Font to Use", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _BackgroundMargin, "Background Margin", "3,3,3,3");
  SKV_SCRIPT_ATTRIBUTE(std::int32_t, _BackgroundColor, "Background Color", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _DisplayDuration, "Display Duration", 3);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _MessagePositions, "Message Positions", defaultPositions());
  SKV_SCRIPT_ATTRIBUTE(double, _XPosition, "X Position", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _YPosition, "Y Position", 0);
  // Seconds each message has been shown, without the time spent waiting for a slot.
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _MessageTicks, "Message Ticks", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _MessageImages, "Message Images", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _MessageInstances, "Message Instances", nullptr);
  // End adds new messages at the back; another value, the empty default included, adds them at the
  // front.
  SKV_SCRIPT_ATTRIBUTE(Text, _NewMessageStyle, "New Message Style", "");
  SKV_SCRIPT_ATTRIBUTE(bool, _MessagesEnabled, "Messages Enabled", true);
  // Remove drops the messages beyond the slots; otherwise they wait unseen.
  SKV_SCRIPT_ATTRIBUTE(Text, _ExcessMessageStyle, "Excess Message Style", "");
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _BehaviorSplitValues, "Behavior Split Values", nullptr);

  static runtime::ArrayRef defaultPositions();

  void init() override;

  void _customBlock_ScreenMessage(const Text& text);
  SKV_METHOD(_customBlock_ScreenMessage);
  void _customEvent_EnableMessages() { _MessagesEnabled = true; }
  SKV_METHOD(_customEvent_EnableMessages);
  // This holds back new messages only; those already queued go on ageing.
  void _customEvent_DisableMessages() { _MessagesEnabled = false; }
  SKV_METHOD(_customEvent_DisableMessages);
  void _customEvent_StopDisplay();
  SKV_METHOD(_customEvent_StopDisplay);
  void _customEvent_UpdatePositions();
  SKV_METHOD(_customEvent_UpdatePositions);
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);

 private:
  runtime::ArrayRef parts(const std::string& text);
  // The box steps.
  void makeBackgroundActor();
  void makeImage(const std::string& text);
  // The queue steps.
  void join();
  void removeExcess();
  void removeMessage(std::size_t i);
};

}  // namespace scripts
