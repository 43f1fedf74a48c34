#include "platform/display/Stage.h"

#include <vector>

namespace platform::display {

Stage::Stage(int width, int height, uint32_t c) : color(c), stageWidth_(width), stageHeight_(height) {
  stage_ = this;
  name = "stage";
}

void Stage::setDisplayState(StageDisplayState s) {
  if (onDisplayStateRequest) {
    onDisplayStateRequest(s);
  } else {
    setDisplayStateFromWindow(s);
  }
}

void Stage::setDisplayStateFromWindow(StageDisplayState s) {
  if (s == displayState_) return;
  displayState_ = s;
  FullScreenEvent e(FullScreenEvent::FULL_SCREEN, s != StageDisplayState::NORMAL,
                    s == StageDisplayState::FULL_SCREEN_INTERACTIVE);
  dispatchEvent(e);
}

void Stage::resizeTo(int width, int height) {
  if (width == stageWidth_ && height == stageHeight_) return;
  stageWidth_ = width;
  stageHeight_ = height;
  Event e(Event::RESIZE);
  dispatchEvent(e);
}

void Stage::setFocus(bool inFocus) {
  if (inFocus == focused) return;
  focused = inFocus;
  broadcast(inFocus ? Event::ACTIVATE : Event::DEACTIVATE);
}

void Stage::broadcast(const std::string& type) {
  std::vector<DisplayObject*> all{this};
  collectDescendants(all);
  std::vector<DisplayObjectPtr> targets;
  for (auto* o : all)
    if (o->hasEventListener(type)) targets.push_back(o->shared_from_this());
  for (auto& t : targets) {
    Event e(type);
    // A broadcast goes to the listening object only, without capture or bubble.
    e.target = t.get();
    t->invokeListeners(e, false);
  }
}

}  // namespace platform::display
