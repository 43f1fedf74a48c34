#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/bitmap/BlendMode.h"
#include "platform/display/EventDispatcher.h"
#include "platform/display/Filters.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace platform::gl {
class Renderer;
class Shader;
}  // namespace platform::gl

namespace platform::display {

class DisplayObjectContainer;
class Stage;

// A node of the display tree. Children are owned by their container through
// shared pointers; the parent and stage links are plain back pointers.
class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
 public:
  DisplayObject();
  ~DisplayObject() override;

  std::string name;
  double x = 0;
  double y = 0;
  double scaleX = 1;
  double scaleY = 1;
  double rotation = 0;  // degrees
  double alpha = 1;
  bool visible = true;
  BlendMode blendMode = BlendMode::NORMAL;
  FilterList filters;
  std::shared_ptr<gl::Shader> shader;
  geom::ColorTransform colorTransform;
  std::optional<geom::Rectangle> scrollRect;
  bool cacheAsBitmap = false;

  DisplayObjectContainer* parent() const { return parent_; }
  Stage* stage() const { return stage_; }
  DisplayObject* root() const;

  // Local transform: scale, then rotation, then translation.
  geom::Matrix getMatrix() const;
  // Sets x, y, scale and rotation from a matrix without skew.
  void setMatrix(const geom::Matrix& m);
  // Local transform including the scroll offset applied to the content.
  geom::Matrix contentMatrix() const;
  // Content space to stage (root) space.
  geom::Matrix getConcatenatedMatrix() const;
  geom::ColorTransform getConcatenatedColorTransform() const;

  // Bounds of this object, with (getBounds) or without (getRect) strokes,
  // in the space of targetCoordinateSpace (own space when null).
  geom::Rectangle getBounds(const DisplayObject* targetCoordinateSpace) const;
  geom::Rectangle getRect(const DisplayObject* targetCoordinateSpace) const;

  double getWidth() const;
  double getHeight() const;
  void setWidth(double w);
  void setHeight(double h);

  geom::Point localToGlobal(const geom::Point& p) const;
  geom::Point globalToLocal(const geom::Point& p) const;
  // Whether a stage point lies within the object's bounds.
  bool hitTestPoint(double stageX, double stageY) const;

  // The dispatch runs through the ancestors: capture, target, bubble.
  bool dispatchEvent(Event& event) override;
  bool willTrigger(const std::string& type) const override;

  // Bounds of this object's own content (not its children) in content space.
  virtual geom::Rectangle contentBounds(bool includeStrokes) const;
  // Whether the object (or its subtree) may receive mouse events.
  virtual bool isInteractive() const { return false; }

  // An object that draws itself with GL calls answers true; the renderer
  // then calls renderOpenGL at its place in the drawing order. By default
  // that is any object listening for "renderOpenGL", which gets the event.
  virtual bool rendersOpenGL() const;
  virtual void renderOpenGL(gl::Renderer& renderer);

 protected:
  friend class DisplayObjectContainer;
  friend class Stage;
  geom::Rectangle boundsInContentSpace(bool includeStrokes) const;
  void setStageRecursive(Stage* s);
  virtual void collectDescendants(std::vector<DisplayObject*>& out);

  DisplayObjectContainer* parent_ = nullptr;
  Stage* stage_ = nullptr;
};

class InteractiveObject : public DisplayObject {
 public:
  bool mouseEnabled = true;
  bool doubleClickEnabled = false;
  bool tabEnabled = false;
  bool isInteractive() const override { return true; }
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

class DisplayObjectContainer : public InteractiveObject {
 public:
  ~DisplayObjectContainer() override;
  bool mouseChildren = true;

  int numChildren() const { return static_cast<int>(children_.size()); }
  // Adding a child that has a parent moves it. Returns the child.
  DisplayObjectPtr addChild(const DisplayObjectPtr& child);
  // Throws std::out_of_range when index is outside 0..numChildren.
  DisplayObjectPtr addChildAt(const DisplayObjectPtr& child, int index);
  // Throws std::invalid_argument when the object is not a child.
  DisplayObjectPtr removeChild(const DisplayObjectPtr& child);
  DisplayObjectPtr removeChild(DisplayObject* child);
  DisplayObjectPtr removeChildAt(int index);
  void removeChildren(int beginIndex = 0, int endIndex = 0x7FFFFFFF);
  DisplayObjectPtr getChildAt(int index) const;
  DisplayObjectPtr getChildByName(const std::string& name) const;
  int getChildIndex(const DisplayObject* child) const;
  void setChildIndex(const DisplayObjectPtr& child, int index);
  void swapChildren(const DisplayObjectPtr& a, const DisplayObjectPtr& b);
  void swapChildrenAt(int a, int b);
  // True for the container itself and anything below it.
  bool contains(const DisplayObject* child) const;
  const std::vector<DisplayObjectPtr>& children() const { return children_; }

 protected:
  void collectDescendants(std::vector<DisplayObject*>& out) override;

 private:
  std::vector<DisplayObjectPtr> children_;
};

}  // namespace platform::display
