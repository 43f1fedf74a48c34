/*
 * Implements the display tree: transforms, bounds, event dispatch and changes to the child lists.
 * Coordinates are carried upwards by joining each node's contentMatrix to its ancestors', and
 * bounds, hit tests and point conversions build on that. Containers own their children, while
 * parent_ and stage_ are back links that must be updated along with the list. Adding links a child
 * before announcing it, and removing announces before unlinking. Listeners run in the middle of
 * both and may change the tree, so nodes are held by shared pointers meanwhile.
 */
#include "platform/display/DisplayObject.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/bitmap/BitmapData.h"
#include "platform/display/RenderEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace platform::display {

namespace {
constexpr double kDegToRad = 3.141592653589793 / 180.0;
}

DisplayObject::DisplayObject() = default;
DisplayObject::~DisplayObject() = default;

DisplayObject* DisplayObject::root() const {
  const DisplayObject* o = this;
  while (o->parent_) o = o->parent_;
  return const_cast<DisplayObject*>(o);
}

geom::Matrix DisplayObject::getMatrix() const {
  geom::Matrix m;
  if (rotation == 0) {
    m.setTo(scaleX, 0, 0, scaleY, x, y);
  } else {
    double r = rotation * kDegToRad;
    double cs = std::cos(r), sn = std::sin(r);
    // The columns are the rotated and scaled axes: at 90 degrees with scaleX 2, a is about 0 and b
    // is 2, so content x runs down the parent's y.
    m.setTo(scaleX * cs, scaleX * sn, -scaleY * sn, scaleY * cs, x, y);
  }
  return m;
}

// Scales are the lengths of the matrix's axes, which lose their sign. A negative determinant means
// a mirror, and it is put on scaleY: a = -1, d = 1 becomes scaleX 1, scaleY -1 and rotation 180,
// which getMatrix turns back into the same matrix, give or take rounding.
void DisplayObject::setMatrix(const geom::Matrix& m) {
  x = m.tx;
  y = m.ty;
  scaleX = std::sqrt(m.a * m.a + m.b * m.b);
  scaleY = std::sqrt(m.c * m.c + m.d * m.d);
  if (m.a * m.d - m.b * m.c < 0) scaleY = -scaleY;
  rotation = std::atan2(m.b, m.a) / kDegToRad;
}

geom::Matrix DisplayObject::contentMatrix() const {
  geom::Matrix m = getMatrix();
  if (scrollRect) {
    // The scroll shift comes before scale and rotation, so the rectangle's corner lands on the
    // object's x, y: with scrollRect x 10, x 100 and scaleX 2, content x 15 lands at 110.
    geom::Matrix s(1, 0, 0, 1, -scrollRect->x, -scrollRect->y);
    s.concat(m);
    return s;
  }
  return m;
}

geom::Matrix DisplayObject::getConcatenatedMatrix() const {
  geom::Matrix m = contentMatrix();
  for (const DisplayObject* p = parent_; p; p = p->parent_) m.concat(p->contentMatrix());
  return m;
}

// Folds alpha into the alpha multiplier at each level, walking from this object to the root. The
// ancestor's copy takes in the result so far, so the order of concat matters.
geom::ColorTransform DisplayObject::getConcatenatedColorTransform() const {
  geom::ColorTransform ct = colorTransform;
  ct.alphaMultiplier *= alpha;
  for (const DisplayObject* p = parent_; p; p = p->parent_) {
    geom::ColorTransform pc = p->colorTransform;
    pc.alphaMultiplier *= p->alpha;
    pc.concat(ct);
    ct = pc;
  }
  return ct;
}

geom::Rectangle DisplayObject::contentBounds(bool) const { return {}; }

// A leaf has nothing below it; containers override this. The object itself is not added, so
// callers put it in the list first.
void DisplayObject::collectDescendants(std::vector<DisplayObject*>&) {}

bool DisplayObject::rendersOpenGL() const { return hasEventListener(gl::RenderEvent::RENDER_OPENGL); }

void DisplayObject::renderOpenGL(gl::Renderer& renderer) {
  gl::RenderEvent e(gl::RenderEvent::RENDER_OPENGL, &renderer);
  dispatchEvent(e);
}

geom::Rectangle DisplayObject::boundsInContentSpace(bool includeStrokes) const {
  // A scrollRect replaces the measured bounds, whatever the content or children cover.
  if (scrollRect) return {scrollRect->x, scrollRect->y, scrollRect->width, scrollRect->height};
  geom::Rectangle r = contentBounds(includeStrokes);
  if (auto* c = dynamic_cast<const DisplayObjectContainer*>(this)) {
    for (auto& ch : c->children()) {
      geom::Rectangle cr = ch->boundsInContentSpace(includeStrokes);
      // An empty child is skipped so that its position alone cannot stretch the bounds.
      if (cr.isEmpty()) continue;
      r = r.unionWith(ch->contentMatrix().transformRect(cr));
    }
  }
  return r;
}

namespace {
// Goes up to the root and down again through the inverse of the target's matrix, so the target
// need not be an ancestor, but both must share a root for the result to mean anything.
geom::Rectangle boundsImpl(const DisplayObject* self, const DisplayObject* target, const geom::Rectangle& r) {
  if (!target || target == self) return r;
  geom::Matrix m = self->getConcatenatedMatrix();
  geom::Matrix inv = target->getConcatenatedMatrix();
  inv.invert();
  m.concat(inv);
  return m.transformRect(r);
}
}  // namespace

geom::Rectangle DisplayObject::getBounds(const DisplayObject* target) const {
  return boundsImpl(this, target, boundsInContentSpace(true));
}

geom::Rectangle DisplayObject::getRect(const DisplayObject* target) const {
  return boundsImpl(this, target, boundsInContentSpace(false));
}

// Measured in the parent's space, so scale and rotation count: a 100 by 50 object turned by 90
// degrees is about 50 wide.
double DisplayObject::getWidth() const { return contentMatrix().transformRect(boundsInContentSpace(true)).width; }

double DisplayObject::getHeight() const { return contentMatrix().transformRect(boundsInContentSpace(true)).height; }

void DisplayObject::setWidth(double w) {
  double base = boundsInContentSpace(true).width;
  // The base is the width before scaling: 50 wide content set to 100 gets scaleX 2. With no width
  // there is nothing to scale, and scaleX stays as it was.
  if (base != 0) scaleX = w / base;
}

void DisplayObject::setHeight(double h) {
  double base = boundsInContentSpace(true).height;
  if (base != 0) scaleY = h / base;
}

geom::Point DisplayObject::localToGlobal(const geom::Point& p) const {
  return getConcatenatedMatrix().transformPoint(p);
}

geom::Point DisplayObject::globalToLocal(const geom::Point& p) const {
  geom::Matrix m = getConcatenatedMatrix();
  m.invert();
  return m.transformPoint(p);
}

// Tests the point in content space, so a rotated object is tested against its turned box. The
// edges count as inside, and empty bounds are not hit.
bool DisplayObject::hitTestPoint(double sx, double sy) const {
  geom::Point lp = globalToLocal({sx, sy});
  geom::Rectangle r = boundsInContentSpace(true);
  return lp.x >= r.x && lp.y >= r.y && lp.x <= r.right() && lp.y <= r.bottom() && !r.isEmpty();
}

// The path is fixed before the first listener runs, so moving objects during the dispatch does not
// change who is called. It is stored parent first: capture walks it backwards from the root,
// bubbling forwards. Returns false when a listener prevented the default.
bool DisplayObject::dispatchEvent(Event& event) {
  event.resetForDispatch();
  event.target = this;
  // Keep the path alive: listeners may detach objects while it runs. An
  // object no shared pointer owns (a stage held by value) still takes part.
  std::vector<DisplayObject*> path;
  std::vector<std::shared_ptr<DisplayObject>> keep;
  for (DisplayObjectContainer* p = parent_; p; p = p->parent()) {
    path.push_back(p);
    if (auto sp = p->weak_from_this().lock()) keep.push_back(std::move(sp));
  }
  auto self = weak_from_this().lock();
  event.eventPhase = EventPhase::CAPTURING_PHASE;
  for (auto it = path.rbegin(); it != path.rend() && !event.propagationStopped(); ++it)
    (*it)->invokeListeners(event, true);
  if (!event.propagationStopped()) {
    event.eventPhase = EventPhase::AT_TARGET;
    invokeListeners(event, true);
    // Both listener sets of the target belong to one phase, so only an immediate stop in the first
    // keeps the second from running.
    if (!event.immediatePropagationStopped()) invokeListeners(event, false);
  }
  if (event.bubbles) {
    event.eventPhase = EventPhase::BUBBLING_PHASE;
    for (auto it = path.begin(); it != path.end() && !event.propagationStopped(); ++it)
      (*it)->invokeListeners(event, false);
  }
  event.currentTarget = this;
  return !event.isDefaultPrevented();
}

// Ancestors count even for events that do not bubble, since their capture listeners are called
// too.
bool DisplayObject::willTrigger(const std::string& type) const {
  for (const DisplayObject* o = this; o; o = o->parent_)
    if (o->hasEventListener(type)) return true;
  return false;
}

void DisplayObject::setStageRecursive(Stage* s) {
  std::vector<DisplayObject*> all{this};
  collectDescendants(all);
  for (auto* o : all) o->stage_ = s;
}

geom::Rectangle Bitmap::contentBounds(bool) const {
  if (!bitmapData) return {};
  return {0, 0, static_cast<double>(bitmapData->width()), static_cast<double>(bitmapData->height())};
}

// ---- DisplayObjectContainer ----

DisplayObjectContainer::~DisplayObjectContainer() {
  // Children may outlive the container through other shared pointers, so their back links are
  // cleared here. No removal events are sent.
  for (auto& c : children_) {
    c->parent_ = nullptr;
    c->setStageRecursive(nullptr);
  }
}

void DisplayObjectContainer::collectDescendants(std::vector<DisplayObject*>& out) {
  for (auto& c : children_) {
    out.push_back(c.get());
    c->collectDescendants(out);
  }
}

DisplayObjectPtr DisplayObjectContainer::addChild(const DisplayObjectPtr& child) {
  if (!child) throw std::invalid_argument("Parameter child must be non-null.");
  int n = numChildren();
  // Moving an existing child to the end does not lengthen the list: with 3 children its last place
  // is 2, not 3.
  if (child->parent_ == this) n -= 1;
  return addChildAt(child, n);
}

DisplayObjectPtr DisplayObjectContainer::addChildAt(const DisplayObjectPtr& child, int index) {
  if (!child) throw std::invalid_argument("Parameter child must be non-null.");
  // A cycle would make the walks up parent_ endless and let the shared pointers keep each other
  // alive.
  if (child.get() == this || (dynamic_cast<DisplayObjectContainer*>(child.get()) &&
                              static_cast<DisplayObjectContainer*>(child.get())->contains(this)))
    throw std::invalid_argument("An object cannot be added as a child of itself or its descendants.");
  if (child->parent_ == this) {
    if (index < 0 || index >= numChildren()) throw std::out_of_range("The supplied index is out of bounds.");
    setChildIndex(child, index);
    return child;
  }
  if (index < 0 || index > numChildren()) throw std::out_of_range("The supplied index is out of bounds.");
  // The argument may refer to an element of the old parent's list, which the removal erases; this
  // copy keeps the object alive.
  DisplayObjectPtr keep = child;
  if (child->parent_) child->parent_->removeChild(child);
  children_.insert(children_.begin() + index, keep);
  keep->parent_ = this;
  Event added(Event::ADDED, true);
  keep->dispatchEvent(added);
  if (stage_) {
    std::vector<DisplayObject*> all{keep.get()};
    keep->collectDescendants(all);
    // The whole subtree gets its stage before the first event, so a listener can already reach the
    // stage from any node in it.
    for (auto* o : all) o->stage_ = stage_;
    // Listeners may rearrange the tree; hold every node while dispatching.
    std::vector<DisplayObjectPtr> held;
    for (auto* o : all) held.push_back(o->shared_from_this());
    for (auto& o : held) {
      Event e(Event::ADDED_TO_STAGE);
      o->dispatchEvent(e);
    }
  }
  return keep;
}

DisplayObjectPtr DisplayObjectContainer::removeChild(const DisplayObjectPtr& child) { return removeChild(child.get()); }

DisplayObjectPtr DisplayObjectContainer::removeChild(DisplayObject* child) {
  int i = getChildIndex(child);
  if (i < 0) throw std::invalid_argument("The supplied DisplayObject must be a child of the caller.");
  return removeChildAt(i);
}

// Both events go out while the child is still linked, so listeners can read its parent and stage
// and REMOVED can bubble through the ancestors.
DisplayObjectPtr DisplayObjectContainer::removeChildAt(int index) {
  if (index < 0 || index >= numChildren()) throw std::out_of_range("The supplied index is out of bounds.");
  DisplayObjectPtr child = children_[static_cast<size_t>(index)];
  Event removed(Event::REMOVED, true);
  child->dispatchEvent(removed);
  if (child->stage_) {
    std::vector<DisplayObject*> all{child.get()};
    child->collectDescendants(all);
    std::vector<DisplayObjectPtr> held;
    for (auto* o : all) held.push_back(o->shared_from_this());
    for (auto& o : held) {
      Event e(Event::REMOVED_FROM_STAGE);
      o->dispatchEvent(e);
    }
  }
  // Listeners may have moved it already.
  int now = getChildIndex(child.get());
  // The links are cleared only if the child is still in this list; otherwise they may already
  // describe its new place.
  if (now >= 0) {
    children_.erase(children_.begin() + now);
    child->parent_ = nullptr;
    child->setStageRecursive(nullptr);
  }
  return child;
}

void DisplayObjectContainer::removeChildren(int beginIndex, int endIndex) {
  if (children_.empty()) return;
  // The default end is far past the list and is cut to the last child. An empty list has returned
  // before the range check, so clearing it does not throw.
  endIndex = std::min(endIndex, numChildren() - 1);
  if (beginIndex < 0 || beginIndex > endIndex) throw std::out_of_range("The supplied index is out of bounds.");
  // Going from the end keeps the lower indices valid: removing 1..3 of five children leaves the
  // first and last. The check in the loop covers listeners that shorten the list.
  for (int i = endIndex; i >= beginIndex; --i)
    if (i < numChildren()) removeChildAt(i);
}

DisplayObjectPtr DisplayObjectContainer::getChildAt(int index) const {
  if (index < 0 || index >= numChildren()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

DisplayObjectPtr DisplayObjectContainer::getChildByName(const std::string& n) const {
  for (auto& c : children_)
    if (c->name == n) return c;
  return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == child) return static_cast<int>(i);
  return -1;
}

// The index is the place in the finished list: moving A to 2 in A, B, C leaves B, C, and inserting
// at 2 gives B, C, A. Only the order changes, so no events are sent.
void DisplayObjectContainer::setChildIndex(const DisplayObjectPtr& child, int index) {
  int cur = getChildIndex(child.get());
  if (cur < 0) throw std::invalid_argument("The supplied DisplayObject must be a child of the caller.");
  if (index < 0 || index >= numChildren()) throw std::out_of_range("The supplied index is out of bounds.");
  DisplayObjectPtr keep = children_[static_cast<size_t>(cur)];
  children_.erase(children_.begin() + cur);
  children_.insert(children_.begin() + index, keep);
}

void DisplayObjectContainer::swapChildren(const DisplayObjectPtr& a, const DisplayObjectPtr& b) {
  int ia = getChildIndex(a.get()), ib = getChildIndex(b.get());
  if (ia < 0 || ib < 0) throw std::invalid_argument("The supplied DisplayObject must be a child of the caller.");
  std::swap(children_[static_cast<size_t>(ia)], children_[static_cast<size_t>(ib)]);
}

void DisplayObjectContainer::swapChildrenAt(int a, int b) {
  if (a < 0 || b < 0 || a >= numChildren() || b >= numChildren())
    throw std::out_of_range("The supplied index is out of bounds.");
  std::swap(children_[static_cast<size_t>(a)], children_[static_cast<size_t>(b)]);
}

// Climbs from the candidate instead of searching down, so the cost is its depth. Null gives false.
bool DisplayObjectContainer::contains(const DisplayObject* child) const {
  for (const DisplayObject* o = child; o; o = o->parent_)
    if (o == this) return true;
  return false;
}

}  // namespace platform::display
