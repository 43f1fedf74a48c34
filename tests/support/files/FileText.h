// The whole of a file as the test reads it back: what a program wrote, a save.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace testsupport {

// Its bytes as they stand; "" when there is no such file.
inline std::string fileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The whole number a save holds for the name, as written ("Name": 123); "" when it
// holds none.
inline std::string savedNumber(const std::filesystem::path& save, const std::string& name) {
  const std::string text = fileText(save), key = "\"" + name + "\": ";
  const auto at = text.find(key);
  if (at == std::string::npos) return "";
  const auto from = at + key.size();
  return text.substr(from, text.find_first_not_of("0123456789", from) - from);
}

}  // namespace testsupport
