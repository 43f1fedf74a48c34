/*
 * Holds one bitmap as the child of a sprite and works out the sprite's display position from a
 * place in scene units, an origin and the parent's anchor. Setting the place stores it and calls
 * updatePosition; setOrigin shifts sprite and child by opposite amounts. Filters pile up in one
 * list, drawn as a single shader if it can be composed and as display filters otherwise.
 */
#include "zorbyne/graphics/BitmapWrapper.h"

#include "zorbyne/graphics/BitmapTweenProperties.h"
#include "zorbyne/statics/EngineStatics.h"
#include "zorbyne/utils/Log.h"

namespace zorbyne::graphics {

SKV_CLASS_DEFINE(BitmapWrapper)

using platform::display::Bitmap;

// A bitmap wins over data when both are given.
BitmapWrapper::BitmapWrapper(std::shared_ptr<Bitmap> bitmap, std::shared_ptr<platform::bitmap::BitmapData> data)
    : cacheParentAnchor(utils::Utils::zero) {
  if (bitmap) {
    initializeFromBitmap(std::move(bitmap));
  } else if (data) {
    initializeFromBitmapData(std::move(data));
  } else {
    utils::Log::error("Couldn't initialize bitmap wrapper");
  }
}

// Defined here because the unique_ptr member needs the full BitmapTweenProperties type, which the
// header only declares.
BitmapWrapper::~BitmapWrapper() = default;

void BitmapWrapper::initializeFromBitmap(std::shared_ptr<Bitmap> bitmap) {
  img = std::move(bitmap);
  addChild(img);
}

void BitmapWrapper::initializeFromBitmapData(std::shared_ptr<platform::bitmap::BitmapData> data) {
  img = std::make_shared<Bitmap>(std::move(data));
  addChild(img);
}

double BitmapWrapper::set_imgX(double v) {
  imgX_ = v;
  updatePosition();
  return v;
}

double BitmapWrapper::set_imgY(double v) {
  imgY_ = v;
  updatePosition();
  return v;
}

bool BitmapWrapper::set_smoothing(bool v) {
  if (img) img->smoothing = v;
  return v;
}

// Moves the pivot for turning and scaling while an unturned, unscaled picture stays put. At scale
// 2, going from origin 0 to 10 adds 20 to x and places the child at -20.
void BitmapWrapper::setOrigin(double ox, double oy) {
  const double S = EngineStatics::SCALE;
  x += (ox - offsetX) * S;
  y += (oy - offsetY) * S;
  offsetX = ox;
  offsetY = oy;
  if (img) {
    img->x = -ox * S;
    img->y = -oy * S;
  }
}

// With imgX 30, offsetX 10, scale 2 and an anchor x of 5, x becomes 40 * 2 - 5 = 75. A changed
// anchor or scale takes effect at the next call.
void BitmapWrapper::updatePosition() {
  const double S = EngineStatics::SCALE;
  const double ax = cacheParentAnchor ? cacheParentAnchor->x : 0;
  const double ay = cacheParentAnchor ? cacheParentAnchor->y : 0;
  x = (imgX_ + offsetX) * S - ax;
  y = (imgY_ + offsetY) * S - ay;
}

BitmapTweenProperties* BitmapWrapper::get_tweenProps() {
  if (!tweenProps_) tweenProps_ = std::make_unique<BitmapTweenProperties>(this);
  return tweenProps_.get();
}

// A non-empty list is added behind the filters already set, so setting A and then B leaves both;
// an empty list removes them all.
platform::display::FilterList BitmapWrapper::set_filtersWrapper(const platform::display::FilterList& list) {
  if (list.empty()) {
    bitmapFilters.clear();
    hasBitmapFilters = false;
    usingSoftwareFilter = false;
    filtersAsShader = nullptr;
    if (img) img->shader = nullptr;
    filters.clear();
    return {};
  }
  platform::display::FilterList all = bitmapFilters;
  all.insert(all.end(), list.begin(), list.end());
  bitmapFilters = std::move(all);
  hasBitmapFilters = true;
  auto composed = composeColorMatrixFilters(bitmapFilters);
  // A filter that is not a colour matrix stays in the list until it is cleared, so once software
  // filtering is on, adding more filters does not turn it off.
  usingSoftwareFilter = !composed.has_value();
  if (composed) {
    filtersAsShader = std::make_shared<ColorMatrixShader>();
    filtersAsShader->init(std::vector<double>(composed->begin(), composed->end()));
  } else {
    filtersAsShader = nullptr;
  }
  if (usingSoftwareFilter) filters = bitmapFilters;
  if (img) img->shader = filtersAsShader;
  return bitmapFilters;
}

runtime::Dynamic BitmapWrapper::getFieldByName(std::string_view name) {
  if (name == "imgX") return imgX_;
  if (name == "imgY") return imgY_;
  if (name == "smoothing") return get_smoothing();
  if (name == "x") return x;
  if (name == "y") return y;
  if (name == "alpha") return alpha;
  if (name == "rotation") return rotation;
  if (name == "scaleX") return scaleX;
  if (name == "scaleY") return scaleY;
  // Even a read by name creates the tweens on first use.
  if (name == "tweenProps") return runtime::Dynamic(static_cast<runtime::Object*>(get_tweenProps()));
  return runtime::Object::getFieldByName(name);
}

void BitmapWrapper::setFieldByName(std::string_view name, const runtime::Dynamic& v) {
  if (name == "imgX") set_imgX(runtime::toNumber(v));
  else if (name == "imgY") set_imgY(runtime::toNumber(v));
  else if (name == "smoothing") set_smoothing(runtime::toBool(v));
  else if (name == "x") x = runtime::toNumber(v);
  else if (name == "y") y = runtime::toNumber(v);
  else if (name == "alpha") alpha = runtime::toNumber(v);
  else if (name == "rotation") rotation = runtime::toNumber(v);
  else if (name == "scaleX") scaleX = runtime::toNumber(v);
  else if (name == "scaleY") scaleY = runtime::toNumber(v);
  else runtime::Object::setFieldByName(name, v);
}

void BitmapWrapper::listFieldNames(std::vector<std::string>& out) const {
  for (const char* n : {"imgX", "imgY", "smoothing", "x", "y", "alpha", "rotation", "scaleX", "scaleY", "tweenProps"})
    out.emplace_back(n);
  runtime::Object::listFieldNames(out);
}

}  // namespace zorbyne::graphics
