// What the menu, button and HUD scripts share: the ids they name, the text form of
// numbers and speedrun times, and the pictures and text images some of them build
// (with the game attributes, curtain panels, languages and texts of support/).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/bitmap/BitmapData.h"
#include "scripts/support/CurtainPanels.h"
#include "scripts/support/GameAttributes.h"
#include "scripts/support/Ids.h"
#include "scripts/support/Languages.h"
#include "scripts/support/Music.h"
#include "scripts/support/Progress.h"
#include "scripts/support/SceneSwitch.h"
#include "scripts/support/Support.h"
#include "scripts/support/Texts.h"
#include "zorbyne/graphics/BitmapWrapper.h"

namespace scripts {

// A picture held by a script attribute of the image kind, so that it can be read and
// written by name like the other attributes.
class Picture : public runtime::Object {
  SKV_CLASS(Picture, runtime::Object, "scripts.Picture")
  std::shared_ptr<platform::bitmap::BitmapData> data;
  explicit Picture(std::shared_ptr<platform::bitmap::BitmapData> d = nullptr) : data(std::move(d)) {}
};
using PictureRef = std::shared_ptr<Picture>;
using ImageInstance = std::shared_ptr<zorbyne::graphics::BitmapWrapper>;

namespace menus {

// Fade colours (red × 65536 + green × 256 + blue).
constexpr std::int32_t BLACK = 0x000000;
constexpr std::int32_t DARK_BLUE = 0x000066;

// A number as the engine writes it: at most 15 significant digits, no trailing zeros
// or decimal point.
std::string numberText(double value);
// Minutes, ":" or ":0", and the seconds left over (fmod) as numberText writes them;
// the trimmed form keeps the first five characters of the seconds. For times of one
// second and more.
std::string speedrunTimeText(double seconds, bool trimmed);

// Sound 727 on channel 4.
void playClick();
// Every live menu cursor to the front of its layer, above the item it hovers.
void bringCursorsToFront();
// The usual hover: the item notes it and the cursors come to the front.
void hoverUnderCursor(bool& mouseover);
// The mouse path of an item: its confirm in the step the button goes down over it.
template <class Item>
void clickOnMousePress(Item& item) {
  if (item.behaviorEnabled() && item.self().isMousePressed()) item._customEvent_click_event();
}

// A transparent picture of the size with the text drawn at (0, 0) in the font.
PictureRef textPicture(std::int32_t width, std::int32_t height, const std::string& text, FontId fontID);
// A display instance of a picture, as attachImageToHUD and attachImageToActor take it.
ImageInstance displayInstance(const PictureRef& picture);

}  // namespace menus
}  // namespace scripts
