#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bitmap/BitmapData.h"
#include "platform/display/DisplayTree.h"
#include "platform/display/Sprite.h"
#include "platform/geom/Point.h"
#include "runtime/Dynamic.h"
#include "runtime/Object.h"

namespace platform::store {
class SharedObject;
}

namespace zorbyne::utils {

// The scratch geometry and sound-transform objects of the utilities: records
// with the field names of the platform's point, rectangle and sound transform,
// readable and writable by name.
class UtilsPoint : public runtime::Object {
  SKV_CLASS_EXTERN(UtilsPoint, runtime::Object, "com.zorbyne.utils.UtilsPoint")
  double x = 0;
  SKV_FIELD(x);
  double y = 0;
  SKV_FIELD(y);
  UtilsPoint() = default;
  UtilsPoint(double x_, double y_) : x(x_), y(y_) {}
};

class UtilsRect : public runtime::Object {
  SKV_CLASS_EXTERN(UtilsRect, runtime::Object, "com.zorbyne.utils.UtilsRect")
  double x = 0;
  SKV_FIELD(x);
  double y = 0;
  SKV_FIELD(y);
  double width = 0;
  SKV_FIELD(width);
  double height = 0;
  SKV_FIELD(height);
};

class UtilsSoundTransform : public runtime::Object {
  SKV_CLASS_EXTERN(UtilsSoundTransform, runtime::Object, "com.zorbyne.utils.UtilsSoundTransform")
  double volume = 1;
  SKV_FIELD(volume);
  double pan = 0;
  SKV_FIELD(pan);
};

// Anything with numeric x and y members.
template <class T>
concept HasXY = requires(T& t) {
  t.x = 0.0;
  t.y = 0.0;
};

// Static helpers used all over the engine and by the scripts. Never instantiated.
class Utils {
  SKV_STATIC_CLASS_EXTERN(Utils, "com.zorbyne.utils.Utils")

  Utils() = delete;

  // ---- constants (not reachable by name) ----
  static constexpr int32_t INTEGER_MAX = 100000000;
  static constexpr double NUMBER_MAX_VALUE = 1.79769313486231e+308;
  static constexpr uint32_t blackColor = 0xFF000000u;
  // Both rest on pi truncated to 3.1415926535897; the angle helpers use exactly these.
  static constexpr double DEG = 57.29577951308402;
  static constexpr double RAD = 0.01745329251994278;

  // ---- statics; resetStatics() recreates them for a game reload ----
  // Shared scratch objects: a borrower may use them only until it returns.
  // Nothing writes zero, which stays at (0, 0).
  static inline std::shared_ptr<UtilsPoint> point = std::make_shared<UtilsPoint>();
  SKV_STATIC(point);
  static inline std::shared_ptr<UtilsPoint> point2 = std::make_shared<UtilsPoint>();
  SKV_STATIC(point2);
  static inline std::shared_ptr<UtilsPoint> zero = std::make_shared<UtilsPoint>();
  SKV_STATIC(zero);
  static inline std::shared_ptr<UtilsRect> rect = std::make_shared<UtilsRect>();
  SKV_STATIC(rect);
  static inline std::shared_ptr<UtilsPoint> camera = std::make_shared<UtilsPoint>();
  SKV_STATIC(camera);
  static inline std::shared_ptr<UtilsSoundTransform> _soundTransform = std::make_shared<UtilsSoundTransform>();
  SKV_STATIC(_soundTransform);
  static inline double _volume = 1.0;
  SKV_STATIC(_volume);
  static inline double _pan = 0;
  SKV_STATIC(_pan);
  static inline double _time = 0;
  SKV_STATIC(_time);

  static double get_volume() { return _volume; }
  SKV_STATIC(get_volume);
  static double get_pan() { return _pan; }
  SKV_STATIC(get_pan);
  // Below 0 becomes 0; no upper limit. Only a change reaches _soundTransform.
  static double set_volume(double v);
  SKV_STATIC(set_volume);
  // Clamped to [-1, 1]. Only a change reaches _soundTransform.
  static double set_pan(double v);
  SKV_STATIC(set_pan);
  static double set_time(double v);
  SKV_STATIC(set_time);
  // Seconds since the previous timeFlag (since start for the first call),
  // from the runtime's millisecond clock.
  static double timeFlag();
  SKV_STATIC(timeFlag);
  static void setCamera(double x = 0, double y = 0);
  SKV_STATIC(setCamera);
  static void resetCamera();
  SKV_STATIC(resetCamera);
  static std::string printCallstackIfAvailable();
  SKV_STATIC(printCallstackIfAvailable);
  static std::string printExceptionstackIfAvailable();
  SKV_STATIC(printExceptionstackIfAvailable);
  static void resetStatics();
  SKV_STATIC(resetStatics);

  // ---- saved data and files ----
  using Completion = std::function<void(bool)>;
  // The application's "localSavePath" entry: the local path the map
  // operations open their stores under. Empty (unset) in this game.
  static inline std::string localSavePath;

  // Sets the field to a deep copy of the value; nothing is written to disk.
  static void saveToSharedObject(platform::store::SharedObject& store, const std::string& name,
                                 const runtime::Dynamic& value);
  // A deep copy of the field, or null when it is absent.
  static runtime::Dynamic loadFromSharedObject(platform::store::SharedObject& store, const std::string& name);
  // Writes the store. onComplete(true) when written; when it could not be
  // written the error is logged and onComplete(false) is called.
  static void flushSharedObject(platform::store::SharedObject& store, const Completion& onComplete = nullptr);
  // Copies every entry of the map into the named store (values not copied), then flushes it.
  static void saveMap(const runtime::MapRef& map, const std::string& name, const Completion& onComplete = nullptr);
  // Copies every field of the named store into the map, then onComplete(true).
  static void loadMap(const runtime::MapRef& map, const std::string& name, const Completion& onComplete = nullptr);
  static void convertLegacySharedObject() {}
  SKV_STATIC(convertLegacySharedObject);
  // Unreadable files give empty content.
  static std::vector<uint8_t> loadBytes(const std::string& path);
  static std::string loadText(const std::string& path);
  SKV_STATIC(loadText);
  // Decoded with transparency; null when the file is missing or not an image.
  static std::shared_ptr<platform::bitmap::BitmapData> loadBitmapData(const std::string& path);
  // Writes the whole image as PNG; a file that cannot be written raises runtime::Error.
  static void saveImage(const platform::bitmap::BitmapData& image, const std::string& path);

  // ---- display tree ----
  static void applyToAllChildren(platform::display::DisplayObjectContainer& container,
                                 const std::function<void(platform::display::DisplayObject&)>& f);
  static void removeAllChildren(platform::display::DisplayObjectContainer& container);
  static void removeAllTiles(platform::display::ITileContainer& tiles);
  static void demouse(platform::display::DisplayObjectContainer& container);
  static platform::geom::Point getAnchorPoint(const platform::display::DisplayObject& object);

  // ---- numbers ----
  static int32_t sign(double value);
  SKV_STATIC(sign);
  static double approach(double value, double target, double amount);
  SKV_STATIC(approach);
  static double lerp(double a, double b, double t = 1);
  SKV_STATIC(lerp);
  // Bounds given the wrong way round swap roles.
  static double clamp(double value, double min, double max);
  SKV_STATIC(clamp);
  static double scale(double value, double min, double max, double min2, double max2);
  SKV_STATIC(scale);
  static double scaleClamp(double value, double min, double max, double min2, double max2);
  SKV_STATIC(scaleClamp);

  // ---- geometry ----
  static double distance(double x1, double y1, double x2 = 0, double y2 = 0);
  SKV_STATIC(distance);
  static double distanceSquared(double x1, double y1, double x2 = 0, double y2 = 0);
  SKV_STATIC(distanceSquared);
  static double distanceRects(double x1, double y1, double w1, double h1, double x2, double y2, double w2, double h2);
  SKV_STATIC(distanceRects);
  static double distanceRectPoint(double px, double py, double rx, double ry, double rw, double rh);
  SKV_STATIC(distanceRectPoint);
  // Degrees in [0, 360), screen orientation (+y is down).
  static double angle(double x1, double y1, double x2, double y2);
  SKV_STATIC(angle);

  // Movers. The typed forms take anything with x and y members; the untyped
  // forms read and write the fields "x" and "y" of an object (or map) by name.
  template <HasXY T>
  static void angleXY(T& object, double angleDeg, double length = 1, double x = 0, double y = 0) {
    double a = angleDeg * RAD;
    object.x = x + std::cos(a) * length;
    object.y = y + std::sin(a) * length;
  }
  template <HasXY T, class A>
  static void rotateAround(T& object, const A& anchor, double angleDeg = 0, bool relative = true) {
    if (relative) angleDeg += angle(anchor.x, anchor.y, object.x, object.y);
    double d = distance(anchor.x, anchor.y, object.x, object.y);
    double a = angleDeg * RAD;
    object.x = anchor.x + std::cos(a) * d;
    object.y = anchor.y + std::sin(a) * d;
  }
  // anchorTo and stepTowards keep their intermediate vector in the scratch point.
  template <HasXY T, class A>
  static void anchorTo(T& object, const A& anchor, double dist = 0) {
    UtilsPoint& p = *point;
    p.x = object.x - anchor.x;
    p.y = object.y - anchor.y;
    if (dist < length(p)) rescale(p, dist);
    object.x = anchor.x + p.x;
    object.y = anchor.y + p.y;
  }
  template <HasXY T>
  static void stepTowards(T& object, double x, double y, double dist = 1) {
    UtilsPoint& p = *point;
    p.x = x - object.x;
    p.y = y - object.y;
    if (dist >= length(p)) {
      object.x = x;
      object.y = y;
      return;
    }
    rescale(p, dist);
    object.x += p.x;
    object.y += p.y;
  }
  template <HasXY T>
  static void clampInRect(T& object, double x, double y, double width, double height, double padding = 0) {
    object.x = clamp(object.x, x + padding, x + width - padding);
    object.y = clamp(object.y, y + padding, y + height - padding);
  }
  static void angleXY(const runtime::Dynamic& object, double angleDeg, double length = 1, double x = 0, double y = 0);
  static void rotateAround(const runtime::Dynamic& object, const runtime::Dynamic& anchor, double angleDeg = 0,
                           bool relative = true);
  static void anchorTo(const runtime::Dynamic& object, const runtime::Dynamic& anchor, double dist = 0);
  static void stepTowards(const runtime::Dynamic& object, double x, double y, double dist = 1);
  static void clampInRect(const runtime::Dynamic& object, double x, double y, double width, double height,
                          double padding = 0);

  // ---- colours: 24-bit 0xRRGGBB, 32-bit 0xAARRGGBB ----
  static int32_t getColorRGB(int32_t r = 0, int32_t g = 0, int32_t b = 0);
  SKV_STATIC(getColorRGB);
  static int32_t getRed(int32_t colour);
  SKV_STATIC(getRed);
  static int32_t getGreen(int32_t colour);
  SKV_STATIC(getGreen);
  static int32_t getBlue(int32_t colour);
  SKV_STATIC(getBlue);
  static int32_t convertColor(int32_t colour);
  SKV_STATIC(convertColor);
  static int32_t colorLerp(int32_t fromColor, int32_t toColor, double t = 1);
  SKV_STATIC(colorLerp);

  // ---- lists (a null list is an error, except for contains) ----
  static bool contains(const runtime::ArrayRef& list, const runtime::Dynamic& value);
  SKV_STATIC(contains);
  static int32_t indexOf(const runtime::ArrayRef& list, const runtime::Dynamic& value);
  SKV_STATIC(indexOf);
  static void removeValueFromArray(const runtime::ArrayRef& list, const runtime::Dynamic& value);
  SKV_STATIC(removeValueFromArray);
  static void clear(const runtime::ArrayRef& list);
  SKV_STATIC(clear);
  // Looping over an empty list raises "Mod by 0 Error.".
  static runtime::Dynamic next(const runtime::Dynamic& current, const runtime::ArrayRef& options, bool loop = true);
  SKV_STATIC(next);
  static runtime::Dynamic prev(const runtime::Dynamic& current, const runtime::ArrayRef& options, bool loop = true);
  SKV_STATIC(prev);
  static runtime::Dynamic swap(const runtime::Dynamic& current, const runtime::Dynamic& a, const runtime::Dynamic& b);
  SKV_STATIC(swap);
  // from..to inclusive in steps of skip + 1, up or down. A negative skip counts as 0.
  static runtime::ArrayRef frames(int32_t from, int32_t to, int32_t skip = 0);
  SKV_STATIC(frames);

  // ---- string maps ----
  static int32_t mapCount(const runtime::MapRef& map);
  SKV_STATIC(mapCount);
  static bool mapContainsValue(const runtime::MapRef& map, const runtime::Dynamic& value);
  SKV_STATIC(mapContainsValue);
  // Keys when kind is exactly "keys", values otherwise.
  static runtime::ArrayRef mapToList(const runtime::MapRef& map, const runtime::Dynamic& kind = runtime::Dynamic());
  SKV_STATIC(mapToList);
  // A new map with the same keys and the same (shared) values.
  static runtime::MapRef copyMap(const runtime::MapRef& map);
  SKV_STATIC(copyMap);

  // ---- values ----
  // A deep copy: every nested list and map is new; a container met twice is
  // copied once, so shared parts and cycles keep their shape. Texts, objects
  // and functions are shared.
  static runtime::Dynamic clone(const runtime::Dynamic& value);
  SKV_STATIC(clone);
  // True only for the text "true".
  static bool toBoolean(const runtime::Dynamic& text);
  SKV_STATIC(toBoolean);

  // ---- built-in resources ----
  static std::string getFlatName(const std::string& path);
  SKV_STATIC(getFlatName);
  // Empty optional when no resource has the path's flat name.
  static std::optional<std::string> getConfigText(const std::string& path);
  static std::optional<std::vector<uint8_t>> getConfigBytes(const std::string& path);
  // Decoding is synchronous here, so onReady runs before this returns: with a
  // bitmap over the decoded image, or with null when there is no such
  // resource or its bytes are not an image.
  static void getConfigBitmap(const std::string& path,
                              const std::function<void(std::shared_ptr<platform::display::Bitmap>)>& onReady);
  // The class registered as "__ASSET__" + the path's flat name, or null.
  static const runtime::ClassInfo* getAssetClass(const std::string& path);

 private:
  static double length(const UtilsPoint& p) { return std::sqrt(p.x * p.x + p.y * p.y); }
  // To length `to`, keeping the direction; a zero vector stays zero.
  static void rescale(UtilsPoint& p, double to) {
    double len = length(p);
    if (len == 0) return;
    double f = to / len;
    p.x *= f;
    p.y *= f;
  }
};

}  // namespace zorbyne::utils
