// The pack's "Experience": named experience types of an actor, each with its own
// experience, level, limit and requirement list. Changes go into a pool that the
// per-frame logic moves into the experience step by step, levelling up and down on
// the way; a canvas and HUD actors can show the progress.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "scripts/pack/PackToolkit.h"
#include "scripts/support/Recolour.h"
#include "zorbyne/graphics/BitmapWrapper.h"
#include "zorbyne/graphics/G.h"
#include "zorbyne/graphics/fonts/Font.h"

namespace scripts {

namespace pack {
// Keeps the numbers of one experience type spread over several maps that share the type's name as
// their key. Messages write a signed amount into the pool map; each drawing of the enabled
// behaviour runs the experience logic and then paints the canvas if it is active. init must run
// first, since it creates the maps and splits the text settings that the other methods look up.
// Many attributes are working values shared between methods, so a call can overwrite what an
// earlier one left there. The canvas type is only declared here, so code that calls canvas() needs
// HudCanvas.h.
struct HudCanvas;
}

// The method definitions are divided by task over several sources but work on this one set of
// attributes, so a changed meaning affects them all.
class Design_697_697_Experience : public PackActorBehavior {
  PACK_ACTOR_BEHAVIOR(Design_697_697_Experience)
  using FontRef = std::shared_ptr<zorbyne::models::Font>;
  using ActorTypeRef = std::shared_ptr<zorbyne::models::actor::ActorType>;
  SKV_SCRIPT_ATTRIBUTE(Text, _UsedFileName, "Used File Name", "");
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _TextDatabase, "Text Database", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _DummyMap, "Dummy Map", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _FloatMessageKey, "Float Message Key", "Default");
  // With canvas type "Actor" this is an offset from the actor's screen position, added again on
  // each frame; otherwise it is the place on the screen itself.
  SKV_SCRIPT_ATTRIBUTE(double, _UsedCanvasX, "Used Canvas X", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _UsedCanvasY, "Used Canvas Y", 0);
  // For a gauge entry, the entry's own text leads to the percentage last rendered, and "Image"
  // before that text leads to the finished picture.
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _StoredDrawingValues, "Stored Drawing Values", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _EXPDisplayActor, "EXP Display Actor", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _DisplayFrame, "Display Frame", 0);
  // Both a wish and a state: true at set-up asks init for a canvas, and the two drawing events
  // then switch it. It can be true without a canvas when there are no drawings.
  SKV_SCRIPT_ATTRIBUTE(bool, _ActivateDrawing, "Activate Drawing", false);
  SKV_SCRIPT_ATTRIBUTE(FontRef, _DrawingFont, "Drawing Font", nullptr);
  // The three gauge colours are overwritten when a gauge of a type listed in _ColorsMap is
  // rendered, and keep those values for a later type that is not listed.
  SKV_SCRIPT_ATTRIBUTE(std::int32_t, _GaugeBackgroundColor, "Gauge Background Color", 128);
  SKV_SCRIPT_ATTRIBUTE(std::int32_t, _GaugeColor, "Gauge Color", 52479);
  // Stops a second set of HUD actors from being made; _customEvent_KillHUD clears it so that they
  // can be created again.
  SKV_SCRIPT_ATTRIBUTE(bool, _DisplayCreated, "Display Created", false);
  SKV_SCRIPT_ATTRIBUTE(runtime::Dynamic, _DrawInstance, "Draw Instance", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Image, _DrawImage, "Draw Image", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Image, _VariableGaugeImage, "Variable Gauge Image", nullptr);
  // Scratch text shared by messages and drawing, and also the way text passes into and out of
  // _customEvent_TextFromFile.
  SKV_SCRIPT_ATTRIBUTE(Text, _TexttoDraw, "Text to Draw", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _SoundChannel, "Sound Channel", "-");
  SKV_SCRIPT_ATTRIBUTE(std::int32_t, _GaugeBorderColor, "Gauge Border Color", 0);
  // Null means that no canvas exists, which activation, removal and drawing all test.
  SKV_SCRIPT_ATTRIBUTE(Image, _CanvasImage, "Canvas Image", nullptr);
  SKV_SCRIPT_ATTRIBUTE(pack::Instance, _CanvasInstance, "Canvas Instance", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _ExperienceDrawings, "Experience Drawings", defaultDrawings());
  SKV_SCRIPT_ATTRIBUTE(double, _StartingLevel, "Starting Level", 0);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _LearnSet, "Learn Set", defaultLearnSet());
  SKV_SCRIPT_ATTRIBUTE(Text, _GlobalValue, "Global Value", "");
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _CreatedDisplayActors, "Created Display Actors", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _UsedMultiplier, "Used Multiplier", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _PrintExperienceList, "Print Experience List", false);
  SKV_SCRIPT_ATTRIBUTE(double, _DrawingWidth, "Drawing Width", 0);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _CurrentEXPMap, "Current EXP Map", nullptr);
  // Change not yet applied, by type: above 0 for a gain, below 0 for a loss.
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _EXPPoolMap, "EXP Pool Map", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _CurrentLevelMap, "Current Level Map", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _NextLevelEXPMap, "Next Level EXP Map", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _ActiveExperienceType, "Active Experience Type", "Level");
  // The type that "[Active]" stands for in messages and gauges.
  SKV_SCRIPT_ATTRIBUTE(Text, _CurrentExperienceType, "Current Experience Type", "");
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _ExperienceTypesMap, "Experience Types Map", defaultTypes());
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _DisplayPositionsMap, "Display Positions Map", defaultDisplayPositions());
  SKV_SCRIPT_ATTRIBUTE(bool, _EnableDisplay, "Enable Display", false);
  // The list of HUD actors of each type, through which they are updated and finally recycled.
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _DisplayActorsMap, "Display Actors Map", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _RequiredEXPMap, "Required EXP Map", defaultRequirements());
  // On a scale where 100 fills a gauge; a gauge is rendered again when this differs from the
  // percentage it last showed.
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _EXPPercentageMap, "EXP Percentage Map", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _ExperienceDisplayTicksMap, "Experience Display Ticks Map", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _ColorsMap, "Colors Map", nullptr);
  SKV_SCRIPT_ATTRIBUTE(FontRef, _FloatMessageFont, "Float Message Font", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _EXPLimitMap, "EXP Limit Map", nullptr);
  // What the latest change put into the pool. It is 0 after a reset, which keeps a reset from
  // being announced as a gain.
  SKV_SCRIPT_ATTRIBUTE(double, _ReceivedExperience, "Received Experience", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _NumberofFrames, "Number of Frames", 0);
  SKV_SCRIPT_ATTRIBUTE(ActorTypeRef, _ExperienceDisplayType, "Experience Display Type", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _ExperienceProgressMap, "Experience Progress Map", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _CurrentRequirementMap, "Current Requirement Map", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _ActiveLevel, "Active Level", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _ActiveExperience, "Active Experience", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _ActiveExperienceProgress, "Active Experience Progress", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _ActiveNextLevelExperience, "Active Next Level Experience", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _ActiveRequiredExperience, "Active Required Experience", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _ActiveMaxLevel, "Active Max Level", 0);
  // While this is false, the next drawing sets up the progression before any experience logic
  // runs.
  SKV_SCRIPT_ATTRIBUTE(bool, _ProgressionSet, "Progression Set", false);
  // Cache of split settings. Keys join a prefix and a type, such as "ExperienceSettingsLevel", and
  // drawing entries use their own full text, so a new kind of entry needs its own prefix.
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _BehaviorSplitValues, "Behavior Split Values", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _EXPRequirementValues, "EXP Requirement Values", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _DummyList, "Dummy List", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _DrawingCanvasType, "Drawing Canvas Type", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _DrawingCanvasDimensions, "Drawing Canvas Dimensions", "Screen,16");
  // In order: share of the reference width, x offset, share of the reference height, y offset,
  // then the shares of the canvas's own width and height to subtract.
  SKV_SCRIPT_ATTRIBUTE(Text, _DrawingCanvasPosition, "Drawing Canvas Position", "0,0,0,0,0,0");
  // Holds the canvas size while drawing is activated but an actor's position while the HUD is
  // created, so do not rely on it across those calls.
  SKV_SCRIPT_ATTRIBUTE(double, _UsedX, "Used X", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _UsedY, "Used Y", 0);
  SKV_SCRIPT_ATTRIBUTE(Text, _TextDatabaseFileName, "Text Database File Name", "");

  static runtime::ArrayRef defaultDrawings();
  static runtime::MapRef defaultLearnSet();
  static runtime::MapRef defaultTypes();
  static runtime::MapRef defaultDisplayPositions();
  static runtime::MapRef defaultRequirements();

  void init() override;
  std::optional<std::string> refuseRestored(const std::string& field, const runtime::Dynamic& value) const override;

  // The type may be a name, "[Active]" or "-" for all types; the amount may be a number, "[Level]"
  // for exactly the next level or "[Reset]" for the start of the present one.
  void _customBlock_ModifyExperience(const Text& type, const Text& amount);
  SKV_METHOD(_customBlock_ModifyExperience);
  void _customEvent_LevelUp();
  SKV_METHOD(_customEvent_LevelUp);
  void _customEvent_ResetExperience();
  SKV_METHOD(_customEvent_ResetExperience);
  void _customEvent_SetProgression();
  SKV_METHOD(_customEvent_SetProgression);
  // Called from the drawing event, so it advances with drawings and not with the update step.
  void _customEvent_ExperienceLogic();
  SKV_METHOD(_customEvent_ExperienceLogic);
  void _customEvent_CreateHUD();
  SKV_METHOD(_customEvent_CreateHUD);
  void _customEvent_KillHUD();
  SKV_METHOD(_customEvent_KillHUD);
  void _customEvent_ActivateDrawing();
  SKV_METHOD(_customEvent_ActivateDrawing);
  void _customEvent_DeactivateDrawing();
  SKV_METHOD(_customEvent_DeactivateDrawing);
  void _customEvent_TextFromFile();
  SKV_METHOD(_customEvent_TextFromFile);
  // The parameters are not used: the output goes to the canvas image, not to the graphics passed
  // in.
  void _event_Drawing(Ref<zorbyne::graphics::G> g, double x, double y);
  SKV_METHOD(_event_Drawing);
  void _event_ActorCreated();
  SKV_METHOD(_event_ActorCreated);

 private:
  // ---- per-type values (Experience.cpp) ----
  void keepContainers();
  // This and the two field readers are not const because a look-up rewrites settingsKey_ and may
  // add a split to the cache.
  runtime::ArrayRef settingsOf(const std::string& type);
  std::string fieldText(const std::string& type, std::size_t field);
  double fieldNumber(const std::string& type, std::size_t field);
  double numberIn(const runtime::MapRef& map, const std::string& type) const;
  // The index counts from 0, so passing a level gives the total needed for the level after it.
  double req(const std::string& type, double index) const;
  double multiplierOf(const std::string& type);
  void modifyOne(const std::string& type, const std::string& amount);
  void resetPool(const std::string& type);
  void announce(const std::string& text, const char* placeholder, double value);
  void takeSavedMaps(const runtime::MapRef& saved);
  // ---- progression (ExperienceProgression.cpp) ----
  void resolveCurrentType();
  void progressValues(const std::string& type);
  double speedAmount(const std::string& type, std::size_t element, double level);
  void gainStep(const std::string& type);
  void levelUp(const std::string& type);
  void lossStep(const std::string& type);
  void levelDown(const std::string& type);
  void learnSet(const std::string& type, double level, bool teach);
  void playNamedSound(const std::string& name);
  void storeState();
  void activeValues();
  // ---- display (ExperienceDisplay.cpp) ----
  void drawCanvas();
  void drawGauge(const std::string& entry, const runtime::ArrayRef& fields, double x, double y);
  // False tells drawCanvas to stop for this frame, not merely to skip the entry.
  bool drawText(const std::string& entry, const runtime::ArrayRef& fields, double x, double y, bool attribute);
  void updateHUD();
  void showFrame(Actor& actor, const runtime::ArrayRef& position, double frame);
  // The drawing canvas: its size, picture and removal are a HUD canvas's.
  pack::HudCanvas canvas();

  // The key of a type's settings in the split values, written again at each look-up.
  std::string settingsKey_;
};

}  // namespace scripts
