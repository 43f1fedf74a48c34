/*
 * Checks the engine's set of record types against a typed-in table, so that a change to a field's
 * order, kind or offset cannot go unnoticed. The first test walks the table row by row, fetches
 * the type for the row's typecode from the shared set, compares the two field by field and then
 * makes a view of the type. The second checks identity: asking for the set again, or initialising
 * a type again, must leave the same objects in place. Offsets count bytes, and a subtype's own
 * fields start where its parent's size ends, so a wider parent moves the fields of its children
 * too.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "vrk/core/VrkType.h"
#include "zorbyne/io/vrk/Records.h"
#include "zorbyne/io/vrk/Typedefs.h"

using namespace zorbyne::io::vrk;
using ::vrk::core::ComposedType;
using ::vrk::core::VrkTypes;

namespace {

// Typecode, name, size, parent, and the type's own fields as name:kind:offset,
// kinds b i f s l d (boolean, integer, float, string, list, dynamic) or the name of
// an embedded record type. Typed in from the layout tables.
const char* const kSchema[] = {
    "10 VrkResource 16 - atlasID:i:0 description:s:4 id:i:8 name:s:12",
    "11 VrkBackground 51 VrkResource readableImages:b:16 durations:l:17 height:i:21 numFrames:i:25 repeats:b:29 "
    "resized:b:30 width:i:31 xParallaxFactor:f:35 xVelocity:f:39 yParallaxFactor:f:43 yVelocity:f:47",
    "12 VrkCustomBlock 49 VrkResource blocktag:s:16 blocktype:s:20 code:s:24 global:b:28 gui:s:29 message:s:33 "
    "returnType:s:37 snippetID:i:41 blanks:l:45",
    "13 VrkBlank 8 - name:s:0 type:s:4",
    "14 VrkFont 34 VrkResource alphabet:s:16 readableImages:b:20 height:i:21 offsets:s:25 prerendered:b:29 "
    "rowHeight:i:30",
    "15 VrkMusic 30 VrkResource loop:b:16 pan:i:17 stream:b:21 type:s:22 volume:i:26",
    "16 VrkActorType 70 VrkResource angularDamping:f:16 autoScale:b:20 bodyType:i:21 continuous:b:25 "
    "eventSnippetID:i:26 fixedRotation:b:30 friction:f:31 groupID:i:35 ignoreGravity:b:39 inertia:f:40 "
    "linearDamping:f:44 mass:f:48 pausable:b:52 physicsMode:i:53 restitution:f:57 sprite:i:61 isStatic:b:65 "
    "snippets:l:66",
    "17 VrkSprite 33 VrkResource defaultAnimation:i:16 readableImages:b:20 height:i:21 width:i:25 animations:l:29",
    "18 VrkAnimation 50 - across:i:0 down:i:4 durations:l:8 height:i:12 id:i:16 loop:b:20 name:s:21 numFrames:i:25 "
    "originX:i:29 originY:i:33 sync:b:37 version:i:38 width:i:42 shapes:l:46",
    "19 VrkAnimShape 33 - shape:d:0 density:f:8 friction:f:12 groupID:i:16 id:i:20 name:s:24 restitution:f:28 "
    "sensor:b:32",
    "20 VrkGame 24 - shapes:l:0 atlases:l:4 autotileFormats:l:8 groups:l:12 cgroups:l:16 gameAttributes:l:20",
    "21 VrkAtlas 13 - id:i:0 name:s:4 members:l:8 allScenes:b:12",
    "22 VrkCollisionShape 8 - id:i:0 points:l:4",
    "23 VrkCollisionGroup 8 - id:i:0 name:s:4",
    "24 VrkCollisionPair 8 - group1:i:0 group2:i:4",
    "25 VrkSceneHeader 12 - id:i:0 name:s:4 description:s:8",
    "26 VrkTileset 37 VrkResource across:i:16 down:i:20 readableImages:b:24 tileWidth:i:25 tileHeight:i:29 tiles:l:33",
    "27 VrkTile 32 - collision:i:0 metadata:s:4 durations:l:8 frames:i:12 id:i:16 order:i:20 autotile:i:24 "
    "autotileMerge:l:28",
    "28 VrkScene 113 - retainAtlases:b:0 depth:i:1 description:s:5 eventSnippetID:i:9 extendedHeight:i:13 "
    "extendedWidth:i:17 extendedX:i:21 extendedY:i:25 format:s:29 gravityX:f:33 gravityY:f:37 height:i:41 id:i:45 "
    "name:s:49 revision:s:53 savecount:i:57 tileDepth:i:61 tileHeight:i:65 tileWidth:i:69 type:s:73 width:i:77 "
    "actorInstances:l:81 atlasMembers:l:85 layers:l:89 joints:l:93 regions:l:97 snippets:l:101 terrain:l:105 "
    "terrainRegions:l:109",
    "29 VrkActorInstance 49 - angle:f:0 aid:i:4 customized:b:8 groupID:i:9 id:i:13 name:s:17 scaleX:f:21 scaleY:f:25 "
    "x:i:29 y:i:33 z:i:37 orderInLayer:i:41 snippets:l:45",
    "30 VrkColorBackground 4 - color:i:0",
    "31 VrkGradientBackground 8 - color1:i:0 color2:i:4",
    "32 VrkLayer 30 - id:i:0 name:s:4 order:i:8 opacity:i:12 blendmode:s:16 scrollFactorX:f:20 scrollFactorY:f:24 "
    "visible:b:28 locked:b:29",
    "33 VrkInteractiveLayer 34 VrkLayer color:i:30",
    "34 VrkImageBackground 35 VrkLayer resourceID:i:30 customScroll:b:34",
    "35 VrkJoint 17 - id:i:0 name:s:4 actor1:i:8 actor2:i:12 collide:b:16",
    "36 VrkStickJoint 25 VrkJoint damping:f:17 frequency:f:21",
    "37 VrkHingeJoint 35 VrkJoint limit:b:17 motor:b:18 lower:f:19 upper:f:23 torque:f:27 speed:f:31",
    "38 VrkSlidingJoint 43 VrkJoint limit:b:17 motor:b:18 lower:f:19 upper:f:23 force:f:27 speed:f:31 x:f:35 y:f:39",
    "39 VrkRegion 28 - color:i:0 id:i:4 name:s:8 shape:d:12 x:i:20 y:i:24",
    "40 VrkTerrainRegion 32 VrkRegion groupID:i:28",
    "41 VrkPoint 8 - x:f:0 y:f:4",
    "42 VrkShape 0 -",
    "43 VrkCircle 12 VrkShape position:VrkPoint:0 radius:f:8",
    "44 VrkPolygon 4 VrkShape points:l:0",
    "45 VrkPolyRegion 12 VrkPolygon width:i:4 height:i:8",
    "46 VrkWireframe 12 VrkPolygon position:VrkPoint:4",
    "47 VrkSnippetDef 50 - attachedEvent:b:0 actorID:i:1 classname:s:5 description:s:9 design:b:13 drawOrder:i:14 "
    "id:i:18 name:s:22 packageName:s:26 sceneID:i:30 type:s:34 attributes:l:38 blocks:l:42 events:l:46",
    "48 VrkAttributeDef 37 - type:s:0 defaultValue:d:4 description:s:12 dropdown:s:16 fullname:s:20 hidden:b:24 "
    "id:i:25 name:s:29 order:i:33",
    "49 VrkBlock 12 - type:s:0 id:i:4 blockID:i:8",
    "50 VrkEvent 18 - displayName:s:0 enabled:b:4 id:i:5 name:s:9 order:i:13 repeats:b:17",
    "51 VrkSnippet 9 - enabled:b:0 id:i:1 properties:l:5",
    "52 VrkAttribute 16 - id:i:0 type:s:4 value:d:8",
    "53 VrkMapElement 12 - key:s:0 value:d:4",
    "54 VrkAutotileFormat 24 - id:i:0 name:s:4 across:i:8 down:i:12 corners:l:16 flags:l:20",
    "55 VrkCorners 32 - topLeft:VrkPoint:0 topRight:VrkPoint:8 bottomLeft:VrkPoint:16 bottomRight:VrkPoint:24",
};

// Compares addresses, not names, so it relies on each built-in type being one shared object. A
// type that is none of the six gives its own name, which is how the fields of VrkCorners come out
// as "topLeft:VrkPoint:0". Null gives "?", which matches no row, so the test reports a mismatch
// and does not crash.
std::string kindOf(const ::vrk::core::VrkType* t) {
  if (t == &VrkTypes::BOOLEAN) return "b";
  if (t == &VrkTypes::INTEGER) return "i";
  if (t == &VrkTypes::FLOAT) return "f";
  if (t == &VrkTypes::STRING) return "s";
  if (t == &VrkTypes::LIST) return "l";
  if (t == &VrkTypes::DYNAMIC) return "d";
  return t ? t->getName() : "?";
}

}  // namespace

// Reads each row as words split on blanks: four fixed ones, then as many fields as follow. Fields
// are matched by position, so the table must list them in the type's own order.
TEST(EngineSchema, EveryTypeHasItsTypecodeSizeParentAndFieldOffsets) {
  Typedefs* set = Typedefs::get();
  // Typecodes 0 to 55 make 56 types. The rows begin at 10, so the ten codes below that are covered
  // here by the count alone.
  ASSERT_EQ(set->getTypes().size(), 56u);
  // This value has its top bit set, so it would be negative as a signed 32-bit number. The cast
  // compares the same 32 bits as unsigned.
  EXPECT_EQ(static_cast<uint32_t>(set->getHash()), 0xAF9290C0u);
  for (const char* row : kSchema) {
    std::istringstream in(row);
    int code, size;
    std::string name, parent;
    in >> code >> name >> size >> parent;
    SCOPED_TRACE(name);
    // The cast gives null both for an unknown typecode and for a type that is not composed. The
    // assertion has to stop the test there, since the lines after it use the pointer.
    const auto* t = dynamic_cast<const ComposedType*>(set->getType(code));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getName(), name);
    EXPECT_EQ(t->getSize(), size);
    // A row writes "-" for no parent, so that the word is still there to read and the first field
    // does not slide into its place.
    EXPECT_EQ(t->getParent() ? t->getParent()->getName() : "-", parent);
    EXPECT_EQ(set->getTypecode(t), code);
    std::string field;
    std::size_t i = 0;
    while (in >> field) {
      // Stops before the index can pass the end when a row lists more fields than the type has.
      // The opposite case, a type with more fields than its row, is caught by the count after the
      // loop.
      ASSERT_LT(i, t->getFields().size()) << field;
      const auto* f = t->getFields()[i++];
      // Builds the field's text in the table's own form, such as "atlasID:i:0", so a failure shows
      // both versions whole.
      EXPECT_EQ(f->getName() + ":" + kindOf(f->getType()) + ":" + std::to_string(f->getAddress()), field);
    }
    // VrkShape has no fields in its row, so the loop does not run and the type must have none
    // either.
    EXPECT_EQ(i, t->getFields().size());
    // A view of the type reports the type of its typecode.
    auto view = t->createInstance(nullptr);
    EXPECT_EQ(view->getVrkType(), t);
  }
}

// Types are told apart by address, as in kindOf, so a second set or a replaced type object would
// break every comparison made with an older pointer.
TEST(EngineSchema, OneSetForTheRun) {
  Typedefs* a = Typedefs::get();
  const ComposedType* game = VrkGame::VRK_GAME;
  EXPECT_EQ(Typedefs::get(), a);
  // Both types are already in the set at this point. Initialising them once more must neither
  // replace the static pointer nor move the typecode.
  VrkGame::initializeType();
  VrkSprite::initializeType();
  EXPECT_EQ(VrkGame::VRK_GAME, game);
  EXPECT_EQ(a->getTypecode(VrkGame::VRK_GAME), 20);
  EXPECT_EQ(a->getTypecode(VrkCorners::VRK_CORNERS), 55);
  EXPECT_EQ(a->getTypecode(&VrkTypes::NULL_), 6);
  EXPECT_EQ(a->getType(55), VrkCorners::VRK_CORNERS);
  // With 56 types the last valid code is 55. Codes just past either end must give null, because a
  // typecode read from a file can be any number.
  EXPECT_EQ(a->getType(56), nullptr);
  EXPECT_EQ(a->getType(-1), nullptr);
  EXPECT_EQ(VrkResource::VRK_RESOURCE->getFields().size(), 4u);
  // List fields know what their views hold.
  EXPECT_EQ(VrkGame::atlases->getElementType(), VrkAtlas::VRK_ATLAS);
  // The layers of a scene can be of different record types, such as VrkInteractiveLayer and
  // VrkImageBackground, so the list has the dynamic element type and not one record type.
  EXPECT_EQ(VrkScene::layers->getElementType(), &VrkTypes::DYNAMIC);
  EXPECT_EQ(VrkTile::durations->getElementType(), &VrkTypes::INTEGER);
}
