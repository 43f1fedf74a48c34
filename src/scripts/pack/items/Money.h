// The pack's "Money": the actor's money, mirrored into a game attribute, gains
// announced on screen, and a HUD counter that counts towards the amount.
//
// The game attribute comes back from saved games: a value that does not read as a
// finite number within the counter's range (a number, or the text of one, as a "Set
// Value" pick-up leaves it) is logged as saved data and replaced by the data's money.
#pragma once

#include <memory>
#include <string>

#include "scripts/pack/PackToolkit.h"
#include "scripts/pack/TextDatabase.h"
#include "scripts/support/Recolour.h"
#include "zorbyne/graphics/BitmapWrapper.h"
#include "zorbyne/graphics/G.h"
#include "zorbyne/graphics/fonts/Font.h"
#include "zorbyne/models/Sound.h"

namespace scripts {

class Design_664_664_Money : public PackActorBehavior {
  PACK_ACTOR_BEHAVIOR(Design_664_664_Money)
  using SoundRef = std::shared_ptr<zorbyne::models::Sound>;
  SKV_SCRIPT_ATTRIBUTE(double, _CurrentMoney, "Current Money", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _MaximumMoney, "Maximum Money", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _CreateDisplay, "Create Display", true);
  SKV_SCRIPT_ATTRIBUTE(ActorTypeRef, _IconType, "Icon Type", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _IconActor, "Icon Actor", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _IsDrawing, "Is Drawing", false);
  SKV_SCRIPT_ATTRIBUTE(FontRef, _FonttoUse, "Font to Use", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _IconCreated, "Icon Created", false);
  SKV_SCRIPT_ATTRIBUTE(Image, _DisplayImage, "Display Image", nullptr);
  SKV_SCRIPT_ATTRIBUTE(pack::Instance, _DisplayInstance, "Display Instance", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _IconAnimation, "Icon Animation", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _MoneyXandYPositions, "Money X and Y Positions", "0,0,0,0,0");
  SKV_SCRIPT_ATTRIBUTE(Text, _IconXandYPositions, "Icon X and Y Positions", "0,0,0,0");
  SKV_SCRIPT_ATTRIBUTE(Text, _SavedMoneyName, "Saved Money Name", "GlobalMoney");
  SKV_SCRIPT_ATTRIBUTE(Text, _MoneyMessage, "Money Message", "[Money] gold");
  SKV_SCRIPT_ATTRIBUTE(Text, _MoneyMultiplier, "Money Multiplier", "MoneyMultiplier");
  SKV_SCRIPT_ATTRIBUTE(double, _UsedMultiplier, "Used Multiplier", 0);
  SKV_SCRIPT_ATTRIBUTE(Text, _MoneyDisplaySpeeds, "Money Display Speeds", "1,0,1,0");
  SKV_SCRIPT_ATTRIBUTE(double, _DisplayMoney, "Display Money", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _MoneyDisplayTicks, "Money Display Ticks", 0);
  SKV_SCRIPT_ATTRIBUTE(SoundRef, _AddMoneySound, "Add Money Sound", nullptr);
  SKV_SCRIPT_ATTRIBUTE(SoundRef, _SpendMoneySound, "Spend Money Sound", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _SoundChannel, "Sound Channel", "-");
  SKV_SCRIPT_ATTRIBUTE(double, _ReceivedMoney, "Received Money", 0);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _BehaviorSplitValues, "Behavior Split Values", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _IconX, "Icon X", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _IconY, "Icon Y", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _ValueX, "Value X", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _ValueY, "Value Y", 0);
  SKV_SCRIPT_ATTRIBUTE(Text, _DisplaySpaces, "Display Spaces", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _TexttoDraw, "Text to Draw", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _TextDatabaseFileName, "Text Database File Name", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _UsedFileName, "Used File Name", "");
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _TextDatabase, "Text Database", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _DummyMap, "Dummy Map", nullptr);

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  void _event_Drawing(GRef g, double x, double y);
  SKV_METHOD(_event_Drawing);

  void _customBlock_ModifyMoney(double amount);
  SKV_METHOD(_customBlock_ModifyMoney);
  void _customBlock_MultiplyMoney(double factor);
  SKV_METHOD(_customBlock_MultiplyMoney);
  void _customEvent_CreateHUD();
  SKV_METHOD(_customEvent_CreateHUD);
  void _customEvent_KillHUD();
  SKV_METHOD(_customEvent_KillHUD);
  void _customEvent_TextFromFile() { pack::textFromFile(*this); }
  SKV_METHOD(_customEvent_TextFromFile);

  // floor(x + 0.5) as a 32-bit whole number: halves go up.
  static double rounded(double x);

 private:
  void takeSavedMoney(bool atStart);
  double multiplier();
  void bound();
  void writeMoney();
  void announce(double gain);
  void countUp();
  void countDown();
  void playStep(const SoundRef& sound);
  double stepOf(std::size_t piece);
  void drawCounter();
};

}  // namespace scripts
