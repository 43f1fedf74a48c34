// The resource readers behind the reader interface, the behaviour reader and the
// attribute values.
#include "ModelTestSupport.h"
#include "vrk/io/VrkList.h"
#include "zorbyne/behavior/Attribute.h"
#include "zorbyne/behavior/Behavior.h"
#include "zorbyne/graphics/fonts/Font.h"
#include "zorbyne/io/AttributeValues.h"
#include "zorbyne/io/BehaviorReader.h"
#include "zorbyne/io/Readers.h"
#include "zorbyne/models/Sound.h"
#include "zorbyne/models/background/Backgrounds.h"
#include "zorbyne/models/scene/Tileset.h"

using namespace modeltest;
using namespace zorbyne;
using zorbyne::behavior::BehaviorInstance;

namespace {

// Feeds JSON-described records through the readers. The reader and root value are members because
// the views handed out by resourcesOf depend on them; a second call replaces both, so views from
// an earlier call must be finished with by then.
class ReadersTest : public ModelTest {
 protected:
  // Reads the resources file and keeps a view per element (each a fresh view).
  std::vector<vrk::io::VrkValue> resourcesOf(const std::string& items) {
    reader = readerOf(R"({"kind":"resources","root":{"$list":"dynamic","items":[)" + items + "]}}");
    root = reader->getRoot();
    auto* list = root.as<vrk::io::VrkDynamicList>();
    std::vector<vrk::io::VrkValue> out;
    for (int i = 0; i < list->length(); ++i) out.push_back(list->readObject());
    return out;
  }
  std::vector<std::unique_ptr<io::AbstractReader>> readers() {
    std::vector<std::unique_ptr<io::AbstractReader>> r;
    r.push_back(std::make_unique<io::BackgroundReader>());
    r.push_back(std::make_unique<io::SoundReader>());
    r.push_back(std::make_unique<io::TilesetReader>());
    r.push_back(std::make_unique<io::FontReader>());
    return r;
  }
  std::shared_ptr<vrk::io::VrkReader> reader;
  vrk::io::VrkValue root;
};

// accepts compares the whole name with its case, and a null name is refused rather than read. The
// image and colour background names belong to scene layer records, so the background reader turns
// them down.
TEST_F(ReadersTest, AcceptsExactTypeNamesOnly) {
  io::TilesetReader t;
  io::SoundReader s;
  io::BackgroundReader b;
  io::FontReader f;
  EXPECT_TRUE(t.accepts("VrkTileset"));
  EXPECT_FALSE(t.accepts("VrkTile"));
  EXPECT_FALSE(t.accepts("vrktileset"));
  EXPECT_FALSE(t.accepts(nullptr));
  EXPECT_TRUE(s.accepts("VrkMusic"));
  EXPECT_FALSE(s.accepts("VrkFont"));
  EXPECT_TRUE(b.accepts("VrkBackground"));
  EXPECT_FALSE(b.accepts("VrkImageBackground"));
  EXPECT_FALSE(b.accepts("VrkColorBackground"));
  EXPECT_TRUE(f.accepts("VrkFont"));
  EXPECT_FALSE(f.accepts("VrkMusic"));
  // A record of another type fails at its first field read.
  auto els = resourcesOf(R"({"$type":"VrkFont","id":1,"name":"f"})");
  EXPECT_THROW(t.read(els[0].asView().get()), runtime::NullObjectReference);
  // No reader takes a custom block.
  auto cb = resourcesOf(R"({"$type":"VrkCustomBlock","id":2,"name":"b"})");
  EXPECT_EQ(io::readResource(readers(), "VrkCustomBlock", cb[0].asView().get()), nullptr);
}

TEST_F(ReadersTest, TilesetReaderBuildsTilesByIdAndBoundsTheArray) {
  // The game has to exist before the tileset is read, because a tile's autotile number is looked
  // up among the game's formats: tile 1 finds format 4, while 99 finds none.
  buildGame(R"({"$type":"VrkGame","autotileFormats":[{"id":4,"name":"F","across":3,"down":2,
      "corners":[{"topLeft":{"x":0.0,"y":0.0},"topRight":{"x":1.0,"y":0.0},"bottomLeft":{"x":0.0,"y":1.0},"bottomRight":{"x":1.0,"y":1.0}}],
      "flags":[0]}]})");
  // Two across and three down make six frames, so id 5 is the last that fits. The other records
  // probe the edges: an id of -1, a repeated id 5, and an id of two thousand million.
  auto els = resourcesOf(R"({"$type":"VrkTileset","id":8,"atlasID":-1,"name":"Ground","across":2,"down":3,
      "tileWidth":16,"tileHeight":16,"tiles":[
        {"id":0,"collision":0,"metadata":"m","frames":3,"durations":[95,100,9,-15],"autotile":-1,"autotileMerge":[]},
        {"id":1,"collision":-1,"frames":1,"durations":[100],"autotile":4,"autotileMerge":[3,7]},
        {"id":5,"collision":-1,"frames":5,"durations":[100],"autotile":99},
        {"id":-1,"collision":-1,"frames":0,"durations":[100]},
        {"id":5,"collision":2,"frames":4,"durations":[100]},
        {"id":2000000000,"collision":2,"frames":4,"durations":[100]}]})");
  auto res = io::readResource(readers(), "VrkTileset", els[0].asView().get());
  auto ts = std::dynamic_pointer_cast<models::scene::Tileset>(res);
  ASSERT_NE(ts, nullptr);
  EXPECT_EQ(ts->framesAcross, 2);
  EXPECT_EQ(ts->sID, "8,Ground");
  // The array is indexed by tile id: ids up to 5 need six slots, and ids 2 to 4, which have no
  // record, leave null slots that users of the array have to expect.
  ASSERT_EQ(ts->tiles->size(), 6u);
  EXPECT_EQ((*ts->tiles)[2], nullptr);
  // Durations go down to a multiple of ten, towards minus infinity: 95 becomes 90, 9 becomes 0 and
  // -15 becomes -20, where cutting towards zero would give -10.
  EXPECT_EQ((*ts->tiles)[0]->durations, (std::vector<int>{90, 100, 0, -20}));
  EXPECT_EQ((*ts->tiles)[0]->frameIndex, 3);
  // An empty merge list gives a null map, so the pointer has to be tested before an id is looked
  // up.
  EXPECT_EQ((*ts->tiles)[0]->autotileMergeSet, nullptr);
  auto& auto1 = *(*ts->tiles)[1];
  ASSERT_NE(auto1.autotileFormat, nullptr);
  EXPECT_EQ(auto1.autotiles.size(), 1u);
  // The merge list becomes a map from each id to itself: [3,7] turns into 3 to 3 and 7 to 7.
  EXPECT_EQ(*auto1.autotileMergeSet, (std::map<int, int>{{3, 3}, {7, 7}}));
  // The later of two records with id 5 wins; an unknown format gives a plain tile.
  EXPECT_EQ((*ts->tiles)[5]->collisionID, 2);
  EXPECT_EQ((*ts->tiles)[5]->autotileFormat, nullptr);
  // An id far beyond the tileset's frames is left out rather than growing the array.
  EXPECT_TRUE(logged("tile id 2000000000 lies beyond what the tileset holds"));
  EXPECT_EQ((*ts->tiles)[0]->parent, ts.get());
}

TEST_F(ReadersTest, SoundBackgroundAndFontReaders) {
  // In both backgrounds numFrames differs from the length of durations, 0 against 2 and 3 against
  // 2. Zero leaves the list out; with 3 the two stored entries are taken as they stand, not
  // padded.
  auto els = resourcesOf(R"(
    {"$type":"VrkMusic","id":7,"atlasID":2,"name":"Jump","loop":true,"pan":-100,"stream":false,"type":"mp3","volume":100},
    {"$type":"VrkBackground","id":11,"atlasID":-1,"name":"Sky","numFrames":0,"durations":[100,200],
     "repeats":true,"xParallaxFactor":0.25,"yParallaxFactor":0.5},
    {"$type":"VrkBackground","id":12,"atlasID":-1,"name":"Clouds","numFrames":3,"durations":[100,200],
     "xVelocity":0.0,"yVelocity":-1.5},
    {"$type":"VrkFont","id":45,"atlasID":-1,"name":"Big","height":9})");
  auto rs = readers();
  // Pan and volume arrive with the record's own numbers, not scaled to a fraction, and the
  // extension is ogg although the record says mp3.
  auto snd = std::dynamic_pointer_cast<models::Sound>(io::readResource(rs, "VrkMusic", els[0].asView().get()));
  ASSERT_NE(snd, nullptr);
  EXPECT_DOUBLE_EQ(snd->panning, -100.0);
  EXPECT_DOUBLE_EQ(snd->volume, 100.0);
  EXPECT_TRUE(snd->looping);
  EXPECT_EQ(snd->ext, "ogg");
  EXPECT_EQ(snd->atlasID, 2);

  // One VrkBackground record type yields two classes: Sky has no velocity fields and stays a plain
  // image background, while Clouds has a yVelocity of -1.5 and becomes a scrolling one, though its
  // xVelocity is 0.0.
  auto img = io::readResource(rs, "VrkBackground", els[1].asView().get());
  auto sky = std::dynamic_pointer_cast<models::background::ImageBackground>(img);
  ASSERT_NE(sky, nullptr);
  EXPECT_EQ(std::dynamic_pointer_cast<models::background::ScrollingBackground>(img), nullptr);
  EXPECT_TRUE(sky->durations.empty());  // numFrames 0: the stored list is not read
  EXPECT_DOUBLE_EQ(sky->parallaxX, 0.25);
  EXPECT_TRUE(sky->repeats);
  auto clouds = std::dynamic_pointer_cast<models::background::ScrollingBackground>(
      io::readResource(rs, "VrkBackground", els[2].asView().get()));
  ASSERT_NE(clouds, nullptr);
  EXPECT_DOUBLE_EQ(clouds->yVelocity, -1.5);
  EXPECT_EQ(clouds->durations, (std::vector<int>{100, 200}));

  auto font = std::dynamic_pointer_cast<models::Font>(io::readResource(rs, "VrkFont", els[3].asView().get()));
  ASSERT_NE(font, nullptr);
  EXPECT_FALSE(font->isDefault);
  EXPECT_EQ(font->ID, 45);
  // Inactive atlas: nothing loaded, nothing measurable.
  EXPECT_EQ(font->getHeight(), std::nullopt);
}

TEST_F(ReadersTest, AttributeValuesAndBehaviourInstances) {
  // Ids 3 and 12 come twice and one snippet lacks properties, so the record covers duplicates as
  // well as absent data.
  auto r = readerOf(R"({"kind":"vrk","root":{"$list":"VrkSnippet","items":[
      {"enabled":true,"id":3,"properties":[
        {"id":1,"type":"list","value":{"$list":"dynamic","items":[1,2.5,"x"]}},
        {"id":2,"type":"map","value":{"$list":"VrkMapElement","items":[
            {"key":"a","value":1},
            {"key":"b","value":{"$list":"VrkMapElement","items":[{"key":"c","value":true}]}},
            {"key":"d","value":{"$list":"dynamic","items":[{"$list":"dynamic","items":[]}]}},
            {"key":"a","value":2}]}},
        {"id":3,"type":"List","value":7},
        {"id":4,"type":"list","value":null},
        {"id":5,"type":"map","value":{"$list":"dynamic","items":[]}}]},
      {"enabled":false,"id":12,"properties":[]},
      {"enabled":true,"id":-1},
      {"enabled":true,"id":3,"properties":[{"id":9,"type":"int","value":4}]},
      {"enabled":true,"id":12}]}})");
  auto rootValue = r->getRoot();
  auto map = io::AttributeValues::readBehaviors(*rootValue.as<vrk::io::VrkList>());
  // Five snippets leave three keys, the ids as text. The order is neither that of first appearance
  // in the file, which would put 12 before -1, nor a sorted one, so the list is compared exactly.
  EXPECT_EQ(map->keys(), (std::vector<std::string>{"3", "-1", "12"}));
  auto three = std::dynamic_pointer_cast<BehaviorInstance>(map->get("3").getObjectRef());
  EXPECT_EQ(three->values->keys(), (std::vector<std::string>{"9"}));  // the later snippet with id 3
  EXPECT_TRUE(three->enabled);
  // A snippet without a properties field gets an empty map, not a null one.
  EXPECT_TRUE(std::dynamic_pointer_cast<BehaviorInstance>(map->get("-1").getObjectRef())->values->empty());

  // The first snippet's values on their own.
  auto rootValue2 = r->getRoot();
  // A second root gives a fresh walk from the first snippet, since readBehaviors has read through
  // the other one's list.
  auto& list = *rootValue2.as<vrk::io::VrkList>();
  auto* first = list.next<io::vrk::VrkSnippet>();
  auto values = io::AttributeValues::readBehaviorProperties(first->getProperties());
  auto arr = values->get("1").getArray();
  ASSERT_EQ(arr->size(), 3u);
  EXPECT_EQ((*arr)[0].getInt(), 1);
  EXPECT_DOUBLE_EQ((*arr)[1].getFloat(), 2.5);
  EXPECT_EQ((*arr)[2].getString(), "x");
  auto m = values->get("2").getMap();
  // Key a occurs twice in the record; the later value, 2, replaces the 1.
  EXPECT_EQ(m->get("a").getInt(), 2);
  EXPECT_TRUE(m->get("b").getMap()->get("c").getBool());
  // A map entry's dynamic list becomes an array; its nested list stays a view.
  auto d = m->get("d").getArray();
  ASSERT_EQ(d->size(), 1u);
  EXPECT_TRUE((*d)[0].isObject());
  EXPECT_EQ(values->get("3").getInt(), 7);  // "List" is not "list"
  EXPECT_TRUE(values->get("4").isNull());
  EXPECT_TRUE(values->get("5").isNull());  // a dynamic list is not a map
  EXPECT_TRUE(io::AttributeValues::readList(nullptr).isNull());
  EXPECT_TRUE(io::AttributeValues::readMap(nullptr).isNull());
}

TEST_F(ReadersTest, BehaviourTemplates) {
  auto r = readerOf(R"({"kind":"behaviors","root":{"$list":"VrkSnippetDef","items":[
    {"attachedEvent":false,"classname":"Design_656_656_EventsManager","id":656,"name":"Events Manager",
     "packageName":"scripts","type":"scene","attributes":[
       {"type":"int","defaultValue":3,"fullname":"Lives","hidden":false,"id":0,"name":"_Lives"},
       {"type":"list","defaultValue":{"$list":"dynamic","items":["a",1]},"fullname":"Names","hidden":true,"id":5,"name":"_Names"}]},
    {"attachedEvent":true,"classname":"ActorEvents_12","id":12,"name":"Actor Events","packageName":"","type":"actor",
     "attributes":[{"type":"int","defaultValue":1,"fullname":"X","hidden":false,"id":1,"name":"_X"}]}]}})");
  auto rootValue = r->getRoot();
  auto& list = *rootValue.as<vrk::io::VrkList>();
  auto b = io::BehaviorReader::readBehavior(*list.next<io::vrk::VrkSnippetDef>());
  // The class name is the package, a dot and the record's classname; the dot stays when the
  // package is empty, which is why the second definition's name begins with it.
  EXPECT_EQ(b->classname, "scripts.Design_656_656_EventsManager");
  EXPECT_EQ(b->ID, 656);
  EXPECT_EQ(b->type, "scene");
  // The record has no fields for enabled and drawable; the template comes out with both on.
  EXPECT_TRUE(b->enabled);
  EXPECT_TRUE(b->drawable);
  EXPECT_FALSE(b->isEvent);
  EXPECT_EQ(b->attributes->keys(), (std::vector<std::string>{"0", "5"}));
  auto lives = std::dynamic_pointer_cast<behavior::Attribute>(b->attributes->get("0").getObjectRef());
  EXPECT_EQ(lives->fieldName, "_Lives");
  EXPECT_EQ(lives->fullName, "Lives");
  EXPECT_EQ(lives->value.getInt(), 3);
  EXPECT_FALSE(lives->hidden);
  auto names = std::dynamic_pointer_cast<behavior::Attribute>(b->attributes->get("5").getObjectRef());
  EXPECT_EQ(names->value.getArray()->size(), 2u);
  EXPECT_TRUE(names->hidden);
  auto ev = io::BehaviorReader::readBehavior(*list.next<io::vrk::VrkSnippetDef>());
  EXPECT_EQ(ev->classname, ".ActorEvents_12");
  EXPECT_TRUE(ev->isEvent);
  // The record says hidden is false, but the attribute of an event script comes out hidden; for
  // the ordinary behaviour above, the record's own flag is kept.
  EXPECT_TRUE(std::dynamic_pointer_cast<behavior::Attribute>(ev->attributes->get("1").getObjectRef())->hidden);
}

}  // namespace

namespace {

TEST_F(ReadersTest, MapsNestedTooDeepAreCutOff) {
  std::string value = "1";
  // Each round wraps the value so far in one more map, giving 70 maps around the innermost 1.
  for (int i = 0; i < 70; ++i) value = R"({"$list":"VrkMapElement","items":[{"key":"k","value":)" + value + "}]}";
  auto r = readerOf(R"({"kind":"vrk","root":)" + value + "}");
  auto rootValue = r->getRoot();
  auto m = zorbyne::io::AttributeValues::readMap(rootValue.as<vrk::io::VrkList>());
  int depth = 0;
  // Follows k inwards and counts maps: 64 are converted, and the entry of the 64th holds null in
  // place of the 65th map, which ends the loop. The innermost 1 is therefore lost.
  while (m.isMap()) {
    m = m.getMap()->get("k");
    ++depth;
  }
  EXPECT_EQ(depth, 64);
  EXPECT_TRUE(m.isNull());
  EXPECT_TRUE(logged("nested more than 64 deep"));
}

}  // namespace
