/*
 * Expands VRK_ENGINE_RECORDS twice, first into forward declarations and then into the record
 * classes, so both passes follow the one list. The classes are defined in zorbyne::io::vrk; the
 * using-declarations further down give many of them a second name under a package namespace. Those
 * are aliases for the same types, not new ones, and they are kept by hand, so a record added to
 * the schema gets no package name until one is written here.
 */
#pragma once
// Every record view of the game's data files, generated from RecordSchema.h.
#include "vrk/core/VrkRecord.h"
#include "zorbyne/io/vrk/RecordSchema.h"

namespace zorbyne::io::vrk {

// Declaring the names ahead of the class bodies lets one record mention another that comes later
// in the list. The macro takes four parameters but uses one, because the list passes the same
// columns to whichever macro it is given.
#define VRK_FORWARD_RECORD(Class, CONST, Base, ALLOC) class Class;
VRK_ENGINE_RECORDS(VRK_FORWARD_RECORD)
#undef VRK_FORWARD_RECORD

#define VRK_DECLARE_RECORD(Class, CONST, Base, ALLOC) VRK_RECORD_CLASS(Class, CONST, Base, ALLOC, VRK_FIELDS_##Class)
VRK_ENGINE_RECORDS(VRK_DECLARE_RECORD)
#undef VRK_DECLARE_RECORD

}  // namespace zorbyne::io::vrk

// The packages the record classes belong to.
namespace zorbyne::io::vrk::game {
using vrk::VrkAtlas;
using vrk::VrkCollisionGroup;
using vrk::VrkCollisionPair;
using vrk::VrkCollisionShape;
using vrk::VrkGame;
}  // namespace zorbyne::io::vrk::game
namespace zorbyne::io::vrk::game::autotile {
using vrk::VrkAutotileFormat;
using vrk::VrkCorners;
}  // namespace zorbyne::io::vrk::game::autotile
namespace zorbyne::io::vrk::snippet {
using vrk::VrkAttribute;
using vrk::VrkAttributeDef;
using vrk::VrkBlock;
using vrk::VrkEvent;
using vrk::VrkMapElement;
using vrk::VrkSnippet;
using vrk::VrkSnippetDef;
}  // namespace zorbyne::io::vrk::snippet
namespace zorbyne::io::vrk::actortype {
using vrk::VrkActorType;
using vrk::VrkAnimation;
using vrk::VrkAnimShape;
using vrk::VrkSprite;
}  // namespace zorbyne::io::vrk::actortype
namespace zorbyne::io::vrk::shape {
using vrk::VrkCircle;
using vrk::VrkPoint;
using vrk::VrkPolygon;
using vrk::VrkPolyRegion;
using vrk::VrkShape;
using vrk::VrkWireframe;
}  // namespace zorbyne::io::vrk::shape
namespace zorbyne::io::vrk::scene {
using vrk::VrkActorInstance;
using vrk::VrkScene;
using vrk::VrkSceneHeader;
using vrk::VrkTile;
using vrk::VrkTileset;
}  // namespace zorbyne::io::vrk::scene
namespace zorbyne::io::vrk::scene::layers {
using vrk::VrkColorBackground;
using vrk::VrkGradientBackground;
using vrk::VrkImageBackground;
using vrk::VrkInteractiveLayer;
using vrk::VrkLayer;
}  // namespace zorbyne::io::vrk::scene::layers
namespace zorbyne::io::vrk::scene::physics {
using vrk::VrkHingeJoint;
using vrk::VrkJoint;
using vrk::VrkRegion;
using vrk::VrkSlidingJoint;
using vrk::VrkStickJoint;
using vrk::VrkTerrainRegion;
}  // namespace zorbyne::io::vrk::scene::physics
