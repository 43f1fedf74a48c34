/*
 * Reads and writes binary record files through typed views and checks the bytes, offsets and
 * errors involved. A view has a reader or writer and an address, and its getters read at fixed
 * offsets from that address. Images come either from Bytes, laid out by hand, or from a VrkWriter
 * whose bytes are passed to a VrkReader. Views are reused: a list moves one element view along,
 * and a getter returns the view it kept, so a value must be read before the view moves on.
 */
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

#include "../../../vrk/Bytes.h"
#include "vrk/io/VrkError.h"
#include "vrk/io/VrkReader.h"
#include "vrk/io/VrkWriter.h"
#include "zorbyne/io/vrk/Records.h"
#include "zorbyne/io/vrk/Typedefs.h"

using namespace zorbyne::io::vrk;
using ::vrk::io::VrkDynamicList;
using ::vrk::io::VrkError;
using ::vrk::io::VrkIntList;
using ::vrk::io::VrkList;
using ::vrk::io::VrkReader;
using ::vrk::io::VrkValue;
using ::vrk::io::VrkWriter;
using vrktest::Bytes;

namespace {

// Gives the message of the VrkError that f throws, or a fixed text if it throws nothing.
// Exceptions of other types pass through and fail the test.
std::string errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const VrkError& e) {
    return e.what();
  }
  return "(no error)";
}

// A game file written byte by byte from the layout tables: a VrkGame root with two
// atlases (13 bytes apart) and one collision shape; every other list absent.
struct GameImage {
  Bytes b;
  int game = 0;
  GameImage() {
    // The last two arguments are the root's type and its address. The header takes 24 bytes, so
    // the game record starts right behind it at 24.
    b = vrktest::header(2, vrktest::kEngineHash, 0, 0, 20, 24);
    game = b.size();
    // A list address left at 0 means the list is absent and reads as length 0.
    b.zeros(24);  // VrkGame: six list addresses
    const int atlases = b.size();
    // A list starts with its count and its element type, 8 bytes in all, and the elements follow
    // directly.
    b.i32(2).i32(21);
    b.i32(7).i32(0).i32(0).u8(1);   // id 7, name "Main", members (later), allScenes
    b.i32(-3).i32(1).i32(0).u8(0);  // id -3, name "Other", no members, not allScenes
    const int members = b.size();
    b.i32(3).i32(1).i32(10).i32(20).i32(30);
    // Fills in the address now that it is known: 8 bytes of list head, then 8 for the id and name
    // of the first atlas, lead to its members field.
    b.set32(atlases + 8 + 8, members);
    const int shapes = b.size();
    b.i32(1).i32(22).i32(9).i32(0);  // shape id 9, points (later)
    const int points = b.size();
    b.i32(2).i32(41).f32(1.5f).f32(-2.0f).f32(32.0f).f32(0.25f);
    // Past the 8 bytes of list head and the 4 of the shape's id lies its points field.
    b.set32(shapes + 8 + 4, points);
    // The shapes address is the first field of VrkGame and the atlases address the second.
    b.set32(game + 0, shapes);
    b.set32(game + 4, atlases);
    // Names in the records are indexes into this table, 0 for "Main" and 1 for "Other". The header
    // keeps the table's address at byte 12.
    const int table = vrktest::stringTable(b, {"Main", "Other"});
    b.set32(12, table);
  }
};

}  // namespace

TEST(RecordViews, GameFileWrittenByHandReadsThroughTheViews) {
  GameImage img;
  VrkReader r(Typedefs::get(), false, true);
  r.readData(img.b.b);
  auto root = r.getRoot();
  auto* game = root.as<VrkGame>();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->getAddress(), img.game);

  VrkList& atlases = game->getAtlases();
  // The list view is made once and kept, so both calls return the same object.
  EXPECT_EQ(&atlases, &game->getAtlases());
  ASSERT_EQ(atlases.length(), 2);
  // Three numbers of 4 bytes and one flag byte make 13; there is no padding between elements.
  EXPECT_EQ(atlases.elementSize, 13);
  auto* a = atlases.next<VrkAtlas>();
  EXPECT_EQ(a->getId(), 7);
  EXPECT_EQ(a->getName(), "Main");
  EXPECT_TRUE(a->getAllScenes());
  VrkIntList& members = a->getMembers();
  ASSERT_EQ(members.length(), 3);
  EXPECT_EQ(members.readInt(), 10);
  EXPECT_EQ(members.readInt(), 20);
  EXPECT_EQ(members.readInt(), 30);
  auto* b = atlases.next<VrkAtlas>();
  // Both pointers are the same view, moved to the second atlas, which is why the first one was
  // checked before this step.
  EXPECT_EQ(a, b);
  EXPECT_EQ(b->getId(), -3);
  EXPECT_EQ(b->getName(), "Other");
  EXPECT_FALSE(b->getAllScenes());
  EXPECT_EQ(b->getMembers().length(), 0);
  EXPECT_EQ(&members, &b->getMembers());  // the kept view now shows the later atlas

  // A getter called again restarts its list.
  EXPECT_EQ(game->getAtlases().next<VrkAtlas>()->getId(), 7);
  // Its own class steps the one element view along; another class is refused.
  auto& own = game->getAtlases();
  EXPECT_EQ(own.next()->getId(), 7);
  EXPECT_EQ(own.next(), a);
  EXPECT_EQ(a->getId(), -3);
  EXPECT_EQ(errorOf([&] { game->getAtlases().next<VrkSceneHeader>(); }),
            "Can't read vrk. List of VrkAtlas where another kind of record was expected.");

  auto& shapes = game->getShapes();
  ASSERT_EQ(shapes.length(), 1);
  auto* shape = shapes.next<VrkCollisionShape>();
  EXPECT_EQ(shape->getId(), 9);
  auto& pts = shape->getPoints();
  ASSERT_EQ(pts.length(), 2);
  auto* p = pts.next<VrkPoint>();
  // The file holds 32-bit floats. The values chosen are exact in them, so they can be compared
  // without a tolerance.
  EXPECT_EQ(p->getX(), 1.5);
  EXPECT_EQ(p->getY(), -2.0);
  p = pts.next<VrkPoint>();
  EXPECT_EQ(p->getX(), 32.0);
  EXPECT_EQ(p->getY(), 0.25);

  // A root list of another record kind than the caller expects is refused.
  Bytes wrong = vrktest::header(2, vrktest::kEngineHash, 0, 0, 4, 24);
  wrong.i32(1).i32(41).f32(1).f32(2);  // a list of one VrkPoint
  const int table = vrktest::stringTable(wrong, {});
  wrong.set32(12, table);
  VrkReader r2(Typedefs::get(), false, true);
  r2.readData(wrong.b);
  auto list = r2.getRoot();
  // The root does cast to a list. The refusal comes from next, which compares the class asked for
  // with the element type in the file.
  EXPECT_THROW(list.as<VrkList>()->next<VrkSceneHeader>(), VrkError);

  for (VrkList* none : std::initializer_list<VrkList*>{&game->getAutotileFormats(), &game->getGroups(),
                                                       &game->getCgroups(), &game->getGameAttributes()})
    EXPECT_EQ(none->length(), 0);
}

TEST(RecordViews, UnalignedAndInheritedFieldsReadAtTheirOffsets) {
  // A VrkSprite at an odd address: resource head, then its own fields from +16.
  Bytes b = vrktest::header(2, vrktest::kEngineHash, 0, 0, 17, 25);
  // One filler byte at 24 moves the sprite to the odd address 25.
  b.u8(0xEE);
  b.i32(3).i32(0).i32(42).i32(1);          // atlasID, description, id, name
  b.i32(-1).u8(2).i32(24).i32(16).i32(0);  // defaultAnimation, readableImages, height, width, animations
  const int def = b.size();                // a VrkSnippetDef: actorID at +1, id at +18
  // The flag byte puts actorID at +1. Two more numbers and another flag follow it, so drawOrder
  // lies at +14 and id at +18.
  b.u8(1).i32(-7).i32(0).i32(0).u8(0).i32(5).i32(656).i32(1).i32(0).i32(-1).i32(0).i32(0).i32(0).i32(0);
  const int table = vrktest::stringTable(b, {"", "Hero"});
  b.set32(12, table);
  VrkReader r(Typedefs::get(), false, false);
  r.readData(b.b);
  auto root = r.getRoot();
  auto* s = root.as<VrkSprite>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->getVrkType()->getName(), "VrkSprite");
  EXPECT_EQ(s->getAtlasID(), 3);
  EXPECT_EQ(s->getId(), 42);
  EXPECT_EQ(s->getName(), "Hero");
  EXPECT_EQ(s->getDefaultAnimation(), -1);
  // The stored byte is 2, so a value other than 1 counts as true as well.
  EXPECT_TRUE(s->getReadableImages());
  EXPECT_EQ(s->getHeight(), 24);
  EXPECT_EQ(s->getWidth(), 16);
  EXPECT_EQ(s->getAnimations().length(), 0);

  // A view of the base record on the same address reads the same id, because a sprite begins with
  // the fields of its resource head.
  VrkResource head(&r);
  head.setAddress(25);
  EXPECT_EQ(head.getId(), 42);
  EXPECT_EQ(head.getVrkType()->getName(), "VrkResource");

  VrkSnippetDef d(&r);
  d.setAddress(def);
  EXPECT_TRUE(d.getAttachedEvent());
  EXPECT_EQ(d.getActorID(), -7);
  EXPECT_EQ(d.getDrawOrder(), 5);
  EXPECT_EQ(d.getId(), 656);
  EXPECT_EQ(d.getName(), "Hero");
  EXPECT_EQ(d.getSceneID(), -1);
  EXPECT_EQ(d.getAttributes().length(), 0);
}

// The scalar fields read in one go are what the getters read, field by field.
void expectValuesAsGetters(VrkSprite& s, VrkAnimShape& sh, const std::string& where) {
  const auto v = s.values();
  EXPECT_EQ(v.atlasID, s.getAtlasID()) << where;
  EXPECT_EQ(v.id, s.getId()) << where;
  EXPECT_EQ(v.defaultAnimation, s.getDefaultAnimation()) << where;
  EXPECT_EQ(v.readableImages, s.getReadableImages()) << where;
  EXPECT_EQ(v.height, s.getHeight()) << where;
  EXPECT_EQ(v.width, s.getWidth()) << where;
  const auto w = sh.values();
  // Compares bits and not values: a NaN would differ from itself, and 0 and -0 would pass as
  // equal.
  EXPECT_EQ(std::bit_cast<uint64_t>(w.density), std::bit_cast<uint64_t>(sh.getDensity())) << where;
  EXPECT_EQ(std::bit_cast<uint64_t>(w.friction), std::bit_cast<uint64_t>(sh.getFriction())) << where;
  EXPECT_EQ(w.groupID, sh.getGroupID()) << where;
  EXPECT_EQ(w.id, sh.getId()) << where;
  EXPECT_EQ(std::bit_cast<uint64_t>(w.restitution), std::bit_cast<uint64_t>(sh.getRestitution())) << where;
  EXPECT_EQ(w.sensor, sh.getSensor()) << where;
}

TEST(RecordViews, ScalarFieldsInOneGoAreTheGettersWhereverTheRecordLies) {
  // A VrkSprite of 33 bytes ending the image, with bytes that are no longer the
  // image's right behind it.
  Bytes b = vrktest::header(2, vrktest::kEngineHash, 0, 0, 17, 0);
  const int table = vrktest::stringTable(b, {});
  b.set32(12, table);
  const int at = b.size();
  // The sprite comes last in the image, so the root address at byte 20 of the header is set once
  // it is known.
  b.set32(20, at);
  b.i32(3).i32(0).i32(42).i32(0);          // atlasID, description, id, name
  b.i32(-1).u8(2).i32(24).i32(16).i32(0);  // defaultAnimation, readableImages, height, width, animations
  const int size = b.size();
  // Growing and shrinking leaves bytes of 0xFF in the spare room behind the vector's end. A read
  // that runs over the end would then pick up those values.
  b.b.resize(b.b.size() + 40, 0xFF);
  b.b.resize(static_cast<std::size_t>(size));
  VrkReader r(Typedefs::get(), false, false);
  // Moved so that the buffer goes along with the bytes behind its end; a copy would hold the image
  // alone.
  r.readData(std::move(b.b));
  VrkSprite s(&r);
  VrkAnimShape sh(&r);
  // At the first address the whole record fits. The next ones run over the end, and the rest lie
  // behind or before the image. From 0x7ffffff0 on, adding a field offset of 16 no longer fits 32
  // bits, so the sum must not wrap into a valid place.
  for (const int a : {at, at + 1, at + 10, size - 4, size - 1, size, -2, -40, 0x7ffffff0, INT32_MAX}) {
    s.setAddress(a);
    sh.setAddress(a);
    expectValuesAsGetters(s, sh, "at " + std::to_string(a));
  }
  s.setAddress(at);
  EXPECT_EQ(s.values().id, 42);
  EXPECT_EQ(s.values().width, 16);
  EXPECT_TRUE(s.values().readableImages);

  // A writer's records have no image: the getters read them.
  VrkWriter w(Typedefs::get());
  VrkSprite made(&w);
  made.allocateNew();
  made.setId(9);
  made.setHeight(-3);
  EXPECT_EQ(made.values().id, 9);
  EXPECT_EQ(made.values().height, -3);
}

TEST(RecordViews, WritingSideFailsOnTheReader) {
  GameImage img;
  VrkReader r(Typedefs::get(), false, true);
  r.readData(img.b.b);
  auto root = r.getRoot();
  auto* game = root.as<VrkGame>();
  VrkAtlas a(&r);
  // The game record takes 24 bytes and the list head 8, which leads to the first atlas.
  a.setAddress(img.game + 24 + 8);
  EXPECT_EQ(errorOf([&] { a.setId(5); }), "Can't write on an VRK reader");
  // The refused write left the stored id as it was.
  EXPECT_EQ(a.getId(), 7);
  EXPECT_EQ(errorOf([&] { a.allocateNew(); }), "Can't allocate on an VRK reader");
  // Creating a list is refused with a message of its own, different from that of a single record.
  EXPECT_EQ(errorOf([&] { game->createAtlases(1); }), "Can't allocate new objects when reading");
  VrkAttribute attr(&r);
  EXPECT_EQ(errorOf([&] { attr.setValue(VrkValue::ofInt(1)); }), "Can't write on an VRK reader");
}

TEST(RecordViews, TheSameViewsBuildAFile) {
  VrkWriter w(Typedefs::get());
  auto scene = std::make_shared<VrkScene>(&w);
  // A record needs its space from allocateNew before the setters have an address to write to.
  scene->allocateNew();
  scene->setWidth(1000);
  scene->setHeight(480);
  scene->setGravityY(10.0);
  scene->setName("Level");
  // The list gets its length here, and the writes then fill it from the front.
  VrkIntList& atlases = scene->createAtlasMembers(2);
  atlases.writeInt(4);
  atlases.writeInt(5);
  // Unlike a plain list, a dynamic one can mix classes, here a background and a layer, and reading
  // brings each back as its own class.
  VrkDynamicList& layers = scene->createLayers(2);
  auto color = std::make_shared<VrkColorBackground>(&w);
  color->allocateNew();
  color->setColor(-2);
  layers.writeObject(VrkValue::ofView(color));
  auto layer = std::make_shared<VrkInteractiveLayer>(&w);
  layer->allocateNew();
  layer->setId(3);
  layer->setBlendmode("add");
  layers.writeObject(VrkValue::ofView(layer));
  VrkList& regions = scene->createRegions(1);
  // The elements of a plain list lie inside it, so next gives a view on space already there and
  // the region needs no allocateNew.
  auto* region = regions.next<VrkRegion>();
  region->setId(11);
  auto circle = std::make_shared<VrkCircle>(&w);
  circle->allocateNew();
  circle->setRadius(8.0);
  // The position is part of the circle, so setting x through the view returned here changes the
  // circle's record.
  circle->getPosition().setX(2.0);
  region->setShape(VrkValue::ofView(circle));
  w.setRoot(VrkValue::ofView(scene));

  VrkReader r(Typedefs::get(), false, true);
  r.readData(w.toBytes());
  auto root = r.getRoot();
  auto* s = root.as<VrkScene>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->getWidth(), 1000);
  EXPECT_EQ(s->getHeight(), 480);
  EXPECT_EQ(s->getGravityY(), 10.0);
  EXPECT_EQ(s->getName(), "Level");
  EXPECT_EQ(s->getDescription(), "Level");  // never written: index 0, the first string
  auto& am = s->getAtlasMembers();
  ASSERT_EQ(am.length(), 2);
  // The order in which the two reads run is not fixed by the language, but 4 + 5 gives 9 either
  // way.
  EXPECT_EQ(am.readInt() + am.readInt(), 9);
  auto& ls = s->getLayers();
  ASSERT_EQ(ls.length(), 2);
  auto first = ls.readObject();
  ASSERT_NE(first.as<VrkColorBackground>(), nullptr);
  EXPECT_EQ(first.as<VrkColorBackground>()->getColor(), -2);
  auto second = ls.readObject();
  EXPECT_NE(second.as<VrkLayer>(), nullptr);  // an interactive layer is a layer
  EXPECT_EQ(second.as<VrkInteractiveLayer>()->getBlendmode(), "add");
  auto& rs = s->getRegions();
  ASSERT_EQ(rs.length(), 1);
  auto* rg = rs.next<VrkRegion>();
  EXPECT_EQ(rg->getId(), 11);
  auto shape1 = rg->getShape();
  auto shape2 = rg->getShape();
  // The first value is still held, so the second read has to get a view of its own.
  EXPECT_NE(shape1.asView(), shape2.asView());
  auto* c = shape1.as<VrkCircle>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->getRadius(), 8.0);
  EXPECT_EQ(c->getPosition().getX(), 2.0);
  EXPECT_EQ(&c->getPosition(), &c->getPosition());
  EXPECT_EQ(s->getJoints().length(), 0);
}

TEST(RecordViews, MembersAndOperationsByName) {
  GameImage img;
  VrkReader r(Typedefs::get(), false, true);
  r.readData(img.b.b);
  VrkAtlas a(&r);
  a.setAddress(img.game + 24 + 8);
  // The kept list view is named first, then the two fields any view here has.
  EXPECT_EQ(a.fieldNames(), (std::vector<std::string>{"_members", "data", "address"}));
  EXPECT_EQ(a.callMethod("getId").getInt(), 7);
  EXPECT_EQ(a.callMethod("getName").getString(), "Main");
  EXPECT_TRUE(a.callMethod("getAllScenes").getBool());
  EXPECT_EQ(a.callMethod("getVrkType").getString(), "VrkAtlas");
  EXPECT_EQ(a.getFieldByName("address").getInt(), img.game + 32);
  auto members = a.callMethod("getMembers");
  // Calling by name returns the very view that the field keeps, not a new one.
  ASSERT_EQ(members.getObject(), a.getFieldByName("_members").getObject());
  EXPECT_EQ(dynamic_cast<VrkIntList*>(members.getObject())->length(), 3);
  // A setter called by name still meets the reader's refusal, while an unknown name fails with a
  // different exception.
  EXPECT_THROW(a.callMethod("setId", {runtime::Dynamic(5)}), VrkError);
  EXPECT_THROW(a.callMethod("noSuchOperation"), runtime::NullObjectReference);

  VrkWriter w(Typedefs::get());
  VrkCircle c(&w);
  c.callMethod("allocateNew");
  c.callMethod("setRadius", {runtime::Dynamic(2.5)});
  EXPECT_EQ(c.getRadius(), 2.5);
  EXPECT_EQ(c.fieldNames(), (std::vector<std::string>{"_position", "data", "address"}));
  VrkAttribute attr(&w);
  attr.allocateNew();
  attr.callMethod("setValue", {runtime::Dynamic(std::string("text"))});
  EXPECT_EQ(attr.callMethod("getValue").getString(), "text");
}

// Views of dynamic values: a value the caller still holds keeps its own view and
// address; a view nobody holds any more serves the next read of its kind. The
// image is shared with the reader, not copied.
TEST(RecordViews, DynamicValuesReuseOnlyViewsNobodyHolds) {
  VrkWriter w(Typedefs::get());
  auto shapes = std::make_shared<VrkDynamicList>(&w);
  shapes->allocateNew(3);
  for (int k = 0; k < 3; ++k) {
    auto poly = std::make_shared<VrkPolygon>(&w);
    poly->allocateNew();
    auto& pts = poly->createPoints(1);
    auto* pt = pts.next<VrkPoint>();
    // The x values 0, 10 and 20 tell the three polygons apart after reading.
    pt->setX(k * 10.0);
    pt->setY(0.5);
    shapes->writeObject(VrkValue::ofView(poly));
  }
  w.setRoot(VrkValue::ofView(shapes));
  auto image = std::make_shared<const std::vector<uint8_t>>(w.toBytes());

  VrkReader r(Typedefs::get(), false, false);
  r.readData(image);
  // One owner is the variable here and the other is the reader; a copy would have left the count
  // at 1.
  EXPECT_EQ(image.use_count(), 2);  // shared with the reader
  auto root = r.getRoot();
  auto* list = root.as<VrkDynamicList>();
  ASSERT_NE(list, nullptr);
  VrkValue first = list->readObject();
  VrkValue second = list->readObject();
  auto* p1 = first.as<VrkPolygon>();
  auto* p2 = second.as<VrkPolygon>();
  ASSERT_NE(p1, nullptr);
  ASSERT_NE(p2, nullptr);
  // Both values are held, so the second read could not reuse the view of the first.
  EXPECT_NE(p1, p2);
  EXPECT_EQ(p1->getPoints().next<VrkPoint>()->getX(), 0.0);
  EXPECT_EQ(p2->getPoints().next<VrkPoint>()->getX(), 10.0);
  // Drops the only hold on the first view. The plain pointer p1 does not count as one, so from
  // here on it serves just for comparing addresses.
  first = VrkValue();
  VrkValue third = list->readObject();
  auto* p3 = third.as<VrkPolygon>();
  ASSERT_NE(p3, nullptr);
  EXPECT_EQ(p3, p1);  // the view nobody held, pointed at the third polygon
  EXPECT_EQ(p3->getPoints().next<VrkPoint>()->getX(), 20.0);
  // The second polygon was held all along, so the reuse must not have moved its view.
  EXPECT_EQ(p2->getPoints().next<VrkPoint>()->getX(), 10.0);
}

// A value's view is cast by its class: a class that failed one cast fails it again,
// while a class derived from the one asked for still casts, whichever came first.
TEST(RecordViews, ValuesCastByTheirViewsClass) {
  VrkWriter w(Typedefs::get());
  auto circle = std::make_shared<VrkCircle>(&w);
  circle->allocateNew();
  auto region = std::make_shared<VrkPolyRegion>(&w);
  region->allocateNew();
  auto polygon = std::make_shared<VrkPolygon>(&w);
  polygon->allocateNew();
  const VrkValue c = VrkValue::ofView(circle), r = VrkValue::ofView(region), p = VrkValue::ofView(polygon), none;
  // The second pass repeats the casts after each class has had its failures and successes, so an
  // answer remembered from the first pass has to be right as well.
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(c.as<VrkPolygon>(), nullptr);
    // VrkPolyRegion derives from VrkPolygon, so the cast succeeds and gives the same object,
    // although the circle has just failed the same cast.
    EXPECT_EQ(r.as<VrkPolygon>(), region.get());
    EXPECT_EQ(c.as<VrkPolygon>(), nullptr);
    EXPECT_EQ(p.as<VrkPolygon>(), polygon.get());
    EXPECT_EQ(c.as<VrkShape>(), circle.get());
    EXPECT_EQ(r.as<VrkCircle>(), nullptr);
    // An empty value has no view, so its cast gives null and does not throw.
    EXPECT_EQ(none.as<VrkShape>(), nullptr);
  }
}
