// The world colour in the art of level objects and scenery: image attributes, and
// the passes that swap the grey 0x636363 of an actor type's shared frame images for
// the world colour and back.
//
// The frame images belong to the actor type, so one pass recolours every actor of the
// type, in every scene, for as long as the images live. An entry of a pass makes an
// image current and swaps it; the world colour is read afresh for every swap:
//
//   after(10, [this] {
//     colourPass(self(), _ImageOfSelf, {stored(), animation("B"), restOn("A")});
//   });
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "runtime/Dynamic.h"
#include "runtime/Object.h"
#include "scripts/support/Support.h"

namespace platform::bitmap {
class BitmapData;
}

namespace scripts {

using Picture = std::shared_ptr<platform::bitmap::BitmapData>;

// A picture held where scripts read and write by name.
class PictureObject : public runtime::Object {
  SKV_CLASS(PictureObject, runtime::Object, "scripts.PictureObject")
  explicit PictureObject(Picture p = nullptr) : picture(std::move(p)) {}
  Picture picture;
};

// An image attribute: a picture (not a copy) or nothing. Written by name it takes an
// image and becomes empty for anything else.
class Image {
 public:
  Image() = default;
  Image(std::nullptr_t) {}
  Image(Picture p) : picture_(std::move(p)) {}

  const Picture& picture() const { return picture_; }
  explicit operator bool() const { return picture_ != nullptr; }
  bool operator==(const Image& o) const { return picture_ == o.picture_; }

  static Image fromDynamic(const runtime::Dynamic& v);
  runtime::Dynamic toDynamic() const;

 private:
  Picture picture_;
};

// The grey the art is drawn in where the world colour belongs.
inline constexpr std::int32_t GREY = 0x636363;

// The image of the frame the actor shows now (getImageForActor).
Image imageOf(Actor& actor);
// In place, every fully opaque pixel of exactly `from` becomes `to` (0xRRGGBB); an
// empty image is left alone.
void swapColour(const Image& image, std::int32_t from, std::int32_t to);

// One entry of a pass.
struct PassEntry {
  enum class Kind : std::uint8_t { Stored, Animation, Frame, RestAnimation, RestFrame };
  Kind kind;
  std::string animation;
  std::int32_t frame = 0;
};
// The image the attribute holds.
inline PassEntry stored() { return {PassEntry::Kind::Stored, {}, 0}; }
// Switch to the animation, take its image, swap.
inline PassEntry animation(std::string name) { return {PassEntry::Kind::Animation, std::move(name), 0}; }
// Show that frame of the current animation, take its image, swap.
inline PassEntry frame(std::int32_t f) { return {PassEntry::Kind::Frame, {}, f}; }
// Switch to the animation, or show the frame, without a swap: where a pass leaves the actor.
inline PassEntry restOn(std::string name) { return {PassEntry::Kind::RestAnimation, std::move(name), 0}; }
inline PassEntry restOnFrame(std::int32_t f) { return {PassEntry::Kind::RestFrame, {}, f}; }

// The grey becomes the world colour in each entry's image.
void colourPass(Actor& actor, Image& image, std::initializer_list<PassEntry> entries);
// The world colour becomes the grey in each entry's image.
void greyPass(Actor& actor, Image& image, std::initializer_list<PassEntry> entries);

// The passes of the objects with one image: `image` takes the image the actor shows
// now, and `ms` later, in a step bound to the actor, that image is coloured or greyed.
void colourImageLater(ActorBase& script, Image& image, double ms);
void greyImageLater(ActorBase& script, Image& image, double ms);

}  // namespace scripts
