// The level checker's verdict on one level (LevelCheckTest.cpp says what it proves):
// a line for each failure, each naming the level and the goal; none when the level
// passes. Its own tests play it on edited copies of the content (CheckerFaultsTest.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace levelcheck {

std::vector<std::string> checkLevel(std::int32_t scene);

}  // namespace levelcheck
