// The data object over the shipped record files.
#include "SceneFixture.h"
#include "zorbyne/models/actor/ActorType.h"
#include "zorbyne/models/actor/Sprite.h"
#include "zorbyne/models/scene/Placements.h"

using namespace scenetest;
using zorbyne::Data;

// Checks how the single Data object is built on first use, handed out again and rebuilt after
// resetStatics, and how its lookups by id and by name agree. Tests share this static state, so one
// that changes it has to leave it usable for the next.
TEST_F(SceneFixture, DataIsMadeOnceAndReadAgainAfterReset) {
  Data* first = Data::get();
  EXPECT_EQ(Data::get(), first);
  EXPECT_FALSE(first->resourceLookup.empty());
  EXPECT_FALSE(first->behaviorLookup.empty());
  // The game model has taken the game file and the scene list.
  auto* model = zorbyne::io::GameReader::get();
  zorbyne::io::GameReader::loadScenes(*model);
  EXPECT_EQ(zorbyne::models::ActorEngine::gameVrk, nullptr);
  EXPECT_EQ(zorbyne::models::ActorEngine::sceneListVrk, nullptr);
  EXPECT_TRUE(model->scenes.count(14));
  EXPECT_TRUE(model->scenes.count(61));
  Data::resetStatics();
  EXPECT_EQ(Data::instance, nullptr);
  EXPECT_FALSE(Data::get()->resourceLookup.empty());
}

TEST_F(SceneFixture, MissingGameFileFailsWithTheFixedText) {
  // Without the library the game file can't be found, which forces the failure.
  platform::Assets::unloadLibrary("default");
  try {
    Data::get();
    FAIL() << "no error";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Data - Could not load game. Check your logs for a possible cause.");
  }
  // A failed build must not leave a half-made instance behind, or the next get would return it.
  EXPECT_EQ(Data::instance, nullptr);
  // The library is registered for the whole process, so it is put back for the tests that follow.
  platform::Assets::registerLibrary("default", platform::AssetLibrary::fromFolder(SKV_GAME_DIR));
}

TEST_F(SceneFixture, UnknownResourceLogsOnEveryRequest) {
  Data* d = Data::get();
  EXPECT_EQ(d->resources->get(987654), nullptr);
  EXPECT_EQ(d->resources->get(987654), nullptr);
  // Two requests give two messages: a miss isn't remembered.
  EXPECT_EQ(countLogged("Error: resource with id 987654 doesn't exist. (Run in Debug mode to see the call stack.)"),
            2u);
  EXPECT_EQ(d->resourceMap->get("No Such Thing"), nullptr);
  EXPECT_EQ(countLogged("Error: Resource with name No Such Thing doesn't exist."), 1u);
  // A behaviour id the file lacks is null without a message.
  const std::size_t before = logs.size();
  EXPECT_EQ(d->behaviors->get(987654), nullptr);
  EXPECT_EQ(logs.size(), before);
}

TEST_F(SceneFixture, ActorTypesAndSpritesAreFoundByIdAndName) {
  Data* d = Data::get();
  auto types = d->getAllActorTypes();
  ASSERT_FALSE(types.empty());
  for (auto& t : types) {
    EXPECT_EQ(d->resources->get(t->ID), t);
    EXPECT_EQ(d->resourceMap->get(t->name), t);
    auto sprite = std::dynamic_pointer_cast<zorbyne::models::actor::Sprite>(d->resources->get(t->spriteID));
    ASSERT_NE(sprite, nullptr) << t->name;
    // Sprites share the name map with the actor types, so they are stored under a prefix.
    EXPECT_EQ(d->resourceMap->get("Sprite_" + sprite->name), sprite);
  }
  // Built once: a second call hands out the same models.
  auto again = d->getAllActorTypes();
  ASSERT_EQ(again.size(), types.size());
  EXPECT_EQ(again.front(), types.front());
}

TEST_F(SceneFixture, PlacementsTakeTheGroupOfTheirActorType) {
  Data* d = Data::get();
  auto& groupOf = zorbyne::models::scene::ActorInstance::actorTypeGroup;
  ASSERT_TRUE(groupOf);
  for (auto& t : d->getAllActorTypes()) {
    // Placements get the group through this hook, which Data installs when built.
    EXPECT_EQ(groupOf(*t), std::optional<std::int32_t>(t->groupID)) << t->name;
    EXPECT_EQ(groupOf(*d->resources->get(t->spriteID)), std::nullopt);  // not an actor type
  }
  Data::resetStatics();
  // The reset must also clear the hook, which would otherwise outlast the data it serves.
  EXPECT_FALSE(groupOf);
}
