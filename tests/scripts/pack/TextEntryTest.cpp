// The pack's text entry and new game: "Text Input" (typing and editing, character
// sets and case, keyboard keys and the window system's text input, grid and option
// moves, the per-step controls, confirming), the menus' information condition check,
// and "New Game" (first run, the reset and the move to the first scene).
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/Convert.h"
#include "scripts/pack/InformationCheck.h"
#include "scripts/pack/PackToolkit.h"
#include "scripts/pack/controls/ResizeSceneMenuWindow.h"
#include "scripts/pack/entry/NewGame.h"
#include "scripts/pack/entry/TextInput.h"
#include "support/gamekit/GameKit.h"
#include "zorbyne/behavior/ScriptImages.h"
#include "zorbyne/engine/Engine.h"

namespace {

using gamekit::Game;
using gamekit::SceneBuilder;
using gamekit::Value;
using gamekit::Values;
using scripts::Design_699_699_TextInput;
using scripts::Design_700_700_NewGame;
using scripts::pack::hasKey;

// The builder attaches a behaviour by this string while sceneScript finds it by its C++ type, so
// the string and the type used in a fixture have to name the same class.
constexpr const char* INPUT = "scripts.Design_699_699_TextInput";
constexpr const char* NEW_GAME = "scripts.Design_700_700_NewGame";

// A scene with the text input (grid controls on the Nav controls), opened and faded
// in: 0.3 s of fade, so 30 steps and one more for the fade-in end.
struct Entry {
  SceneBuilder s{1000, "Entry"};
  std::unique_ptr<Game> game;
  // Points into the running game, which owns the script; it is good only as long as game lives.
  Design_699_699_TextInput* t = nullptr;

  // The values given are put after the base ones below. With open false the menu stays closed, for
  // tests that open it themselves, look at it during its fade, or need only its fields and events.
  explicit Entry(Values values = {}, bool open = true) {
    // These controls are the names that the tests press and release. The empty window list keeps
    // the fixture free of a window actor; windowScene below builds a scene that has one.
    Values v{{"Text Global Value Name", "Name"},      {"Next Column Control", "Nav_Right"},
             {"Previous Column Control", "Nav_Left"}, {"Next Row Control", "Nav_Down"},
             {"Previous Row Control", "Nav_Up"},      {"Select Character Control", "Action1"},
             {"Erase Character Control", "Action2"},  {"Initial Menu Mode", "PickCharacter"},
             {"Menu Windows", Value::list({})}};
    v.insert(v.end(), values.begin(), values.end());
    s.behavior(INPUT, std::move(v), "Text Input");
    game.reset();
    game = Game::build(s);
    t = &game->sceneScript<Design_699_699_TextInput>();
    if (open) {
      // Opening loads the stored or default text into the field, so a test that wants a text of
      // its own writes it after this constructor. The 32 steps cover the 31 of the fade-in, since
      // controls pressed during the fade are ignored.
      t->_customEvent_CallTextInput();
      game->step(32);
    }
  }
  // Writes the two fields directly instead of sending move events, so nothing wraps, clamps or
  // hands over to the options here: the caller has to name a cell of the grid in use.
  void at(double row, double column) {
    t->_CurrentRow = row;
    t->_CurrentColumn = column;
  }
  // Gives the field as it stands in the menu. The global value "Name" is a separate thing, written
  // by a confirmation that succeeds.
  std::string text() const { return scripts::pack::textOf(t->_CurrentText); }
};

// ---- typing and editing ----

struct EditCase {
  // One edit on an open menu: the limit and the case go in as attributes when the scene is built,
  // while the start text is written later, straight into the field.
  const char* name;
  const char* start;
  double limit;
  const char* textCase;
  // Run once on the open menu, with no step after it: what it does has to be in the text at once.
  std::function<void(Entry&)> act;
  const char* expected;
};

class Editing : public ::testing::TestWithParam<EditCase> {};

// The start text is set after the menu has opened, because opening would replace it with the
// stored or default text. It does not pass through the limit.
TEST_P(Editing, GivesTheText) {
  const EditCase& c = GetParam();
  Entry e({{"Character Limit", c.limit}, {"Text Case", c.textCase}});
  e.t->_CurrentText = c.start;
  c.act(e);
  EXPECT_EQ(e.text(), c.expected);
}

// Text is UTF-8, so a character may take several bytes: the é of "Zoé" takes two, and erasing must
// take both away to leave "Zo". Erasing an empty text has to leave it empty. The case names become
// test names, so they must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(TextInput, Editing,
                         ::testing::Values(EditCase{"cell_M", "", 16, "None",
                                                    [](Entry& e) {
                                                      // The first rows hold ten cells with the letters in
                                                      // order, so row 1, column 2 is number 1 * 10 + 2 =
                                                      // 12 counted from 0: M.
                                                      e.at(1, 2);
                                                      e.t->_customEvent_SelectCharacter();
                                                    },
                                                    "M"},
                                           EditCase{"lower_case_cell", "ab", 16, "Lower",
                                                    [](Entry& e) {
                                                      // Row 0, column 2 is C. The case is applied to the
                                                      // letter as it is added, so "ab" becomes "abc"; the
                                                      // text already there is not what this case is about.
                                                      e.at(0, 2);
                                                      e.t->_customEvent_SelectCharacter();
                                                    },
                                                    "abc"},
                                           EditCase{"cell_without_character_adds_a_blank", "AB", 16, "None",
                                                    [](Entry& e) {
                                                      // A place of the grid that has no character in the
                                                      // set: selecting it still adds something, a blank,
                                                      // so "AB" grows to three characters.
                                                      e.at(4, 5);
                                                      e.t->_customEvent_SelectCharacter();
                                                    },
                                                    "AB "},
                                           EditCase{"limit_stops_the_cell", "ABCD", 4, "None",
                                                    [](Entry& e) {
                                                      // Four characters at a limit of 4: the A of this
                                                      // cell is dropped and the text is left as it was,
                                                      // not shifted or overwritten.
                                                      e.at(0, 0);
                                                      e.t->_customEvent_SelectCharacter();
                                                    },
                                                    "ABCD"},
                                           EditCase{"erase_then_room_again", "ABCD", 4, "None",
                                                    [](Entry& e) {
                                                      // Erasing takes "ABCD" to "ABC", three characters
                                                      // under a limit of 4, so the 7 at row 3, column 7
                                                      // fits again.
                                                      e.t->_customEvent_EraseCharacter();
                                                      e.at(3, 7);
                                                      e.t->_customEvent_SelectCharacter();
                                                    },
                                                    "ABC7"},
                                           EditCase{"erase_an_accented_letter_whole", "Zoé", 16, "None",
                                                    [](Entry& e) { e.t->_customEvent_EraseCharacter(); }, "Zo"},
                                           EditCase{"erase_empty_stays_empty", "", 16, "None",
                                                    [](Entry& e) { e.t->_customEvent_EraseCharacter(); }, ""},
                                           EditCase{"clear", "Name", 16, "None",
                                                    [](Entry& e) { e.t->_customEvent_ClearText(); }, ""},
                                           EditCase{"default_ignores_the_limit", "", 3, "None",
                                                    [](Entry& e) {
                                                      // "Hero" has four letters and the limit is 3: the
                                                      // default is put in whole, because the limit is
                                                      // applied to characters being added and not to this
                                                      // event.
                                                      e.t->_DefaultTextValue = "Hero";
                                                      e.t->_customEvent_DefaultText();
                                                    },
                                                    "Hero"},
                                           EditCase{"keys_in_keyboard_mode_without_case", "", 16, "Upper",
                                                    [](Entry& e) {
                                                      // Keys are typed as they come: the case "Upper"
                                                      // works on grid cells and leaves "ab" small here.
                                                      // The line break adds no character.
                                                      e.t->_customEvent_KeyboardOn();
                                                      e.game->type("ab\n");
                                                    },
                                                    "ab"},
                                           EditCase{"backspace_key_at_the_limit", "ABC", 3, "None",
                                                    [](Entry& e) {
                                                      // The x is refused because "ABC" already fills the
                                                      // limit of 3, then the backspace takes the C. Had
                                                      // the x been let in, the backspace would have
                                                      // removed it and left "ABC".
                                                      e.t->_customEvent_KeyboardOn();
                                                      e.game->type("x\b");
                                                    },
                                                    "AB"},
                                           EditCase{"keys_ignored_with_the_options_picked", "A", 16, "None",
                                                    [](Entry& e) {
                                                      // Keyboard input is on, yet with the options picked
                                                      // the b is not added: the menu mode counts as well
                                                      // as the keyboard setting.
                                                      e.t->_customEvent_KeyboardOn();
                                                      e.t->_customEvent_PickOption();
                                                      e.game->type("b");
                                                    },
                                                    "A"},
                                           EditCase{"text_events_bring_accents_and_cjk", "", 16, "None",
                                                    [](Entry& e) {
                                                      // typeText sends text as the window system delivers
                                                      // it, where type sends keys. This is the way in for
                                                      // accented letters and ideographs. This scene names
                                                      // no menu font, and the ideograph is taken; with the
                                                      // demo's fonts it is not, as a later test shows.
                                                      e.t->_customEvent_KeyboardOn();
                                                      e.game->typeText("Zoé 漢");
                                                    },
                                                    "Zoé 漢"},
                                           EditCase{"text_events_count_characters_for_the_limit", "", 3, "None",
                                                    [](Entry& e) {
                                                      // The limit counts characters, not bytes: é takes
                                                      // two bytes and 漢 three, so the three characters
                                                      // kept are seven bytes long. The fourth is dropped
                                                      // whole, with no broken piece of it left behind.
                                                      e.t->_customEvent_KeyboardOn();
                                                      e.game->typeText("éé漢漢");
                                                    },
                                                    "éé漢"},
                                           EditCase{"text_event_control_code_adds_nothing", "A", 16, "None",
                                                    [](Entry& e) {
                                                      // A tab and the delete code (127) can come as text
                                                      // too. They are control codes, so they neither add a
                                                      // character nor erase the A.
                                                      e.t->_customEvent_KeyboardOn();
                                                      e.game->typeText("\t\x7f");
                                                    },
                                                    "A"}),
                         [](const auto& info) { return std::string(info.param.name); });

// With a fade time of 0 the menu opens and closes within a few steps, which lets one test type
// before, during and after the time it is open.
TEST(TextInput, TextEventsArriveOnlyWhileTheMenuIsOpen) {
  Entry e({{"Fade Time", 0}}, false);
  // Turned on while the menu is still closed, and not again later: the é typed after the opening
  // arrives, so opening keeps this setting.
  e.t->_customEvent_KeyboardOn();
  e.game->typeText("é");
  e.t->_customEvent_CallTextInput();
  e.game->step(2);
  // Opening fills the field with stored or default text; emptying it here leaves only what is
  // typed from now on.
  e.t->_CurrentText = "";
  e.game->typeText("é");
  EXPECT_EQ(e.text(), "é");
  e.t->_customEvent_CloseTextInput();
  e.game->step(3);
  EXPECT_FALSE(e.t->_TextInputActive);
  // The field keeps its last text after closing, so a dropped x shows as an unchanged "é".
  e.game->typeText("x");
  EXPECT_EQ(e.text(), "é");
}

TEST(TextInput, TriggerCellSendsItsEventInsteadOfACharacter) {
  // The prefix "[Trigger]" makes the rest of the first part an event name instead of a character.
  // The text is full at 2 of 2, so a plain cell would change nothing; the emptied text shows that
  // ClearText ran and that the limit does not hold a trigger back.
  Entry e({{"Character Data", Value::map({{"0,0", "[Trigger]ClearText|Text|0.5|0.5"}})}, {"Character Limit", 2}});
  e.t->_CurrentText = "AB";
  e.at(0, 0);
  e.t->_customEvent_SelectCharacter();
  EXPECT_EQ(e.text(), "");
}

TEST(TextInput, CharacterSetsAndCase) {
  // A set maps "row,column" to parts split at "|". Parts may be left off at the end and then read
  // as null: "q|Text|0.5" stops before MarginY, and "w" gives the character alone, without even a
  // Type.
  Entry e({{"Character Data", Value::map({{"0,0", "q|Text|0.5"}, {"0,1", "w"}})}});
  auto cell = [&](const char* k) { return scripts::pack::mapOf(e.t->_CharacterData->get(k)); };
  EXPECT_EQ(runtime::toText(cell("0,0")->get("Char")), "q");
  EXPECT_TRUE(cell("0,0")->get("MarginY").isNull());
  EXPECT_TRUE(cell("0,1")->get("Type").isNull());
  // "None" is a state that cycling does not leave. From null the cycle starts at "Upper" and then
  // goes to "Lower", so a missing case and "None" must not be treated as the same.
  e.t->_TextCase = "None";
  e.t->_customEvent_CycleCase();
  EXPECT_EQ(scripts::pack::textOf(e.t->_TextCase), "None");
  e.t->_TextCase = nullptr;
  e.t->_customEvent_CycleCase();
  EXPECT_EQ(scripts::pack::textOf(e.t->_TextCase), "Upper");
  e.t->_customEvent_CycleCase();
  EXPECT_EQ(scripts::pack::textOf(e.t->_TextCase), "Lower");
}

// The last pair must come through unchanged both ways. In Latin-1 most small letters lie 0x20
// above their capitals, but × (0xD7) and ÷ (0xF7) are also 0x20 apart without being letters, and ß
// (0xDF) plus 0x20 is ÿ. The offset differs elsewhere too: п is 0x20 above П, ё is 0x50 above Ё,
// and ł is 1 above Ł.
TEST(TextInput, LetterCaseOfTheLatinGreekAndCyrillicAlphabets) {
  const std::pair<const char*, const char*> pairs[] = {
      {"zoé à", "ZOÉ À"}, {"łódź", "ŁÓDŹ"}, {"ωψ", "ΩΨ"}, {"привет ё", "ПРИВЕТ Ё"}, {"ß×÷漢1", "ß×÷漢1"}};
  for (const auto& [lower, upper] : pairs) {
    EXPECT_EQ(scripts::pack::upperCase(lower), upper) << lower;
    EXPECT_EQ(scripts::pack::lowerCase(upper), lower) << upper;
  }
}

// ---- confirming ----

TEST(TextInput, ConfirmChecksLengthAndBlockedNamesThenStoresAndCloses) {
  // Four characters are the shortest name taken: "abc" is refused and "Zoé!" passes. The blocked
  // word is looked for anywhere in the text and without regard to case, so "bad" stops "xBADx"
  // although that is long enough.
  Entry e({{"Blocked Names", Value::list({"bad"})}});
  e.t->_CurrentText = "abc";
  e.t->_customEvent_ConfirmText();
  EXPECT_EQ(scripts::pack::textOf(e.t->_UsedDescription), "Name must be bigger than 4 characters.");
  e.t->_CurrentText = "xBADx";
  e.t->_customEvent_ConfirmText();
  EXPECT_EQ(scripts::pack::textOf(e.t->_UsedDescription), "Prohibited name detected.");
  // Checked after both refusals: a refused text must leave the global value unset, with only the
  // description changed to say why.
  EXPECT_TRUE(zorbyne::behavior::Script::getGameAttribute("Name").isNull());
  e.t->_CurrentText = "Zoé!";
  e.t->_customEvent_ConfirmText();
  EXPECT_EQ(runtime::toText(zorbyne::behavior::Script::getGameAttribute("Name")), "Zoé!");
  // A confirmation that succeeds stores the name and stops the menu at once, but the menu remains
  // active while it fades out. Code waiting for it to be gone must look at _TextInputActive, which
  // turns false at the end of the fade.
  EXPECT_TRUE(e.t->_StoppedMenu);
  e.game->step(31);
  EXPECT_FALSE(e.t->_TextInputActive);
  EXPECT_EQ(e.t->_MenuOpacity, 0);
}

// A name of blanks is no name: the shortest name counts the letters that show, so that
// spaces of any width, no-break ones, tabs and the invisible characters count none, and
// a letter with a combining accent counts one; the blanks at either end are not kept,
// those between the letters are.
TEST(TextInput, ANameOfBlanksIsNoNameAndTheBlanksAtItsEndsAreNotKept) {
  struct Row {
    const char* typed;
    const char* taken;  // null: refused as too short
  };
  // Five blanks count 0 letters. "A B C" has five characters but 3 letters, and "Zoe" with the
  // combining dots has four code points but 3 letters, so both are refused; adding "!" makes the
  // latter 4. "  Anne" with its trailing blanks is cut to "Anne", while the wide space within "Al
  // Bo" is kept as typed, not turned into a plain one.
  const Row rows[] = {{"     ", nullptr},
                      {"\u00A0\u00A0\u00A0\u00A0\u00A0", nullptr},
                      {"\t \u3000\u2003\u202F\u200B\uFEFF\u2060", nullptr},
                      {"A B C", nullptr},
                      {"Zoe\u0308", nullptr},
                      {"  Anne\u00A0 ", "Anne"},
                      {"Al\u2003Bo", "Al\u2003Bo"},
                      {"Zoe\u0308!", "Zoe\u0308!"},
                      {"Anne", "Anne"}};
  for (const Row& r : rows) {
    // A new menu for each row, so that neither the message nor the stopped state left by one
    // confirmation reaches the next row.
    Entry e;
    e.t->_CurrentText = r.typed;
    e.t->_customEvent_ConfirmText();
    const runtime::Dynamic name = zorbyne::behavior::Script::getGameAttribute("Name");
    if (r.taken) {
      EXPECT_EQ(runtime::toText(name), r.taken) << r.typed;
      EXPECT_EQ(e.text(), r.taken) << "the field does not show what was taken";
    } else {
      EXPECT_TRUE(name.isNull()) << r.typed;
      EXPECT_EQ(scripts::pack::textOf(e.t->_UsedDescription), "Name must be bigger than 4 characters.") << r.typed;
      // A refusal leaves the menu open, so the user can go on typing and confirm again.
      EXPECT_TRUE(e.t->_TextInputActive) << r.typed;
    }
  }
}

// The stored value wins over the default, which fills in only while nothing is stored. A stored
// number is shown in its text form, 12.5 as "12.5". The text is there as soon as the event
// returns, before another step.
TEST(TextInput, OpeningTakesTheStoredTextOrTheDefault) {
  Entry e(Values{{"Default Text Value", "Hero"}});
  EXPECT_EQ(e.text(), "Hero");
  e.t->_customEvent_CloseTextInput();
  // Lets the closing fade run to its end before the menu is opened a second time.
  e.game->step(32);
  zorbyne::behavior::Script::setGameAttribute("Name", runtime::Dynamic(12.5));
  e.t->_customEvent_CallTextInput();
  EXPECT_EQ(e.text(), "12.5");
}

// ---- moving the highlight ----

struct MoveCase {
  // One move from a start cell, with the cell and the menu mode it has to end in.
  const char* name;
  // With this off, a move past the edge of the grid comes back in at the other side. With it on,
  // one of the two axes leads to the options instead; usage says which.
  bool freeOptions;
  // The axis whose controls walk through the options: the other axis crosses between grid and
  // options. With "Row", moving past the last column hands over and moving past the last row
  // wraps; with "Column" it is the other way round.
  const char* usage;
  double row, column;
  // A pointer to the event's method, so that the table can hold the move itself and one test body
  // can run them all.
  void (Design_699_699_TextInput::*move)();
  double row2, column2;
  const char* mode;
};

class Moves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(Moves, WrapOrHandOver) {
  const MoveCase& c = GetParam();
  Entry e({{"Free Options", c.freeOptions}, {"Options Key Usage", c.usage}});
  e.at(c.row, c.column);
  (e.t->*c.move)();
  // On a hand-over the row and column stay at the cell that was left, so a return to the grid
  // finds the highlight where it was; only the mode tells the two outcomes apart there.
  EXPECT_EQ(e.t->_CurrentRow, c.row2);
  EXPECT_EQ(e.t->_CurrentColumn, c.column2);
  EXPECT_EQ(scripts::pack::textOf(e.t->_MenuMode), c.mode);
}

using T = Design_699_699_TextInput;
// The default grid has rows 0 to 4, and the rows tried here have columns 0 to 9, so the start
// cells lie on its edges. Each of the four moves is tried once wrapping and once handing over; the
// wrapping ones cover both reasons to wrap: free options off, or the other axis being the one that
// crosses.
INSTANTIATE_TEST_SUITE_P(
    TextInput, Moves,
    ::testing::Values(
        MoveCase{"next_column_wraps", false, "Row", 0, 9, &T::_customEvent_NextColumn, 0, 0, "PickCharacter"},
        MoveCase{"previous_column_wraps", true, "Column", 2, 0, &T::_customEvent_PreviousColumn, 2, 9, "PickCharacter"},
        MoveCase{"next_column_hands_over", true, "Row", 1, 9, &T::_customEvent_NextColumn, 1, 9, "PickOption"},
        MoveCase{"previous_column_hands_over", true, "Row", 1, 0, &T::_customEvent_PreviousColumn, 1, 0, "PickOption"},
        MoveCase{"next_row_wraps", true, "Row", 4, 3, &T::_customEvent_NextRow, 0, 3, "PickCharacter"},
        MoveCase{"next_row_hands_over", true, "Column", 4, 3, &T::_customEvent_NextRow, 4, 3, "PickOption"},
        MoveCase{"previous_row_wraps", false, "Column", 0, 5, &T::_customEvent_PreviousRow, 4, 5, "PickCharacter"},
        MoveCase{"previous_row_hands_over", true, "Column", 0, 5, &T::_customEvent_PreviousRow, 0, 5, "PickOption"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextInput, ShorterRowClampsTheColumn) {
  // The positions are split at "|", so row 0 has three cells and row 1 a single one. Moving down
  // from column 2 must clamp to column 0, since row 1 has no other cell to highlight. The next
  // move wraps back to row 0 and stays at column 0: the former column is not remembered.
  Entry e({{"Character Positions", Value::list({"1,1|2,1|3,1", "1,2"})}});
  e.at(0, 2);
  e.t->_customEvent_NextRow();
  EXPECT_EQ(e.t->_CurrentColumn, 0);
  e.t->_customEvent_NextRow();
  EXPECT_EQ(e.t->_CurrentColumn, 0);
}

TEST(TextInput, OptionsWrapAndShowTheirDescription) {
  Entry e;
  // From option 0 a step back wraps to 6, the last of seven. Two steps forward then pass 0 and end
  // at 1. The description is replaced on a move, so it belongs to the option now picked.
  e.t->_customEvent_PreviousOption();
  EXPECT_EQ(e.t->_CurrentOption, 6);
  EXPECT_EQ(scripts::pack::textOf(e.t->_UsedDescription), "Confirms text input.");
  e.t->_customEvent_NextOption();
  e.t->_customEvent_NextOption();
  EXPECT_EQ(e.t->_CurrentOption, 1);
  EXPECT_EQ(scripts::pack::textOf(e.t->_UsedDescription), "Erase last character.");
}

// ---- per-step controls ----

TEST(TextInput, HeldControlRepeatsAfterTheDelayThenEachInterval) {
  // The column moves on held steps 1, 30 and 40: once for the press, again after the delay, then
  // every ten steps. At 0.01 s a step that is about 0.3 s of delay and 0.1 s between repeats.
  Entry e;
  e.game->press("Nav_Right");
  e.game->step(1);
  EXPECT_EQ(e.t->_CurrentColumn, 1);
  e.game->step(28);  // held steps 2 to 29
  EXPECT_EQ(e.t->_CurrentColumn, 1);
  e.game->step(1);  // step 30: the first repeat
  EXPECT_EQ(e.t->_CurrentColumn, 2);
  e.game->step(10);  // step 40
  EXPECT_EQ(e.t->_CurrentColumn, 3);
  e.game->release("Nav_Right");
  e.game->step(1);
  // Releasing sets the counter back to 0, so the next press waits for the full delay again instead
  // of repeating at once.
  EXPECT_EQ(e.t->_FastMoveCounter, 0);
}

TEST(TextInput, SelectRunsTheOptionEventInOptionMode) {
  // With "Row" the row controls move among the options and the column controls lead back to the
  // grid, which is what the two Nav presses below rely on.
  Entry e(Values{{"Options Key Usage", "Row"}});
  e.t->_customEvent_PickOption();
  e.game->press("Nav_Down");
  e.game->step(1);
  EXPECT_EQ(e.t->_CurrentOption, 1);  // Backspace
  e.game->release("Nav_Down");
  e.t->_CurrentText = "AB";
  // The same control that adds a letter in the grid runs the picked option's event here: "AB"
  // loses its B. Had it acted on the grid, the text would have grown.
  e.game->press("Action1");
  e.game->step(1);
  EXPECT_EQ(e.text(), "A");
  e.game->release("Action1");
  e.game->press("Nav_Right");  // a column control leaves the options
  e.game->step(1);
  EXPECT_EQ(scripts::pack::textOf(e.t->_MenuMode), "PickCharacter");
}

TEST(TextInput, AnOptionSwitchesTheCharacterSetFromAGameAttribute) {
  // An option is one string split at "/": its label comes first, its description last, and the
  // part before that is what it does. "[Character]GreekSet" makes it load a character set from the
  // global value GreekSet instead of sending an event.
  Entry e(Values{{"Menu Options", Value::list({"Greek/70/30/0/[Character]GreekSet/Greek letters."})}});
  // Stored after the menu has opened, so the set must be read when the option is run, not when the
  // menu is set up.
  zorbyne::behavior::Script::setGameAttribute(
      "GreekSet", runtime::Dynamic(runtime::makeMap({{"0,0", "ω|Text|0.5|0.5"}, {"0,1", "Ψ|Text|0.5|0.5"}})));
  e.t->_customEvent_PickOption();
  // The list holds this one option, at index 0, so it can be selected without moving first.
  e.game->press("Action1");
  e.game->step(1);
  e.game->release("Action1");
  e.t->_customEvent_PickCharacter();
  // The case works on loaded sets too: ω becomes Ω, and Ψ, already a capital, stays as it is.
  e.t->_TextCase = "Upper";
  e.at(0, 0);
  e.t->_customEvent_SelectCharacter();
  e.at(0, 1);
  e.t->_customEvent_SelectCharacter();
  EXPECT_EQ(e.text(), "ΩΨ");
  // The new set replaces the former one whole. If the two were merged, cells outside the new set
  // would keep their old characters.
  EXPECT_FALSE(hasKey(e.t->_CharacterData, "1,0"));
}

TEST(TextInput, ControlsAreIgnoredDuringTheFade) {
  Entry e({}, false);
  // Five steps are well inside the 30 of the fade-in, so a press made now must not move the
  // highlight.
  e.t->_customEvent_CallTextInput();
  e.game->press("Nav_Right");
  e.game->step(5);
  EXPECT_EQ(e.t->_CurrentColumn, 0);
}

TEST(TextInput, DrawsTheMenuImageWhileOpen) {
  Entry e;
  e.game->step(2);
  // An assertion that ends the test here, because the next line reaches into the picture.
  ASSERT_TRUE(e.t->_MenuImage);
  // The picture is measured in real pixels, the screen in logical ones, hence the factor SCALE.
  // The opacity of 1 shows that the fade-in has finished.
  EXPECT_EQ(e.t->_MenuImage.picture()->width(),
            zorbyne::behavior::Script::getScreenWidth() * static_cast<int>(zorbyne::EngineStatics::SCALE));
  EXPECT_DOUBLE_EQ(scripts::pack::alphaOf(e.t->_MenuInstance), 1);
}

// A text input with one window resized from (25 %, 12.75 %) of the screen, 50 % wide and
// 10 % high, and where that window lies on the screen as it is now, in real pixels.
std::unique_ptr<Game> windowScene() {
  // The window is built from a 12 by 12 actor of type 780, the number that "Menu Window Type" must
  // repeat. Its entry names the kind, the animation, then left, top, width and height in percent.
  // The Resize Scene Menu Window behaviour has to be in the scene as well, since it holds the
  // resized image. "Start Active" opens the menu without an event.
  SceneBuilder s{1000, "Windows"};
  s.actorType(780).size(12, 12).animations({"Window2"});
  s.behavior("scripts.Design_684_684_ResizeSceneMenuWindow", {}, "Resize Scene Menu Window");
  s.behavior(INPUT,
             {{"Menu Window Type", Value::typed("actortype", 780)},
              {"Menu Windows", Value::list({"Actor Resize,Window2,25,12.75,50,10"})},
              {"Start Active", true}},
             "Text Input");
  return Game::build(s);
}

// The edges are inclusive: right and bottom are the last pixels inside the window.
struct WindowPlace {
  int left, top, right, bottom;
};

WindowPlace windowPlace() {
  // The screen's size is read at the call, so a test that changes it gets the new place. Left and
  // top are cut to whole logical pixels before scaling, width and height are not. With a screen
  // 250 wide and a scale of 2, left is trunc(62.5) * 2 = 124 and right is (62 + 125) * 2 - 1 =
  // 373.
  const double scale = zorbyne::EngineStatics::SCALE, w = zorbyne::behavior::Script::getScreenWidth(),
               h = zorbyne::behavior::Script::getScreenHeight();
  return {static_cast<int>(std::trunc(w * 0.25) * scale), static_cast<int>(std::trunc(h * 0.1275) * scale),
          static_cast<int>((std::trunc(w * 0.25) + w * 0.5) * scale) - 1,
          static_cast<int>((std::trunc(h * 0.1275) + h * 0.1) * scale) - 1};
}

TEST(TextInput, WindowsAreTheWindowActorsFrameResizedAtTheirPlace) {
  auto game = windowScene();
  auto& t = game->sceneScript<Design_699_699_TextInput>();
  game->step(3);
  ASSERT_TRUE(t._MenuImage);
  const auto [left, top, right, bottom] = windowPlace();
  const auto& image = t._MenuImage.picture();
  // getPixel32 gives alpha in the top byte, so the shift leaves 0 for a pixel on which nothing was
  // drawn.
  const auto alpha = [&](int x, int y) { return image->getPixel32(x, y) >> 24; };
  EXPECT_GT(alpha(left, top), 0u);
  EXPECT_GT(alpha(right, bottom), 0u);
  EXPECT_EQ(alpha(left - 1, top), 0u);
  // Two pixels past the edge rather than one: the window's size is not cut to whole pixels, so its
  // right edge may spill into the next pixel. The left edge is cut to a whole logical pixel and is
  // tested exactly.
  EXPECT_EQ(alpha(right + 2, bottom), 0u);
  gamekit::expectNoErrors(*game);
}

// A window is built once and kept while the menu is open; what changes it mid-menu
// shows from the next frame: its size (a percentage of the screen's), its source drawn
// on, the built window drawn on.
struct WindowChange {
  const char* what;
  // Gets both behaviours involved: the text input, which holds the source actor and the menu's
  // picture, and the resizing one, which holds the window last built.
  std::function<void(Design_699_699_TextInput&, scripts::Design_684_684_ResizeSceneMenuWindow&)> change;
  std::uint32_t middle;  // the colour at the window's middle, 0 for any shown one
};

class WindowChanged : public ::testing::TestWithParam<WindowChange> {};

TEST_P(WindowChanged, ShowsFromTheNextFrame) {
  const WindowChange& c = GetParam();
  auto game = windowScene();
  auto& t = game->sceneScript<Design_699_699_TextInput>();
  // The window has to be built and drawn before the change, or the test would only show a first
  // build with the new values.
  game->step(3);
  // The screen size is static and shared by the whole process, so it is put back by a destructor,
  // which also runs if the test leaves early. Being declared after game, it restores the size
  // before the game is destroyed.
  struct KeepScreen {
    std::int32_t w = zorbyne::EngineStatics::screenWidth, h = zorbyne::EngineStatics::screenHeight;
    ~KeepScreen() { zorbyne::EngineStatics::screenWidth = w, zorbyne::EngineStatics::screenHeight = h; }
  } keep;
  c.change(t, game->sceneScript<scripts::Design_684_684_ResizeSceneMenuWindow>());
  // A single step: the change must be noticed in the very next frame, not some frames later.
  game->step(1);
  // Measured after the change, so for the smaller screen these are the new edges and not those of
  // the window first built.
  const auto [left, top, right, bottom] = windowPlace();
  const auto& image = t._MenuImage.picture();
  const auto alpha = [&](int x, int y) { return image->getPixel32(x, y) >> 24; };
  EXPECT_GT(alpha(left, top), 0u);
  EXPECT_GT(alpha(right, bottom), 0u);
  EXPECT_EQ(alpha(right + 2, bottom), 0u);
  if (c.middle) EXPECT_EQ(image->getPixel32((left + right) / 2, (top + bottom) / 2), c.middle);
  gamekit::expectNoErrors(*game);
}

INSTANTIATE_TEST_SUITE_P(
    TextInput, WindowChanged,
    ::testing::Values(WindowChange{"the screen made smaller",
                                   [](auto&, auto&) {
                                     // The window's place and size are percentages, so on three
                                     // quarters of the screen a window kept from before would
                                     // reach past the new right edge.
                                     zorbyne::EngineStatics::screenWidth = zorbyne::EngineStatics::screenWidth * 3 / 4;
                                     zorbyne::EngineStatics::screenHeight =
                                         zorbyne::EngineStatics::screenHeight * 3 / 4;
                                   },
                                   0},
                      WindowChange{"its source filled",
                                   [](Design_699_699_TextInput& t, auto&) {
                                     // The fill takes a colour without alpha and paints it opaque,
                                     // so the picture has to show 0xFF00FF00 in the middle of the
                                     // window, resized from the green source.
                                     zorbyne::behavior::ScriptImages::fillImage(
                                         zorbyne::behavior::ScriptImages::getImageForActor(t._MenuWindowActor.get()),
                                         0x00FF00);
                                   },
                                   0xFF00FF00u},
                      WindowChange{"the built window cleared",
                                   [](auto&, scripts::Design_684_684_ResizeSceneMenuWindow& r) {
                                     // This wipes the result, not the source. The corners must be
                                     // visible again one frame later, so the window has to be
                                     // built anew from its actor; reusing the wiped image would
                                     // leave it empty.
                                     zorbyne::behavior::ScriptImages::clearImage(r._ReturnImage.picture());
                                   },
                                   0}),
    [](const auto& info) {
      // A test name cannot hold blanks, so the readable description is turned into one with
      // underscores.
      std::string name = info.param.what;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

// Whether a pixel of the colour lies in the rectangle of logical pixels.
bool painted(const scripts::Picture& p, double x0, double y0, double x1, double y1, std::uint32_t argb) {
  // The rectangle is scaled to real pixels and takes in its left and top edges but not its right
  // and bottom ones: from 10 to 12 at a scale of 2 it reads pixels 20 to 23. Parts outside the
  // picture are skipped, so callers may pass boxes that stick out. One exact match is enough; a
  // blended edge pixel does not count.
  const double k = zorbyne::EngineStatics::SCALE;
  for (int y = static_cast<int>(y0 * k); y < static_cast<int>(y1 * k); ++y)
    for (int x = static_cast<int>(x0 * k); x < static_cast<int>(x1 * k); ++x)
      if (x >= 0 && y >= 0 && x < p->width() && y < p->height() && p->getPixel32(x, y) == argb) return true;
  return false;
}

TEST(TextInput, PaintsTheTextTheGridAndTheHighlightedCellInTheirFonts) {
  // Timer Font is white, Part 2 Font gold.
  Entry e(Values{{"Menu Font", Value::typed("font", 545)},
                 {"Highlight Font", Value::typed("font", 1117)},
                 {"Menu Options", Value::list({})}});
  // The options are left out so that no label of theirs paints white into the boxes tested below.
  e.t->_CurrentText = "AB";
  e.at(1, 2);
  e.game->step(2);
  const auto& image = e.t->_MenuImage.picture();
  const double w = zorbyne::behavior::Script::getScreenWidth(), h = zorbyne::behavior::Script::getScreenHeight();
  // Opaque colours with alpha in the top byte, as getPixel32 returns them. painted compares them
  // exactly, so a font drawn in another shade would not be found.
  constexpr std::uint32_t WHITE = 0xFFFFFFFFu, GOLD = 0xFFF5D547u;
  // The text from (0.25 W + 4, 0.13 H + 1), followed by "_".
  const double tx = std::trunc(w * 0.25 + 4), ty = std::trunc(h * 0.13 + 1);
  EXPECT_TRUE(painted(image, tx, ty, tx + 30, ty + 10, WHITE));
  // The strip just above the text must hold no white: together with the line before, this pins the
  // text's top edge to ty instead of merely finding it nearby.
  EXPECT_FALSE(painted(image, tx - 10, ty - 10, tx + 30, ty, WHITE));
  // M, at row 1 and column 2, in gold around its cell; A, at 0,0, in white.
  const double mx = w * 0.1875, my = h * 0.52604, ax = w * 0.0625, ay = h * 0.453125;
  // Columns are 0.0625 of the width apart: A at column 0 lies at 0.0625 and M at column 2 at
  // 0.1875. The box reaches 6 logical pixels to each side of the cell's middle.
  EXPECT_TRUE(painted(image, mx - 6, my - 6, mx + 6, my + 6, GOLD));
  // No white in the cell: the highlighted letter is drawn in the highlight font instead of the
  // menu font, not on top of it.
  EXPECT_FALSE(painted(image, mx - 6, my - 6, mx + 6, my + 6, WHITE));
  EXPECT_TRUE(painted(image, ax - 6, ay - 6, ax + 6, ay + 6, WHITE));
  // Keyboard input on: no cell is highlighted.
  e.t->_customEvent_KeyboardOn();
  // The picture is painted during a step, so turning the keyboard on shows only after one more.
  e.game->step(1);
  EXPECT_FALSE(painted(image, mx - 6, my - 6, mx + 6, my + 6, GOLD));
}

// The text entry's demo font carries the letters keyboards type: each one typed is taken
// and drawn. A letter it cannot draw (one of a script written right to left, or whose
// letters join, an emoji) is not taken, so that the shortest name counts what shows.
TEST(TextInput, TakesAndDrawsTheLettersItsFontHasAndNoOthers) {
  // A limit of 40 is more than the longest row below, so a letter missing from the text was
  // refused for what it is and not for want of room.
  Entry e(Values{{"Menu Font", Value::typed("font", 9025)},
                 {"Highlight Font", Value::typed("font", 9027)},
                 {"Menu Options", Value::list({})},
                 {"Character Limit", 40}});
  e.t->_customEvent_KeyboardOn();
  // Grouped as keyboards group them. A row has to come back unchanged, so one refused letter fails
  // the row, and the printed text shows which one is gone.
  const char* layouts[] = {"Zoé öüßÄÖÜâ€µ§°",
                           "àùëçèé€²",
                           "©®",
                           "привет ЁЖЩ",
                           "їєґІ",
                           "αβγ ΣΩάς",
                           "ąęłńśźż ő",
                           "ç ğ ı ş",
                           "ş ţ ă",
                           "ấầẩẫậ",
                           "Ճ ა",
                           "–—„“”‘’…",
                           "№ ™ ₽ ₴ £ ¥"};
  for (const char* typed : layouts) {
    e.t->_CurrentText = "";
    e.game->typeText(typed);
    EXPECT_EQ(e.text(), typed);
  }
  e.t->_CurrentText = "";
  // One character each from several scripts that the font does not draw, and an emoji. They are
  // judged one by one and none gets in, so the text stays empty.
  e.game->typeText("שםم😀क");
  EXPECT_EQ(e.text(), "");
  // Each letter taken shows: drawn alone at the limit, it paints its glyph.
  e.t->_CharacterLimit = 1;
  const double w = zorbyne::behavior::Script::getScreenWidth(), h = zorbyne::behavior::Script::getScreenHeight();
  const double tx = std::trunc(w * 0.25 + 4), ty = std::trunc(h * 0.13 + 1);
  for (const char* letter : {"ö", "ß", "Ä", "â", "€", "à", "ù", "ë", "©", "п", "я", "ω", "ł"}) {
    // With one letter at a limit of 1 the text is full and no "_" follows it. That matters because
    // the "_" is white too, and its pixels would let the check pass for a letter that drew
    // nothing.
    e.t->_CurrentText = letter;
    e.game->step(1);
    EXPECT_TRUE(painted(e.t->_MenuImage.picture(), tx, ty, tx + 17, ty + 17, 0xFFFFFFFFu)) << letter;
  }
  // The shortest name counts the letters taken.
  e.t->_CharacterLimit = 16;
  e.t->_CurrentText = "";
  // Four letters are typed but only two are taken, so the name is too short although four keys
  // were pressed.
  e.game->typeText("прשש");
  e.t->_customEvent_ConfirmText();
  EXPECT_EQ(scripts::pack::textOf(e.t->_UsedDescription), "Name must be bigger than 4 characters.");
  // The refused confirmation has left the menu open and the keyboard on, so typing just goes on:
  // "пр" and "ив" make four letters, and the second confirmation stores them.
  e.game->typeText("ив");
  e.t->_customEvent_ConfirmText();
  EXPECT_EQ(runtime::toText(zorbyne::behavior::Script::getGameAttribute("Name")), "прив");
  gamekit::expectNoErrors(*e.game);
}

// With the demo's fonts no ideograph, kana, Hangul or full-width form is taken, also
// where the font draws it (the few its game's own texts use), so that what is taken does
// not depend on which glyphs the font happens to hold; the letters around them are.
TEST(TextInput, NoIdeographKanaOrFullWidthFormIsTakenWhicheverGlyphsTheFontHolds) {
  Entry e(Values{{"Menu Font", Value::typed("font", 9025)},
                 {"Highlight Font", Value::typed("font", 9027)},
                 {"Menu Options", Value::list({})},
                 {"Character Limit", 40}});
  // These four must be drawable for the test to mean anything: if the font lacked them, they would
  // be refused for that reason, and the rule under test would not show.
  ASSERT_TRUE(e.t->_MenuFont->drawsCharacter(U'中'));
  ASSERT_TRUE(e.t->_MenuFont->drawsCharacter(U'が'));
  ASSERT_TRUE(e.t->_MenuFont->drawsCharacter(U'タ'));
  ASSERT_TRUE(e.t->_MenuFont->drawsCharacter(U'：'));
  e.t->_customEvent_KeyboardOn();
  // Half-width kana and full-width letters are refused along with the ordinary forms. The last row
  // mixes both kinds: the ideographs drop out and the letters on either side close up to "Zoéж".
  const std::pair<const char*, const char*> rows[] = {
      {"中文简体", ""}, {"龍鳳麒麟王李张伟", ""}, {"ひらがなカタカナ", ""}, {"ｶﾀｶﾅ", ""}, {"ＡＢＣ：", ""},
      {"한글", ""},     {"Zoé中文ж", "Zoéж"}};
  for (const auto& [typed, taken] : rows) {
    e.t->_CurrentText = "";
    e.game->typeText(typed);
    EXPECT_EQ(e.text(), taken) << typed;
  }
  gamekit::expectNoErrors(*e.game);
}

// ---- the information condition check ----

struct CheckCase {
  // One run of the check on the conditions stored under the key "K", with the outcome and the
  // number of conditions that held.
  const char* name;
  // First the number of conditions needed, then the conditions, split at "|". Each has five parts:
  // the attribute, the behaviour it is read from or "[Global]", the part of it ("-" for the whole,
  // "List:n" or "Map:key"), the comparison and the value to compare with.
  const char* conditions;
  const char* mode;
  runtime::Dynamic global;
  bool passes;
  double completed;
};

class Check : public ::testing::TestWithParam<CheckCase> {};

TEST_P(Check, CountsTheConditionsThatHold) {
  const CheckCase& c = GetParam();
  // The menu is left closed: the check works on fields and global values alone.
  Entry e({{"Information Conditions", Value::map({{"K", c.conditions}})}}, false);
  e.t->_MenuMode = c.mode;
  zorbyne::behavior::Script::setGameAttribute("G", c.global);
  // The key goes in and the answer comes out through the same field: a check that passes empties
  // it, one that fails leaves the key in place. It must therefore be set before every check.
  e.t->_CheckKey = "K";
  e.t->_customEvent_InformationCheck();
  EXPECT_EQ(e.t->_CheckKey == "", c.passes);
  EXPECT_EQ(e.t->_CompletedConditions, c.completed);
}

// Equal compares text: the number 0.5 matches "0.5" but not ".5", and a null read past the end of
// a list matches the word "null". Order comparisons need a number, so "x" is not smaller than 10.
// A value that is no list contains nothing, so Not Contain holds for 3. Needing 0 passes with 0
// held, and needing 3 fails when only one condition exists. The count goes on whether or not the
// check passes: one of two gives 1.
INSTANTIATE_TEST_SUITE_P(
    InformationCheck, Check,
    ::testing::Values(
        CheckCase{"both_hold", "2|_MenuMode,Text Input,-,Equal,PickControl|_CurrentRow,Text Input,-,Equal,0",
                  "PickControl", runtime::Dynamic(), true, 2},
        CheckCase{"one_of_two", "2|_MenuMode,Text Input,-,Equal,PickControl|_CurrentRow,Text Input,-,Equal,3",
                  "PickControl", runtime::Dynamic(), false, 1},
        CheckCase{"any_one", "1|_MenuMode,Text Input,-,Different,X|_CurrentRow,Text Input,-,Equal,3", "A",
                  runtime::Dynamic(), true, 1},
        CheckCase{"zero_needed", "0|G,[Global],-,Equal,nothing", "", runtime::Dynamic(), true, 0},
        CheckCase{"more_than_there_are", "3|G,[Global],-,Equal,1", "", runtime::Dynamic(1.0), false, 1},
        CheckCase{"text_form_of_a_half", "1|G,[Global],-,Equal,0.5", "", runtime::Dynamic(0.5), true, 1},
        CheckCase{"no_leading_zero_differs", "1|G,[Global],-,Equal,.5", "", runtime::Dynamic(0.5), false, 0},
        CheckCase{"smaller_with_no_number", "1|G,[Global],-,Smaller,10", "", runtime::Dynamic(std::string("x")), false,
                  0},
        CheckCase{"greater", "1|G,[Global],-,Greater,10", "", runtime::Dynamic(12.0), true, 1},
        CheckCase{"contain", "1|G,[Global],-,Contain,Sword", "", runtime::Dynamic(runtime::makeArray({"Sword"})), true,
                  1},
        CheckCase{"not_contain_on_no_list", "1|G,[Global],-,Not Contain,Sword", "", runtime::Dynamic(3.0), true, 1},
        CheckCase{"list_index_beyond_reads_null", "1|G,[Global],List:2,Equal,null", "",
                  runtime::Dynamic(runtime::makeArray({"a", "b"})), true, 1},
        CheckCase{"map_entry", "1|G,[Global],Map:hp,Greater,2", "", runtime::Dynamic(runtime::makeMap({{"hp", 3.0}})),
                  true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InformationCheck, MissingBehaviourComparesTheValueReadBefore) {
  Entry e({{"Information Conditions",
            Value::map({{"A", "1|G,[Global],-,Equal,7"}, {"B", "1|_Anything,No Such Menu,-,Equal,7"}})}},
          false);
  zorbyne::behavior::Script::setGameAttribute("G", runtime::Dynamic(7.0));
  // This check passes and so empties the key, but the 7 it read stays behind in the behaviour.
  e.t->_CheckKey = "A";
  e.t->_customEvent_InformationCheck();
  // "No Such Menu" is not in the scene, so nothing new is read and the comparison uses what the
  // last condition left. The order of the two checks decides the result here.
  e.t->_CheckKey = "B";
  e.t->_customEvent_InformationCheck();
  EXPECT_EQ(e.t->_CheckKey, "");  // the stale 7 of key A
}

TEST(InformationCheck, GlobalListConditionMakesAnEmptyListAndUnknownKeysFail) {
  Entry e({{"Information Conditions", Value::map({{"L", "1|Bag,[Global],List:0,Equal,null"}})}}, false);
  e.t->_CheckKey = "L";
  e.t->_customEvent_InformationCheck();
  // Checking is not free of side effects: a list condition on an unset global value stores an
  // empty list there. Its entry 0 then reads as null.
  EXPECT_TRUE(zorbyne::behavior::Script::getGameAttribute("Bag").isArray());
  e.t->_CheckKey = "Nowhere";
  e.t->_customEvent_InformationCheck();
  // A key without conditions counts as failed, not as having nothing to fulfil, so it stays in the
  // field.
  EXPECT_EQ(e.t->_CheckKey, "Nowhere");
}

// ---- New Game ----

struct Fresh {
  SceneBuilder s{1000, "Title"};
  std::unique_ptr<Game> game;
  Design_700_700_NewGame* n = nullptr;
  // Builds a title scene with New Game in it, a second scene for it to move to, and Lives defined
  // as 3 in the game's data, so that a reset has a defined value to go back to.
  explicit Fresh(Values values = {}) {
    s.otherScene(1001, "First");
    s.gameAttribute("Lives", Value(3));
    values.push_back({"Initial Scene", Value::typed("scene", 1001)});
    s.behavior(NEW_GAME, std::move(values), "New Game");
    game.reset();
    game = Game::build(s);
    n = &game->sceneScript<Design_700_700_NewGame>();
  }
  // A value that is not set reads as null, which the tests use to tell that a reset has removed
  // it.
  runtime::Dynamic attribute(const std::string& name) { return zorbyne::behavior::Script::getGameAttribute(name); }
};

TEST(NewGame, FirstRunSetsItsValuesOnce) {
  // An entry is "when,name,value". The values are stored as text, so GlobalMoney becomes the
  // string "0" and not a number. "Broken" has no second or third part; both read as null and turn
  // into the word "null", which is then the name as well as the value.
  Fresh f({{"Global Values", Value::list({"Always,GlobalMoney,0", "Once,Level,1", "Broken"})}});
  f.game->step(12);
  // This mark records that the first run has been done; a reset removes it, and so the next start
  // counts as a first run again.
  EXPECT_EQ(runtime::toText(f.attribute("NewGameData")), "created");
  EXPECT_EQ(runtime::toText(f.attribute("GlobalMoney")), "0");
  EXPECT_TRUE(f.attribute("GlobalMoney").isString());
  EXPECT_EQ(runtime::toText(f.attribute("Level")), "1");
  EXPECT_EQ(runtime::toText(f.attribute("null")), "null");
}

TEST(NewGame, ResetKeepsReboundKeysSetsAlwaysValuesAndFades) {
  Fresh f({{"Global Values", Value::list({"Always,GlobalMoney,0", "Once,Level,1"})},
           {"Transition Type", "Fade"},
           {"Fade Times", "0.5,1"}});
  f.game->step(12);
  // These three are changed so that the reset has something to undo: a value listed as Always, one
  // that the game's data defines, and the keyboard map, which is meant to survive.
  zorbyne::behavior::Script::setGameAttribute("GlobalMoney", runtime::Dynamic(50.0));
  zorbyne::behavior::Script::setGameAttribute("Lives", runtime::Dynamic(1.0));
  zorbyne::behavior::Script::setGameAttribute("Keyboard", runtime::Dynamic(runtime::makeMap({{"Jump", 32.0}})));
  f.n->_customEvent_NewGame();
  // Read before any step, so the reset itself is done within the event. Level goes because the
  // game's data does not define it, Lives returns from 1 to the defined 3, and the keyboard map is
  // still there.
  EXPECT_TRUE(f.attribute("NewGameData").isNull());
  EXPECT_TRUE(f.attribute("Level").isNull());
  EXPECT_EQ(runtime::toText(f.attribute("Lives")), "3");
  EXPECT_TRUE(f.attribute("Keyboard").isMap());
  f.game->step(3);
  // The Always value does not come back with the reset but a few steps later, so code that runs in
  // between cannot count on it.
  EXPECT_EQ(runtime::toText(f.attribute("GlobalMoney")), "0");
  f.game->step(5);
  ASSERT_FALSE(f.game->switches().empty());
  // Eight steps, 0.08 s, are far less than either fade time, so the change of scene is recorded
  // when it is asked for and not when the fade has ended.
  EXPECT_EQ(f.game->switches().back().scene, 1001);
}

TEST(NewGame, ControlsSetUpBeforeStaySetUpAfterTheReset) {
  SceneBuilder s{1000, "Title"};
  s.behavior("scripts.Design_670_670_SetControls", {{"Setup Controls Value", "ControlsReady"}}, "Set Controls");
  s.behavior(NEW_GAME, {}, "New Game");
  auto game = Game::build(s);
  // Gives both behaviours time for their start: the controls are set up and the first run is done
  // before the reset.
  game->step(12);
  const auto attribute = [](const char* name) { return zorbyne::behavior::Script::getGameAttribute(name); };
  ASSERT_FALSE(attribute("ControlsReady").isNull());
  // Keeps a handle on the stored map, to be compared below by identity: the same object must still
  // be in place, not a new map with equal contents.
  const runtime::Dynamic config = attribute("KeyboardConfig");
  ASSERT_TRUE(config.isMap());
  game->sceneScript<Design_700_700_NewGame>()._customEvent_NewGame();
  // The mark survives along with the map. If the reset removed it, the next request would set the
  // controls up from the start and lose the keys a user has changed.
  EXPECT_FALSE(attribute("ControlsReady").isNull());
  // The next first run asks for the set-up again, which leaves the stores alone.
  game->sendToScene("SetupControls");
  EXPECT_EQ(scripts::pack::mapOf(attribute("KeyboardConfig")).get(), scripts::pack::mapOf(config).get());
}

TEST(NewGame, UnknownTransitionChangesNoScene) {
  // With a type it does not know, New Game asks for no change of scene at all, instead of falling
  // back to a plain one. Twenty steps are ample, as the fading case shows its change within eight.
  Fresh f(Values{{"Transition Type", "Sideways"}});
  f.game->step(12);
  f.n->_customEvent_NewGame();
  f.game->step(20);
  EXPECT_TRUE(f.game->switches().empty());
}

}  // namespace

namespace {

// ---- the demo ----

// The demo types, confirms and shows a name, then a new game resets it and enters the
// demo again, which plays once more.
TEST(PackDemoEntry, TypesConfirmsShowsTheNameThenStartsANewGame) {
  auto game = Game::shipped(906);
  auto& t = game->sceneScript<Design_699_699_TextInput>();
  const auto name = [] { return zorbyne::behavior::Script::getGameAttribute("PlayerName"); };
  // Counted through all the phases of the first round, so the bounds 400, 500, 600 and 900 are
  // totals from the start. A demo that gets stuck runs into a bound and fails a check instead of
  // looping for ever.
  int steps = 0;
  // The name is written only on a confirmation, so its first non-null value marks the end of the
  // typing.
  for (; steps < 400 && name().isNull(); ++steps) game->step();
  // Two letters from the grid, then an accented letter and a Cyrillic one as text (the
  // ideograph typed between them not taken).
  EXPECT_EQ(runtime::toText(name()), "MAéж");
  // First waits for the menu to close, then for it to open again. Without the first loop the
  // second would end at once, with the menu still open from the typing.
  for (; steps < 500 && t._TextInputActive; ++steps) game->step();
  for (; steps < 600 && !t._TextInputActive; ++steps) game->step();
  // Open again, showing the stored name, the welcome of its condition, and the coins.
  EXPECT_EQ(scripts::pack::textOf(t._CurrentText), "MAéж");
  EXPECT_EQ(runtime::toText(zorbyne::behavior::Script::getGameAttribute("DemoCoins")), "42");
  game->step(2);
  // The test runs the demo's own condition by hand; the emptied key means that it held for the
  // stored name.
  t._CheckKey = "Named";
  t._customEvent_InformationCheck();
  EXPECT_EQ(t._CheckKey, "");
  for (; steps < 900 && game->switches().empty(); ++steps) game->step();
  ASSERT_FALSE(game->switches().empty());
  // The demo's initial scene is the demo itself, so a change to 906 is a fresh entry and not a
  // missing move.
  EXPECT_EQ(game->switches().back().scene, 906);
  // The new game reset what the data does not define and set the coins again.
  EXPECT_TRUE(name().isNull());
  EXPECT_EQ(runtime::toText(zorbyne::behavior::Script::getGameAttribute("DemoCoins")), "0");
  // Entered again, the demo types its name once more.
  for (steps = 0; steps < 800 && name().isNull(); ++steps) game->step();
  EXPECT_EQ(runtime::toText(name()), "MAéж");
  gamekit::expectCleanLog(*game);
}

// A user's first key takes the text entry over: what the demo had typed is gone and
// the keyboard is on, so the name is the user's letters alone.
TEST(PackDemoEntry, AUsersTypingIsNeverMixedIntoTheDemosName) {
  auto game = Game::shipped(906);
  auto& t = game->sceneScript<Design_699_699_TextInput>();
  // Long enough for the demo to have typed some letters but not to have confirmed them, which is
  // the moment when the two could mix. The assertion below makes sure of the first half.
  game->step(150);
  ASSERT_FALSE(scripts::pack::textOf(t._CurrentText).empty());  // the demo's grid letters
  for (const char* letter : {"Q", "Z", "X"}) {
    // A step after each key gives the menu time to act on it. The first key both clears the demo's
    // letters and turns the keyboard on, and must itself be kept: the Q is still in front at the
    // end.
    game->type(letter);
    game->step();
  }
  // The demo left alone confirms within 400 steps of its start. By now more than 550 have passed,
  // so if it were still going it would have added letters, stored a name or confirmed the user's.
  game->step(400);
  EXPECT_EQ(scripts::pack::textOf(t._CurrentText), "QZX");
  EXPECT_TRUE(zorbyne::behavior::Script::getGameAttribute("PlayerName").isNull());
  EXPECT_TRUE(game->switches().empty());
  gamekit::expectCleanLog(*game);
}

}  // namespace
