// The player's save across starts, as the program reads and writes it: the counts of
// deaths and attempts stop at their highest, and a save that gives a name twice is
// told, as values put right are, its last value kept.
#include <gtest/gtest.h>

#include <algorithm>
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

// Damaged starts keep few copies of the save beside it, as the program keeps them: of
// a save read with values left out, and of one that cannot be read at all, the first
// copy and the newest, the same bytes once. The line that tells of the damage says
// which older copy goes; the copies kept hold the player's files byte for byte.
TEST_F(SavedProgress, DamagedStartsKeepTheFirstCopyAndTheNewest) {
  const auto copies = [&](const std::string& kind) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(data))
      if (e.path().filename().string().rfind("mySave.json." + kind + "-", 0) == 0) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
  };
  const auto keptAs = [](const std::string& said) {
    const std::string lead = "kept as ";
    const std::size_t at = said.find(lead) + lead.size();
    return fs::path(said.substr(at, said.find_first_of(" ,\n", at) - at));
  };
  const std::string goes = " goes: only the first copy and the newest are kept)";
  std::vector<std::string> saves;
  std::vector<fs::path> kept;
  for (int start = 0; start < 3; ++start) {
    saves.push_back(R"({"format": "skarnveil-store", "version": 1, "data": {"First_Time_Playing": false, "n": )" +
                    std::to_string(start) + R"(, "lost": 1e999}})");
    std::ofstream(save) << saves.back();
    const ProgramRun r = run({"--frames", "30"});
    EXPECT_EQ(r.exitCode, 0) << r.said;
    kept.push_back(keptAs(r.said));
    EXPECT_EQ(r.said.find(goes) != std::string::npos, start == 2) << r.said;
    if (start == 2)
      EXPECT_NE(r.said.find(kept[2].string() + " (the older copy " + kept[1].string() + goes), std::string::npos);
  }
  EXPECT_EQ(copies("damaged"), (std::vector<fs::path>{std::min(kept[0], kept[2]), std::max(kept[0], kept[2])}));
  EXPECT_EQ(fileText(kept[0]), saves[0]);
  EXPECT_EQ(fileText(kept[2]), saves[2]);

  // Unreadable: the same bytes twice are kept once, and a third copy takes the second's
  // place.
  const std::string unreadable[] = {"the player's save, damaged", "the player's save, damaged",
                                    "the player's save, damaged again", "the player's save, damaged once more"};
  kept.clear();
  for (const std::string& bytes : unreadable) {
    std::ofstream(save) << bytes;
    const ProgramRun r = run({"--frames", "30"});
    EXPECT_EQ(r.exitCode, 0) << r.said;
    kept.push_back(keptAs(r.said));
    EXPECT_EQ(fileText(kept.back()), bytes) << r.said;
    EXPECT_EQ(r.said.find(goes) != std::string::npos, kept.size() == 4) << r.said;
    if (kept.size() == 4)
      EXPECT_NE(r.said.find(kept[3].string() + " (the older copy " + kept[2].string() + goes), std::string::npos);
  }
  EXPECT_EQ(kept[1], kept[0]);
  EXPECT_EQ(copies("corrupt"), (std::vector<fs::path>{kept[0], kept[3]}));
  EXPECT_EQ(fileText(kept[0]), unreadable[0]);
}

}  // namespace
