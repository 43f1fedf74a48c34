// "Events Manager": the interpreter's wait and advance rules, the cutscene file, each
// condition kind, Set Value's operands, forms and shared references, each command
// family (what reaches the receiving behaviours, with their arguments), and malformed
// lines, which are logged and skipped.
#include <gtest/gtest.h>

#include <functional>

#include "platform/assets/Assets.h"
#include "runtime/Convert.h"
#include "runtime/Registry.h"
#include "scripts/pack/events/EventsManager.h"
#include "support/gamekit/GameKit.h"
#include "zorbyne/models/scene/Placements.h"

namespace scripts {

// Stands in, under any display name, for the behaviours the events manager talks to:
// records each message with its arguments as "Name(a,b)".
class PackEventsRecorder : public PackActorBehavior {
  PACK_ACTOR_BEHAVIOR(PackEventsRecorder)
  SKV_SCRIPT_ATTRIBUTE(bool, _DialogComplete, "Dialog Complete", false);
  // The tests shown leave this at its default. It is declared so that a receiver can be read or
  // set under the display name "Dismissed".
  SKV_SCRIPT_ATTRIBUTE(bool, _Dismissed, "Dismissed", false);
  // GoToPointWithWaitHoldsUntilThePointIsReached sets this by its code name, through setValue on
  // the recorder called "Go to Point", to end the manager's wait.
  SKV_SCRIPT_ATTRIBUTE(bool, _PointReached, "Point Reached", false);
  SKV_SCRIPT_ATTRIBUTE(runtime::Dynamic, _SoundtoPlay, "Sound to Play", nullptr);
  // The variable behind the "Scorer:Actor" scope of Set Value. It starts as null, so a test that
  // wants to see an addition to a list puts the list here first.
  SKV_SCRIPT_ATTRIBUTE(runtime::Dynamic, _Stats, "Stats", nullptr);
  // One list for all recorders, whatever actor or scene they sit on, so it shows the order of
  // messages across receivers. A message to one behaviour leaves one entry; a broadcast leaves one
  // for each recorder that it reaches. Being static, it outlives a game and has to be cleared
  // between cases.
  static inline std::vector<std::string> calls;
  // What the next GetAmount answers. The Cutscene constructor sets it back to 0, so a test has to
  // assign it after building the cutscene and before stepping.
  static inline double amount = 0;
  // Joins the arguments with commas: the name AddItem with Key and 3 gives "AddItem(Key,3)", and
  // no arguments give "Wave()". The types are lost, as the number 3 and the text "3" read alike. A
  // comma inside an argument is not escaped, so "DisplayDialog(Hello, traveller)" is a single
  // argument.
  static void note(const char* name, std::initializer_list<runtime::Dynamic> args) {
    std::string s = std::string(name) + "(";
    bool first = true;
    for (const auto& a : args) {
      s += (first ? "" : ",") + runtime::toText(a);
      first = false;
    }
    calls.push_back(s + ")");
  }
  using D = const runtime::Dynamic&;
// #N gives note() the bare name while ##N builds the method name that SKV_METHOD registers. The
// macros use D and note unqualified, so a class using them must declare both; that lets the actor
// and the scene recorder share them. The number in a macro's name is the argument count of the
// message.
#define SKV_RECORD1(N)                          \
  void _customBlock_##N(D a) { note(#N, {a}); } \
  SKV_METHOD(_customBlock_##N)
#define SKV_RECORD2(N)                                  \
  void _customBlock_##N(D a, D b) { note(#N, {a, b}); } \
  SKV_METHOD(_customBlock_##N)
#define SKV_RECORD3(N)                                          \
  void _customBlock_##N(D a, D b, D c) { note(#N, {a, b, c}); } \
  SKV_METHOD(_customBlock_##N)
#define SKV_RECORD4(N)                                                  \
  void _customBlock_##N(D a, D b, D c, D d) { note(#N, {a, b, c, d}); } \
  SKV_METHOD(_customBlock_##N)
#define SKV_RECORD6(N)                                                                  \
  void _customBlock_##N(D a, D b, D c, D d, D e, D f) { note(#N, {a, b, c, d, e, f}); } \
  SKV_METHOD(_customBlock_##N)
  SKV_RECORD1(DisplayDialog);
  SKV_RECORD1(DialogPreset);
  SKV_RECORD1(CallActorOptionSet);
  SKV_RECORD2(AddItem);
  SKV_RECORD2(RemoveItem);
  SKV_RECORD1(EraseItem);
  SKV_RECORD1(ModifyMoney);
  SKV_RECORD1(MultiplyMoney);
  SKV_RECORD2(SetEquipment);
  SKV_RECORD1(ChangeDifficulty);
  SKV_RECORD2(AddPermanentCharacterStatusModifier);
  SKV_RECORD4(AddTemporaryCharacterStatusModifier);
  SKV_RECORD2(ModifyExperience);
  SKV_RECORD1(TeachSkill);
  SKV_RECORD1(ForgetSkill);
  SKV_RECORD2(SetParticlePreset);
  SKV_RECORD2(AfterImagePreset);
  SKV_RECORD2(ActorAuraPreset);
  SKV_RECORD1(SwapColorMode);
  SKV_RECORD2(SetActorOutline);
  SKV_RECORD3(GoToPoint);
  // Written out because it must return a value, which the macros' methods do not. It also records
  // the question, so a test can tell an amount of 0 from an inventory that was not asked.
  double _customBlock_GetAmount(D item) {
    note("GetAmount", {item});
    return amount;
  }
  SKV_METHOD(_customBlock_GetAmount);
  // The actor side notes "Wave" and the scene side "SceneWave", so the shared list shows which of
  // the two a Trigger command reached.
  void _customEvent_Wave() { note("Wave", {}); }
  SKV_METHOD(_customEvent_Wave);
  void _customEvent_StopDialog() { note("StopDialog", {}); }
  SKV_METHOD(_customEvent_StopDialog);
};

// The same for the scene's behaviours.
class PackEventsSceneRecorder : public PackSceneBehavior {
  PACK_SCENE_BEHAVIOR(PackEventsSceneRecorder)
  SKV_SCRIPT_ATTRIBUTE(runtime::Dynamic, _Stats, "Stats", nullptr);
  using D = const runtime::Dynamic&;
  // Forwards to the actor recorder's list, so expected calls can be compared in one place whether
  // a command goes to the actor or to the scene.
  static void note(const char* name, std::initializer_list<runtime::Dynamic> args) {
    PackEventsRecorder::note(name, args);
  }
  SKV_RECORD6(TintFullScreen);
  SKV_RECORD2(RemoveTint);
  SKV_RECORD4(SlideCamera);
  SKV_RECORD1(SetAutoScroll);
  SKV_RECORD2(ModifyTimerID);
  SKV_RECORD2(SetTimerState);
  SKV_RECORD2(MoveInGameTimeBy);
  SKV_RECORD3(MoveInGameTimeTo);
  // A clock that stands at 100: a moment of 50 is 50 ago, which is greater than 30, and a moment
  // of 20 is 80 ago. The question is not recorded.
  double _customBlock_ElapsedTime(D moment) { return 100 - runtime::toNumber(moment); }
  SKV_METHOD(_customBlock_ElapsedTime);
  void _customEvent_Wave() { note("SceneWave", {}); }
  SKV_METHOD(_customEvent_Wave);
};
#undef SKV_RECORD1
#undef SKV_RECORD2
#undef SKV_RECORD3
#undef SKV_RECORD4
#undef SKV_RECORD6

}  // namespace scripts

namespace {

using gamekit::Actor;
using gamekit::Game;
using gamekit::Placement;
using gamekit::SceneBuilder;
using gamekit::Value;
using gamekit::Values;
using runtime::Dynamic;
using scripts::PackEventsRecorder;
using Manager = scripts::Design_656_656_EventsManager;
using Lines = std::vector<std::string>;
using Calls = std::vector<std::string>;

// Type ids within the test scene. HOST carries the manager, PLAYER belongs to the group the
// manager takes for the player's, and OTHER is the type that the Create command makes.
constexpr int HOST = 780, PLAYER = 781, OTHER = 782;
constexpr const char* MANAGER = "scripts.Design_656_656_EventsManager";
constexpr const char* RECORDER = "scripts.PackEventsRecorder";
constexpr const char* SCENE_RECORDER = "scripts.PackEventsSceneRecorder";
// Display names under which the recorder is attached to the host, in this order. Tests of a
// broadcast take their expected number of calls from the size of this array, so a new name needs
// no change there. "Scorer" serves the tests of Trigger and of behaviour scopes.
const char* const HOST_NAMES[] = {"Dialog Interface", "Display Options Actor", "Inventory",        "Money",
                                  "Equipment",        "Difficulty Mode",       "Character Status", "Experience",
                                  "Use Skill",        "New Particles",         "After Image",      "Actor Aura",
                                  "Color Swap",       "Actor Outline",         "Go to Point",      "Scorer"};
// The same for the scene. "Board" is there for the tests that name a scene behaviour of their own
// choice.
const char* const SCENE_NAMES[] = {"Tint Screen", "Slide Camera", "Time Count", "Day and Night Cycle", "Board"};

// A host actor with the events manager (auto-triggered unless the values say
// otherwise) and a recorder under every name it talks to; a player of group 0.
struct Cutscene {
  SceneBuilder s{1000, "Cutscene"};
  Placement host, player;
  std::unique_ptr<Game> game;
  // Points at the host's manager inside the game, which owns it. After game.reset() it dangles, so
  // a test must not use it from then on.
  Manager* m = nullptr;

  // Everything has to be described before Game::build, so `more` can still add behaviours to the
  // host type and `sceneMore` can still change the scene. Tests that attach real behaviours pass
  // false for `recorders`, since otherwise a recorder would sit under the same display name.
  explicit Cutscene(const Lines& lines, Values values = {}, Values attributes = {}, bool recorders = true,
                    const std::function<void(gamekit::ActorTypeSpec&)>& more = {},
                    const std::function<void(SceneBuilder&)>& sceneMore = {}) {
    // The behaviours are attached by class name, as in RECORDER, so the registry has to know both
    // recorder classes before the game is built.
    runtime::Registry::global().add<scripts::PackEventsRecorder>();
    runtime::Registry::global().add<scripts::PackEventsSceneRecorder>();
    // Both are static and still hold what the previous case left. They are cleared before the
    // build, so messages sent while the game is being set up would be kept.
    PackEventsRecorder::calls.clear();
    PackEventsRecorder::amount = 0;
    std::vector<Value> events;
    for (const auto& l : lines) events.emplace_back(l);
    // The defaults that start a cutscene without any outside event. Player Group 0 has to match
    // the group given to the Hero type below, or the manager would not take that actor for the
    // player.
    Values v{{"Events", Value::list(events)},
             {"Trigger Mode", "Auto-Trigger"},
             {"Player Group", Value::typed("actorgroup", 0)}};
    // The caller's values go behind the defaults, so a name such as "Trigger Mode" can occur twice
    // in the list. The overrides rely on the later entry winning.
    v.insert(v.end(), values.begin(), values.end());
    auto& type =
        s.actorType(HOST).name("Host").size(16, 16).body("static").animations({"Idle", "Wave", "Left", "Right"});
    type.behavior(MANAGER, std::move(v), "Events Manager");
    if (recorders)
      for (const char* n : HOST_NAMES) type.behavior(RECORDER, {}, n);
    if (more) more(type);
    s.actorType(PLAYER).name("Hero").size(16, 16).group(0).ignoreGravity();
    s.actorType(OTHER).name("Crate").size(8, 8).animations({"Box", "Open"});
    if (recorders)
      for (const char* n : SCENE_NAMES) s.behavior(SCENE_RECORDER, {}, n);
    for (auto& [name, value] : attributes) s.gameAttribute(name, value);
    s.sounds({731});
    if (sceneMore) sceneMore(s);
    // With 16 x 16 pixels at (100, 100) the host has its centre at (108, 108), and the player 40
    // to the right has its centre at (148, 108). Several expected positions further down are
    // worked out from these numbers.
    host = s.place(HOST, 100, 100);
    player = s.place(PLAYER, 140, 100);
    s.tiles({"###########################"}, 14);
    game.reset();
    game = Game::build(s);
    m = &game->script<Manager>(*game->actor(host));
  }
  // Gives the attribute as text, so expected lists are written like "[A,B]". An attribute that was
  // not set reads as "null", which the tests use for "no line has run".
  std::string global(const std::string& name) const { return runtime::toText(game->gameAttribute(name)); }
  // Counts log lines that contain the text, not occurrences: a line holding it twice counts once.
  std::size_t logged(const std::string& part) const {
    std::size_t n = 0;
    for (const auto& l : game->log()) n += l.find(part) != std::string::npos;
    return n;
  }
};

// A line of index i, wait 0, that appends the word to the game attribute "Log".
std::string mark(int i, const std::string& word, const std::string& wait = "0") {
  // mark(1, "B", "0.1") gives "0|1,0.1,Set Value,Log,[Global],List,Add,B": no condition needs to
  // hold, then the index, the wait and the command. The words in "Log" thus show which lines ran
  // and in what order.
  return "0|" + std::to_string(i) + "," + wait + ",Set Value,Log,[Global],List,Add," + word;
}

// ---- the interpreter's wait and advance rules ----

TEST(EventsFrame, LinesRunByIndexWaitAndAdvance) {
  struct Case {
    const char* what;
    Lines lines;
    // The step numbers count from the start of the game and must rise within a case, because the
    // loop steps by the difference to the one before.
    std::vector<std::pair<int, std::string>> logAfter;  // steps -> the "Log" attribute
    double index;
  };
  // A wait holds the sequence after its line has run, not before. With a wait of 0.1, A is added
  // in step 1, the countdown takes steps 2 to 12, and B follows in step 13. With 0.005 a single
  // step of 0.01 uses up the wait, so B follows in step 3.
  const Case cases[] = {
      {"alternatives: the first line of an index runs", {mark(0, "A"), mark(0, "B")}, {{1, "[A]"}}, 1},
      {"lines in index order run in one step", {mark(0, "A"), mark(1, "B"), mark(2, "C")}, {{1, "[A,B,C]"}}, 3},
      {"a line before its predecessor runs two steps later",
       {mark(1, "A"), mark(0, "B")},
       {{1, "[B]"}, {2, "[B]"}, {3, "[B,A]"}},
       2},
      // Ten subtractions of 0.01 leave a small rest: the 11th step ends the event.
      {"a wait of 0.1 ends at the 11th step after",
       {mark(0, "A", "0.1"), mark(1, "B")},
       {{12, "[A]"}, {13, "[A,B]"}},
       2},
      {"a wait of 1 ends at the 100th step after",
       {mark(0, "A", "1"), mark(1, "B")},
       {{101, "[A]"}, {102, "[A,B]"}},
       2},
      {"a wait of 0.005 ends at the first step after",
       {mark(0, "A", "0.005"), mark(1, "B")},
       {{2, "[A]"}, {3, "[A,B]"}},
       2},
      {"a missing index stops the sequence", {mark(0, "A"), mark(2, "C")}, {{5, "[A]"}}, 1},
      {"Set Trigger Mode with Stop ends the call",
       {"0|0,0,Set Trigger Mode,Auto-Trigger,Stop", mark(1, "A")},
       {{5, "null"}},
       0},
      {"Event Index jumps without advancing again",
       {"0|0,0,Event Index,3", mark(1, "A"), mark(3, "B")},
       {{2, "null"}, {3, "[B]"}},
       4},
      {"Event Index with Stop stops at the index", {"0|0,0,Event Index,2,Stop", mark(2, "B")}, {{5, "null"}}, 2},
      {"a condition count above what holds keeps the line from running",
       {"1/Value,Gold,[Global],-,Greater,10|0,0,Set Value,Log,[Global],List,Add,A"},
       {{3, "null"}},
       0},
  };
  for (const Case& c : cases) {
    Cutscene t(c.lines);
    // Steps already taken. For the checkpoints 12 and 13 the game steps 12 times and then once
    // more.
    int at = 0;
    for (const auto& [steps, log] : c.logAfter) {
      t.game->step(steps - at);
      at = steps;
      EXPECT_EQ(t.global("Log"), log) << c.what << " after " << steps;
    }
    // Read after the last checkpoint. A normal line leaves the index one higher, so after A, B and
    // C it is 3; a line that may not run leaves it where it was.
    EXPECT_EQ(t.m->_CurrentEvent, c.index) << c.what;
    EXPECT_TRUE(t.game->unexpectedErrors().empty()) << c.what;
  }
}

// A cutscene past its last index walks its lines every step; a line of its index that
// arrives later runs on the next step, however it arrives.
TEST(EventsFrame, ALineOfTheIndexArrivingAfterTheEndRuns) {
  struct Case {
    const char* what;
    std::function<void(Manager&)> change;
  };
  // After A and B the current index is 2, where no line exists. The changes bring a line of index
  // 2 by four routes: growing the array, replacing an element, swapping the whole array, and
  // swapping the split values. A manager that remembers that it has nothing left to run must
  // notice all of them.
  const Case cases[] = {
      {"added to the lines", [](Manager& m) { m._Events->push_back(Dynamic(mark(2, "C"))); }},
      {"put in place of a line", [](Manager& m) { (*m._Events)[0] = Dynamic(mark(2, "C")); }},
      {"in new lines", [](Manager& m) { m._Events = runtime::makeArray({Dynamic(mark(2, "C"))}); }},
      {"in a new split of a line",
       [](Manager& m) {
         // Works on a copy and then assigns it, so the manager sees a new map object and not a
         // change inside the old one.
         auto split = std::make_shared<runtime::Map>(*m._BehaviorSplitValues);
         // The key is "Events" plus the text of the line, and the value is its event part cut at
         // the commas. The text still says index 1 and B, while the split says index 2 and C, so C
         // can come only from the split.
         split->set("Events" + mark(1, "B"), scripts::pack::split("2,0,Set Value,Log,[Global],List,Add,C", ","));
         m._BehaviorSplitValues = split;
       }},
  };
  for (const Case& c : cases) {
    // Both lines run in the first step; the other two steps pass with nothing to do, so the change
    // meets a cutscene that has already been idle.
    Cutscene t({mark(0, "A"), mark(1, "B")});
    t.game->step(3);
    ASSERT_EQ(t.global("Log"), "[A,B]") << c.what;
    c.change(*t.m);
    t.game->step();
    EXPECT_EQ(t.global("Log"), "[A,B,C]") << c.what;
    EXPECT_EQ(t.m->_CurrentEvent, 3) << c.what;
  }
}

// While Gold is 5 the test "Greater 10" fails and the sequence stays at index 0 instead of
// skipping the line. The change to 11 has to be noticed by the very next step.
TEST(EventsFrame, ANewlyMetConditionLetsTheWaitingIndexRun) {
  Cutscene t({"1/Value,Gold,[Global],-,Greater,10|0,0,Set Value,Log,[Global],List,Add,A"}, {}, {{"Gold", 5}});
  t.game->step(3);
  EXPECT_EQ(t.global("Log"), "null");
  t.game->engine();
  scripts::Script::setGameAttribute("Gold", 11);
  t.game->step();
  EXPECT_EQ(t.global("Log"), "[A]");
}

TEST(EventsFrame, MalformedLinesAreLoggedAndSkipped) {
  // The bad commands fill the indexes 0 to 6, and "[end]" at index 7 shows that a failed command
  // still advances the sequence. "garbage" and "|" give no usable index and must not stop it
  // either.
  Cutscene t({"garbage", "0|0,0,Fly Away,now", "|", "0|1,0,Set Value,Bag,[Global],List:x,Set,a",
              "0|2,0,Set Value,Num,[Global],-,Set,5", "0|3,0,Set Value,Num,[Global],List,Add,b",
              "0|4,0,Set Value,Huge,[Global],List:123456789,Set,c", "0|5,0,Play Sound,Once,Beep,99",
              "0|6,0,Switch Scene,Nowhere,0,0,0,0,0", mark(7, "end")});
  // The second step checks that nothing is repeated: the counts of 1 below would rise if a bad
  // line ran again.
  t.game->step(2);
  EXPECT_EQ(t.global("Log"), "[end]");
  EXPECT_EQ(t.logged("no command \"Fly Away\""), 1u);
  EXPECT_EQ(t.global("Num"), "5");  // a text holds no list: the Add is skipped
  EXPECT_EQ(t.logged("holds no list"), 1u);
  EXPECT_EQ(t.global("Bag"), "[]");  // not-a-number reads as an index below 0
  EXPECT_EQ(t.global("Huge"), "[]");
  EXPECT_EQ(t.logged("no sound channel 99"), 1u);
  EXPECT_EQ(t.game->errorsContaining("the scene stays"), 1u);
  EXPECT_TRUE(t.game->switches().empty());
  // Ends the first game before the next one is built, so that one game is alive at a time.
  t.game.reset();
  // A line that runs the interpreter of its own actor again is bounded.
  Cutscene self({"0|0,0,Trigger,Actor,One,Events,Events Manager", mark(1, "after")});
  // The Trigger command asks its own manager to run its events while it is already running them.
  // The nesting must end with one log entry, and the sequence must then go on to the next line.
  self.game->step();
  EXPECT_EQ(self.logged("too deeply"), 1u);
  EXPECT_EQ(self.global("Log"), "[after]");
}

TEST(EventsFrame, TheCutsceneFileFollowsTheDataLines) {
  // The placed host finds no file; a host made after the file is shipped reads it.
  Cutscene t({mark(0, "data")}, {{"Cutscene File Name", "events-test.txt"}, {"Trigger Mode", "None"}});
  // A cutscene file that does not exist is no error: the manager keeps the lines from its
  // settings.
  EXPECT_TRUE(t.game->unexpectedErrors().empty());
  // Mixes a Windows line end, blanks around a line and a final newline. The expected list shows
  // the line ends and blanks removed, and the empty piece after the last newline kept as the empty
  // last element.
  const std::string file = "0|1,0,Set Value,Log,[Global],List,Add,file1\r\n  " + mark(2, "file2") + "  \n";
  platform::Assets::getLibrary("default")->addFile("assets/data/events-test.txt",
                                                   std::vector<std::uint8_t>(file.begin(), file.end()));
  // The behaviour reads the file when it is set up, so the test needs a new actor of the host's
  // type after the file has been added.
  Actor& made = *scripts::Script::createRecycledActor(scripts::Script::getActorTypeByName("Host"), 0, 0, 0);
  auto& m = t.game->script<Manager>(made);
  EXPECT_EQ(runtime::toText(m._Events),
            "[" + mark(0, "data") + ",0|1,0,Set Value,Log,[Global],List,Add,file1," + mark(2, "file2") + ",]");
  // With the trigger mode "None" nothing starts the sequence, so the test switches it on by hand.
  // The placed host stays inactive, and the words in the log therefore come from this manager
  // alone.
  m._Activated = true;
  t.game->step();
  EXPECT_EQ(t.global("Log"), "[data,file1,file2]");
  t.game.reset();
  // A name that leaves assets/data/ is refused.
  Cutscene bad({}, {{"Cutscene File Name", "../secrets.txt"}});
  EXPECT_EQ(bad.game->errorsContaining("refused"), 1u);
}

// A cutscene file whose text is not event lines (one without "|", one naming no command
// of the manager's; blank ones aside) is told once as damaged, however many managers
// read it, and read all the same.
TEST(EventsFrame, ACutsceneFileNotOfEventLinesIsToldOnceAsDamaged) {
  const std::string notLines = "it is not a cutscene of event lines: ";
  const struct Case {
    std::string text, why;  // "" for event lines
    std::size_t lines;      // each piece between line ends, the last one too
  } cases[] = {
      {mark(0, "a") + "\n\n  \r\n" + mark(1, "b") + "\n", "", 5},
      // What follows a second "|" is no part of the command.
      {"0|0,0,Get Player Actor|more\n", "", 2},
      {"hello\n", notLines + "line 1 has no \"|\" after its conditions", 2},
      {"0|0,0,Get Player Actor\n\n0|1,0,Say Hello,now\n", notLines + "line 3 names no command of the events manager",
       4},
  };
  for (const Case& c : cases) {
    Cutscene t({}, {{"Cutscene File Name", "events-test.txt"}, {"Trigger Mode", "None"}});
    platform::Assets::getLibrary("default")->addFile("assets/data/events-test.txt",
                                                     std::vector<std::uint8_t>(c.text.begin(), c.text.end()));
    // Two managers read the same file, while the log below may hold one message for it.
    for (int i = 0; i < 2; ++i) {
      Actor& made = *scripts::Script::createRecycledActor(scripts::Script::getActorTypeByName("Host"), 0, 0, 0);
      EXPECT_EQ(t.game->script<Manager>(made)._Events->size(), c.lines) << c.text;  // read all the same
    }
    const std::string told = "Game file assets/data/events-test.txt is damaged (" + c.why + ")";
    // The first check counts messages about any game file, the second the exact text. Together
    // they demand that the single message is the expected one, and that good event lines cause
    // none.
    EXPECT_EQ(t.logged("Game file "), c.why.empty() ? 0u : 1u) << c.text;
    EXPECT_EQ(t.logged(told), c.why.empty() ? 0u : 1u) << c.text;
  }
}

TEST(EventsFrame, SetUpEmptiesThePriorityListAndSplitsThePrioritySetting) {
  Cutscene t({});
  EXPECT_EQ(t.global("CutscenePriority"), "[]");
  // The setting's default text is cut at its comma into the name of the list attribute and the
  // priority. The split is stored under the uncut text.
  EXPECT_EQ(runtime::toText(t.m->_BehaviorSplitValues->get("CutscenePriority,0")), "[CutscenePriority,0]");
}

// ---- triggers ----

// Drops the player onto the host's top and steps until it rests there.
void landOnHost(Cutscene& t) {
  // The player type ignores gravity, so it has to be switched on for the fall. At x 108 the player
  // covers 108 to 124 and overlaps the host's 100 to 116; at y 70 its lower edge is at 86, which
  // leaves 14 pixels to fall to the host's top at 100.
  Actor& p = *t.game->actor(t.player);
  p.setIgnoreGravity(false);
  p.setX(108);
  p.setY(70);
  t.game->step(60);
}

TEST(EventsTriggers, ACollisionOnANamedSideStartsTheSequence) {
  struct Case {
    const char* mode;
    const char* sides;
    bool starts;
    const char* side;
  };
  // The player lands on the top in all four cases. "Top" matches and is remembered as "Up";
  // "Sensor" starts the sequence too, but leaves the remembered side empty. A list without the top
  // does not start it, nor does a collision in the mode "Region".
  const Case cases[] = {{"Player Collision", "Top", true, "Up"},
                        {"Collision", "Sensor", true, ""},
                        {"Collision", "Bottom-Left", false, ""},
                        {"Region", "Top", false, ""}};
  for (const Case& c : cases) {
    Cutscene t({mark(0, "A")}, {{"Trigger Mode", c.mode}, {"Side of Collision", c.sides}});
    t.game->step(3);
    // The player starts beside the host without touching it, so a start before the landing would
    // mean that the mode was ignored.
    EXPECT_FALSE(t.m->_Activated) << c.mode << c.sides;
    landOnHost(t);
    EXPECT_EQ(t.m->_Activated, c.starts) << c.mode << c.sides;
    EXPECT_EQ(t.m->_PlayerCollisionSide, c.side) << c.mode << c.sides;
    EXPECT_EQ(t.global("Log"), c.starts ? "[A]" : "null") << c.mode << c.sides;
    if (c.starts) EXPECT_EQ(t.m->_PlayerActor.get(), t.game->actor(t.player));
  }
}

TEST(EventsTriggers, TheControlStartsOnlyAManagerWhosePriorityIsNotBelowTheHighest) {
  for (const bool outranked : {false, true}) {
    Cutscene t({mark(0, "A")},
               {{"Trigger Mode", "Control"}, {"Start Cutscene Key", "Action1"}, {"Cutscene Priority", "Talks,1"}});
    // "Talks,1" names the list attribute and the priority. Touching the host enters it there as
    // the actor's text followed by "/1".
    landOnHost(t);
    const std::string entry = t.game->actor(t.host)->toString() + "/1";
    EXPECT_EQ(t.global("Talks"), "[" + entry + "]");
    // Adds a rival of priority 2 to the very list that the attribute holds. As 1 is below 2, the
    // key must not start this manager; without the rival its own 1 is the highest.
    if (outranked) scripts::pack::listOf(t.game->gameAttribute("Talks"))->push_back(Dynamic("[Actor 9,Other]/2"));
    EXPECT_FALSE(t.m->_Activated);
    t.game->press("Action1");
    t.game->step();
    t.game->release("Action1");
    t.game->step();
    EXPECT_EQ(t.m->_Activated, !outranked) << outranked;
  }
}

TEST(EventsTriggers, AnOverrideIndexJumpsForwardOnceAndTheJumpIsNotAdvancedAgain) {
  // Waits of 10 last far longer than the 60 steps of the landing, so A's wait is still running
  // when the key is pressed. The jump to index 5 can therefore come only from the key, and the
  // wait of the second line keeps the index there.
  Cutscene t({mark(0, "A", "10"), mark(5, "jumped", "10")},
             {{"Start Cutscene Key", "Action1"}, {"Control Override Index", "5"}});
  landOnHost(t);
  EXPECT_EQ(t.global("Log"), "[A]");
  t.game->press("Action1");
  t.game->step();
  t.game->release("Action1");
  // 5 and not 6: the step that jumps must not also advance, or the line at the target would be
  // skipped. The index left behind is kept in _OldEvent.
  EXPECT_EQ(t.m->_CurrentEvent, 5);
  EXPECT_EQ(t.m->_OldEvent, 0);
  t.game->step(2);
  EXPECT_EQ(t.global("Log"), "[A,jumped]");
}

TEST(EventsTriggers, ARegionStartsWithThePlayerInsideAndAWaitForItEnds) {
  Cutscene t({mark(0, "A"), "0|1,0,Trigger Wait,Region", mark(2, "B")}, {{"Trigger Mode", "Region"}});
  t.game->step(2);
  EXPECT_FALSE(t.m->_Activated);
  // The box covers 130 to 170 by 90 to 130. The player at 140 to 156 by 100 to 116 is inside, the
  // host at 100 to 116 is outside, so the player alone can set it off.
  t.m->_TriggerRegion = scripts::Script::createBoxRegion(130, 90, 40, 40);
  t.game->step();
  EXPECT_TRUE(t.m->_Activated);
  EXPECT_EQ(t.m->_PlayerActor.get(), t.game->actor(t.player));
  EXPECT_EQ(t.global("Log"), "[A]");
  // The step that started the sequence also reached the Trigger Wait line, which is now waiting
  // for the region.
  EXPECT_TRUE(t.m->_RegionTrigger);
  // The player is still inside: the wait ends at the next step, and the line after it.
  t.game->step(3);
  EXPECT_EQ(t.global("Log"), "[A,B]");
}

TEST(EventsTriggers, ACollisionWaitEndsOnlyOnAListedSide) {
  // The sides are listed with a hyphen, so "Left-Right" accepts either side. The first step
  // reaches this line and arms the wait before the player touches anything.
  Cutscene t({"0|0,0,Trigger Wait,Collision,Left-Right", mark(1, "B")});
  t.game->step();
  landOnHost(t);  // a touch from the top
  EXPECT_TRUE(t.m->_CollisionTrigger);
  EXPECT_EQ(t.global("Log"), "null");
  Actor& p = *t.game->actor(t.player);
  // Puts the player level with the host at 72 to 88, which is 12 pixels short of the host's left
  // side at 100, and sends it to the right. This touch is on a listed side and ends the wait.
  p.setY(100);
  p.setX(72);
  p.setXVelocity(20);
  t.game->step(20);
  EXPECT_FALSE(t.m->_CollisionTrigger);
  EXPECT_EQ(t.global("Log"), "[B]");
}

TEST(EventsTriggers, SoundNamesComeFromTheSoundDatabaseNamedInAGameAttribute) {
  // "Value:" adds one more look-up: the attribute "Which" holds "Sounds", and that names the
  // attribute with the map. The key "jump" then gives "Boing".
  Cutscene t({}, {{"Sound Database Game Attribute Name", "Value:Which"}},
             {{"Which", "Sounds"}, {"Sounds", Value::map({{"jump", "Boing"}})}});
  // The event takes its input from _DummyText and leaves the result there. A key that the map
  // lacks leaves the text as it was, prefix included.
  t.m->_DummyText = "Key:jump";
  t.m->_customEvent_SoundFromDatabase();
  EXPECT_EQ(t.m->_DummyText, "Boing");
  t.m->_DummyText = "Key:none";
  t.m->_customEvent_SoundFromDatabase();
  EXPECT_EQ(t.m->_DummyText, "Key:none");
}

TEST(EventsTriggers, StopEventsKeepsTheIndexForTheNextTrigger) {
  // A and B run in the first step, and B's wait of 1 would end about 100 steps later. The 150
  // steps below are longer than that, so a C that is still missing proves the stop, and the index
  // stays on B.
  Cutscene t({mark(0, "A"), mark(1, "B", "1"), mark(2, "C")});
  t.game->step();
  t.m->_customEvent_StopEvents();
  t.m->_HandleCutscene = false;
  t.game->step(150);
  EXPECT_EQ(t.global("Log"), "[A,B]");
  EXPECT_EQ(t.m->_CurrentEvent, 1);
}

// ---- conditions ----

TEST(EventsConditions, EachKindCountsWhenItsTestHolds) {
  struct Case {
    // The text before "|": how many conditions must hold, then the conditions, separated by
    // slashes. The count is a minimum: with A true and B false, "1/A/B" runs the line and "2/A/B"
    // does not.
    const char* conditions;
    Values attributes;
    bool runs;
  };
  // Equal compares texts, so 5 differs from "5.0", while Greater and Smaller compare numbers and
  // fail for "abc". A list index is cut to a whole number, 2.9 to 2, and one outside the list
  // reads null. Not Contain holds for a value that is no list. [Stored]G compares with what an
  // earlier condition of the same line stored. A selector with nobody behind it fails its test.
  const Case cases[] = {
      {"0", {}, true},
      {"1/Value,Gold,[Global],-,Greater,10", {{"Gold", 11}}, true},
      {"1/Value,Gold,[Global],-,Greater,10", {{"Gold", "5"}}, false},
      {"1/Value,Gold,[Global],-,Equal,5", {{"Gold", 5}}, true},
      {"1/Value,Gold,[Global],-,Equal,5.0", {{"Gold", 5}}, false},
      {"1/Value,Gold,[Global],-,Greater,4.5", {{"Gold", 5}}, true},
      {"1/Value,Gold,[Global],-,Different,5", {{"Gold", 6}}, true},
      {"1/Value,Gold,[Global],-,Smaller,abc", {{"Gold", 6}}, false},
      {"1/Value,Bag,[Global],List:2.9,Equal,c", {{"Bag", Value::list({"a", "b", "c"})}}, true},
      {"1/Value,Bag,[Global],List:-1,Equal,null", {{"Bag", Value::list({"a"})}}, true},
      {"1/Value,Bag,[Global],List:99,Equal,null", {{"Bag", Value::list({"a"})}}, true},
      {"1/Value,Bag,[Global],-,Contain,b", {{"Bag", Value::list({"a", "b"})}}, true},
      {"1/Value,Bag,[Global],-,Not Contain,b", {{"Bag", 5}}, true},
      {"1/Value,Bag,[Global],-,Contain,b", {{"Bag", 5}}, false},
      {"1/Value,M,[Global],Map:a,Equal,null", {}, true},
      {"1/Value,Gold,[Global],-,Store,G/Value,Ore,[Global],-,Equal,[Stored]G", {{"Gold", 7}, {"Ore", 7}}, true},
      {"1/Value,Gold,[Global],-,Store,G/Value,Ore,[Global],-,Equal,[Stored]G", {{"Gold", 7}, {"Ore", 8}}, false},
      {"1/Self/Actor Type,Host", {}, true},
      {"1/Self/Actor Type,Hero", {}, false},
      {"1/Self,x/Actor Type,Host", {}, false},
      {"1/Stored,none/Actor Type,Host", {}, false},
      {"2/Value,A,[Global],-,Equal,1/Value,B,[Global],-,Equal,1", {{"A", 1}, {"B", 2}}, false},
      {"1/Value,A,[Global],-,Equal,1/Value,B,[Global],-,Equal,1", {{"A", 1}, {"B", 2}}, true},
      {"1/Elapsed Time,Start,-,Greater,30", {{"Start", 50}}, true},
      {"1/Elapsed Time,Start,-,Smaller,30", {{"Start", 50}}, false},
      {"1/Elapsed Time,Starts,Map:5.0,Greater,60", {{"Starts", Value::map({{"5", 20}})}}, true},
  };
  for (const Case& c : cases) {
    const std::string line = std::string(c.conditions) + "|0,0,Set Value,Log,[Global],List,Add,ran";
    Cutscene t({line}, {}, c.attributes);
    t.game->step();
    EXPECT_EQ(t.global("Log"), c.runs ? "[ran]" : "null") << c.conditions;
  }
}

TEST(EventsConditions, InventoryAmountsAskTheConditionActorsInventory) {
  struct Case {
    const char* condition;
    double held;
    bool runs;
  };
  // "Self" makes the host the actor whose inventory is asked. "Above" is none of the four known
  // operators, so that condition fails although 5 is more than 0.
  const Case cases[] = {{"Inventory,Key,Greater,0", 1, true}, {"Inventory,Key,Greater,0", 0, false},
                        {"Inventory,Key,Equal,2", 2, true},   {"Inventory,Key,Different,2", 2, false},
                        {"Inventory,Key,Smaller,2", 1, true}, {"Inventory,Key,Above,0", 5, false}};
  // Keep the case "Above" last: the constructor clears the recorded calls each time round, so the
  // check after the loop sees that case alone.
  for (const Case& c : cases) {
    Cutscene t({"1/Self/" + std::string(c.condition) + "|0,0,Set Value,Log,[Global],List,Add,ran"});
    // Assigned after the constructor, which sets the amount to 0.
    PackEventsRecorder::amount = c.held;
    t.game->step();
    EXPECT_EQ(t.global("Log"), c.runs ? "[ran]" : "null") << c.condition;
  }
  // The operator outside the four asks nothing.
  EXPECT_TRUE(PackEventsRecorder::calls.empty());
}

// ---- Set Value ----

TEST(EventsSetValue, OperandsFormsAndOperationsOnGameAttributes) {
  struct Case {
    // The commands of one case run in order within a single step, so a later one works on the
    // result of an earlier one: Set 5 and then Modify 2 give 7.
    Lines values;  // "<name>,<form>,<op>,<operand>"
    Values attributes;
    const char* name;
    const char* expected;
  };
  // Modify counts a missing value as 0. Without an index, Remove takes out the first equal
  // element; with one, it goes by position and ignores the operand, and -1 means the last element.
  // Set beyond the end fills the gap with nulls, so index 3 in "[a]" gives "[a,null,null,z]",
  // while Set at -1 changes nothing. An unknown operation still turns a missing value into an
  // empty list.
  const Case cases[] = {
      {{"V,-,Set,5"}, {}, "V", "5"},
      {{"V,-,Set,5", "V,-,Modify,2"}, {}, "V", "7"},
      {{"V,-,Modify,-3"}, {}, "V", "-3"},
      {{"V,List:3,Clear,x"}, {{"V", Value::list({"a"})}}, "V", "null"},
      {{"V,List,Add,a"}, {}, "V", "[a]"},
      {{"V,List:5,Add,b"}, {{"V", Value::list({"a"})}}, "V", "[a,b]"},
      {{"V,List,Remove,a"}, {{"V", Value::list({"a", "b", "a"})}}, "V", "[b,a]"},
      {{"V,List:0,Remove,x"}, {{"V", Value::list({"a", "b", "a"})}}, "V", "[b,a]"},
      {{"V,List:1,Remove,x"}, {{"V", Value::list({"a", "b", "a"})}}, "V", "[a,a]"},
      {{"V,List:-1,Remove,x"}, {{"V", Value::list({"a", "b", "a"})}}, "V", "[a,b]"},
      {{"V,List:3,Set,z"}, {{"V", Value::list({"a"})}}, "V", "[a,null,null,z]"},
      {{"V,List:-1,Set,z"}, {{"V", Value::list({"a"})}}, "V", "[a]"},
      {{"V,List:0,Modify,2"}, {{"V", Value::list({"3"})}}, "V", "[5]"},
      {{"V,Map:hp,Modify,-3"}, {}, "V", "{hp => -3}"},
      {{"V,Map,Set,x"}, {}, "V", "{null => x}"},
      {{"V,Map:hp,Remove,x"}, {{"V", Value::map({{"hp", 1}, {"mp", 2}})}}, "V", "{mp => 2}"},
      {{"V,List,Frobnicate,x"}, {}, "V", "[]"},
      {{"Coins,-,Store,C0", "V,-,Set,[Stored]C0"}, {{"Coins", 12}}, "V", "12"},
      {{"V,-,Set,[Stored]none"}, {}, "V", "null"},
  };
  for (const Case& c : cases) {
    Lines lines;
    int i = 0;
    for (const auto& v : c.values) {
      // Cuts after the name to put the scope in: "V,List,Add,a" becomes "V,[Global],List,Add,a".
      const auto comma = v.find(',');
      lines.push_back("0|" + std::to_string(i++) + ",0,Set Value," + v.substr(0, comma) + ",[Global]" +
                      v.substr(comma));
    }
    Cutscene t(lines, {}, c.attributes);
    t.game->step();
    EXPECT_EQ(t.global(c.name), c.expected) << c.values.back();
  }
}

TEST(EventsSetValue, SetStoresTextModifyNumbersAndStoreSharesTheObject) {
  Cutscene t({"0|0,0,Set Value,V,[Global],-,Set,5", "0|1,0,Set Value,Bag,[Global],-,Store,Mine",
              "0|2,0,Set Value,Bag,[Global],List,Add,x", "0|3,0,Set Value,R,[Global],-,Set,[Random],10,2"},
             {}, {{"Bag", Value::list({"a"})}});
  t.game->step();
  // Set stores the operand as text, so the type is checked here; the text form alone could not
  // tell "5" from 5.
  EXPECT_TRUE(t.game->gameAttribute("V").isString());
  // The stored list is the attribute's own list, so the later Add shows in both.
  EXPECT_EQ(runtime::toText(t.m->_StoredValuesMap->get("Mine")), "[a,x]");
  // The bounds were given as 10 and 2, the larger first. The result must still lie from 2 up to,
  // but not including, 10.
  const double r = runtime::toNumber(Dynamic(t.global("R")));
  EXPECT_GE(r, 2);
  EXPECT_LT(r, 10);
}

TEST(EventsSetValue, LocalValuesNeedALiveEventActorAndBehaviourScopesWriteBack) {
  // After Set Actor finds nobody there is no event actor, so the last line must not change Hp,
  // which stays 9. The scope "Scorer:actor" with a small letter must not touch the list either, or
  // "lost" would show up in it.
  Cutscene t({"0|0,0,Set Value,Hp,[Local],-,Set,9", "0|1,0,Set Value,_Stats,Scorer:Actor,List,Add,won",
              "0|2,0,Set Value,_Stats,Board:Scene,-,Set,4", "0|3,0,Set Value,_Stats,Scorer:actor,-,Set,lost",
              "0|4,0,Set Actor,Stored Actor,nobody", "0|5,0,Set Value,Hp,[Local],-,Set,1"},
             {}, {});
  Actor& host = *t.game->actor(t.host);
  // Gives the receiver a list to start from. "[a,won]" below then shows that the manager read the
  // behaviour's own value and wrote the changed one back.
  host.setValue("Scorer", "_Stats", runtime::makeArray({Dynamic("a")}));
  t.game->step();
  EXPECT_EQ(runtime::toText(host.getActorValue("Hp")), "9");
  EXPECT_EQ(runtime::toText(host.getValue("Scorer", "_Stats")), "[a,won]");
  EXPECT_EQ(runtime::toText(scripts::Script::getValueForScene("Board", "_Stats")), "4");
  EXPECT_TRUE(t.m->_EventActor.get() == nullptr);
  EXPECT_TRUE(t.game->unexpectedErrors().empty());
}

// ---- command families: what reaches the receivers ----

struct FamilyCase {
  // The index and the wait, both 0, are put in front by expectFamily.
  const char* line;  // the event part of the line of index 0
  Calls calls;
};

// The array is taken by reference so that its length is known. The recorded calls must match
// completely and in order, so an extra message fails a case as well as a missing one; an empty
// list states that nothing may be sent.
template <std::size_t N>
void expectFamily(const FamilyCase (&cases)[N]) {
  for (const FamilyCase& c : cases) {
    Cutscene t({std::string("0|0,0,") + c.line});
    t.game->step();
    EXPECT_EQ(PackEventsRecorder::calls, c.calls) << c.line;
    EXPECT_TRUE(t.game->unexpectedErrors().empty()) << c.line;
  }
}

TEST(EventsCommands, ScreenCommandsSendToTheScenesBehaviours) {
  // Colours are packed as red * 65536 + green * 256 + blue: 255,128,0 gives 16744448. Parts are
  // not limited to 255, so a green of 256 gives 65536. "To Actor" takes the host's centre, 100 + 8
  // = 108. A slide of 0 sends no SlideCamera. A Trigger for "Actr" goes to the scene, since it is
  // not exactly "Actor".
  const FamilyCase cases[] = {
      {"Tint Screen,255,128,0,50,Multiply,Screen,1,0", {"TintFullScreen(16744448,50,Multiply,Screen,1,0)"}},
      {"Tint Screen,0,256,0,20,Add,3,2,1.5", {"TintFullScreen(65536,20,Add,3,2,1.5)"}},
      {"Remove Tint,-,0", {"RemoveTint(0,-)"}},
      {"Move Camera,40,50,2,Strong In", {"SlideCamera(40,50,2,Strong In)"}},
      {"Move Camera,To Actor,50,2,None", {"SlideCamera(108,50,2,None)"}},
      {"Move Camera,40,50,0,None", {}},
      {"Auto-Scroll,Loop", {"SetAutoScroll(Loop)"}},
      {"Modify Timer,Stage1,Reset", {"ModifyTimerID(Stage1,Reset)"}},
      {"Timer State,Activate,Go", {"SetTimerState(Activate,false)"}},
      {"Timer State,Stage1,Activate", {"SetTimerState(Stage1,true)"}},
      {"Set In-Game Time,By,1,30", {"MoveInGameTimeBy(1,30)"}},
      {"Set In-Game Time,Forward,6,0", {"MoveInGameTimeTo(true,6,0)"}},
      {"Set In-Game Time,Back,6,0", {"MoveInGameTimeTo(false,6,0)"}},
      {"Trigger,Scene,All,Wave", Calls(std::size(SCENE_NAMES), "SceneWave()")},
      {"Trigger,Actr,One,Wave,Board", {"SceneWave()"}},
      {"Trigger,Actor,One,Wave,Scorer", {"Wave()"}},
      {"Trigger,Scene,Some,Wave", {}},
  };
  expectFamily(cases);
}

TEST(EventsCommands, EffectItemAndProgressionCommandsSendToTheEventActor) {
  // Some messages order their arguments differently from the line: Set Equipment sends the slot
  // first, and a temporary modifier sends its value last. 255,0,128 packs to 16711808. The point
  // "-32 Self" is 32 above the host's centre, 108 - 32 = 76. Unknown words such as "Spend" send
  // nothing.
  const FamilyCase cases[] = {
      {"Particles,Activate,Sparks", {"SetParticlePreset(Sparks,true)"}},
      {"After Image,Off,Trail", {"AfterImagePreset(Trail,false)"}},
      {"Aura,Activate,Glow", {"ActorAuraPreset(Glow,true)"}},
      {"Color Swap,Night", {"SwapColorMode(Night)"}},
      {"Outline,2,255,0,128", {"SetActorOutline(2,16711808)"}},
      {"Call Options,Shop", {"CallActorOptionSet(Shop)"}},
      {"Call Options", {"CallActorOptionSet(null)"}},
      {"Item,Add,Key,3", {"AddItem(Key,3)"}},
      {"Item,Add,Key,2.5", {"AddItem(Key,2.5)"}},
      {"Item,Take,Key,1", {"RemoveItem(Key,1)"}},
      {"Item,Erase,Key,5,9", {"EraseItem(Key)"}},
      {"Modify Money,Multiply,2", {"MultiplyMoney(2)"}},
      {"Modify Money,Modify,-5", {"ModifyMoney(-5)"}},
      {"Modify Money,Spend,5", {}},
      {"Change Difficulty,Hard", {"ChangeDifficulty(Hard)"}},
      {"Set Equipment,Sword,Hand", {"SetEquipment(Hand,Sword)"}},
      {"Apply Modifier,Strength,5,Permanent,10", {"AddPermanentCharacterStatusModifier(Strength,5)"}},
      {"Apply Modifier,Strength,5,0,10", {"AddTemporaryCharacterStatusModifier(Strength,0,10,5)"}},
      {"Award Experience,-,50", {"ModifyExperience(-,50)"}},
      {"Award Experience,Combat,[Reset]", {"ModifyExperience(Combat,[Reset])"}},
      {"Skill,Teach,Dash", {"TeachSkill(Dash)"}},
      {"Skill,Forget,Dash", {"ForgetSkill(Dash)"}},
      {"Go to Point,Wait,Single,120 Scene,-32 Self,Walk", {"GoToPoint(120,76,Walk)"}},
      {"Go to Point,Wait,Pathfind,120 Scene,0 Scene,Walk", {}},
  };
  expectFamily(cases);
}

TEST(EventsCommands, ItemsAndMoneyReachTheEventActorsInventoryAndMoney) {
  // The real behaviours answer here in place of recorders. Money goes from 0 to 25 and is doubled
  // to 50. The condition for three gems is tested after the Add and before the Take, so the log
  // entry proves that a condition sees the effect of earlier lines in the same step.
  Cutscene t({"0|0,0,Item,Add,Gem,3", "0|1,0,Modify Money,Modify,25", "0|2,0,Modify Money,Multiply,2",
              "1/Self/Inventory,Gem,Equal,3|3,0,Set Value,Log,[Global],List,Add,three gems", "0|4,0,Item,Take,Gem,1",
              "0|5,0,Item,Add,Apple,1", "0|6,0,Item,Erase,Apple"},
             {}, {{"Item Database", Value::list({"ID=>Gem|MultiStack=>yes", "ID=>Apple|Name=>Red Apple"})}}, false,
             [](gamekit::ActorTypeSpec& type) {
               type.behavior("scripts.Design_662_662_Inventory", {}, "Inventory");
               type.behavior("scripts.Design_664_664_Money", {{"Create Display", false}}, "Money");
             });
  t.game->step();
  Actor& host = *t.game->actor(t.host);
  EXPECT_EQ(t.global("Log"), "[three gems]");
  EXPECT_EQ(runtime::toNumber(host.say("Inventory", "_customBlock_GetAmount", runtime::makeArray({Dynamic("Gem")}))),
            2);
  EXPECT_EQ(runtime::toNumber(host.say("Inventory", "_customBlock_GetAmount", runtime::makeArray({Dynamic("Apple")}))),
            0);
  EXPECT_EQ(runtime::toNumber(host.getValue("Money", "_CurrentMoney")), 50);
  EXPECT_TRUE(t.game->unexpectedErrors().empty());
}

TEST(EventsCommands, SkillsAndDifficultyReachTheEventActorsBehaviours) {
  // Two skills are taught and one is forgotten, so the remaining "[Leap]" shows that both kinds of
  // message arrived and that Forget removes just the named skill.
  Cutscene t(
      {"0|0,0,Skill,Teach,Dash", "0|1,0,Skill,Teach,Leap", "0|2,0,Skill,Forget,Dash", "0|3,0,Change Difficulty,Hard"},
      {}, {}, false, [](gamekit::ActorTypeSpec& type) {
        type.behavior("scripts.Design_688_688_UseSkill", {}, "Use Skill");
        type.behavior("scripts.Design_689_689_DifficultyMode", {{"Difficulty Global Value Name", ""}},
                      "Difficulty Mode");
      });
  t.game->step();
  Actor& host = *t.game->actor(t.host);
  EXPECT_EQ(runtime::toText(host.getValue("Use Skill", "_KnownSkills")), "[Leap]");
  EXPECT_EQ(runtime::toText(host.getValue("Difficulty Mode", "_Difficulty")), "Hard");
}

TEST(EventsCommands, EquipmentAndStatusModifiersReachTheEventActorsBehaviours) {
  // The line names the item first and the slot second. For a permanent modifier the last field,
  // 10, is not passed on: the message has room for the name and the value alone.
  Cutscene t({"0|0,0,Set Equipment,Leather,Weapon", "0|1,0,Apply Modifier,Strength,5,Permanent,10"}, {}, {}, false,
             [](gamekit::ActorTypeSpec& type) {
               type.behavior("scripts.Design_691_691_Equipment", {}, "Equipment");
               type.behavior("scripts.Design_690_690_CharacterStatus", {}, "Character Status");
             });
  t.game->step();
  Actor& host = *t.game->actor(t.host);
  // The slot comes first in the message: the id lands in the slot.
  EXPECT_EQ(runtime::toText(
                scripts::pack::entryOf(scripts::pack::mapOf(host.getValue("Equipment", "_EquippedIDs")), "Weapon")),
            "Leather");
  EXPECT_EQ(
      runtime::toText(scripts::pack::entryOf(
          scripts::pack::mapOf(host.getValue("Character Status", "_CharacterStatusPermanentModifiers")), "Strength")),
      "5");
}

TEST(EventsCommands, ACommandWhoseBehaviourTheEventActorLacksIsLoggedAsUnavailable) {
  // No recorders and no real behaviours are attached, so none of the three commands finds its
  // receiver. Each is logged, with the name of the behaviour it wanted, and the sequence goes on.
  Cutscene t({"0|0,0,Change Difficulty,Hard", "0|1,0,Skill,Teach,Dash", "0|2,0,Item,Add,Key,1", mark(3, "went on")}, {},
             {}, false);
  t.game->step();
  EXPECT_EQ(t.logged("the command is unavailable"), 3u);
  EXPECT_EQ(t.logged("\"Difficulty Mode\""), 1u);
  EXPECT_EQ(t.global("Log"), "[went on]");
  EXPECT_TRUE(t.game->unexpectedErrors().empty());
}

TEST(EventsCommands, RandomAmountsAreWholeNumbersInEitherOrder) {
  for (const char* line : {"0|0,0,Item,Add,Key,5,1", "0|0,0,Award Experience,-,1,5"}) {
    // Repeated because a single draw could be whole or within the bounds by chance.
    for (int run = 0; run < 5; ++run) {
      Cutscene t({line});
      t.game->step();
      ASSERT_EQ(PackEventsRecorder::calls.size(), 1u);
      const std::string call = PackEventsRecorder::calls[0];
      // Takes the text between the first comma and the closing bracket: "AddItem(Key,3)" gives
      // "3".
      const std::string amount = call.substr(call.find(',') + 1, call.size() - call.find(',') - 2);
      const double n = std::stod(amount);
      EXPECT_EQ(n, std::floor(n)) << call;
      // Both ends are allowed, unlike the [Random] operand of Set Value, which leaves out the
      // upper one.
      EXPECT_GE(n, 1);
      EXPECT_LE(n, 5);
    }
  }
}

TEST(EventsCommands, CommandsOnTheEventActorDoNothingWithoutALiveOne) {
  for (const char* line :
       {"Particles,Activate,x", "Item,Add,Key,1", "Skill,Teach,Dash", "Dialog,Complete,[No Sound],-,-,-,Hi",
        "Go to Point,Wait,Single,0 Scene,0 Scene,-", "Outline,1,1,1,1"}) {
    // Index 0 takes the event actor away, index 1 is the command under test. Dialog with
    // "Complete" and Go to Point with "Wait" hold the sequence when they have an actor, so
    // reaching index 2 also shows that they do not wait for nobody.
    Cutscene t({"0|0,0,Set Actor,Stored Actor,nobody", std::string("0|1,0,") + line, mark(2, "went on")});
    t.game->step();
    EXPECT_TRUE(PackEventsRecorder::calls.empty()) << line;
    EXPECT_EQ(t.global("Log"), "[went on]") << line;
  }
}

TEST(EventsCommands, DialogSendsTheTextAfterTheEighthCommaAndHoldsAsItsModeSays) {
  // The text is what follows the eighth comma of the event part, so its own comma in "Hello,
  // traveller" is kept. Current Event 5 lets the cutscene begin at index 5 without lines for 0 to
  // 4.
  Cutscene t({"0|5,0,Dialog,Complete,[No Sound],-,-,-,Hello, traveller", mark(6, "next")},
             {{"Current Event", 5}, {"Skip Dialog Key", "Action1"}});
  t.game->step();
  EXPECT_EQ(PackEventsRecorder::calls, Calls{"DisplayDialog(Hello, traveller)"});
  EXPECT_EQ(t.global("Log"), "null");
  t.game->step(5);
  EXPECT_EQ(t.global("Log"), "null");
  // The look-up names just the class, though the host carries a recorder for each of HOST_NAMES.
  // "Dialog Interface" comes first in that array and should stay there, because the flag must be
  // set on the recorder that the manager watches.
  t.game->script<PackEventsRecorder>(*t.game->actor(t.host))._DialogComplete = true;
  t.game->step(2);
  EXPECT_EQ(t.global("Log"), "[next]");
  t.game.reset();

  Cutscene proceed({"0|0,0,Dialog,Proceed,[No Sound],-,-,Boxy,Hi", mark(1, "next")});
  proceed.game->step();
  // The preset has to arrive before the text it applies to. In the first dialog the preset was
  // "-", and no DialogPreset was sent.
  EXPECT_EQ(PackEventsRecorder::calls, (Calls{"DialogPreset(Boxy)", "DisplayDialog(Hi)"}));
  EXPECT_EQ(proceed.global("Log"), "[next]");
  proceed.game.reset();

  // The wait of 5 would last about 500 steps. The key is pressed after 3, so it is the key that
  // ends the dialog.
  Cutscene skip({"0|0,5,Dialog,Key Input,[No Sound],-,[Skip],-,Hi", mark(1, "next")}, {{"Skip Dialog Key", "Action1"}});
  skip.game->step(3);
  skip.game->press("Action1");
  skip.game->step();
  skip.game->release("Action1");
  skip.game->step();
  // The stop goes to every behaviour of the event actor.
  Calls stopped{"DisplayDialog(Hi)"};
  stopped.insert(stopped.end(), std::size(HOST_NAMES), "StopDialog()");
  EXPECT_EQ(PackEventsRecorder::calls, stopped);
  EXPECT_EQ(skip.global("Log"), "[next]");
  skip.game.reset();

  Cutscene shortLine({"0|0,0,Dialog,Proceed"});
  shortLine.game->step();
  // Missing fields do not stop the command. The absent preset reads as null, which is not "-", and
  // so it is sent; the absent text is empty.
  EXPECT_EQ(PackEventsRecorder::calls, (Calls{"DialogPreset(null)", "DisplayDialog()"}));
}

TEST(EventsCommands, GoToPointWithWaitHoldsUntilThePointIsReached) {
  Cutscene t({"0|0,0,Go to Point,Wait,Single,10 Scene,20 Scene,-", mark(1, "there")});
  t.game->step(4);
  EXPECT_EQ(t.global("Log"), "null");
  // Here the receiver is picked by its display name, so of all the host's recorders just the one
  // that got the GoToPoint message reports the arrival.
  t.game->actor(t.host)->setValue("Go to Point", "_PointReached", true);
  t.game->step(2);
  EXPECT_EQ(t.global("Log"), "[there]");
}

TEST(EventsCommands, ActorCommandsMoveTurnAndChangeTheEventActor) {
  // Index 2 puts the host's centre 10 right of the player's, 148 + 10 = 158, so its left edge is
  // at 150; "Bottom" puts its lower edge at 100, so its top is at 84. From index 7 on the event
  // actor is the new crate: "0 Scene Center" centres its 8 pixels on 0, which gives x -4, and "-"
  // leaves y alone.
  Cutscene t({"0|0,0,Get Player Actor", "0|1,0,Face Player,4Directions,Facing",
              "0|2,0,Set Position,10 Player,100 Scene Bottom", "0|3,0,Set Speed,-,5", "0|4,0,Set Turning Speed,180",
              "0|5,0,Animation,Free,-,Wave", "0|6,0,Create,Crate,On Scene,30,40,Open,0,0,0,Store,box",
              "0|7,0,Set Actor,Stored Actor,box", "0|8,0,Set Position,0 Scene Center,-", "0|9,0,Gravity,enable"});
  t.game->step();
  Actor& host = *t.game->actor(t.host);
  EXPECT_EQ(runtime::toText(host.getActorValue("Facing")), "Right");
  EXPECT_EQ(host.getX(), 150);
  EXPECT_EQ(host.getY(), 84);
  EXPECT_EQ(host.getAnimation(), "Wave");
  EXPECT_EQ(runtime::toText(host.getActorValue("CurrentAnimation")), "Wave");
  Actor& box = t.game->first(OTHER);
  EXPECT_EQ(&box, t.m->_EventActor.get());
  EXPECT_EQ(box.getAnimation(), "Open");
  EXPECT_EQ(box.getX(), -4);
  // The command was given "enable" with a small letter, and the crate is left ignoring gravity.
  EXPECT_TRUE(box.ignoresGravity());
}

TEST(EventsCommands, TweensFiltersAndRemovalChangeTheEventActor) {
  // "by 32 0" is relative, so x ends at 172; "200 50" is in per cent, so the scales end at 2 and
  // 0.5. The wait of 1 at index 5 keeps the filters and the actor in place until the tweens are
  // over. Change Layer then meets a removed actor and must not stop the sequence.
  Cutscene t({"0|0,0,Set Actor,Type,Hero", "0|1,0,Tween,Slide,by 32 0,0.5", "0|2,0,Tween,Grow,200 50,0.5",
              "0|3,0,Actor Effect,Sepia", "0|4,0,Actor Effect,Tint,255,0,0,50", "0|5,1,Set Speed,-,5",
              "0|6,0,Actor Effect,Remove", "0|7,0,Kill Actor", "0|8,0,Change Layer,0", mark(9, "done")});
  Actor& hero = *t.game->actor(t.player);
  // An actor may have no filter list at all, which counts as 0.
  auto filters = [&] { return hero.bitmapFilters ? hero.bitmapFilters->size() : 0u; };
  t.game->step();
  EXPECT_EQ(filters(), 2u);  // filters add up
  EXPECT_EQ(runtime::toText(t.m->_Effect), "Tint");
  EXPECT_EQ(hero.getYVelocity(), 5);
  // 60 steps are more than the 50 of the tweens, yet end before the wait of 1 does. The 50 steps
  // further down carry the test past that wait.
  t.game->step(60);
  EXPECT_EQ(hero.getX(), 140 + 32);
  EXPECT_EQ(hero.realScaleX, 2);
  EXPECT_EQ(hero.realScaleY, 0.5);
  t.game->step(50);
  EXPECT_EQ(filters(), 0u);
  EXPECT_FALSE(hero.isAlive());
  EXPECT_EQ(t.global("Log"), "[done]");
}

TEST(EventsCommands, SoundsPlayOnceOrLoopOnTheirChannelsAndKeysComeFromTheDatabase) {
  Cutscene t(
      {"0|0,0,Play Sound,Once,Sound 731,3", "0|1,0,Play Sound,Loop,Key:jump,5,0", "0|2,0,Play Sound,Once,Silence,6"},
      {{"Sound Database Game Attribute Name", "Sounds"}}, {{"Sounds", Value::map({{"jump", "Sound 731"}})}});
  t.game->step();
  EXPECT_EQ(t.game->soundsOn(3), std::vector<std::int32_t>{731});
  // The start position restarts the looping sound there.
  EXPECT_EQ(t.game->soundsOn(5), (std::vector<std::int32_t>{731, 731}));
  // "Silence" is not a sound of this scene, so the command leaves its channel empty.
  EXPECT_TRUE(t.game->soundsOn(6).empty());
  bool looped = false;
  // The sounds on a channel do not tell whether they loop, so the recorded starts are searched for
  // a looping one on channel 5.
  for (const auto& s : t.game->sounds()) looped |= s.channel == 5 && s.loop;
  EXPECT_TRUE(looped);
}

TEST(EventsCommands, SwitchSceneFadesToANamedSceneAndQueuesTheEventActorsType) {
  Cutscene t({"0|0,0,Switch Scene,Elsewhere,0.5,0.25,255,0,0,[Set Actor],200,300,Bottom"}, {}, {}, true, {},
             [](SceneBuilder& s) { s.otherScene(1001, "Elsewhere"); });
  t.game->step();
  // The actor is queued in the step of the command, while the fade is still to come, so it can be
  // checked before the switch.
  auto& queued = t.game->engine().actorsToCreateInNextScene;
  ASSERT_EQ(queued.size(), 1u);
  // The point is the bottom centre of the 16 x 16 host.
  EXPECT_EQ(queued[0]->x, 192);
  EXPECT_EQ(queued[0]->y, 284);
  EXPECT_EQ(queued[0]->type->name, "Host");
  // The two fade times add up to 0.75, or 75 steps, so the switch has been made after 80.
  t.game->step(80);
  ASSERT_EQ(t.game->switches().size(), 1u);
  EXPECT_EQ(t.game->switches()[0].scene, 1001);
}

TEST(EventsCommands, AnimationsByNameOrByTheFacingTable) {
  // The table entry holds pairs of facing and animation, separated by slashes. With Facing set to
  // "Left", "Walker" gives the animation "Left", which replaces the earlier "Wave". "NoTable" has
  // no entry and must leave that animation as it is.
  Cutscene t({"0|0,0,Animation,Free,1,Wave", "0|1,0,Set Value,Facing,[Local],-,Set,Left",
              "0|2,0,Animation,Facing,-,Walker", "0|3,0,Animation,Facing,-,NoTable"},
             {{"Cutscene Animation by Facing", Value::map({{"Walker", "Right,Wave/Left,Left"}})}});
  t.game->step();
  Actor& host = *t.game->actor(t.host);
  EXPECT_EQ(host.getAnimation(), "Left");
  EXPECT_EQ(runtime::toText(host.getActorValue("CurrentAnimation")), "Left");
}

TEST(EventsCommands, FacePlayerAnglesFollowTheTableAndItsSectorsAcrossZero) {
  struct Case {
    int dx, dy;
    const char* table;
    const char* facing;
  };
  // dx and dy are the player's offset from the host, with y growing downwards. Straight right lies
  // on the angle 0, inside a sector that reaches across it. A direction for which the table has no
  // sector, such as the diagonal in "4Directions", leaves Facing unset, and so does a table that
  // does not exist.
  const Case cases[] = {{40, 0, "4Directions", "Right"}, {0, -40, "4Directions", "Up"},
                        {0, -40, "2Directions", "null"}, {0, 40, "2Directions", "Left"},
                        {40, 40, "4Directions", "null"}, {40, 40, "8Directions", "DownRight"},
                        {40, 0, "NoTable", "null"}};
  for (const Case& c : cases) {
    Cutscene t({"0|0,0,Get Player Actor", "0|1,0,Face Player," + std::string(c.table) + ",Facing"});
    // The host stands at (100, 100) and both actors are the same size, so the offset of their
    // corners is also that of their centres.
    t.game->actor(t.player)->setX(100 + c.dx);
    t.game->actor(t.player)->setY(100 + c.dy);
    t.game->step();
    EXPECT_EQ(runtime::toText(t.game->actor(t.host)->getActorValue("Facing")), c.facing)
        << c.dx << "," << c.dy << c.table;
  }
}

TEST(EventsCommands, ShakeRunsForItsTime) {
  // The command runs in step 1 and the time of 0.05 is used up in steps 2 to 6, so the shaking is
  // still on after 5 steps and over after 6. The strength is given in per cent: 40 arrives as 0.4.
  Cutscene t({"0|0,0,Shake Screen,0.05,40"});
  // Counted from the step after the command, 0.01 a step.
  t.game->step(5);
  EXPECT_TRUE(t.m->_IsShaking);
  t.game->step();
  EXPECT_FALSE(t.m->_IsShaking);
  ASSERT_FALSE(t.game->shakes().empty());
  EXPECT_EQ(t.game->shakes()[0].intensity, 0.4);
}

}  // namespace
