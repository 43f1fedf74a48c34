// The game attributes as the scripts read them: absent values, and which values count
// as true.
#include <gtest/gtest.h>

#include "scripts/support/GameAttributes.h"
#include "support/gamekit/GameKit.h"
#include "zorbyne/behavior/Script.h"

namespace {

using gamekit::Game;
using gamekit::SceneBuilder;
using runtime::Dynamic;
using zorbyne::behavior::Script;

// The builder is given no attributes, so nothing has set Never_Set. Each reader has its own answer
// for it: null, false, 0 and the text below.
TEST(GameAttributes, AbsentOnesReadAsFalseZeroAndNull) {
  auto game = Game::build(SceneBuilder{});
  EXPECT_TRUE(scripts::gameAttribute("Never_Set").isNull());
  EXPECT_FALSE(scripts::isTrue("Never_Set"));
  EXPECT_EQ(scripts::numberOf("Never_Set"), 0);
  // The text is the word null, not an empty string, so comparing with "" does not detect an absent
  // attribute.
  EXPECT_EQ(scripts::attributeText("Never_Set"), "null");

  Script::setGameAttribute("Volume_Music", Dynamic(40));
  Script::setGameAttribute("Language", Dynamic("French"));
  EXPECT_EQ(scripts::numberOf("Volume_Music"), 40);
  EXPECT_EQ(scripts::attributeText("Language"), "French");
}

TEST(GameAttributes, PresentAndNeitherFalseNorZeroCountsAsTrue) {
  auto game = Game::build(SceneBuilder{});
  struct Row {
    Dynamic value;
    bool counts;
  };
  // 0.5 counts as true here, though a bool field of a script given 0.5 becomes false. A text
  // counts by being present, even "false".
  for (const Row& r : {Row{Dynamic(), false}, Row{Dynamic(false), false}, Row{Dynamic(true), true},
                       Row{Dynamic(0), false}, Row{Dynamic(0.0), false}, Row{Dynamic(1), true}, Row{Dynamic(-2), true},
                       Row{Dynamic(0.5), true}, Row{Dynamic("false"), true}}) {
    // Every row overwrites the same attribute, so a stored null must read as false just like one
    // never set.
    Script::setGameAttribute("World_Pits", r.value);
    EXPECT_EQ(scripts::isTrue("World_Pits"), r.counts) << r.value;
    EXPECT_EQ(scripts::countsAsTrue(r.value), r.counts) << r.value;
  }
}

}  // namespace
