// An image instance: one picture on screen for scripts, placed in scene units
// (times the engine scale), turned and scaled about its origin point, with
// filters either as one colour-matrix shader or as display filters.
#pragma once

#include <memory>
#include <vector>

#include "platform/bitmap/BitmapData.h"
#include "platform/display/Filters.h"
#include "platform/display/Sprite.h"
#include "runtime/Object.h"
#include "zorbyne/graphics/ColorMatrixShader.h"
#include "zorbyne/utils/Utils.h"

namespace zorbyne::graphics {

class BitmapTweenProperties;

class BitmapWrapper : public platform::display::Sprite, public runtime::Object {
  SKV_CLASS_EXTERN(BitmapWrapper, runtime::Object, "com.zorbyne.graphics.BitmapWrapper")

  // Without a bitmap or data the instance has no picture and an error is logged.
  explicit BitmapWrapper(std::shared_ptr<platform::display::Bitmap> bitmap = nullptr,
                         std::shared_ptr<platform::bitmap::BitmapData> data = nullptr);
  ~BitmapWrapper() override;

  std::shared_ptr<platform::display::Bitmap> img;
  double offsetX = 0;
  SKV_FIELD(offsetX);
  double offsetY = 0;
  SKV_FIELD(offsetY);
  // The parent's anchor; an actor points it at its own.
  std::shared_ptr<utils::UtilsPoint> cacheParentAnchor;
  platform::display::FilterList bitmapFilters;  // empty stands for none
  bool hasBitmapFilters = false;
  std::shared_ptr<ColorMatrixShader> filtersAsShader;
  bool usingSoftwareFilter = false;
  SKV_FIELD(usingSoftwareFilter);

  void initializeFromBitmap(std::shared_ptr<platform::display::Bitmap> bitmap);
  void initializeFromBitmapData(std::shared_ptr<platform::bitmap::BitmapData> data);

  double get_imgX() const { return imgX_; }
  SKV_METHOD(get_imgX);
  double get_imgY() const { return imgY_; }
  SKV_METHOD(get_imgY);
  double set_imgX(double v);
  SKV_METHOD(set_imgX);
  double set_imgY(double v);
  SKV_METHOD(set_imgY);
  bool get_smoothing() const { return img && img->smoothing; }
  SKV_METHOD(get_smoothing);
  bool set_smoothing(bool v);
  SKV_METHOD(set_smoothing);

  void setOrigin(double x, double y);
  SKV_METHOD(setOrigin);
  void updatePosition();
  SKV_METHOD(updatePosition);
  void updateScale() { updatePosition(); }
  SKV_METHOD(updateScale);

  BitmapTweenProperties* get_tweenProps();

  // Reading gives a new empty list: writing never stores into it.
  platform::display::FilterList get_filtersWrapper() const { return {}; }
  platform::display::FilterList set_filtersWrapper(const platform::display::FilterList& list);

  // Properties by name go through their accessors; the sprite's own place,
  // turn, scale and opacity are reachable too.
  runtime::Dynamic getFieldByName(std::string_view name) override;
  void setFieldByName(std::string_view name, const runtime::Dynamic& value) override;
  void listFieldNames(std::vector<std::string>& out) const override;

 private:
  double imgX_ = 0;
  double imgY_ = 0;
  std::unique_ptr<BitmapTweenProperties> tweenProps_;
};

}  // namespace zorbyne::graphics
