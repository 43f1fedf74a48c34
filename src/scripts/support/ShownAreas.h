// What a scene shows, as a notice placed over it must know it: the texts, where a
// notice must never stand (the pictures its scripts attach to the HUD, to actors or to
// layers: texts, counters, prompts, message windows, each by the box of its ink; and
// the drawings its scripts make: texts drawn, bars, shapes, each by its own box), and
// the actors' own frames (buttons, portals, the hero, what moves in play), of which a
// notice covers as little as it can. The backdrop (backgrounds and tiles) is neither.
// And the row of the screen where the plate of a notice stands best among them.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace platform::display {
class DisplayObject;
}

namespace scripts {

class ShownAreas {
 public:
  ShownAreas() = delete;

  // A box on the screen in stage pixels, right and bottom past its last column and row.
  struct Area {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Area&) const = default;
  };

  struct Shown {
    std::vector<Area> texts, actors;
  };
  // What the running engine's scene shows now, as its last frame drew it and as its
  // pictures and actors stand at this moment, leaving out `own` and all it holds (the
  // notice itself). Nothing without an engine.
  static Shown now(const platform::display::DisplayObject* own);

  // The plate, `width` x `height` stage pixels, from column `left` of a screen
  // `screenHeight` rows high.
  struct Plate {
    double left = 0;
    double width = 0, height = 0;
  };
  // Kept between a plate and what it stands clear of.
  static constexpr double kGap = 2;
  // The top row for the plate. The row it stands at now (`current`) stays while it is at
  // least kGap clear of every text, so that it does not hop as actors pass it. Else, of
  // the rows where it stands kGap clear of every text (where none is, those that cover
  // the least of them, so that a text as large as the screen never sends it away from
  // the rest), the ones that cover the least of the actors; of those the one nearest
  // `preferred`, the higher of two as near.
  static std::int32_t topFor(const Shown& shown, const Plate& plate, std::int32_t screenHeight, std::int32_t preferred,
                             std::optional<std::int32_t> current = std::nullopt);
};

}  // namespace scripts
