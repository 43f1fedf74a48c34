// What a player sees of an actor's picture at a moment: its pixels as they are drawn,
// through its own alpha and that of every layer it is drawn in (none where a visible
// flag is off on the way), on the view, under whatever is drawn over them. A pixel shows
// where what is left of its alpha after all that is drawn in front of it (the tiles of
// the layers in front, the pictures of the background layers in front, the pictures of
// the actors drawn after it) is one a player can see (SEEN_ALPHA). A hero drawn over a
// hazard it meets hides nothing of it (the player saw it coming), nor does an actor of
// its own type drawn over it (the player sees one of them there all the same).
//
//   levelcheck::Sight sight;
//   sight.newMoment();                       // after each game step
//   if (sight.shownArea(spike, levelcheck::boxOf(spike)) >= 1) ...
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "support/levelcheck/LevelRun.h"

namespace platform::bitmap {
class BitmapData;
}
namespace platform::display {
class DisplayObject;
}

namespace levelcheck {

// A pixel of a picture that one can see: its alpha at least this, of 255.
inline constexpr std::uint32_t SEEN_ALPHA = 32;

// How much of the object's own alpha reaches the screen: its alpha and its colour
// transform's times those of every container it is drawn in, 0 where one of them is not
// visible.
double alphaOnScreen(const platform::display::DisplayObject& o);
// The same for an actor's picture (its animation, drawn inside the actor).
double pictureAlpha(const Actor& a);

class Sight {
 public:
  Sight();
  ~Sight();
  Sight(const Sight&) = delete;
  Sight& operator=(const Sight&) = delete;

  // The scene has moved on: what is drawn in front of what is looked at again, from the
  // actors that live now (`live`, as the watch keeps them).
  void newMoment(const std::vector<Actor*>& live);
  // The area, in scene px², of the actor's picture that shows now, its picture spread
  // over `box` (boxOf: the box may be where the actor stood a moment ago) and drawn
  // through `alpha` (pictureAlpha unless given: one the actor had a moment ago).
  // Looked at no further than `enough` shows, if given, and not at all off the view; of
  // what is drawn over it, all that is, only the tiles, or nothing.
  enum class Over : std::uint8_t { ALL, TILES, NOTHING };
  double shownArea(const Actor& a, const Box& box) { return shownArea(a, box, pictureAlpha(a)); }
  double shownArea(const Actor& a, const Box& box, double alpha, double enough = HUGE_VAL, Over over = Over::ALL);

 private:
  struct Layers;
  struct Drawn;
  const Layers& layers();
  const std::vector<Drawn>& drawnActors();

  const std::vector<Actor*>* live_ = nullptr;
  std::unique_ptr<Layers> layers_;
  std::unique_ptr<std::vector<Drawn>> actors_;
};

}  // namespace levelcheck
