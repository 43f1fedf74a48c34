/*
 * Turns numbers and times into text, and text into pictures that displayInstance wraps for the
 * screen. The click sound and the cursor raising are shared here so that the menu items behave
 * alike.
 */
#include "scripts/menus/MenuKit.h"

#include <cmath>

#include "platform/display/Sprite.h"
#include "runtime/Convert.h"
#include "zorbyne/behavior/ScriptImages.h"

namespace scripts::menus {

std::string numberText(double value) { return runtime::formatNumber(value); }

// The trim cuts and does not round: 83.4567 gives "1:23.4567", or "1:23.45" trimmed. Below ten
// seconds the five characters hold one more decimal, so 65.4567 gives "1:05.456".
std::string speedrunTimeText(double seconds, bool trimmed) {
  const std::string minutes = numberText(static_cast<double>(static_cast<std::int64_t>(std::floor(seconds / 60))));
  const double rest = std::fmod(seconds, 60);
  std::string secondsText = numberText(rest);
  if (trimmed && secondsText.size() > 5) secondsText.resize(5);
  return minutes + (rest < 10 ? ":0" : ":") + secondsText;
}

void playClick() { playOnChannel(CLICK_SOUND, CLICK_CHANNEL); }

void bringCursorsToFront() {
  for (Actor& cursor : liveActorsOfType(MENU_CURSOR)) cursor.bringToFront();
}

void hoverUnderCursor(bool& mouseover) {
  mouseover = true;
  bringCursorsToFront();
}

PictureRef textPicture(std::int32_t width, std::int32_t height, const std::string& text, FontId fontID) {
  auto picture = std::make_shared<Picture>(zorbyne::behavior::ScriptImages::newImage(width, height));
  zorbyne::behavior::ScriptImages::drawTextOnImage(picture->data, text, 0, 0, Script::getFont(fontID));
  return picture;
}

// Each call builds a new Bitmap and wrapper, so one picture can give several instances. The
// picture must not be null.
ImageInstance displayInstance(const PictureRef& picture) {
  const auto& p = runtime::notNull(picture.get());
  return std::make_shared<zorbyne::graphics::BitmapWrapper>(std::make_shared<platform::display::Bitmap>(p.data));
}

}  // namespace scripts::menus
