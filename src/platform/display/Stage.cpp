#include "platform/display/Stage.h"

#include <algorithm>
#include <vector>

#include "platform/display/InputEvents.h"
#include "runtime/KeptBuffer.h"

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

namespace {
// Child indices from the root down, into `path`: sorting by them gives tree order.
void treePath(const DisplayObject* o, std::vector<int>& path) {
  path.clear();
  for (; o->parent(); o = o->parent()) path.push_back(o->parent()->getChildIndex(o));
  std::reverse(path.begin(), path.end());
}

// What one broadcast walk needs, kept from one frame to the next.
struct BroadcastBuffers {
  // Only the first `used` entries belong to the walk; the rest keep their capacity.
  std::vector<std::pair<std::vector<int>, DisplayObject*>> found;
  std::size_t used = 0;
  std::vector<std::pair<DisplayObject*, DisplayObjectPtr>> targets;
  // Lets go of the held objects; the entries keep their capacity.
  void clear() {
    targets.clear();
    used = 0;
  }
};
}  // namespace

void Stage::broadcast(const std::string& type) {
  runtime::KeptBuffer<BroadcastBuffers, Stage> kept;
  BroadcastBuffers& b = *kept;
  // The listening objects of this stage's tree, in tree order.
  for (EventDispatcher* d : EventDispatcher::broadcastListeners()) {
    if (!d->hasEventListener(type)) continue;
    auto* o = dynamic_cast<DisplayObject*>(d);
    if (!o || o->stage() != this) continue;
    if (b.used == b.found.size()) b.found.emplace_back();
    auto& entry = b.found[b.used++];
    treePath(o, entry.first);
    entry.second = o;
  }
  const auto found = b.found.begin();
  const auto foundEnd = found + static_cast<std::ptrdiff_t>(b.used);
  std::sort(found, foundEnd, [](const auto& l, const auto& r) { return l.first < r.first; });
  // Listeners may detach objects: hold each one (the stage holds itself).
  for (auto f = found; f != foundEnd; ++f) b.targets.emplace_back(f->second, f->second->weak_from_this().lock());
  for (auto& [t, keep] : b.targets) {
    Event e(type);
    // A broadcast goes to the listening object only, without capture or bubble.
    e.target = t;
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

void Stage::sendMouse(const MouseEvent& event, const std::string& type, InteractiveObject* target) {
  MouseEvent e = event;
  e.type = type;
  auto keep = target->weak_from_this().lock();
  target->dispatchEvent(e);
}

void Stage::routeMouse(const MouseEvent& event) {
  double x = event.stageX, y = event.stageY;
  mouseX_ = x;
  mouseY_ = y;
  InteractiveObject* t = hitTarget(x, y);
  const std::string& type = event.type;
  // Whatever the event, the pointer is over what is under it now: a press may come
  // with no motion before it (a window that came under a pointer at rest).
  auto before = over_.lock();
  if (before.get() != t) {
    auto* old = dynamic_cast<InteractiveObject*>(before.get());
    if (old && old->stage() == this) sendMouse(event, "mouseOut", old);
    over_ = t->weak_from_this();
    sendMouse(event, "mouseOver", t);
  }
  int button = -1;
  bool down = false;
  if (type == "mouseDown" || type == "mouseUp") button = 0;
  if (type == "middleMouseDown" || type == "middleMouseUp") button = 1;
  if (type == "rightMouseDown" || type == "rightMouseUp") button = 2;
  if (button >= 0) down = type.size() > 4 && type.compare(type.size() - 4, 4, "Down") == 0;
  sendMouse(event, type, t);
  if (button < 0) return;
  static const char* clicks[3] = {"click", "middleClick", "rightClick"};
  if (down) {
    pressed_[button] = t->weak_from_this();
  } else {
    auto p = pressed_[button].lock();
    pressed_[button].reset();
    if (p.get() == t) sendMouse(event, clicks[button], t);
  }
}

void Stage::routeTouch(const TouchEvent& event) {
  InteractiveObject* t = hitTarget(event.stageX, event.stageY);
  TouchEvent e = event;
  auto keep = t->weak_from_this().lock();
  t->dispatchEvent(e);
}

}  // namespace platform::display
