// The pack's "Events Manager": plays a cutscene, a list of event lines
//   <count>/<condition>/...|<index>,<wait>,<command>,<parameters>...
// from its "Events" attribute and a cutscene file under assets/data/. Each line of the
// current index runs behind its conditions, then the sequence waits (time, dialog,
// point, collision, region) before the next index.
//
// A cutscene is outside input: an unknown command, a bad operand or an index a line
// gives is logged with the line ("Cutscene line ...") and skipped, never raised. Scene
// ids go through the pack's checked scene switch, sound channels must be 0 to 31.
//
// The class is split by concern: EventsManager.cpp (set-up, triggers, the per-step
// driver), EventsManagerFrame.cpp (the interpreter and actor selection),
// EventsManagerConditions.cpp, EventsManagerScreen.cpp (screen, sound, behaviour,
// timer and effect commands), EventsManagerActors.cpp (scene switch, facing, motion,
// layers, tweens, go to point, animation), EventsManagerItems.cpp (dialogs, items,
// money, time, waits, character progression), EventsManagerValues.cpp (Set Value).
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "scripts/pack/PackToolkit.h"
#include "zorbyne/graphics/G.h"
#include "zorbyne/graphics/fonts/Font.h"
#include "zorbyne/models/Region.h"
#include "zorbyne/models/Sound.h"

namespace scripts {

class Design_656_656_EventsManager : public PackActorBehavior {
  PACK_ACTOR_BEHAVIOR(Design_656_656_EventsManager)
  using FontRef = std::shared_ptr<zorbyne::models::Font>;
  using SoundRef = Script::SoundRef;

  SKV_SCRIPT_ATTRIBUTE(double, _CurrentEvent, "Current Event", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _HideSprite, "Hide Sprite", false);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _CutsceneActor, "Cutscene Actor", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _SetActor, "Set Actor", "");
  SKV_SCRIPT_ATTRIBUTE(double, _Wait, "Wait", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _HandleCutscene, "Handle Cutscene", false);
  SKV_SCRIPT_ATTRIBUTE(Text, _DummyText, "Dummy Text", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _TriggerMode, "Trigger Mode", "");
  SKV_SCRIPT_ATTRIBUTE(bool, _Activated, "Activated", false);
  SKV_SCRIPT_ATTRIBUTE(double, _Red, "Red", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _Green, "Green", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _Blue, "Blue", 0);
  SKV_SCRIPT_ATTRIBUTE(std::int32_t, _ScreenColor, "Screen Color", 0);
  SKV_SCRIPT_ATTRIBUTE(Text, _StartCutsceneKey, "Start Cutscene Key", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _DialogComplete, "Dialog Complete", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _WaitDialog, "Wait Dialog", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _Dismissed, "Dismissed", false);
  SKV_SCRIPT_ATTRIBUTE(double, _CompleteConditions, "Complete Conditions", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _NumberofConditions, "Number of Conditions", 0);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _PlayerActor, "Player Actor", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _ProceedDialog, "Proceed Dialog", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _DismissedDialog, "Dismissed Dialog", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _DialogOn, "Dialog On", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _CutsceneReset, "Cutscene Reset", false);
  SKV_SCRIPT_ATTRIBUTE(Text, _SideofCollision, "Side of Collision", "Sensor");
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _EventActor, "Event Actor", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _Events, "Events", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _PointReached, "Point Reached", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _WaitReachPoint, "Wait Reach Point", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _GoingtoPoint, "Going to Point", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _Initialized, "Initialized", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _CollisionTrigger, "Collision Trigger", false);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _CollisionList, "Collision List", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _SkipDialog, "Skip Dialog", false);
  SKV_SCRIPT_ATTRIBUTE(Ref<zorbyne::models::Region>, _TriggerRegion, "Trigger Region", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _IsShaking, "Is Shaking", false);
  SKV_SCRIPT_ATTRIBUTE(double, _ShakeIntensity, "Shake Intensity", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _ShakeTime, "Shake Time", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _ShakeTicks, "Shake Ticks", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _RegionTrigger, "Region Trigger", false);
  SKV_SCRIPT_ATTRIBUTE(double, _DummyNumberA, "Dummy Number A", 0);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _ConditionActor, "Condition Actor", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _ControlOverrideIndex, "Control Override Index", "-");
  SKV_SCRIPT_ATTRIBUTE(FontRef, _DebugFont, "Debug Font", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Debug, "Debug", false);
  SKV_SCRIPT_ATTRIBUTE(Ref<Group>, _PlayerGroup, "Player Group", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _OldEvent, "Old Event", 0);
  SKV_SCRIPT_ATTRIBUTE(Text, _SkipDialogKey, "Skip Dialog Key", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Collided, "Collided", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _IsColliding, "Is Colliding", false);
  SKV_SCRIPT_ATTRIBUTE(double, _HighestPriority, "Highest Priority", 0);
  SKV_SCRIPT_ATTRIBUTE(Text, _CutscenePriority, "Cutscene Priority", "CutscenePriority,0");
  SKV_SCRIPT_ATTRIBUTE(double, _DummyNumberB, "Dummy Number B", 0);
  SKV_SCRIPT_ATTRIBUTE(Text, _TargetConditionValue, "Target Condition Value", "");
  SKV_SCRIPT_ATTRIBUTE(runtime::Dynamic, _Effect, "Effect", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _PlayerCollisionSide, "Player Collision Side", "");
  SKV_SCRIPT_ATTRIBUTE(runtime::Dynamic, _RetrievedValue, "Retrieved Value", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _StoredActorsMap, "Stored Actors Map", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _StoredValuesMap, "Stored Values Map", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _EventAdvanced, "Event Advanced", false);
  SKV_SCRIPT_ATTRIBUTE(Text, _EventText, "Event Text", "");
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _BehaviorSplitValues, "Behavior Split Values", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _CutsceneAnimationbyFacing, "Cutscene Animation by Facing",
                       defaultAnimationsByFacing());
  SKV_SCRIPT_ATTRIBUTE(Text, _FacingValueName, "Facing Value Name", "Facing");
  SKV_SCRIPT_ATTRIBUTE(double, _Angle, "Angle", 0);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _FacePlayerAngles, "Face Player Angles", defaultFacePlayerAngles());
  SKV_SCRIPT_ATTRIBUTE(bool, _AlwaysActive, "Always Active", false);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _ZCollisionsList, "Z Collisions List", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _SoundDatabaseGameAttributeName, "Sound Database Game Attribute Name", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _UsedSoundDatabaseName, "Used Sound Database Name", "");
  SKV_SCRIPT_ATTRIBUTE(SoundRef, _UsedSound, "Used Sound", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _CutsceneFileName, "Cutscene File Name", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _AnimationLocalValueName, "Animation Local Value Name", "CurrentAnimation");

  static runtime::MapRef defaultAnimationsByFacing();
  static runtime::MapRef defaultFacePlayerAngles();

  void init() override;

  // ---- the driver (EventsManager.cpp) ----
  void _event_Updated(double elapsedTime);
  SKV_METHOD(_event_Updated);
  void _event_ActorAny(Ref<Collision> event);
  SKV_METHOD(_event_ActorAny);
  void _event_ActorCreated();
  SKV_METHOD(_event_ActorCreated);
  void _event_Drawing(Ref<zorbyne::graphics::G> g, double x, double y);
  SKV_METHOD(_event_Drawing);
  void _customEvent_Get();
  SKV_METHOD(_customEvent_Get);
  void _customEvent_NextEvent();
  SKV_METHOD(_customEvent_NextEvent);
  void _customEvent_StopEvents();
  SKV_METHOD(_customEvent_StopEvents);
  void _customEvent_SoundFromDatabase();
  SKV_METHOD(_customEvent_SoundFromDatabase);

  // ---- the interpreter and the conditions ----
  void _customEvent_Events();
  SKV_METHOD(_customEvent_Events);
  void _customEvent_Conditions();
  SKV_METHOD(_customEvent_Conditions);

 private:
  using Command = void (Design_656_656_EventsManager::*)();
  using CommandTable = std::unordered_map<std::string_view, Command>;
  static const CommandTable& commands();
  // ---- set-up ----
  void readCutsceneFile();
  // Why a cutscene file's text is not one, a line of "<conditions>|<index>,<wait>,
  // <command>..." a line for each line that is not blank: the first line that has no
  // "|" or names no command of the table; nothing when it is one.
  static std::optional<std::string> notACutscene(std::string_view text);
  void splitLines();
  // ---- the driver ----
  std::string priorityListName();
  double ownPriority();
  std::string priorityEntry();
  void updatePriorityEntry();
  void firstStep();
  void scanRegion();
  void shake();
  void waitOutEvent();
  bool passesDepthFilter(Actor* other);
  bool isPlayer(const Actor* a) const;
  void controlTrigger(Actor* other);
  void collisionStart(Collision& c, Actor* other);
  void collisionWait(Collision& c);

  // ---- reading the current line (EventsManagerFrame.cpp) ----
  runtime::Dynamic field(std::size_t k) const;
  std::string text(std::size_t k) const { return pack::textOf(field(k)); }
  double number(std::size_t k) const { return pack::asNumber(field(k)); }
  std::int32_t wholeNumber(std::size_t k) const { return whole(number(k)); }
  // The exact word; a missing field matches none.
  bool is(std::size_t k, std::string_view word) const;
  bool present(std::size_t k) const { return k < pack::sizeOf(fields_); }
  bool eventActorLive() const { return isPresent(_EventActor); }
  // A cutscene's fault, logged with its line; the command is skipped.
  void lineWarning(const std::string& what) const;
  std::int32_t layerId(double id);
  void runCommand(const std::string& name);
  bool lineHolds() const;

  // ---- the commands, one per name ----
  void getPlayerActor();
  void setActor();
  void setTriggerMode();
  void create();
  // EventsManagerScreen.cpp
  void tintScreen();
  void removeTint();
  void shakeScreen();
  void stopShake();
  void moveCamera();
  void autoScroll();
  void playSound();
  void panSound();
  void manageSound();
  void setVolume();
  void manageBehaviors();
  void trigger();
  void modifyTimer();
  void timerState();
  void particles();
  void afterImage();
  void aura();
  void colorSwap();
  void outline();
  std::optional<std::int32_t> channel(std::size_t k);
  // EventsManagerActors.cpp
  void switchScene();
  void facePlayer();
  void push();
  void setPosition();
  void setPositionAxis(std::size_t k, bool xAxis);
  void setSpeed();
  void setTurningSpeed();
  void gravity();
  void goToPoint();
  bool pointCoordinate(std::size_t k, bool xAxis, double& into);
  void animation();
  void changeLayer();
  void actorEffect();
  void fadeLayer();
  void tween();
  void killActor();
  // EventsManagerItems.cpp
  void dialog();
  void callOptions();
  void item();
  void modifyMoney();
  void atlas();
  void setInGameTime();
  void triggerWait();
  void eventIndex();
  void changeDifficulty();
  void setEquipment();
  void applyModifier();
  void awardExperience();
  void skill();
  double randomAmount(std::size_t first);
  void tell(const char* behaviorName, const char* block, const runtime::ArrayRef& args);
  // EventsManagerValues.cpp
  void setValue();
  void valueOperand();
  void globalOrLocal(const pack::NamedValue& target);
  void behaviorScope();
  bool operateOnList(const runtime::ArrayRef& list, const std::string& op, const runtime::Dynamic& v, bool indexed,
                     const runtime::ArrayRef& formSplit);
  bool operateOnMap(const runtime::MapRef& map, const std::string& op, const runtime::Dynamic& v,
                    const std::string& key);
  // EventsManagerConditions.cpp
  void evaluateCondition(const std::string& condition);
  void valueCondition(const runtime::ArrayRef& c);
  void inventoryCondition(const runtime::ArrayRef& c);
  void elapsedTimeCondition(const runtime::ArrayRef& c);
  runtime::ArrayRef cachedSplit(const std::string& text, std::string_view separator);

  // The event index a line starts with, read again only when the line or the split
  // values map (by object or size) changed: a finished cutscene still walks its lines
  // every step, without building a key or a copy of each.
  double lineEventIndex(std::size_t i, const runtime::Dynamic& line);
  struct LineIndex {
    bool read = false;
    runtime::Dynamic line;
    double index = 0;
  };
  std::vector<LineIndex> lineIndexes_;
  runtime::MapRef indexesFrom_;
  std::size_t indexesFromSize_ = 0;

  // The fields of the line being run.
  runtime::ArrayRef fields_;
  // Calls of the interpreter inside one another.
  static constexpr int MAX_DEPTH = 8;
  int depth_ = 0;
  // The filters "Actor Effect" made last (the attribute "Effect" names its kind).
  std::shared_ptr<void> lastFilter_;
};

}  // namespace scripts
