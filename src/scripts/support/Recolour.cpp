/*
 * Swaps the grey and the world colour in actors' pictures. colourPass and greyPass share runPass,
 * which walks the entries in order, changes the actor's animation or frame where asked and leaves
 * the caller's Image on the last picture it took. The two Later functions run such a pass after a
 * delay.
 */
#include "scripts/support/Recolour.h"

#include "zorbyne/behavior/ScriptImages.h"

namespace scripts {

// The new Image shares the holder's picture; any other value gives an empty Image.
Image Image::fromDynamic(const runtime::Dynamic& v) {
  auto* holder = v.isObject() ? dynamic_cast<PictureObject*>(v.getObject()) : nullptr;
  return holder ? Image(holder->picture) : Image();
}

runtime::Dynamic Image::toDynamic() const {
  return picture_ ? runtime::Dynamic(std::make_shared<PictureObject>(picture_)) : runtime::Dynamic();
}

Image imageOf(Actor& actor) { return zorbyne::behavior::ScriptImages::getImageForActor(&actor); }

void swapColour(const Image& image, std::int32_t from, std::int32_t to) {
  zorbyne::behavior::ScriptImages::imageSwapColor(image.picture(), from, to);
}

namespace {

// `toWorld`: the grey becomes the world colour, else the other way round.
void runPass(Actor& actor, Image& image, std::initializer_list<PassEntry> entries, bool toWorld) {
  for (const PassEntry& e : entries) {
    switch (e.kind) {
      // A break goes on to the swap below, while the continue of the two Rest kinds skips it:
      // {stored(), animation("B"), restOn("A")} swaps twice and leaves the actor on A.
      case PassEntry::Kind::Stored: break;
      case PassEntry::Kind::Animation:
        actor.setAnimation(e.animation);
        image = imageOf(actor);
        break;
      case PassEntry::Kind::Frame:
        actor.setCurrentFrame(e.frame);
        image = imageOf(actor);
        break;
      case PassEntry::Kind::RestAnimation: actor.setAnimation(e.animation); continue;
      case PassEntry::Kind::RestFrame: actor.setCurrentFrame(e.frame); continue;
    }
    const std::int32_t world = worldColor();
    if (toWorld) swapColour(image, GREY, world);
    else swapColour(image, world, GREY);
  }
}

}  // namespace

void colourPass(Actor& actor, Image& image, std::initializer_list<PassEntry> entries) {
  runPass(actor, image, entries, true);
}

void greyPass(Actor& actor, Image& image, std::initializer_list<PassEntry> entries) {
  runPass(actor, image, entries, false);
}

// The step captures image by reference, so image must outlive it, and the pass recolours whatever
// image holds by then.
void colourImageLater(ActorBase& script, Image& image, double ms) {
  image = imageOf(script.self());
  script.after(ms, [&script, &image] { colourPass(script.self(), image, {stored()}); });
}

void greyImageLater(ActorBase& script, Image& image, double ms) {
  image = imageOf(script.self());
  script.after(ms, [&script, &image] { greyPass(script.self(), image, {stored()}); });
}

}  // namespace scripts
