// The player's save across starts, as the program reads and writes it: the counts of
// deaths and attempts stop at their highest, and a save that gives a name twice is
// told, as values put right are, its last value kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/FileText.h"
#include "support/GameProcess.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

using testsupport::fileText;
using ProgramRun = testsupport::GameRun;

class SavedProgress : public ::testing::Test {
 protected:
  // The program, headless, on the test's data folder.
  ProgramRun run(const std::vector<std::string>& args) const {
    std::vector<std::string> all{"--headless"};
    all.insert(all.end(), args.begin(), args.end());
    return testsupport::GameProcess::runToEnd({.arguments = all, .data = data, .errors = folder.path / "said.txt"});
  }
  // The number the save holds for the name, as written: "" when it holds none.
  std::string numberIn(const std::string& name) const { return testsupport::savedNumber(save, name); }

  testsupport::TempFolder folder;
  const fs::path data = folder.path / "data";
  const fs::path save = data / "mySave.json";
  void SetUp() override { fs::create_directories(data); }
};

// At 1,000,000,000, the most a save may hold, a death counts no further: the next
// start finds the counts as they were, with nothing to put right.
TEST_F(SavedProgress, ADeathAtTheHighestCountLeavesItThere) {
  std::ofstream(save) << R"({"format": "skarnveil-store", "version": 1, "data": {"First_Time_Playing": false,
      "Deaths_Total": 1000000000, "Attempts": 1000000000}})";
  ProgramRun r = run({"--frames", "1200", "--scene", "132"});  // a level where the hero dies
  EXPECT_EQ(r.exitCode, 0) << r.said;
  EXPECT_EQ(r.said, "");
  EXPECT_EQ(numberIn("Deaths_Total"), "1000000000") << fileText(save);
  EXPECT_EQ(numberIn("Attempts"), "1000000000") << fileText(save);
  r = run({"--frames", "60"});
  EXPECT_EQ(r.exitCode, 0) << r.said;
  EXPECT_EQ(r.said, "");
  EXPECT_EQ(numberIn("Deaths_Total"), "1000000000") << fileText(save);
}

// Each name given again is told once with how often it was given, the file as it was
// kept beside; the game plays on the last value of each, which its next save holds once.
TEST_F(SavedProgress, ANameGivenTwiceIsToldAndItsLastValueKept) {
  std::string text = R"({"format": "skarnveil-store", "version": 1, "data": {"First_Time_Playing": false,
      "Deaths_Total": 3, "Deaths_Total": 7)";
  for (int i = 0; i < 5; ++i) text += ", \"a\": " + std::to_string(i);
  std::ofstream(save) << text << "}}";
  const ProgramRun r = run({"--frames", "1200", "--scene", "132"});  // where the hero dies once
  EXPECT_EQ(r.exitCode, 0) << r.said;
  // Deaths_Total once again, "a" four times: five values left out.
  const std::string told = "Saved data " + save.string() +
                           ": 5 value(s) given again under a name were put right to the last one given: "
                           "Deaths_Total (given 2 times); a (given 5 times); the file as it was is kept as " +
                           save.string() + ".damaged-";
  EXPECT_EQ(r.said.rfind(told, 0), 0u) << r.said;
  EXPECT_EQ(r.said.find('\n'), r.said.size() - 1) << r.said;  // one line
  const std::string kept = "kept as ";
  const std::size_t at = r.said.find(kept) + kept.size();
  EXPECT_EQ(fileText(r.said.substr(at, r.said.size() - 1 - at)), text + "}}");
  EXPECT_EQ(numberIn("Deaths_Total"), "8") << fileText(save);
  EXPECT_EQ(numberIn("a"), "4") << fileText(save);
  const std::string saved = fileText(save);
  EXPECT_EQ(saved.find("\"a\": "), saved.rfind("\"a\": ")) << saved;
}

}  // namespace
