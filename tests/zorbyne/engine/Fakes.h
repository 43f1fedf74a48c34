// Transitions that record what the engine does with them.
#pragma once

#include <string>

#include "EngineFixture.h"
#include "zorbyne/graphics/transitions/Transition.h"

namespace enginetest {

// Nothing here changes active or complete; tests set those by hand to move the engine along. The
// event list is held by reference and must outlive the transition.
class RecordingTransition : public zorbyne::graphics::transitions::Transition {
 public:
  RecordingTransition(Events& ev, std::string name, double duration = 1)
      : Transition(duration), ev_(ev), name_(std::move(name)) {
    // Active at once, so the engine treats it as running without a start.
    active = true;
  }
  void start() override { ev_.push_back(name_ + ".start"); }
  void update(double) override { ev_.push_back(name_ + ".update"); }
  void draw(platform::display::Graphics*) override { ev_.push_back(name_ + ".draw"); }
  void cleanup() override { ev_.push_back(name_ + ".cleanup"); }

 private:
  Events& ev_;
  std::string name_;
};

}  // namespace enginetest
