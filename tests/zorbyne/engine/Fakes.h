// Scene content that records what the engine does with it.
#pragma once

#include <string>

#include "EngineFixture.h"
#include "platform/display/Graphics.h"

namespace enginetest {

class FakeActor : public zorbyne::EngineActor {
 public:
  FakeActor(Events& ev, std::int32_t id, std::int32_t mode = 1) : ev_(ev) {
    ID = id;
    physicsMode = mode;
    colX = 10;
    colY = 10;
    cacheWidth = cacheHeight = 16;
  }
  bool body = false, active = true;
  bool hasBody() const override { return body; }
  bool bodyActive() const override { return active; }
  void innerUpdate(double, bool) override { ev_.push_back("actor " + std::to_string(ID)); }
  void updateDrawingMatrix() override { ev_.push_back("actor.matrix " + std::to_string(ID)); }
  void onRecycled() override { ev_.push_back("actor.recycled " + std::to_string(ID)); }
  void onRemoved() override { ev_.push_back("actor.removed " + std::to_string(ID)); }

 private:
  Events& ev_;
};

class FakeRegion : public zorbyne::EngineRegion {
 public:
  explicit FakeRegion(Events& ev) : ev_(ev) {}
  void innerUpdate(double, bool hudCheck) override {
    ev_.push_back(std::string("region ") + (hudCheck ? "true" : "false"));
  }

 private:
  Events& ev_;
};

class FakeTile : public zorbyne::EngineTile {
 public:
  explicit FakeTile(Events& ev) : ev_(ev) {}
  void update(double) override {
    ev_.push_back("tile");
    updateSource = true;
  }

 private:
  Events& ev_;
};

class FakeTransition : public zorbyne::EngineTransition {
 public:
  FakeTransition(Events& ev, std::string name) : ev_(ev), name_(std::move(name)) {}
  bool active = true, complete = false;
  void start() override { ev_.push_back(name_ + ".start"); }
  bool isActive() const override { return active; }
  bool isComplete() const override { return complete; }
  void update(double) override { ev_.push_back(name_ + ".update"); }
  void draw(platform::display::Graphics*) override { ev_.push_back(name_ + ".draw"); }
  void deactivate() override { ev_.push_back(name_ + ".deactivate"); }
  void cleanup() override { ev_.push_back(name_ + ".cleanup"); }

 private:
  Events& ev_;
  std::string name_;
};

class FakeLayer : public zorbyne::EngineLayer {
 public:
  explicit FakeLayer(Events& ev) : ev_(ev) {}
  platform::display::Graphics overlay;
  void updatePosition(double x, double y, double) override {
    ev_.push_back("layer " + runtime::formatNumber(x) + " " + runtime::formatNumber(y));
  }
  platform::display::Graphics& overlayGraphics() override { return overlay; }
  void drawTiles(std::int32_t x, std::int32_t y) override {
    ev_.push_back("tiles.draw " + std::to_string(x) + " " + std::to_string(y));
  }

 private:
  Events& ev_;
};

}  // namespace enginetest
