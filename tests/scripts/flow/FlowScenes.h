// Scenes for the game-flow tests: a level with the scene manager and the actor
// types it creates, and stand-ins for the actor scripts of other areas that the
// flow writes fields of or that answer it (key counters, level numbers, the pause
// toggle, the press-any-key prompt).
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/Convert.h"
#include "runtime/Registry.h"
#include "scripts/support/Support.h"
#include "support/gamekit/GameKit.h"
#include "zorbyne/graphics/transitions/FadeInTransition.h"
#include "zorbyne/graphics/transitions/FadeOutTransition.h"

namespace scripts {

// Stands in for another area's actor script: the fields the flow writes by name.
class FlowStandIn : public ActorBase {
  GAME_ACTOR_SCRIPT(FlowStandIn)
  SKV_SCRIPT_ATTRIBUTE(double, _Level, "Level", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _Score, "Score", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _Activated, "Activated", true);
  SKV_SCRIPT_ATTRIBUTE(bool, _VisibleOnBossExit, "Visible_On_Boss_Exit", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _Triggered, "Triggered", true);
  SKV_SCRIPT_ATTRIBUTE(Text, _SelectedLanguage, "Selected_Language", "");
};

// Stands in for the press-any-key prompt's script: any key reloads the scene 10 ms
// later with a 0.05 s cross-fade.
class PromptStandIn : public ActorBase {
  GAME_ACTOR_SCRIPT(PromptStandIn)
  void init() override { addAnyKeyPressedListener(handler("_event_AnyKey")); }
  void _event_AnyKey(runtime::Dynamic) {
    if (!behaviorEnabled()) return;
    afterInScene(10, [] { Script::reloadCurrentScene(nullptr, Script::createCrossfadeTransition(0.05)); });
  }
  SKV_METHOD(_event_AnyKey);
};

}  // namespace scripts

namespace flowtest {

using gamekit::Actor;
using gamekit::Game;
using gamekit::Placement;
using gamekit::SceneBuilder;
using zorbyne::behavior::Script;

inline void registerStandIns() { runtime::Registry::global().addAll<scripts::FlowStandIn, scripts::PromptStandIn>(); }

// A HUD actor type; one with a script is in the simple physics mode, since the engine
// starts no scripts of a minimal-physics actor.
inline void hudType(SceneBuilder& s, std::int32_t id, std::int32_t w, std::int32_t h,
                    std::vector<std::string> animations = {"Default"}, const std::string& standIn = "") {
  auto& t = s.actorType(id).size(w, h).group(7).animations(std::move(animations));
  if (standIn.empty()) {
    t.physicsMode(Actor::MINIMAL_PHYSICS);
  } else {
    t.physicsMode(Actor::SIMPLE_PHYSICS).ignoreGravity().behavior(standIn, {}, "ActorEvents_" + std::to_string(id));
  }
}

// A level scene of 432 x 240 with ground on rows 12 to 14, the one-player scene
// manager and every actor type its set-up, game over and completion create.
inline SceneBuilder levelScene(std::int32_t id, const std::string& name, gamekit::Values managerValues = {},
                               bool withManager = true) {
  registerStandIns();
  SceneBuilder s(id, name);
  s.tiles({"###########################", "===========================", "==========================="}, 12);
  hudType(s, 710, 440, 136);
  hudType(s, 712, 440, 140);
  hudType(s, 887, 28, 12, {"Default"}, "scripts.FlowStandIn");
  hudType(s, 1121, 28, 12);
  hudType(s, 848, 8, 8, {"A", "B"}, "scripts.FlowStandIn");
  hudType(s, 762, 56, 16, {"A", "B"});
  hudType(s, 1067, 16, 16, {"A_Red", "A_Blue", "B"}, "scripts.FlowStandIn");
  hudType(s, 1069, 8, 8, {"A", "B"});
  hudType(s, 781, 8, 8, {"A", "B"}, "scripts.PromptStandIn");
  s.actorType(598).size(16, 24).body("static").sensor().group(4).animations({"Default", "Level_Complete"});
  s.sounds({566, 568, 727, 734, 1075, 1076, 1077, 1078, 1079});
  if (withManager) s.behavior("scripts.Design_236_236_SceneManager", std::move(managerValues), "Scene_Manager");
  return s;
}

inline double num(const Game& g, const std::string& name) { return runtime::toNumber(g.gameAttribute(name)); }
inline bool truth(const Game& g, const std::string& name) {
  runtime::Dynamic v = g.gameAttribute(name);
  return v.isBool() ? v.getBool() : runtime::toBool(v);
}
inline std::string text(const Game& g, const std::string& name) { return runtime::toText(g.gameAttribute(name)); }

// The messages sent to actors of a type, in order, without their "_customEvent_" head.
inline std::vector<std::string> actorMessages(Game& g, const std::string& behaviorName = "") {
  std::vector<std::string> out;
  for (const auto& m : g.messages()) {
    if (m.to.rfind("actor ", 0) != 0) continue;
    if (!behaviorName.empty() && m.behavior != behaviorName) continue;
    const std::string head = "_customEvent_";
    out.push_back(m.message.rfind(head, 0) == 0 ? m.message.substr(head.size()) : m.message);
  }
  return out;
}

inline std::size_t count(const std::vector<std::string>& v, const std::string& what) {
  return static_cast<std::size_t>(std::count(v.begin(), v.end(), what));
}

// The transitions of the switch now running: the fade colours (-1 for another kind)
// and the durations in seconds.
struct Fades {
  std::int32_t leaveColor = -1, enterColor = -1;
  double leaveSeconds = -1, enterSeconds = -1;
};
inline Fades runningFades(Game& g) {
  using namespace zorbyne::graphics::transitions;
  Fades f;
  const auto& leave = g.engine().leave;
  const auto& enter = g.engine().enter;
  if (auto* out = dynamic_cast<FadeOutTransition*>(leave.get())) f.leaveColor = out->color & 0xFFFFFF;
  if (auto* in = dynamic_cast<FadeInTransition*>(enter.get())) f.enterColor = in->color & 0xFFFFFF;
  if (leave) f.leaveSeconds = leave->getDuration();
  if (enter) f.enterSeconds = enter->getDuration();
  return f;
}

inline std::vector<std::string> storeCalls(const Game& g, const std::string& op) {
  std::vector<std::string> out;
  for (const auto& c : g.storeCalls())
    if (c.op == op) out.push_back(c.arg);
  return out;
}

}  // namespace flowtest
