// The pack's "Use Skill": the skills an actor knows, the current one chosen by cycle
// controls or messages, and shortcut controls that use a skill by shouting its event;
// with a HUD of icons and names (UseSkillHud.cpp).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "scripts/pack/PackToolkit.h"
#include "scripts/support/Recolour.h"
#include "zorbyne/graphics/BitmapWrapper.h"
#include "zorbyne/graphics/G.h"
#include "zorbyne/graphics/fonts/Font.h"
#include "zorbyne/models/Sound.h"

namespace scripts {

namespace pack {
// Declares a behaviour whose attributes hold its whole state, shared by the skill logic and the
// HUD. _KnownSkills is narrowed by _UsableSkillsMap to _FilteredSkillList, _CurrentItem points
// into that list, and _SkillSlot is the text found there. _SkillInputs ties controls to skills,
// and _SkillDisplayMap says what the HUD shows for a control or for the selection. Several
// attributes, such as _TexttoDraw and _SortList, are work space that methods overwrite, so their
// values should not be relied on across calls. The canvas type is only declared here, which is
// enough for a method that returns it.
struct HudCanvas;
}

class Design_688_688_UseSkill : public PackActorBehavior {
  PACK_ACTOR_BEHAVIOR(Design_688_688_UseSkill)
  using FontRef = std::shared_ptr<zorbyne::models::Font>;
  using ActorTypeRef = std::shared_ptr<zorbyne::models::actor::ActorType>;
  SKV_SCRIPT_ATTRIBUTE(bool, _IsUsingSkill, "Is Using Skill", false);
  // The skill ids as texts, including those that cannot be selected. A restored list is refused if
  // an entry is not a text.
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _KnownSkills, "Known Skills", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _MoveForwardKey, "Move Forward Key", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _MoveBackwardKey, "Move Backward Key", nullptr);
  // Set from _CurrentItem at each update once _Initialized is true; "null" when there is no skill
  // there.
  SKV_SCRIPT_ATTRIBUTE(Text, _SkillSlot, "Skill Slot", "");
  // An index from 0 into _FilteredSkillList, not into _KnownSkills. It may be out of range between
  // a message and the next update.
  SKV_SCRIPT_ATTRIBUTE(double, _CurrentItem, "Current Item", 0);
  SKV_SCRIPT_ATTRIBUTE(ActorTypeRef, _IconType, "Icon Type", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _IconActor, "Icon Actor", nullptr);
  SKV_SCRIPT_ATTRIBUTE(FontRef, _SkillFont, "Skill Font", nullptr);
  // The animation an icon takes when its entry has no skill to show.
  SKV_SCRIPT_ATTRIBUTE(Text, _NoSkillAnimation, "No Skill Animation", "");
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _FilteredSkillList, "Filtered Skill List", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Initialized, "Initialized", false);
  SKV_SCRIPT_ATTRIBUTE(Script::SoundRef, _CycleSound, "Cycle Sound", nullptr);
  SKV_SCRIPT_ATTRIBUTE(pack::Instance, _DisplayInstance, "Display Instance", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Image, _DisplayImage, "Display Image", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _DisplayCreated, "Display Created", false);
  SKV_SCRIPT_ATTRIBUTE(Text, _SoundChannel, "Sound Channel", "-");
  // "[Skill]" is replaced by the skill's name; the text "-" turns the messages off.
  SKV_SCRIPT_ATTRIBUTE(Text, _SkillScreenMessages, "Skill Screen Messages", "Learned [Skill]!");
  SKV_SCRIPT_ATTRIBUTE(bool, _UseControls, "Use Controls", false);
  // The name the current index and the known skills are kept under; empty to keep nothing.
  SKV_SCRIPT_ATTRIBUTE(Text, _GlobalValue, "Global Value", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _SkillEnergyType, "Skill Energy Type", "");
  // Skill ids as keys, each with its energy type as the value. Being a key here is what makes a
  // known skill selectable.
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _UsableSkillsMap, "Usable Skills Map", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _SortList, "Sort List", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _SkillDatabaseGameAttributeName, "Skill Database Game Attribute Name", "Skill Database");
  SKV_SCRIPT_ATTRIBUTE(bool, _AutoSortSkills, "Auto Sort Skills", false);
  SKV_SCRIPT_ATTRIBUTE(FontRef, _DebugFont, "Debug Font", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _DebugPosition, "Debug Position", "0,0");
  SKV_SCRIPT_ATTRIBUTE(bool, _Debug, "Debug", false);
  // Holds split settings under their own text, and the HUD's computed positions under the entry's
  // key with an ending such as "IconX" or "TextY".
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _BehaviorSplitValues, "Behavior Split Values", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _TextDatabaseFileName, "Text Database File Name", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _UsedFileName, "Used File Name", "");
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _TextDatabase, "Text Database", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _DummyMap, "Dummy Map", nullptr);
  // Carries a text into _customEvent_TextFromFile and its result back out, and skillName
  // overwrites it too.
  SKV_SCRIPT_ATTRIBUTE(Text, _TexttoDraw, "Text to Draw", "");
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _SkillIDList, "Skill ID List", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _SkillDatabase, "Skill Database", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _UsedSkillName, "Used Skill Name", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _CanvasDimensions, "Canvas Dimensions", "Screen,32");
  SKV_SCRIPT_ATTRIBUTE(Text, _CanvasPosition, "Canvas Position", "0,0");
  SKV_SCRIPT_ATTRIBUTE(double, _UsedX, "Used X", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _UsedY, "Used Y", 0);
  // Each value has an icon part and a text part divided by "|", and "-" for a part leaves it out.
  // layOut replaces the value with the list of its parts.
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _SkillDisplayMap, "Skill Display Map", defaultDisplay());
  SKV_SCRIPT_ATTRIBUTE(bool, _DisplaySkills, "Display Skills", false);
  // True from a shortcut press until the skill's event is shouted; no other shortcut is taken
  // meanwhile.
  SKV_SCRIPT_ATTRIBUTE(bool, _SkillShortcutUsed, "Skill Shortcut Used", false);
  // Controls without the player's prefix as keys, skill ids as values.
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _SkillInputs, "Skill Inputs", nullptr);
  // The icon actors by display entry, so that drawing can animate them and _customEvent_KillHUD
  // can recycle them.
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _CreatedIconsMap, "Created Icons Map", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _UsedPlayerPrefix, "Used Player Prefix", "");
  SKV_SCRIPT_ATTRIBUTE(runtime::Dynamic, _UsedControl, "Used Control", nullptr);

  static runtime::MapRef defaultDisplay();

  void init() override;
  std::optional<std::string> refuseRestored(const std::string& field, const runtime::Dynamic& value) const override;

  void _customBlock_TeachSkill(const Text& skill);
  SKV_METHOD(_customBlock_TeachSkill);
  void _customBlock_ForgetSkill(const Text& skill);
  SKV_METHOD(_customBlock_ForgetSkill);
  bool _customBlock_HasSkill(const Text& skill);
  SKV_METHOD(_customBlock_HasSkill);
  void _customBlock_SetSkillInput(const Text& skill, const Text& control);
  SKV_METHOD(_customBlock_SetSkillInput);
  void _customEvent_SkillForward();
  SKV_METHOD(_customEvent_SkillForward);
  void _customEvent_SkillBackward();
  SKV_METHOD(_customEvent_SkillBackward);
  void _customEvent_SortSkills();
  SKV_METHOD(_customEvent_SortSkills);
  void _customEvent_GiveControl();
  SKV_METHOD(_customEvent_GiveControl);
  void _customEvent_RemoveControl();
  SKV_METHOD(_customEvent_RemoveControl);
  void _customEvent_CreateHUD();
  SKV_METHOD(_customEvent_CreateHUD);
  void _customEvent_KillHUD();
  SKV_METHOD(_customEvent_KillHUD);
  void _customEvent_TextFromFile();
  SKV_METHOD(_customEvent_TextFromFile);
  void _event_Updated(double elapsedTime);
  SKV_METHOD(_event_Updated);
  void _event_Drawing(Ref<zorbyne::graphics::G> g, double x, double y);
  SKV_METHOD(_event_Drawing);

 private:
  void keepContainers();
  void takeKeptState();
  void readSkillDatabase();
  void rebuildSelectable();
  void storeState();
  void playCycleSound();
  void takeShortcut();
  // Not free of side effects: it works in _TexttoDraw, so a caller must save what it has there
  // first.
  std::string skillName(const std::string& skill);
  // ---- HUD (UseSkillHud.cpp) ----
  void layOut();
  std::string skillOfEntry(const std::string& key);
  pack::HudCanvas canvas();
};

}  // namespace scripts
