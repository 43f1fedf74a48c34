/*
 * Keeps one record of the menu cursor's item and holder, shared by all the calls, and tells it on
 * the log. Coming on, coming off and handing over update the record at every log level, but the
 * text is built only when it will be said. startAnew resets the record silently, and keptByTheKeys
 * only logs.
 */
#include "scripts/support/CursorWord.h"

#include <cstdint>
#include <memory>

#include "zorbyne/models/actor/ActorType.h"
#include "zorbyne/utils/Log.h"

namespace scripts {

namespace {

using zorbyne::utils::Log;

// Where the cursor is and who holds it, kept whatever the log's level, so that a line
// said once the level is verbose tells the whole of it.
struct State {
  std::int32_t itemActor = -1;  // none for -1
  std::shared_ptr<ActorType> itemType;
  std::int32_t itemTypeId = -1;
  bool pointer = false;
};

State& state() {
  static State s;
  return s;
}

std::string itemText(const State& s) {
  if (s.itemActor < 0) return "nothing";
  return "\"" + (s.itemType ? s.itemType->name : std::string()) + "\" (actor type " + std::to_string(s.itemTypeId) +
         ")";
}

}  // namespace

bool CursorWord::heard() { return Log::level >= runtime::LogLevel::Verbose; }

void CursorWord::startAnew() { state() = State{}; }

void CursorWord::cameOnto(Actor& item) {
  State& s = state();
  s.itemActor = item.ID;
  s.itemType = item.getType();
  s.itemTypeId = item.typeID;
  if (heard()) say("came onto it");
}

void CursorWord::cameOff(Actor& item) {
  State& s = state();
  // A leave counts only from the item on record: if the cursor came onto B before A reports its
  // leave, B stays.
  if (s.itemActor != item.ID) return;
  // Taken before the reset below, which wipes the item's name.
  const std::string left = heard() ? itemText(s) : "";
  // Leaving an item does not change who holds the cursor, so the holder is carried over the reset.
  const bool pointer = s.pointer;
  s = State{};
  s.pointer = pointer;
  if (heard()) say("came off " + left);
}

void CursorWord::handedTo(bool pointer) {
  state().pointer = pointer;
  if (heard()) say("handed over");
}

void CursorWord::keptByTheKeys(bool handMoved) {
  if (heard())
    say(handMoved ? "kept, the hand moved the pointer along one axis" : "kept, the pointer at rest shows elsewhere");
}

void CursorWord::say(const std::string& why) {
  const State& s = state();
  Log::verbose("Menu cursor on " + itemText(s) + ", held by " + (s.pointer ? "the pointer" : "the keys") + ": " + why);
}

}  // namespace scripts
