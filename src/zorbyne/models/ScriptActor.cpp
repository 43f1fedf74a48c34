#include "zorbyne/models/ScriptActor.h"

#include <array>
#include <cstddef>
#include <memory>

namespace zorbyne::behavior {

SKV_CLASS_DEFINE(ScriptActor)

namespace {

// An actor's seven listener lists in one block. Each update step reads the length of
// four of them for every actor it updates: those come first, so that they share two
// cache lines instead of lying on four separate allocations.
struct alignas(64) ActorListBlock {
  std::array<event::Event, 7> lists;
};

}  // namespace

ScriptActor::ScriptActor() {
  auto block = std::make_shared<ActorListBlock>();
  event::EventRef* order[] = {&whenUpdated, &whenMousedOver, &whenPositionStateChanged, &whenCollided, &whenCreated,
                              &whenDrawing, &whenKilled};
  for (std::size_t i = 0; i < block->lists.size(); ++i) *order[i] = event::EventRef(block, &block->lists[i]);
}

}  // namespace zorbyne::behavior
