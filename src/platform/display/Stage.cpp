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

namespace platform::display {

namespace {
// Deepest object under the point that takes mouse events, or null.
InteractiveObject* hit(DisplayObject& o, double x, double y) {
  if (!o.visible) return nullptr;
  auto* c = dynamic_cast<DisplayObjectContainer*>(&o);
  if (o.scrollRect) {
    geom::Point lp = o.globalToLocal({x, y});
    if (!o.scrollRect->contains(lp.x, lp.y)) return nullptr;
  }
  bool selfHit = false;
  if (c) {
    for (int i = c->numChildren() - 1; i >= 0; --i) {
      auto ch = c->getChildAt(i);
      if (!ch || !ch->visible) continue;
      if (InteractiveObject* t = hit(*ch, x, y)) {
        if (!c->mouseChildren) {
          selfHit = true;
          break;
        }
        return t;
      }
      // A hit on content that takes no mouse events of its own counts for
      // the nearest container that does.
      if (!ch->isInteractive() && ch->hitTestPoint(x, y)) {
        selfHit = true;
        break;
      }
    }
  }
  auto* io = dynamic_cast<InteractiveObject*>(&o);
  if (!io) return nullptr;
  if (!selfHit) {
    geom::Rectangle r = o.contentBounds(true);
    if (!r.isEmpty()) {
      geom::Point lp = o.globalToLocal({x, y});
      selfHit = lp.x >= r.x && lp.y >= r.y && lp.x < r.right() && lp.y < r.bottom();
    }
  }
  return selfHit && io->mouseEnabled ? io : nullptr;
}
}  // namespace

InteractiveObject* Stage::hitTarget(double x, double y) {
  for (int i = numChildren() - 1; i >= 0; --i) {
    auto ch = getChildAt(i);
    if (!ch || !mouseChildren) break;
    if (InteractiveObject* t = hit(*ch, x, y)) return t;
  }
  return this;
}

void Stage::dispatchMouse(const std::string& type, InteractiveObject* target, double x, double y,
                          InteractiveObject* related, int delta) {
  MouseEvent e(type);
  e.stageX = x;
  e.stageY = y;
  geom::Point lp = target->globalToLocal({x, y});
  e.localX = lp.x;
  e.localY = lp.y;
  e.buttonDown = buttons_[0];
  e.delta = delta;
  e.relatedObject = related;
  auto keep = target->shared_from_this();
  target->dispatchEvent(e);
}

void Stage::mouseMove(double x, double y) {
  mouseX_ = x;
  mouseY_ = y;
  InteractiveObject* t = hitTarget(x, y);
  auto before = over_.lock();
  if (before.get() != t) {
    auto* old = dynamic_cast<InteractiveObject*>(before.get());
    if (old && old->stage() == this) dispatchMouse(MouseEvent::MOUSE_OUT, old, x, y, t);
    over_ = t->weak_from_this();
    dispatchMouse(MouseEvent::MOUSE_OVER, t, x, y, old);
  }
  dispatchMouse(MouseEvent::MOUSE_MOVE, t, x, y);
}

void Stage::mouseButton(double x, double y, int button, bool down) {
  if (button < 0 || button > 2) return;
  mouseX_ = x;
  mouseY_ = y;
  InteractiveObject* t = hitTarget(x, y);
  static const char* downs[3] = {MouseEvent::MOUSE_DOWN, MouseEvent::MIDDLE_MOUSE_DOWN, MouseEvent::RIGHT_MOUSE_DOWN};
  static const char* ups[3] = {MouseEvent::MOUSE_UP, MouseEvent::MIDDLE_MOUSE_UP, MouseEvent::RIGHT_MOUSE_UP};
  static const char* clicks[3] = {MouseEvent::CLICK, MouseEvent::MIDDLE_CLICK, MouseEvent::RIGHT_CLICK};
  buttons_[button] = down;
  if (down) {
    pressed_[button] = t->weak_from_this();
    dispatchMouse(downs[button], t, x, y);
  } else {
    dispatchMouse(ups[button], t, x, y);
    auto p = pressed_[button].lock();
    pressed_[button].reset();
    if (p.get() == t) dispatchMouse(clicks[button], t, x, y);
  }
}

void Stage::mouseWheel(double x, double y, int delta) {
  dispatchMouse(MouseEvent::MOUSE_WHEEL, hitTarget(x, y), x, y, nullptr, delta);
}

void Stage::keyEvent(bool down, uint32_t keyCode, uint32_t charCode, bool ctrl, bool shift, bool alt) {
  KeyboardEvent e(down ? KeyboardEvent::KEY_DOWN : KeyboardEvent::KEY_UP, keyCode, charCode);
  e.ctrlKey = ctrl;
  e.shiftKey = shift;
  e.altKey = alt;
  dispatchEvent(e);
}

void Stage::touchEvent(const std::string& type, int id, double x, double y, bool primary) {
  InteractiveObject* t = hitTarget(x, y);
  TouchEvent e(type);
  e.touchPointID = id;
  e.isPrimaryTouchPoint = primary;
  e.stageX = x;
  e.stageY = y;
  geom::Point lp = t->globalToLocal({x, y});
  e.localX = lp.x;
  e.localY = lp.y;
  auto keep = t->shared_from_this();
  t->dispatchEvent(e);
}

}  // namespace platform::display
