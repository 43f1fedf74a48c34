// "Pack Demo Hand Over": the demos' hand-over to a user, and the line on the screen
// that tells of it. Until a user presses a key or a pad button the line says how to
// take over; the first such press (a driver's own presses do not count) hands the
// demo over, lets go of every control a driver holds and tells the scene's behaviours
// "DemoHandedOver", and from then on the line gives the demo's keys. The line is two
// pictures on the HUD, a plate and its text, painted again only when the text
// changes. A line break in the text begins a new line, and a line wider than the
// screen less a margin at either end is broken between words; the plate grows upwards
// from its bottom, or downwards from its top where "Line Y" sets the top.
#pragma once

#include <cstddef>
#include <string>

#include "scripts/pack/PackToolkit.h"
#include "zorbyne/graphics/fonts/Font.h"

namespace scripts {

class PackDemoHandOver : public PackSceneBehavior {
  PACK_SCENE_BEHAVIOR(PackDemoHandOver)
  SKV_SCRIPT_ATTRIBUTE(Text, _TakeOver, "Take Over", "The demo plays by itself: press any key or pad button to play");
  SKV_SCRIPT_ATTRIBUTE(Text, _Keys, "Keys", "");
  SKV_SCRIPT_ATTRIBUTE(FontRef, _Font, "Font", nullptr);
  // The line's top on the screen (below 0: its bottom that far above the screen's
  // bottom), and its plate's colour and opacity (0 to 100).
  SKV_SCRIPT_ATTRIBUTE(double, _LineY, "Line Y", -1);
  SKV_SCRIPT_ATTRIBUTE(std::int32_t, _PlateColor, "Plate Color", 0x000000);
  SKV_SCRIPT_ATTRIBUTE(double, _PlateOpacity, "Plate Opacity", 70);

  void init() override;
  void _event_KeyPressed(const runtime::Dynamic& event);
  SKV_METHOD(_event_KeyPressed);
  void _event_ButtonPressed(const runtime::Dynamic& id);
  SKV_METHOD(_event_ButtonPressed);
  void _event_Updated(double elapsedTime);
  SKV_METHOD(_event_Updated);

  // The line's text as it is shown: its picture, the width of the screen, and the
  // picture's place on the HUD, which its plate shares.
  const std::shared_ptr<platform::bitmap::BitmapData>& linePicture() const { return _textPicture; }
  const pack::Instance& lineInstance() const { return _text; }

 private:
  void userPressed();
  // The line for the text, made on first use and painted again when it changes.
  void show(const std::string& text);
  void place(std::size_t rows, double height);

  std::string _shown;
  bool _made = false;
  std::size_t _rows = 0;
  pack::Instance _plate, _text;
  std::shared_ptr<platform::bitmap::BitmapData> _textPicture;
};

}  // namespace scripts
