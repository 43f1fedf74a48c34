/*
 * Follows the game's error file as it grows and picks out the lines a test waits for. newLines
 * reads on from the byte offset `read_`, and await queues those lines in `waiting_` and tries them
 * in order. Lines behind a match stay queued, so the next wait misses none of them. CursorWord::of
 * turns a log line into fields, which lets awaitCursorWord wait on their meaning through the same
 * await.
 */
#include "support/process/GameLog.h"

#include <fstream>

#include "support/wait/Wait.h"

namespace testsupport {

std::vector<std::string> GameLog::newLines() {
  std::vector<std::string> lines;
  if (game_.errorsFile().empty()) return lines;
  std::ifstream in(game_.errorsFile(), std::ios::binary);
  in.seekg(static_cast<std::streamoff>(read_));
  std::string line;
  // A line still being written, with no end yet, is read again next time.
  while (std::getline(in, line) && !in.eof()) {
    // The added 1 is the newline that getline drops. From "ab\ncd" this moves on by 3, and "cd"
    // waits for its end.
    read_ += line.size() + 1;
    lines.push_back(line);
  }
  return lines;
}

// Both steps are needed: the read moves the offset past what the file holds, and the clear drops
// lines queued by an earlier wait.
void GameLog::passOver() {
  newLines();
  waiting_.clear();
}

SaidLine GameLog::await(const std::string& what, const Lines& wanted, const Lines& told, std::chrono::seconds bound) {
  std::optional<std::string> found;
  std::vector<std::string> passed;
  // The lines said so far, up to the first one wanted.
  const auto look = [&] {
    for (std::string& line : newLines()) waiting_.push_back(std::move(line));
    // Stops at the first match, leaving later lines queued. Once found, further looks keep that
    // line and only add to the queue.
    while (!found && !waiting_.empty()) {
      std::string line = std::move(waiting_.front());
      waiting_.pop_front();
      if (wanted(line)) found = std::move(line);
      else if (!told || told(line)) passed.push_back(std::move(line));
    }
    return found.has_value();
  };
  // A game that has ended has said all it will: one more look.
  const Awaited said = awaitThat(
      what, look, bound, [&] { return game_.ended() && !look(); },
      [&] {
        constexpr std::size_t kLast = 8;
        if (passed.empty()) return std::string("nothing else of its kind was said");
        std::string last = "the last it said of its kind:";
        // Starts at most eight lines from the end: with 11 passed over, at index 3.
        for (std::size_t i = passed.size() > kLast ? passed.size() - kLast : 0; i < passed.size(); ++i)
          last += "\n  " + passed[i];
        return last;
      });
  if (!said) return {std::nullopt, said.story};
  return {std::move(found), ""};
}

std::optional<CursorWord> CursorWord::of(const std::string& line) {
  static const std::string head = "Menu cursor on ", holder = ", held by ";
  const auto at = line.find(head);
  if (at == std::string::npos) return std::nullopt;
  const auto from = at + head.size();
  const auto by = line.find(holder, from);
  // A missing holder carries npos over to `colon`, so the one check below covers both.
  const auto colon = by == std::string::npos ? by : line.find(": ", by);
  if (colon == std::string::npos) return std::nullopt;
  CursorWord word;
  const std::string item = line.substr(from, by - from);
  // An item reads "Name" (actor type N), and only the text between the quotes is kept. For
  // "nothing" the name stays empty.
  if (item != "nothing") word.item = item.substr(1, item.find('"', 1) - 1);
  word.pointerHolds = line.compare(by + holder.size(), colon - by - holder.size(), "the pointer") == 0;
  const std::string why = line.substr(colon + 2);
  using Why = CursorWord::Why;
  // Reasons must match in full, except "came off ", where more text follows. Unknown wording still
  // gives a word, with Other.
  word.why = why == "came onto it"                                      ? Why::CameOnto
             : why.starts_with("came off ")                             ? Why::CameOff
             : why == "handed over"                                     ? Why::HandedOver
             : why == "kept, the hand moved the pointer along one axis" ? Why::KeptAsTheHandMoved
             : why == "kept, the pointer at rest shows elsewhere"       ? Why::KeptAsThePointerShowedElsewhere
                                                                        : Why::Other;
  return word;
}

// Lines that are no cursor word are neither matched nor told, so other output does not crowd the
// cursor's last words out of the story.
SaidLine awaitCursorWord(GameLog& log, const std::string& what, const std::function<bool(const CursorWord&)>& wanted,
                         std::chrono::seconds bound) {
  return log.await(
      what,
      [&](const std::string& line) {
        const std::optional<CursorWord> word = CursorWord::of(line);
        return word && wanted(*word);
      },
      [](const std::string& line) { return CursorWord::of(line).has_value(); }, bound);
}

}  // namespace testsupport
