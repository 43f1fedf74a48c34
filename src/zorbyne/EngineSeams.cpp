/*
 * Supplies the default engine services: a physics world that simulates nothing, behaviours that
 * answer with null values, empty scenes and a plain statistics panel. They are reached through one
 * process-wide services object, made on first use and replaceable through install. Timed tasks are
 * advanced here too, counting down by whatever elapsed time the caller passes in.
 */
#include "zorbyne/EngineSeams.h"

#include "zorbyne/Engine.h"
#include "zorbyne/utils/motion/TweenManager.h"

namespace zorbyne {

namespace {

class NullWorld : public EnginePhysicsWorld {
 public:
  void step(double, std::int32_t, std::int32_t) override {}
  void clearForces() override {}
  void drawDebugData() override {}
};

class NullBehaviors : public EngineBehaviors {
 public:
  runtime::Dynamic getAttribute(const std::string&, const std::string&) override { return {}; }
  void setAttribute(const std::string&, const std::string&, const runtime::Dynamic&) override {}
  runtime::Dynamic call2(const std::string&, const std::string&, const runtime::ArrayRef&) override {
    return {};
  }
  runtime::Dynamic call(const std::string&, const runtime::ArrayRef&) override { return {}; }
};

class SoundChannelStandIn : public runtime::Object {
  SKV_CLASS(SoundChannelStandIn, runtime::Object, "com.zorbyne.EngineSoundChannel")
  SoundChannelStandIn() = default;
  explicit SoundChannelStandIn(std::int32_t n) : channelNum(n) {}
  std::int32_t channelNum = 0;
  SKV_FIELD(channelNum);
};

// Being a local static, the holder exists from the first call on, whatever the start-up order. It
// is returned by reference so that install can replace the pointer in place.
std::shared_ptr<EngineServices>& current() {
  static std::shared_ptr<EngineServices> s = std::make_shared<EngineServices>();
  return s;
}

}  // namespace

EngineHudLayer::EngineHudLayer() : overlay(std::make_shared<platform::display::Sprite>()) {
  scrollFactorX = 0;
  scrollFactorY = 0;
  overlay->name = "overlay";
  addChild(overlay);
}

// Fires at most once per call and carries the overshoot over. With interval 100 and a step of 250,
// a repeating timer drops to -150, fires and becomes -50, so the next running update fires again.
void EngineTimedTask::update(std::int32_t elapsed) {
  if (actor && (actor->dead || actor->recycled)) {
    done = true;
    return;
  }
  // A task with an actor follows that actor's pause flag alone; the engine-wide flag holds only
  // tasks without one.
  if (actor ? actor->paused : Engine::paused) return;
  timer -= elapsed;
  if (timer <= 0) {
    if (toExecute) toExecute(*this);
    // Read after the call, so a function that clears repeats on its task ends it here.
    done = !repeats;
    if (repeats) timer += interval;
  }
}

EngineServices& EngineServices::get() { return *current(); }

void EngineServices::install(std::shared_ptr<EngineServices> services) {
  current() = services ? std::move(services) : std::make_shared<EngineServices>();
}

SceneRef EngineServices::buildScene(Engine&, std::int32_t sceneID) {
  auto s = std::make_shared<EngineScene>();
  s->ID = sceneID;
  s->name = "Scene " + std::to_string(sceneID);
  s->sceneWidth = Engine::screenWidth;
  s->sceneHeight = Engine::screenHeight;
  return s;
}

std::shared_ptr<EnginePhysicsWorld> EngineServices::createWorld(double, double) {
  return std::make_shared<NullWorld>();
}

std::shared_ptr<EngineBehaviors> EngineServices::makeBehaviors() {
  return std::make_shared<NullBehaviors>();
}

runtime::ObjectRef EngineServices::makeSoundChannel(std::int32_t channelNum) {
  return std::make_shared<SoundChannelStandIn>(channelNum);
}

platform::display::DisplayObjectPtr EngineServices::makeStats() {
  // A plain panel until the statistics overlay lands.
  auto s = std::make_shared<platform::display::Sprite>();
  s->name = "Stats";
  s->graphics().beginFill(0x000033, 0.8);
  s->graphics().drawRect(0, 0, 70, 48);
  s->graphics().endFill();
  return s;
}

void EngineServices::tweensUpdate(std::int32_t elapsed) {
  utils::motion::TweenManager::update(elapsed);
}

}  // namespace zorbyne
