// The scene scripts of levels 208 and 210 to 225: pieces stretched at the start and slid
// one pixel per task by the traps, shapes taken away or made sensors, the hero's jump
// set, streams of blocks (211), a ceiling that comes down (221), limits and stops kept
// by update listeners (222, 223) and the row of blocks that travels from station to
// station (225).
#pragma once

#include <cstdint>
#include <initializer_list>

#include "scripts/levels/LevelToolkit.h"

namespace scripts {

// Pieces left of x 400 lose their shapes; trigger 1 slides those at x 240 right.
class SceneEvents_208 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_208)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  SKV_CUSTOM_EVENT(trigger_1);
  void init() override;
};

// A column rises row by row; pieces jab left and back; late slides right.
class SceneEvents_210 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_210)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  void init() override;
};

// A stream of moving blocks until the hero has made it; pieces jab left and back.
class SceneEvents_211 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_211)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _HeroMadeIt, "Hero_Made_It", false);

  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  void init() override;

 private:
  void blockPass(bool stopPastEdge);
};

// Pillars eleven times as tall slide right; trigger actors drop; the door rises.
class SceneEvents_212 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_212)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
  void init() override;
};

// Tall blocks slide; while the hero lives, wide ones sink and others shrink away.
class SceneEvents_213 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_213)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
  void init() override;
};

// Five traps with second waves; the last raises the door.
class SceneEvents_214 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_214)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Activated, "Activated", false);

  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
  SKV_CUSTOM_EVENT(trigger_5);
  void init() override;
};

// A fixed strong jump; hidden pieces appear; pieces shoot up and sweep right.
class SceneEvents_215 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_215)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
  void init() override;
};

// Pillars squeezed to nothing and made passable, then solid again; new triggers.
class SceneEvents_216 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_216)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
  void init() override;
};

// Three triggers that only sound.
class SceneEvents_217 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_217)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  void init() override;
};

// A shuffle in one-second beats while the hero lives.
class SceneEvents_218 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_218)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  SKV_CUSTOM_EVENT(trigger_1);
  void init() override;

 private:
  void beat(int n);
};

// Staged traps, two of them only while the hero lives.
class SceneEvents_219 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_219)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
  void init() override;

 private:
  void lateStage();
};

// Tall pieces move left; pieces shift left and up; the door slides right.
class SceneEvents_220 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_220)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
  SKV_CUSTOM_EVENT(trigger_5);
  void init() override;
};

// A ceiling that comes down at changing speeds and stops below y 68.
class SceneEvents_221 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_221)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _CeilingDeathSquare, "Ceiling_Death_Square", nullptr);

  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
  SKV_CUSTOM_EVENT(trigger_5);
  void init() override;

 private:
  void setFall(double v);
};

// Wide pieces driven right to a limit at x 410.
class SceneEvents_222 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_222)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  void init() override;
};

// Drifting platforms stop at x 312 and go on only for a hero high up.
class SceneEvents_223 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_223)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  void init() override;
};

// Six kinds of pieces drift right and leave the drift one kind at a time.
class SceneEvents_224 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_224)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
  void init() override;
};

// A row of three blocks that sinks, turns and halts at four stations.
class SceneEvents_225 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_225)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);

  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  SKV_CUSTOM_EVENT(trigger_1);
  SKV_CUSTOM_EVENT(trigger_2);
  SKV_CUSTOM_EVENT(trigger_3);
  SKV_CUSTOM_EVENT(trigger_4);
  SKV_CUSTOM_EVENT(trigger_5);
  SKV_CUSTOM_EVENT(trigger_6);
  void init() override;

 private:
  struct Station;
  void station(const Station& s);
  void restart(const Station& s);
  void drop(ActorTypeId type, std::initializer_list<double> xs609);
  void firstDrop();
  void secondDrop();
  void push();
  void rise();
};

}  // namespace scripts
