// "Money": the amount and its game attribute, the multiplier of gains, the bound,
// the rounding of a multiplication, the gain message and the HUD counter.
#include "scripts/pack/items/Money.h"

#include <cmath>

#include "runtime/Convert.h"
#include "zorbyne/behavior/ScriptImages.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;
using zorbyne::behavior::ScriptImages;

namespace {

// The counter is drawn as a 32-bit whole number; saved money stays within that.
constexpr double LARGEST_SAVED_MONEY = 2147483647;

}  // namespace

double Design_664_664_Money::rounded(double x) { return static_cast<double>(whole(roundedNumber(x))); }

// ---- set-up ----

void Design_664_664_Money::init() {
  _TextDatabase = newMap();
  _BehaviorSplitValues = newMap();
  // Each text is its own key, which is how the later splitCached calls ask for it. The maps must
  // exist before CreateHUD runs below, since it reads these pieces.
  for (const Text* t : {&_MoneyXandYPositions, &_MoneyDisplaySpeeds, &_IconXandYPositions})
    _BehaviorSplitValues->set(textOf(*t), split(textOf(*t), ","));
  if (_CreateDisplay) _customEvent_CreateHUD();
  takeSavedMoney(true);
  // Copied after the saved amount is taken, so the counter starts at that amount and does not
  // count up to it when the scene opens.
  _DisplayMoney = _CurrentMoney;
  addListener(self().whenUpdated, handler("_event_Updating"));
  addListener(self().whenDrawing, handler("_event_Drawing"));
}

// The game attribute is the master copy: made when missing, read every step. A
// value that is no number in range is saved data gone bad: logged, then replaced.
void Design_664_664_Money::takeSavedMoney(bool atStart) {
  if (isEmptyText(_SavedMoneyName)) return;
  const std::string name = textOf(_SavedMoneyName);
  const Dynamic held = gameAttribute(name);
  if (held.isNull()) {
    // A missing attribute is filled from the behaviour's own amount at the start only. If it
    // disappears later, that is read as no money and the amount becomes 0.
    if (atStart) {
      setGameAttribute(name, _CurrentMoney);
    } else {
      _CurrentMoney = 0;
    }
    return;
  }
  const std::optional<double> money = finiteNumber(held);
  // The empty case is tested first because the second test reads the value. The limit is on the
  // size, so negative money down to -2147483647 is accepted.
  if (!money || std::fabs(*money) > LARGEST_SAVED_MONEY) {
    savedDataWarning("the money " + name, held, "replaced by " + textOf(Dynamic(_CurrentMoney)));
    // Writing the last good amount back also keeps the same warning from being logged again at the
    // next update.
    setGameAttribute(name, _CurrentMoney);
    return;
  }
  _CurrentMoney = *money;
}

void Design_664_664_Money::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  // Reading at every update picks up changes made to the attribute elsewhere. It also means that a
  // change to _CurrentMoney which is not followed by writeMoney is lost at the next update when a
  // saved name is set.
  takeSavedMoney(false);
}

// ---- messages ----

// A number text is one that is exactly the text of its own number ("1.5", not
// "1.50"); any other text names an actor value.
double Design_664_664_Money::multiplier() {
  const std::string text = textOf(_MoneyMultiplier);
  const double n = asNumber(Dynamic(text));
  if (textOf(Dynamic(n)) == text) return n;
  const Dynamic value = self().getActorValue(text);
  // An actor value that does not exist counts as 1, which leaves the gain unchanged.
  return value.isNull() ? 1 : asNumber(value);
}

void Design_664_664_Money::bound() {
  // A maximum of 0 means no limit, and there is no lower limit, so spending can take the money
  // below zero.
  if (_MaximumMoney != 0 && _CurrentMoney > _MaximumMoney) _CurrentMoney = _MaximumMoney;
}

void Design_664_664_Money::writeMoney() {
  if (!isEmptyText(_SavedMoneyName)) setGameAttribute(textOf(_SavedMoneyName), _CurrentMoney);
}

void Design_664_664_Money::announce(double gain) {
  // Starts from the untouched message each time, because the placeholder is gone from _TexttoDraw
  // after a replacement. The number goes in last, so text fetched from a file can carry "[Money]"
  // too.
  _TexttoDraw = _MoneyMessage;
  if (contains(textOf(_TexttoDraw), "FromFile:")) _customEvent_TextFromFile();
  _TexttoDraw = replaceAll(textOf(_TexttoDraw), "[Money]", textOf(Dynamic(gain)));
  sayBlock(self(), "Screen Message", "ScreenMessage", runtime::makeArray({_TexttoDraw.toDynamic()}));
}

void Design_664_664_Money::_customBlock_ModifyMoney(double amount) {
  _UsedMultiplier = 1;
  // Only gains are multiplied: with 1.5, a gain of 10 adds 15 while a cost of 10 still takes 10.
  if (amount > 0 && !isEmptyText(_MoneyMultiplier)) _UsedMultiplier = multiplier();
  _ReceivedMoney = amount * _UsedMultiplier;
  _CurrentMoney += _ReceivedMoney;
  bound();
  writeMoney();
  // The message tells the gain before the limit is applied: at 480 with a maximum of 500, a gain
  // of 50 is announced as 50 although the money stops at 500.
  if (_ReceivedMoney > 0 && !isEmptyText(_MoneyMessage)) announce(_ReceivedMoney);
}

void Design_664_664_Money::_customBlock_MultiplyMoney(double factor) {
  const double product = rounded(factor * _CurrentMoney);
  // Must come before _CurrentMoney is overwritten, as the gain is the difference. For 33 times 1.1
  // the product 36.3 is rounded to 36 and the message says 3. A factor below 1 brings no message.
  if (factor >= 1 && !isEmptyText(_MoneyMessage)) announce(product - _CurrentMoney);
  _CurrentMoney = product;
  bound();
  writeMoney();
}

// ---- the HUD ----

void Design_664_664_Money::_customEvent_CreateHUD() {
  if (_IconCreated) return;
  // Guards the whole HUD and not just the icon: it is set even when there is no icon type, and
  // KillHUD clears it.
  _IconCreated = true;
  const double sw = Script::getScreenWidth(), sh = Script::getScreenHeight();
  if (_IconType) {
    ArrayRef ix = splitCached(_BehaviorSplitValues, textOf(_IconXandYPositions), ",");
    // A share of the screen plus an offset: with "0.5,10,0,5" on a screen 640 wide, x is 320 + 10
    // = 330 and y is 5.
    _IconX = sw * pieceNumber(ix, 0) + pieceNumber(ix, 1);
    _IconY = sh * pieceNumber(ix, 2) + pieceNumber(ix, 3);
    Actor& icon = create(ActorTypeId::of(_IconType->ID), _IconX, _IconY, Script::FRONT);
    _IconActor = icon;
    icon.setAnimation(textOf(_IconAnimation));
    if (!isEmptyText(_IconAnimation)) {
      icon.setX(_IconX);
      icon.setY(_IconY);
    }
    icon.anchorToScreen();
  }
  _IsDrawing = true;
  // Without a font there is nothing to measure the counter by: no counter.
  if (_DisplayImage || !_FonttoUse) return;
  ArrayRef mx = splitCached(_BehaviorSplitValues, textOf(_MoneyXandYPositions), ",");
  const std::int32_t height = whole(lineHeightOf(_FonttoUse));
  // The image must hold the widest amount. With a maximum that is the maximum's own text; without
  // one the width is unknown and the whole screen width is taken.
  const std::int32_t width = _MaximumMoney == 0 ? static_cast<std::int32_t>(sw)
                                                : whole(textWidthOf(_FonttoUse, textOf(Dynamic(_MaximumMoney))));
  _DisplayImage = ScriptImages::newImage(width, height);
  _DisplayInstance = newInstance(_DisplayImage.picture());
  const double w = sceneUnits(_DisplayInstance->getWidth());
  const double mx0 = pieceNumber(mx, 0);
  // The same share places the image on the screen and is taken off its own width, so 0.5 centres
  // it and 1 aligns the right edges. For a screen of 640, a width of 100, a share of 1 and an
  // offset of -10, x is 640 - 100 - 10 = 530.
  ScriptImages::attachImageToHUD(_DisplayInstance, whole(sw * mx0 - mx0 * w + pieceNumber(mx, 1)),
                                 whole(sh * pieceNumber(mx, 2) + pieceNumber(mx, 3)));
  _ValueX = mx0 * w;
}

void Design_664_664_Money::_customEvent_KillHUD() {
  if (!_IsDrawing) return;
  _IconCreated = false;
  _IsDrawing = false;
  if (isPresent(_IconActor)) {
    recycleActor(_IconActor.get());
    _IconActor = nullptr;
  }
  if (_DisplayImage) {
    ScriptImages::clearImage(_DisplayImage.picture());
    ScriptImages::removeImage(_DisplayInstance);
    // CreateHUD makes an image only when this is null, so without the reset a later call would
    // leave the removed one in use.
    _DisplayImage = nullptr;
  }
}

void Design_664_664_Money::_event_Drawing(GRef, double, double) {
  if (!behaviorEnabled()) return;
  if (!_IsDrawing) {
    // While the HUD is off the shown amount follows the real one, so switching it on does not
    // replay old changes.
    _DisplayMoney = _CurrentMoney;
    _MoneyDisplayTicks = 0;
    return;
  }
  // countUp stops at _CurrentMoney at the latest, so countDown does not also run in the same
  // drawing.
  if (_CurrentMoney > _DisplayMoney) countUp();
  if (_DisplayMoney > _CurrentMoney) countDown();
  drawCounter();
}

// A step is a number of money units, or with "%" a share of "Maximum Money".
double Design_664_664_Money::stepOf(std::size_t i) {
  ArrayRef sp = splitCached(_BehaviorSplitValues, textOf(_MoneyDisplaySpeeds), ",");
  const std::string text = pieceText(sp, i);
  // "5%" with a maximum of 2000 is a step of 5 * 2000 / 100 = 100.
  if (contains(text, "%")) return asNumber(Dynamic(removeAll(text, "%"))) * _MaximumMoney / 100;
  return pieceNumber(sp, i);
}

void Design_664_664_Money::countUp() {
  ArrayRef sp = splitCached(_BehaviorSplitValues, textOf(_MoneyDisplaySpeeds), ",");
  // A speed of 0 means no counting: the shown amount jumps to the real one with a single sound.
  if (pieceNumber(sp, 0) == 0) {
    _DisplayMoney = _CurrentMoney;
    _MoneyDisplayTicks = 0;
    playStep(_AddMoneySound);
    return;
  }
  _MoneyDisplayTicks += 1;
  // Piece 1 is the number of drawings per step: with 3, the counter and its sound move on every
  // third drawing.
  if (!(_MoneyDisplayTicks >= pieceNumber(sp, 1))) return;
  playStep(_AddMoneySound);
  _DisplayMoney += stepOf(0);
  // Stops an overshoot: from 95 towards 100 with a step of 10, the counter shows 100 and not 105.
  if (_DisplayMoney >= _CurrentMoney) _DisplayMoney = _CurrentMoney;
  _MoneyDisplayTicks = 0;
}

void Design_664_664_Money::countDown() {
  ArrayRef sp = splitCached(_BehaviorSplitValues, textOf(_MoneyDisplaySpeeds), ",");
  // Mirrors countUp with pieces 2 and 3 of the same setting, and shares its tick count.
  if (pieceNumber(sp, 2) == 0) {
    _DisplayMoney = _CurrentMoney;
    _MoneyDisplayTicks = 0;
    playStep(_SpendMoneySound);
    return;
  }
  _MoneyDisplayTicks += 1;
  if (!(_MoneyDisplayTicks >= pieceNumber(sp, 3))) return;
  playStep(_SpendMoneySound);
  _DisplayMoney -= stepOf(2);
  if (_DisplayMoney <= _CurrentMoney) _DisplayMoney = _CurrentMoney;
  _MoneyDisplayTicks = 0;
}

void Design_664_664_Money::playStep(const SoundRef& sound) {
  if (sound) playSoundOn(sound, _SoundChannel.toDynamic());
}

void Design_664_664_Money::drawCounter() {
  if (!_DisplayImage || !_FonttoUse) return;
  ScriptImages::clearImage(_DisplayImage.picture());
  std::string text = std::to_string(whole(rounded(_DisplayMoney)));
  if (_MaximumMoney > 0 && !isEmptyText(_DisplaySpaces)) {
    // With 5, "42" becomes "00042". Padding applies only with a maximum set, and 64 characters is
    // the limit whatever the setting.
    const double n = asNumber(_DisplaySpaces.toDynamic());
    while (n > static_cast<double>(text.size()) && text.size() < 64) text.insert(0, "0");
  }
  _TexttoDraw = text;
  ArrayRef mx = splitCached(_BehaviorSplitValues, textOf(_MoneyXandYPositions), ",");
  const double width = textWidthOf(_FonttoUse, text);
  // _ValueX is the anchor inside the image and piece 4 the share of the text to its left: with an
  // anchor of 100, a share of 1 and a text 30 wide, drawing starts at 70 and ends at the anchor.
  ScriptImages::drawTextOnImage(_DisplayImage.picture(), text, whole(_ValueX - pieceNumber(mx, 4) * width), 0,
                                _FonttoUse);
}

}  // namespace scripts
