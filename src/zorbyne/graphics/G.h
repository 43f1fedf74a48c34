// The immediate drawing object handed to draw listeners. Script units become
// display pixels: times the scale, plus the origin, minus the camera when
// drawing for an actor that is not on the HUD.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/bitmap/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Dynamic.h"
#include "runtime/Object.h"
#include "runtime/TextHash.h"
#include "zorbyne/graphics/DrawnActor.h"
#include "zorbyne/graphics/fonts/BitmapFont.h"
#include "zorbyne/graphics/fonts/Font.h"

namespace zorbyne::graphics {

// One cached text image and the frames it still lives.
struct TemporaryImage {
  std::int32_t lifetime = 0;
  std::shared_ptr<platform::bitmap::BitmapData> img;
};

class G : public runtime::Object {
  SKV_CLASS_EXTERN(G, runtime::Object, "com.zorbyne.graphics.G")

  // The default font is a new built-in font record (-1, atlas 0) unless given.
  explicit G(std::shared_ptr<models::Font> defaultFont = nullptr);

  std::shared_ptr<models::Font> defaultFont;
  platform::display::Graphics* graphics = nullptr;
  double x = 0;
  SKV_FIELD(x);
  double y = 0;
  SKV_FIELD(y);
  double scaleX = 1;
  SKV_FIELD(scaleX);
  double scaleY = 1;
  SKV_FIELD(scaleY);
  double alpha = 1.0;
  SKV_FIELD(alpha);
  // Kept for scripts; no drawing call applies it.
  std::int32_t blendMode = 10;
  SKV_FIELD(blendMode);
  std::int32_t strokeSize = 0;
  SKV_FIELD(strokeSize);
  std::int32_t fillColor = 0;
  SKV_FIELD(fillColor);
  std::int32_t strokeColor = 0;
  SKV_FIELD(strokeColor);
  std::shared_ptr<models::Font> font;
  runtime::Dynamic fontData;
  SKV_FIELD(fontData);
  platform::geom::Matrix mtx;
  platform::geom::Rectangle rect, rect2;
  platform::geom::Point point, point2;
  double data[3] = {0, 0, 0};
  bool drawPoly = false;
  SKV_FIELD(drawPoly);
  std::int32_t pointCounter = 0;
  SKV_FIELD(pointCounter);
  double firstX = 0;
  SKV_FIELD(firstX);
  double firstY = 0;
  SKV_FIELD(firstY);
  bool drawActor = false;
  SKV_FIELD(drawActor);
  // The actor drawn for while drawActor is set; empty otherwise.
  DrawnActor actor;

  void drawLine(double x1, double y1, double x2, double y2);
  SKV_METHOD(drawLine);
  void drawRect(double x, double y, double w, double h);
  SKV_METHOD(drawRect);
  void fillRect(double x, double y, double w, double h);
  SKV_METHOD(fillRect);
  void drawRoundRect(double x, double y, double w, double h, double r);
  SKV_METHOD(drawRoundRect);
  void fillRoundRect(double x, double y, double w, double h, double r);
  SKV_METHOD(fillRoundRect);
  void drawCircle(double x, double y, double r);
  SKV_METHOD(drawCircle);
  void fillCircle(double x, double y, double r);
  SKV_METHOD(fillCircle);
  void fillPixel(double x, double y);
  SKV_METHOD(fillPixel);
  void beginDrawPolygon();
  SKV_METHOD(beginDrawPolygon);
  void beginFillPolygon();
  SKV_METHOD(beginFillPolygon);
  void addPointToPolygon(double x, double y);
  SKV_METHOD(addPointToPolygon);
  void endDrawingPolygon();
  SKV_METHOD(endDrawingPolygon);

  void drawImage(const std::shared_ptr<platform::bitmap::BitmapData>& img, double x, double y, double angle = 0);
  void drawString(const std::string& text, double x, double y);
  SKV_METHOD(drawString);
  std::string getCacheKey(const std::string& text, const models::Font& font, double alpha) const;

  std::shared_ptr<models::Font> setFont(std::shared_ptr<models::Font> f);
  void resetFont();
  SKV_METHOD(resetFont);
  void resetGraphicsSettings();
  SKV_METHOD(resetGraphicsSettings);

  void moveTo(double x, double y);
  SKV_METHOD(moveTo);
  void translate(double x, double y);
  SKV_METHOD(translate);
  // Takes any actor with the fields DrawnActor reads (models::Actor*, ...).
  void translateToActor(DrawnActor a);
  void translateToScreen();
  SKV_METHOD(translateToScreen);
  void startGraphics();
  SKV_METHOD(startGraphics);
  void endGraphics();
  SKV_METHOD(endGraphics);

  static std::int32_t toARGB(std::int32_t rgb, std::int32_t a);
  SKV_STATIC(toARGB);

  // The text-image cache, for the whole process: by texts that data files give.
  using StringCache = runtime::TextMap<std::shared_ptr<TemporaryImage>>;
  static StringCache& drawnStringCache();
  // The cache's entries in the order they came (until removals reorder them), each its
  // key and its image: the ageing walks them without looking a key up. They stay where
  // they are in the table until removed.
  using CachedText = StringCache::value_type*;
  static std::vector<CachedText>& drawnStringCacheKeys();
  // Ages every cached text by one frame; called once per frame after drawing.
  static void visitStringCache();
  SKV_STATIC(visitStringCache);
  // Kept for scripts that read it; nothing here uses it.
  static inline runtime::Dynamic fontCache;
  SKV_STATIC(fontCache);
  // Clears fontCache and leaves the text-image cache alone.
  static void resetStatics();
  SKV_STATIC(resetStatics);
  // Empties the text-image cache (tests).
  static void clearStringCache();

  // The actor's offset from the camera applies now.
  bool cameraApplies() const { return drawActor && (!actor || !actor.isHUD()); }

 private:
  // The surface; drawing before one is set raises the null-object error.
  platform::display::Graphics& gfx();
  void shape(const std::function<void(double sX, double sY)>& body);
};

}  // namespace zorbyne::graphics
