// What the game's program says on its log as it runs (its standard error; started with
// -v it says the verbose lines too), read on from where the test last read: a test waits
// for the line that tells what it checks, and a wait that runs out says what the game
// said meanwhile. The menu cursor's word of where it is comes in such lines.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/process/GameProcess.h"
#include "support/wait/Patience.h"

namespace testsupport {

// A line the game said; none when the game ended or the bound ran out first, and then
// `story` tells what did not come and the last lines the game said of its kind.
struct SaidLine {
  std::optional<std::string> line;
  std::string story;
  explicit operator bool() const { return line.has_value(); }
};

class GameLog {
 public:
  explicit GameLog(GameProcess& game) : game_(game) {}

  // What was said so far is passed over: the next wait looks at the lines said from now.
  void passOver();
  // The first line from where the last wait stopped (or the start) that `wanted` takes,
  // `what` naming it for a failure; the lines before it are passed over, and the next
  // wait starts after it. The story of a wait that ran out tells the last lines passed
  // over that `told` takes (every one, without it).
  using Lines = std::function<bool(const std::string&)>;
  SaidLine await(const std::string& what, const Lines& wanted, const Lines& told = nullptr,
                 std::chrono::seconds bound = Patience::gameToAnswer);

 private:
  // The whole lines said since the last read.
  std::vector<std::string> newLines();

  GameProcess& game_;
  std::size_t read_ = 0;             // bytes of whole lines read so far
  std::deque<std::string> waiting_;  // lines read but not yet looked at
};

// The menu cursor's word of itself, one of the game's lines at the verbose level:
//   Menu cursor on "Full Screen Button" (actor type 957), held by the pointer: came onto it
struct CursorWord {
  // Why it said it: it came onto the item or off one, was handed between the pointer and
  // the keys, or the keys kept it as the hand moved the pointer along one axis, or as
  // the pointer at rest showed at another place in the game.
  enum class Why { CameOnto, CameOff, HandedOver, KeptAsTheHandMoved, KeptAsThePointerShowedElsewhere, Other };

  std::string item;  // the item's actor type's name, "" for none
  bool pointerHolds = false;
  Why why = Why::Other;

  // The word a line says; none for a line of something else.
  static std::optional<CursorWord> of(const std::string& line);
};

// The next word of the cursor that `wanted` takes (`what` names it), the words before it
// passed over; the story of a wait that ran out tells the cursor's last words.
SaidLine awaitCursorWord(GameLog& log, const std::string& what, const std::function<bool(const CursorWord&)>& wanted,
                         std::chrono::seconds bound = Patience::gameToAnswer);

}  // namespace testsupport
