// The saved progress as the game reads it back. "mySave" is a file a player can edit
// or damage, and loading copies every field into the game attributes: each attribute
// the game flow reads must hold the kind and range the game gives it. A bad value is
// replaced by the game data's starting value (dropped when the data has none), so that
// a broken save gives a working game; the store's copy is put right too, so that the
// next save holds only repaired values. What was put right is told once, and the file
// as it was is kept beside it. A save that leaves no room for the game's own values to
// grow, which could soon never be saved again, is refused: set aside, told, a new game.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Dynamic.h"

namespace platform::store {
class SharedObject;
}

namespace scripts::flow {

class SavedProgress {
 public:
  SavedProgress() = delete;

  // Whether the value is one the game accepts for the attribute of that name; names
  // the flow does not read take any value.
  static bool acceptable(const std::string& name, const runtime::Dynamic& value);
  // Checks every game attribute that "mySave" gave; returns the names of those put back
  // to their starting values (or dropped), in the game attributes and in "mySave" alike.
  static std::vector<std::string> repair();
  // Whether the game is to show full screen as the save holds it ("Fullscreen", which
  // the load applies); none without a save that holds a choice the game accepts. Read
  // once, by the program before its window is made, so that the window opens in that
  // mode (the load reads the same store again, not the file); the program keeps it in
  // Config::savedFullScreen for the engine and the start-up scene.
  static std::optional<bool> savedFullScreen();
  // Whether the save has been read before the load (the program reads it for the mode its
  // window opens in): the data folder's hold is known then.
  static bool readAhead();
  // The save's value of a game attribute, read ahead; null where the save was not, or
  // holds none the game accepts.
  static runtime::Dynamic savedValue(const std::string& name);
  // The starting value of the game data, a list copied, or null.
  static runtime::Dynamic startingValue(const std::string& name);

 private:
  // Whether the save, with the game's own values, leaves StoreCodec::kRoomToGrow of
  // what a save may hold; one that does not is set aside and told, and the attributes
  // it gave go back to their starting values.
  static bool leavesRoom(platform::store::SharedObject& store, runtime::Map& attributes);
  // Tells how many values were put right, naming the first ones.
  static void tell(platform::store::SharedObject& store, const std::vector<std::string>& first, std::size_t count);
};

}  // namespace scripts::flow
