#include "levelcheck/Exceptions.h"

#include <cmath>
#include <sstream>

#include "levelcheck/Routes.h"

namespace levelcheck {

bool Exception::names(const Piece& p) const {
  return piece && p.type == type && std::abs(p.box.x - x) < 0.5 && std::abs(p.box.y - y) < 0.5;
}

std::filesystem::path exceptionsFile() {
  return std::filesystem::path(SKV_SOURCE_DIR) / "tests/levelcheck/exceptions.txt";
}

std::vector<Exception> readExceptions(const std::filesystem::path& file, std::vector<std::string>* errors) {
  std::vector<Exception> out;
  readRecordLines(file, errors, [&](const std::string& line) {
    const auto colon = line.find(" : ");
    std::istringstream head(line.substr(0, colon));
    Exception e;
    bool ok = colon != std::string::npos && (head >> e.scene >> e.goal);
    if (ok && head >> e.type) {
      e.piece = true;
      ok = static_cast<bool>(head >> e.x >> e.y);
    }
    std::string rest;
    ok = ok && !(head >> rest);
    if (ok) e.why = line.substr(colon + 3);
    if (!ok || e.why.empty()) return false;
    out.push_back(std::move(e));
    return true;
  });
  return out;
}

}  // namespace levelcheck
