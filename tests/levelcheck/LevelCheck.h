// The level checker's verdict on one level (LevelCheckTest.cpp says what it proves):
// a line for each failure, each naming the level and the goal; none when the level
// passes. Its own tests play it on edited copies of the content (CheckerFaultsTest.cpp).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace levelcheck {

std::vector<std::string> checkLevel(std::int32_t scene);

// For the checker's own tests: while it lives, the checker reads the exceptions' lines
// that `edit` makes of the file's (a why changed, a line added or taken away).
class EditedExceptions {
 public:
  using Edit = std::function<void(std::vector<std::string>& lines)>;
  explicit EditedExceptions(const Edit& edit);
  ~EditedExceptions();
  EditedExceptions(const EditedExceptions&) = delete;
  EditedExceptions& operator=(const EditedExceptions&) = delete;
};

}  // namespace levelcheck
