// The player's save across starts, as the program reads and writes it: the counts of
// deaths and attempts stop at their highest, a save that gives a name twice is told,
// as values put right are, its last value kept, and the copies kept of damaged saves
// stay few whatever stands at the save's name or the clock said. A save that cannot be
// written (a bound on the size of files) is told and the game plays on.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/files/FileText.h"
#include "support/files/TempFolder.h"
#include "support/process/GameProcess.h"

namespace {

namespace fs = std::filesystem;

using testsupport::fileText;
using ProgramRun = testsupport::GameRun;

// What the game writes to the pipe, read until the game has ended and the pipe is
// empty, within the deadline of a hang.
std::string readToItsEnd(int pipe, testsupport::GameProcess& game) {
  std::string out;
  const auto deadline = std::chrono::steady_clock::now() + testsupport::Patience::processToEnd;
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd p{pipe, POLLIN, 0};
    ::poll(&p, 1, 100);
    char bytes[4096];
    const ssize_t n = ::read(pipe, bytes, sizeof bytes);
    if (n > 0) {
      out.append(bytes, static_cast<std::size_t>(n));
      continue;
    }
    // No writer: not yet, or no more.
    if (n == 0 && game.ended()) break;
    if (n == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return out;
}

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
  // The copies of the kind ("damaged" or "corrupt") beside the save, in name order.
  std::vector<fs::path> copies(const std::string& kind) const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(data))
      if (e.path().filename().string().rfind("mySave.json." + kind + "-", 0) == 0) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
  }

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

// The copy a line that tells of damage names.
fs::path keptAs(const std::string& said) {
  const std::string lead = "kept as ";
  const std::size_t at = said.find(lead);
  if (at == std::string::npos) return {};
  return fs::path(said.substr(at + lead.size(), said.find_first_of(" ,\n", at + lead.size()) - at - lead.size()));
}

// Damaged starts keep few copies of the save beside it, as the program keeps them: of
// a save read with values left out, and of one that cannot be read at all, the first
// copy and the newest, the same bytes once. The line that tells of the damage says
// which older copy goes; the copies kept hold the player's files byte for byte.
TEST_F(SavedProgress, DamagedStartsKeepTheFirstCopyAndTheNewest) {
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

// A folder at the save's name is no save: one that holds something is set aside whole,
// as no copy of the save, so that it never pushes the first copy of the save out; an
// empty one holds nothing and goes, told, start after start. What is left: the folder
// that held something, and the save's first copy and its newest, byte for byte.
TEST_F(SavedProgress, AFolderAtTheSaveIsNoCopyOfIt) {
  fs::create_directories(save);
  std::ofstream(save / "the player's") << "notes";
  ProgramRun r = run({"--frames", "30"});
  EXPECT_EQ(r.exitCode, 0) << r.said;
  ASSERT_EQ(copies("corrupt").size(), 1u) << r.said;
  const fs::path folderKept = copies("corrupt")[0];
  EXPECT_EQ(fileText(folderKept / "the player's"), "notes");
  const std::string unreadable[] = {"the first damaged save", "a damaged save", "the last damaged save"};
  std::vector<fs::path> kept;
  for (const std::string& bytes : unreadable) {
    std::ofstream(save) << bytes;
    r = run({"--frames", "30"});
    EXPECT_EQ(r.exitCode, 0) << r.said;
    kept.push_back(keptAs(r.said));
  }
  for (int start = 0; start < 5; ++start) {
    fs::remove(save);  // the save that start began
    fs::create_directories(save);
    r = run({"--frames", "30"});
    EXPECT_EQ(r.exitCode, 0) << r.said;
    EXPECT_EQ(r.said, "Saved data " + save.string() +
                          " could not be read (not a regular file); it was an empty folder, removed as it held "
                          "nothing, starting empty\n");
  }
  EXPECT_EQ(copies("corrupt"), (std::vector<fs::path>{folderKept, kept[0], kept[2]}));
  EXPECT_EQ(fileText(kept[0]), unreadable[0]);
  EXPECT_EQ(fileText(kept[2]), unreadable[2]);
}

// The first copy is the first made, whatever the clock said then: one made while the
// clock was ahead (a date to come in its name and its time), or taken from a machine
// whose clock was, stays the first, of either kind, over the starts that follow.
TEST_F(SavedProgress, TheFirstCopyIsTheFirstMadeWhateverTheClockSaid) {
  const auto ahead = fs::file_time_type::clock::now() + std::chrono::hours(24 * 365 * 20);
  std::ofstream(save) << "the first damaged save";
  ProgramRun r = run({"--frames", "30"});
  const fs::path made = keptAs(r.said);
  ASSERT_FALSE(made.empty()) << r.said;
  const std::string name = made.filename().string();
  const fs::path first = data / (name.substr(0, name.find(".corrupt-") + 9) + "20450101-000000");
  fs::rename(made, first);
  fs::last_write_time(first, ahead);
  std::vector<std::string> damaged;
  for (int start = 0; start < 3; ++start) {
    std::ofstream(save) << "damaged save " << start;
    r = run({"--frames", "30"});
    EXPECT_EQ(r.exitCode, 0) << r.said;
    damaged.push_back(R"({"format": "skarnveil-store", "version": 1, "data": {"First_Time_Playing": false, "n": )" +
                      std::to_string(start) + R"(, "lost": 1e999}})");
  }
  ASSERT_EQ(copies("corrupt").size(), 2u);
  EXPECT_EQ(fileText(first), "the first damaged save");
  std::set<std::string> held;
  for (const fs::path& copy : copies("corrupt")) held.insert(fileText(copy));
  EXPECT_EQ(held, (std::set<std::string>{"the first damaged save", "damaged save 2"}));

  fs::path firstKept;
  for (int start = 0; start < 3; ++start) {
    std::ofstream(save) << damaged[start];
    r = run({"--frames", "30"});
    EXPECT_EQ(r.exitCode, 0) << r.said;
    if (start == 0) {
      firstKept = keptAs(r.said);
      ASSERT_FALSE(firstKept.empty()) << r.said;
      fs::last_write_time(firstKept, ahead);
    }
  }
  ASSERT_EQ(copies("damaged").size(), 2u);
  EXPECT_NE(std::find(copies("damaged").begin(), copies("damaged").end(), firstKept), copies("damaged").end());
  EXPECT_EQ(fileText(firstKept), damaged[0]);
}

// A save read with a value left out, which with the game's own values would leave no
// room for them to grow, is kept once: the copy made as it was read keeps its bytes,
// and setting it aside then keeps no second one.
TEST_F(SavedProgress, OneStartKeepsTheSameBytesOnce) {
  std::string text =
      R"({"format": "skarnveil-store", "version": 1, "data": {"First_Time_Playing": false, "lost": 1e999)";
  const std::string value(1000, 'v');
  for (int i = 0; text.size() < (7u << 20) + (64u << 10); ++i)
    text += ", \"t" + std::to_string(i) + "\": \"" + value + "\"";
  text += "}}";
  std::ofstream(save) << text;
  const ProgramRun r = run({"--frames", "30"});
  EXPECT_EQ(r.exitCode, 0) << r.said;
  std::vector<fs::path> kept = copies("damaged");
  for (const fs::path& p : copies("corrupt")) kept.push_back(p);
  ASSERT_EQ(kept.size(), 1u) << r.said;
  EXPECT_EQ(fileText(kept[0]), text);
  EXPECT_NE(r.said.find("could not be used"), std::string::npos) << r.said;
  EXPECT_NE(r.said.find("kept as " + kept[0].string() + ", starting afresh"), std::string::npos) << r.said;
}

// A bound on the size of the files the game writes (ulimit -f) below a save's: the
// write fails, told as any save that could not be written is, and the game plays on to
// its end; the save stays byte for byte. A screenshot past it is not written either,
// and the run ends with 1, saying why.
TEST_F(SavedProgress, ASaveBeyondTheFileSizeBoundIsToldAsNotSaved) {
  const std::string before = R"({"format": "skarnveil-store", "version": 1, "data": {"First_Time_Playing": false,
      "Deaths_Total": 7}})";
  std::ofstream(save) << before;
  const fs::path shot = folder.path / "shot.png";
  // The bound holds for every file the game writes, and would cut its standard error
  // too, were that a file: it goes through a pipe, which the test reads as it comes.
  const fs::path said = folder.path / "said";
  ASSERT_EQ(::mkfifo(said.c_str(), 0600), 0);
  const int reading = ::open(said.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reading, 0);
  const std::shared_ptr<void> closing(nullptr, [reading](void*) { ::close(reading); });
  testsupport::GameProcess game;
  ASSERT_TRUE(
      game.start({.arguments = {"--headless", "--frames", "1200", "--scene", "132", "--screenshot", shot.string()},
                  .data = data,
                  .errors = said,
                  .fileSizeLimit = 1024}));
  const std::string told = readToItsEnd(reading, game);
  EXPECT_EQ(game.how(), "exit 1") << told;
  const std::string tooLarge = "cannot write a temporary file beside " + save.string() + ": File too large";
  EXPECT_EQ(
      told.rfind(
          "Progress was not saved: \"mySave\" could not be written to " + save.string() + " (" + tooLarge + ")\n", 0),
      0u)
      << told;
  EXPECT_NE(told.find("Could not write the screenshot " + shot.string() + ": cannot write a temporary file beside " +
                      shot.string() + ": File too large\n"),
            std::string::npos)
      << told;
  EXPECT_EQ(fileText(save), before);
  EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator()), 1);
  EXPECT_FALSE(fs::exists(shot));
}

}  // namespace
