// What the menu, button and HUD scripts share: the ids they name, the language
// tables, the text form of numbers and speedrun times, game attributes read the way
// the menus read them, the curtain panels closed before a scene change, and the
// pictures and text images some of them build.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/bitmap/BitmapData.h"
#include "scripts/support/Support.h"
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

// Sounds and channels.
constexpr std::int32_t CLICK_SOUND = 727;
constexpr std::int32_t CLICK_CHANNEL = 4;
constexpr std::int32_t MUSIC_CHANNEL = 15;
// Actor types the menus look for.
constexpr std::int32_t CURSOR = 749;
constexpr std::int32_t SELECTOR = 1108;
constexpr std::int32_t POINTER = 1069;
constexpr std::int32_t UPPER_PANEL = 710;
constexpr std::int32_t LOWER_PANEL = 712;
// Fade colours (red × 65536 + green × 256 + blue).
constexpr std::int32_t BLACK = 0x000000;
constexpr std::int32_t DARK_RED = 0x6D1102;
constexpr std::int32_t DARK_BLUE = 0x000066;
// The save every setting and progress change goes to.
inline const char* const SAVE = "mySave";

// The eight interface languages, in the order the scripts compare them.
using ByLanguage = std::array<const char*, 8>;
extern const ByLanguage LANGUAGES;
// The entry of `texts` for the language; null when it is none of the eight.
const char* localized(const std::string& language, const ByLanguage& texts);

// Game attributes as the menus read them: a truth value is true only when it is set
// and not false or zero; a number is 0 when unset; the text form of an unset one is
// "null".
bool isTrue(const std::string& attribute);
double numberOf(const std::string& attribute);
std::string textOf(const std::string& attribute);
void writeGameAttribute(const std::string& attribute, const runtime::Dynamic& value);

// A number as the engine writes it: at most 15 significant digits, no trailing zeros
// or decimal point.
std::string numberText(double value);
// Minutes, ":" or ":0", and the seconds left over (fmod) as numberText writes them;
// the trimmed form keeps the first five characters of the seconds. For times of one
// second and more.
std::string speedrunTimeText(double seconds, bool trimmed);

bool startsWith(const std::string& text, const char* prefix);

// Sound 727 on channel 4.
void playClick();
// Saves the game attributes in "mySave"; the result is not looked at.
void saveSettings();
// The upper panel at (0, -136) and the lower one at (0, scene height), each told to
// close right after it is made.
void closePanels();
// Every live menu cursor to the front of its layer, above the item it hovers.
void bringCursorsToFront();
// The usual hover: the item notes it and the cursors come to the front.
void hoverUnderCursor(bool& mouseover);
// The mouse path of an item: its confirm in the step the button goes down over it.
template <class Item>
void clickOnMousePress(Item& item) {
  if (item.behaviorEnabled() && item.self().isMousePressed()) item._customEvent_click_event();
}
// The scene of that id taken from the game model (a missing one raises Null Object
// Reference) and switched to.
void switchToScene(std::int32_t sceneID, const Script::TransitionPtr& leave, const Script::TransitionPtr& enter);
// Both fades of `seconds` in one colour, the usual way out of a menu.
void fadeToScene(std::int32_t sceneID, double seconds, std::int32_t colour);
// The width of a text in a font in stage pixels (the font's measure over the engine's
// image scale); 0 for a font without a bitmap font.
double textWidth(std::int32_t fontID, const std::string& text);

// A transparent picture of the size with the text drawn at (0, 0) in the font.
PictureRef textPicture(std::int32_t width, std::int32_t height, const std::string& text, std::int32_t fontID);
// A display instance of a picture, as attachImageToHUD and attachImageToActor take it.
ImageInstance instanceOf(const PictureRef& picture);

}  // namespace menus
}  // namespace scripts
