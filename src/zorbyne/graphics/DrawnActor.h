// What the drawing object reads of the actor it draws for: a view onto any actor
// class with these public fields (the model's actors among them). The fields are
// read when the drawing happens, so the actor's latest position and HUD flag count.
#pragma once

#include <cstddef>

#include "platform/geom/Point.h"

namespace zorbyne::graphics {

class DrawnActor {
 public:
  DrawnActor() = default;
  DrawnActor(std::nullptr_t) {}
  // Implicit, so an actor pointer can be handed over as it is.
  template <class A>
  DrawnActor(A* a) : object_(a) {
    if (!a) return;
    isHUD_ = &a->isHUD;
    smoothMove_ = &a->smoothMove;
    drawX_ = &a->drawX;
    drawY_ = &a->drawY;
    colX_ = &a->colX;
    colY_ = &a->colY;
    cacheWidth_ = &a->cacheWidth;
    cacheHeight_ = &a->cacheHeight;
    currOffset_ = &a->currOffset;
  }

  explicit operator bool() const { return object_ != nullptr; }
  bool operator==(const DrawnActor& o) const { return object_ == o.object_; }
  bool operator==(std::nullptr_t) const { return object_ == nullptr; }
  const void* object() const { return object_; }

  // Drawn in screen coordinates: the camera is not subtracted.
  bool isHUD() const { return *isHUD_; }
  bool smoothMove() const { return *smoothMove_; }
  // Scene units.
  double drawX() const { return *drawX_; }
  double drawY() const { return *drawY_; }
  double colX() const { return *colX_; }
  double colY() const { return *colY_; }
  double cacheWidth() const { return *cacheWidth_; }
  double cacheHeight() const { return *cacheHeight_; }
  const platform::geom::Point& currOffset() const { return *currOffset_; }

 private:
  const void* object_ = nullptr;
  const bool* isHUD_ = nullptr;
  const bool* smoothMove_ = nullptr;
  const double* drawX_ = nullptr;
  const double* drawY_ = nullptr;
  const double* colX_ = nullptr;
  const double* colY_ = nullptr;
  const double* cacheWidth_ = nullptr;
  const double* cacheHeight_ = nullptr;
  const platform::geom::Point* currOffset_ = nullptr;
};

}  // namespace zorbyne::graphics
