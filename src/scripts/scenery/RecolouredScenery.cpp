/*
 * Gives scenery and debris the world colour some time after init and greys them again on the reset
 * event, both through the image kept in _ImageOfSelf. Debris also runs through a timeline:
 * startDebris draws a size and a rise, then sets timers for colouring, shrinking and the kill
 * message, each counted from init.
 */
#include "scripts/scenery/RecolouredScenery.h"

#include "runtime/Registry.h"
#include "scripts/scenery/SceneryScripts.h"

namespace scripts {

void RecolouredScenery::init() {
  if (setup_.hidden) self().disableActorDrawing();
  if (setup_.alwaysSimulated) self().makeAlwaysSimulate(true);
  colourImageLater(*this, _ImageOfSelf, setup_.delay);
}

void RecolouredScenery::_customEvent_color_reset() { greyImageLater(*this, _ImageOfSelf, 10); }

namespace {

// The timeline of a debris piece, in ms after its creation.
struct DebrisTimeline {
  bool hiddenUntilColoured;
  double colourAt;
  std::int32_t smallest, largest;  // size in percent
  std::int32_t fastestRise;
  double shrinkAt, killAt;
};
// The shrink lasts 250 ms, so it ends just as the kill is sent: 100 + 250 = 350 here, 10 + 250 =
// 260 below.
constexpr DebrisTimeline BURST_DEBRIS_TIMELINE{false, 10, 75, 210, 2, 100, 350};
// Coloured at 100, while the shrink begun at 10 is still running, so it is first seen already
// smaller.
constexpr DebrisTimeline TRAIL_PARTICLE_TIMELINE{true, 100, 25, 75, 1, 10, 260};

template <class Piece>
void startDebris(Piece& piece, const DebrisTimeline& t) {
  Actor& a = piece.self();
  a.makeAlwaysSimulate(true);
  if (t.hiddenUntilColoured) a.disableActorDrawing();
  a.moveToBottom();
  piece._ImageOfSelf = imageOf(a);
  // Runs after startDebris has returned: t is copied, but piece is a reference and must still
  // exist then.
  piece.after(t.colourAt, [&piece, t] {
    colourPass(piece.self(), piece._ImageOfSelf, {stored()});
    if (t.hiddenUntilColoured) piece.self().enableActorDrawing();
  });
  piece._RandomSize = Script::randomInt(t.smallest, t.largest);
  a.setYVelocity(-Script::randomInt(0, t.fastestRise));
  a.growTo(piece._RandomSize / 100, piece._RandomSize / 100, 0.01, linear());
  // The size is read when the shrink starts.
  piece.after(t.shrinkAt, [&piece] {
    // A fifth of the starting scale: a size of 150 starts at 1.5 and ends at 0.3.
    const double scale = piece._RandomSize / 5 / 100;
    piece.self().growTo(scale, scale, 0.25, linear());
  });
  piece.after(t.killAt, [&piece] { piece.self().shout("_customEvent_kill", nullptr); });
}

}  // namespace

void ActorEvents_865::init() { startDebris(*this, BURST_DEBRIS_TIMELINE); }
void ActorEvents_865::_customEvent_color_reset() { greyImageLater(*this, _ImageOfSelf, 10); }
void ActorEvents_873::init() { startDebris(*this, TRAIL_PARTICLE_TIMELINE); }
void ActorEvents_873::_customEvent_color_reset() { greyImageLater(*this, _ImageOfSelf, 10); }

void registerRecolouredScenery(runtime::Registry& registry) {
  registry.addAll<ActorEvents_600, ActorEvents_645, ActorEvents_647, ActorEvents_649, ActorEvents_651, ActorEvents_653,
                  ActorEvents_655, ActorEvents_657, ActorEvents_877, ActorEvents_879, ActorEvents_609, ActorEvents_682,
                  ActorEvents_824, ActorEvents_846, ActorEvents_859, ActorEvents_1080, ActorEvents_1082,
                  ActorEvents_865, ActorEvents_873>();
}

}  // namespace scripts
