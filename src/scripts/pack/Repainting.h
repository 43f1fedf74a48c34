// A picture that a menu clears and paints again every frame, painted only when what
// it is painted from changed. Text Input paints its menu image through one.
//
// The steps go through the Repainting in place of ScriptImages' own calls, with the
// same arguments, between `begin` and `end`, every frame:
//
//   pack::Repainting _painting;                        // a member of the behaviour
//
//   void Design_700_700_Example::paintMenu() {         // each drawing
//     _painting.begin(_MenuImage.picture());            // in place of clearImage
//     _painting.drawImage(frame, whole(x), whole(y));   // drawImageOnImage(frame, picture, ...)
//     _painting.drawText(label, whole(x), whole(y), font);
//     _painting.end();                                  // also on the way out of a failing step
//   }
//   void Design_700_700_Example::closeMenu() { _painting.clear(); }
//
// Each step is written down with what it reads (the picture drawn and its version,
// its place and blend mode; the text, the font, its scale, spacing and page with the
// page's version), and when the painting ends the picture is cleared and painted only
// if the steps are not those that painted it last or it was drawn on since, so it is
// always what painting it anew gives. The pictures a painting draws are read when it
// ends: a painting draws on none of them, nor does anything else draw on its picture
// while it is open; a font's glyphs are taken as loaded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/bitmap/BlendMode.h"

namespace zorbyne::models {
class Font;
class FontFace;
}  // namespace zorbyne::models
namespace platform::bitmap {
class BitmapData;
}
namespace platform::display {
class Tileset;
}

namespace scripts::pack {

class Repainting {
 public:
  // Opens the frame's painting of `target`, which starts from cleared.
  void begin(const std::shared_ptr<platform::bitmap::BitmapData>& target);
  // ScriptImages::drawImageOnImage and drawTextOnImage onto the target.
  void drawImage(const std::shared_ptr<platform::bitmap::BitmapData>& source, std::int32_t x, std::int32_t y,
                 std::optional<platform::display::BlendMode> mode = std::nullopt);
  void drawText(const std::string& text, std::int32_t x, std::int32_t y,
                const std::shared_ptr<zorbyne::models::Font>& font);
  // Paints the picture when its steps are not the last painting's.
  void end();
  // A closed menu lets its picture and the last painting's pictures go.
  void clear();

 private:
  struct Step {
    bool text = false;
    std::int32_t x = 0, y = 0;  // as the script gave them, and as scaled for the picture
    std::int32_t scaledX = 0, scaledY = 0;
    // A picture drawn:
    std::shared_ptr<platform::bitmap::BitmapData> source;
    std::uint64_t sourceVersion = 0;
    std::optional<platform::display::BlendMode> mode;
    // A text written:
    std::string characters;
    std::shared_ptr<zorbyne::models::Font> font;
    std::shared_ptr<zorbyne::models::FontFace> face;
    double fontScale = 0;
    std::int32_t spacing = 0;
    std::shared_ptr<platform::display::Tileset> page;
    std::shared_ptr<platform::bitmap::BitmapData> pagePicture;
    std::uint64_t pageVersion = 0;
    bool antialias = false;
  };
  // The slot of the next step, or null while the steps are those of the last painting
  // (`same` tells whether the next one is); a slot after the last painting's steps is
  // made.
  template <class Same>
  Step* next(Same same);
  void paint();

  std::shared_ptr<platform::bitmap::BitmapData> target_;
  std::uint64_t paintedVersion_ = 0;
  std::vector<Step> steps_;
  std::size_t count_ = 0;
  bool open_ = false;
  bool same_ = false;
};

}  // namespace scripts::pack
