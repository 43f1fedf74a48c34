// "Dialog Interface": the life of one dialog: it opens its canvas, box, name box and
// portrait with a pop-in, moves from window to window, speeds up while the accelerate
// control is held, and stops and closes with its sounds and clean-up.
#include "scripts/pack/dialogs/DialogInterface.h"

#include <cmath>

#include "runtime/Convert.h"
#include "zorbyne/behavior/ScriptImages.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/graphics/fonts/Font.h"
#include "zorbyne/models/scene/Layer.h"
#include "zorbyne/utils/motion/Easing.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;
using zorbyne::behavior::ScriptImages;

namespace {

// Opens a dialog, moves it between windows and tears it down. Starting places the canvas first,
// since a box sized "Canvas" takes its measures from it, then prepares the parts that the settings
// ask for. _DrawText marks an open dialog: while it is set a new start is ignored, and without it
// stopping and finishing do nothing. Stopping with a pop time only begins the shrinking, while
// finishing resets the typing state, stops sounds and gives the part actors back.
constexpr double FRAMES_PER_SECOND = 60;

// A size part: a number, or the word that stands for the whole.
double sizePart(const ArrayRef& parts, std::size_t i, const char* whole, double wholeSize) {
  // The word must match exactly; anything else is read as a number. With the parts "Screen" and
  // "120" on a screen 640 wide, the canvas is 640 by 120.
  return pieceText(parts, i) == whole ? wholeSize : pieceNumber(parts, i);
}

const zorbyne::utils::motion::EasingFunction* linearEasing() { return zorbyne::utils::motion::Easing::linear; }

}  // namespace

void Design_676_676_DialogInterface::_customEvent_StartDialog() {
  if (_DrawText) return;
  _CharacterProperties->clear();
  _CharacterIndex = 0;
  _LastCharacterIndex = 0;
  _InitialCharacterIndex = 0;
  _DialogComplete = false;
  _Dismissed = false;
  _DrawText = true;
  placeCanvas();
  // _TexttoDraw serves as the work field for the name. The dialog's own text is not lost, because
  // DisplayDialog has already copied it to _TexttoDisplay.
  _TexttoDraw = _CharacterName;
  // The rest of the name is taken as a game attribute's name: "Value:Hero" becomes the text held
  // in the attribute "Hero". This has to be settled before prepareNameBox, which measures the
  // resulting name.
  if (contains(textOf(_TexttoDraw), "Value:"))
    _TexttoDraw = textOf(gameAttribute(removeAll(textOf(_TexttoDraw), "Value:")));
  if (contains(textOf(_TexttoDraw), "FromFile:")) _customEvent_TextFromFile();
  _UsedName = _TexttoDraw;
  if (!(_BackgroundType == "No Background")) prepareBox();
  if (!(_NameBackgroundType == "No Background")) prepareNameBox();
  if (_UsePortrait) createPortrait();
  // Without a pop time there is no scaling and no opening paint, and _SoundtoPlay is played in
  // place of the pop-in sound.
  if (_PopTimer == 0) {
    playDialogSound(_SoundtoPlay, true);
    return;
  }
  popIn();
}

void Design_676_676_DialogInterface::placeCanvas() {
  const ArrayRef size = parts(_DialogCanvasSize);
  _CanvasWidth = sizePart(size, 0, "Screen", getScreenWidth());
  _CanvasHeight = sizePart(size, 1, "Screen", getScreenHeight());
  // The casts drop fractions for the bitmap only; _CanvasWidth and _CanvasHeight keep the exact
  // values for the sums below.
  _DialogTextImage =
      ScriptImages::newImage(static_cast<std::int32_t>(_CanvasWidth), static_cast<std::int32_t>(_CanvasHeight));
  _DialogTextInstance = newInstance(_DialogTextImage.picture());
  const bool onScreen = _DrawMode == "Screen";
  const double baseWidth = onScreen ? getScreenWidth() : self().getWidth();
  const double baseHeight = onScreen ? getScreenHeight() : self().getHeight();
  const ArrayRef d = parts(_DialogPosition);
  // Pieces 0 and 2 are shares of the base size, 1 and 3 are offsets, and 4 and 5 are shares of the
  // canvas taken off again. With 0.5, 0, 1, -10, 0.5, 1 on a 640 by 480 screen and a 400 by 100
  // canvas, X is 320 + 0 - 200 = 120 and Y is 480 - 10 - 100 = 370.
  _UsedX = pieceNumber(d, 0) * baseWidth + pieceNumber(d, 1) - pieceNumber(d, 4) * _CanvasWidth;
  _UsedY = pieceNumber(d, 2) * baseHeight + pieceNumber(d, 3) - pieceNumber(d, 5) * _CanvasHeight;
  if (onScreen) {
    ScriptImages::attachImageToHUD(_DialogTextInstance, static_cast<std::int32_t>(_UsedX),
                                   static_cast<std::int32_t>(_UsedY));
  } else if (_DrawMode == "Actor") {
    ScriptImages::attachImageToLayer(_DialogTextInstance, dialogLayer(),
                                     static_cast<std::int32_t>(self().getX() + _UsedX),
                                     static_cast<std::int32_t>(self().getY() + _UsedY));
  }
  // Each axis takes a share of the canvas plus an offset, so 0.5, 0, 0.5, 0 puts the origin of a
  // 400 by 100 canvas at 200, 50. It is set before popIn scales the instance.
  const ArrayRef o = parts(_DialogCanvasOriginPoint);
  ScriptImages::setOriginForImage(_DialogTextInstance, pieceNumber(o, 0) * _CanvasWidth + pieceNumber(o, 1),
                                  pieceNumber(o, 2) * _CanvasHeight + pieceNumber(o, 3));
  // The setting is a percentage: 75 becomes an alpha of 0.75.
  setAlpha(_DialogTextInstance, _DialogOpacity / 100);
}

zorbyne::models::scene::Layer* Design_676_676_DialogInterface::dialogLayer() {
  // The cast gives null when the engine's layer is not of the Layer type, so callers may pass a
  // null layer on.
  return dynamic_cast<zorbyne::models::scene::Layer*>(gameEngine().getLayerById(static_cast<std::int32_t>(_LayerID)));
}

// A box, name box or portrait actor: made at the actor on the dialog's layer, shown
// only through the dialog's image.
ActorRef Design_676_676_DialogInterface::createPart(const ActorTypeRef& type, const Text& animation) {
  ActorRef part = createRecycledActorOnLayer(type, self().getX(), self().getY(), dialogLayer());
  if (!isPresent(part)) return nullptr;
  // The animation is chosen before the part is returned, so an image the caller then takes from
  // the actor is of that animation.
  part->setAnimation(textOf(animation));
  part->anchorToScreen();
  part->disableActorDrawing();
  return part;
}

void Design_676_676_DialogInterface::prepareBox() {
  // "Actor" and "Actor Resize" both contain the word, and both need the actor to exist before its
  // image is fetched below.
  if (contains(textOf(_BackgroundType), "Actor")) {
    _DialogBox = createPart(_BackgroundActorType, _DialogBoxImage);
  }
  const ArrayRef size = parts(_BoxDimensions);
  // The whole here is the canvas, not the screen, so placeCanvas must have run. "Canvas" and "80"
  // on a 400 by 100 canvas give a box of 400 by 80.
  _BackgroundWidth = sizePart(size, 0, "Canvas", _CanvasWidth);
  _BackgroundHeight = sizePart(size, 1, "Canvas", _CanvasHeight);
  const std::string type = textOf(_BackgroundType);
  if (type == "Actor") _BackgroundImage = ScriptImages::getImageForActor(_DialogBox.get());
  else if (type == "Actor Resize")
    _BackgroundImage = resized(ScriptImages::getImageForActor(_DialogBox.get()), _BackgroundWidth, _BackgroundHeight);
  else if (type == "Image") _BackgroundImage = dataImage(textOf(_DialogBoxImage), "Dialog Box Image");
  else if (type == "Image Resize")
    _BackgroundImage =
        resized(dataImage(textOf(_DialogBoxImage), "Dialog Box Image"), _BackgroundWidth, _BackgroundHeight);
  else if (type == "Box Fixed") {
    _BackgroundImage = ScriptImages::newImage(static_cast<std::int32_t>(_BackgroundWidth),
                                              static_cast<std::int32_t>(_BackgroundHeight));
    ScriptImages::fillImage(_BackgroundImage.picture(), _BackgroundColor);
  }
}

void Design_676_676_DialogInterface::prepareNameBox() {
  const std::string type = textOf(_NameBackgroundType);
  if (contains(type, "Actor")) {
    // The actor type is the one the dialog box uses; only the animation, _NameBoxImage, tells the
    // two apart.
    _NameBackgroundActor = createPart(_BackgroundActorType, _NameBoxImage);
  }
  const ArrayRef dims = parts(_NameBoxDimensions);
  const ArrayRef m = parts(_NameBackgroundMargin);
  // Margin pieces 2 and 3 widen the box and pieces 0 and 1 heighten it. A name 80 wide in a 16
  // high line with margins 4, 4, 6, 6 needs a box of 92 by 24.
  const double variableWidth = textWidthOf(_NameFont, textOf(_UsedName)) + pieceNumber(m, 2) + pieceNumber(m, 3);
  const double variableHeight = lineHeightOf(_NameFont) + pieceNumber(m, 0) + pieceNumber(m, 1);
  // These are lambdas so that an image is fetched only in the branch that uses it; for the image
  // and fixed types no name actor is made here.
  const auto actorImage = [&] { return ScriptImages::getImageForActor(_NameBackgroundActor.get()); };
  const auto fileImage = [&] { return dataImage(textOf(_NameBoxImage), "Name Box Image"); };
  if (type == "Actor") _NameBackgroundImage = actorImage();
  else if (type == "Actor Resize")
    _NameBackgroundImage = resized(actorImage(), pieceNumber(dims, 0), pieceNumber(dims, 1));
  else if (type == "Actor Variable") _NameBackgroundImage = resized(actorImage(), variableWidth, variableHeight);
  else if (type == "Image") _NameBackgroundImage = fileImage();
  else if (type == "Image Resize")
    _NameBackgroundImage = resized(fileImage(), pieceNumber(dims, 0), pieceNumber(dims, 1));
  else if (type == "Image Variable") _NameBackgroundImage = resized(fileImage(), variableWidth, variableHeight);
  else if (type == "Box Fixed") {
    _NameBackgroundImage = ScriptImages::newImage(static_cast<std::int32_t>(pieceNumber(dims, 0)),
                                                  static_cast<std::int32_t>(pieceNumber(dims, 1)));
    ScriptImages::fillImage(_NameBackgroundImage.picture(), _NameBackgroundColor);
  }
}

void Design_676_676_DialogInterface::createPortrait() { _PortraitActor = createPart(_PortraitType, _IdleAnimation); }

void Design_676_676_DialogInterface::popIn() {
  // The sign tells the direction: positive while opening, negative once StopDialog starts the
  // closing.
  _UsedPopTimer = _PopTimer;
  paintOpening();
  const std::string style = textOf(_PopStyle);
  // _PopTimer counts frames, while the growth wants seconds: 30 frames make 0.5.
  const double seconds = _PopTimer / FRAMES_PER_SECOND;
  if (style == "Full" || style == "Width" || style == "Height") {
    // A growth lasting 0 seconds sets the starting scale, and the next call grows from there to
    // full size. "Height" starts at 1 by 0.01, "Width" at 0.01 by 1 and "Full" at 0.01 both ways;
    // another style skips the scaling.
    ScriptImages::growImageTo(_DialogTextInstance, style == "Height" ? 1 : 0.01, style == "Width" ? 1 : 0.01, 0,
                              linearEasing());
    ScriptImages::growImageTo(_DialogTextInstance, 1, 1, seconds, linearEasing());
  }
  playDialogSound(_PopInSound, false);
}

// The growing window shows its box and name from the first frame.
void Design_676_676_DialogInterface::paintOpening() {
  if (!(_BackgroundType == "No Background")) paintBox();
  if (!(_NameBackgroundType == "No Background")) paintName();
}

void Design_676_676_DialogInterface::_customEvent_NextPart() {
  // After an Interrupt command the same window goes on, so its lines and counters must survive;
  // otherwise the next window starts empty.
  if (!_Interrupted) {
    _InitialCharacterIndex = _LastCharacterIndex;
    _LinesofText = newList();
    // The typewriter adds one before it uses the counter, so -1 makes the window's first character
    // number 0.
    _DrawnCharacters = -1;
    _LongestLineWidth = 0;
    _LinesWidth->clear();
    _TextWidth = "";
    _LineBreak = 0;
    _StartingDrawingWordCount = _CurrentWord + 1;
    _Text = "";
    _Proceedtonextword = false;
    _DrawCharacter = false;
  }
  _CreateIndicator = false;
  _Finished = false;
  _Interrupted = false;
  if (_Indicator) recycleActor(_Indicator.get());
  playDialogSound(_NextWindowSound, false);
  ScriptImages::clearImage(_DialogTextImage.picture());
}

void Design_676_676_DialogInterface::_customEvent_AccelerateCheck() {
  const ArrayRef delays = parts(_DelaysBetweenCharacters);
  _IsAccelerated = _UseControls && isKeyDown(textOf(_AccelerateDialog));
  // Piece 0 is the normal delay and piece 1 the accelerated one: "3" and "1" give 1 while the
  // control is held. With _UseControls off the normal delay stays.
  _UsedDelay = pieceText(delays, _IsAccelerated ? 1 : 0);
}

void Design_676_676_DialogInterface::_customEvent_EnableInput() { _EnableInput = true; }
void Design_676_676_DialogInterface::_customEvent_DisableInput() { _EnableInput = false; }

void Design_676_676_DialogInterface::_customEvent_StopDialog() {
  if (!_DrawText) return;
  if (_PopTimer == 0) {
    _customEvent_FinishDialog();
    return;
  }
  // The dialog still counts as open during the shrinking, since _DrawText is left set and the
  // clean-up is not called here.
  _UsedPopTimer = -_PopTimer;
  const std::string style = textOf(_PopStyle);
  const double seconds = _PopTimer / FRAMES_PER_SECOND;
  if (style == "Full" || style == "Width" || style == "Height")
    ScriptImages::growImageTo(_DialogTextInstance, style == "Height" ? 1 : 0.01, style == "Width" ? 1 : 0.01, seconds,
                              linearEasing());
}

void Design_676_676_DialogInterface::_customEvent_FinishDialog() {
  // DisplayDialog calls this before each new text, so the guard makes it harmless when nothing is
  // open.
  if (!_DrawText) return;
  _Dismissed = true;
  _LinesofText = newList();
  _SpecialCommandsMap->clear();
  _Finished = false;
  _Proceedtonextword = false;
  _DrawText = false;
  _DrawCharacter = false;
  _Interrupted = false;
  _Mute = false;
  _CreateIndicator = false;
  _LongestLineWidth = 0;
  _LinesWidth->clear();
  _CurrentCharacter = -1;
  _DrawnCharacters = -1;
  _CurrentWord = -1;
  _TextWidth = "";
  _Text = "";
  _TexttoDisplay = "";
  _LineBreak = 0;
  _InterruptTimer = 0;
  if (_BackgroundImage) ScriptImages::clearImage(_BackgroundImage.picture());
  if (_DialogTextImage) ScriptImages::clearImage(_DialogTextImage.picture());
  ScriptImages::removeImage(_DialogTextInstance);
  // The keys are channel numbers as text, recorded by the Sound command in runCommands, so sounds
  // begun by the text end with the dialog.
  for (const std::string& key : _SoundsMap->keys())
    stopSoundOnChannel(static_cast<std::int32_t>(asNumber(Dynamic(key))));
  playDialogSound(_CloseDialogSound, false);
  // The loop goes over the addresses of the fields, so that clearing through the pointer empties
  // the field itself and no recycled actor stays referenced.
  for (ActorRef* part : {&_DialogBox, &_PortraitActor, &_Indicator, &_NameBackgroundActor})
    if (isPresent(*part)) {
      recycleActor(part->get());
      *part = nullptr;
    }
}

// The "Resize Menu Window" of the same actor stretches a window image to a size.
Design_676_676_DialogInterface::Picture Design_676_676_DialogInterface::resized(const Picture& image, double width,
                                                                                double height) {
  // No picture in means no picture out, so a missing image never reaches the resizing block.
  if (!image) return nullptr;
  const Dynamic result = sayBlock(self(), "Resize Menu Window", "ResizeImage",
                                  runtime::makeArray({Image(image).toDynamic(), Dynamic(width), Dynamic(height)}));
  return Image::fromDynamic(result).picture();
}

}  // namespace scripts
