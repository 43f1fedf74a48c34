/*
 * Lists the record types and their fields as macros that take another macro, so one table can be
 * expanded into different code by passing a different F or R. Each type in the table at the end
 * has a VRK_FIELDS_ list with only its own fields; inherited ones come from the base named in the
 * table, where a base stands above its subtypes. The order of the fields and of the table entries
 * is part of the format. Extra names the record type for LIST_REC and EMBED, and is _ for the
 * other kinds.
 */
#pragma once
// The engine's record schema: every record type's own fields, in file order.
// Everything else (classes, offsets, sizes, the typedef set) is generated from it.
// F(C, KIND, name, Capitalised, Extra); see vrk/core/VrkRecord.h.
// The lists keep their own line breaks; clang-format would reflow them.
// clang-format off

#define VRK_FIELDS_VrkResource(F, C) \
    F(C, INT, atlasID, AtlasID, _) F(C, STRING, description, Description, _) \
    F(C, INT, id, Id, _) F(C, STRING, name, Name, _)

// The VrkResource fields come before these in the record. A name already used by the base must not
// be repeated here, since RecordJson writes base and own fields into one JSON object and the two
// would share a key.
#define VRK_FIELDS_VrkBackground(F, C) \
    F(C, BOOL, readableImages, ReadableImages, _) F(C, LIST_INT, durations, Durations, _) \
    F(C, INT, height, Height, _) F(C, INT, numFrames, NumFrames, _) F(C, BOOL, repeats, Repeats, _) \
    F(C, BOOL, resized, Resized, _) F(C, INT, width, Width, _) \
    F(C, FLOAT, xParallaxFactor, XParallaxFactor, _) F(C, FLOAT, xVelocity, XVelocity, _) \
    F(C, FLOAT, yParallaxFactor, YParallaxFactor, _) F(C, FLOAT, yVelocity, YVelocity, _)

// blanks takes up one address in the record; the VrkBlank entries themselves lie one after another
// in the list's own block.
#define VRK_FIELDS_VrkCustomBlock(F, C) \
    F(C, STRING, blocktag, Blocktag, _) F(C, STRING, blocktype, Blocktype, _) F(C, STRING, code, Code, _) \
    F(C, BOOL, global, Global, _) F(C, STRING, gui, Gui, _) F(C, STRING, message, Message, _) \
    F(C, STRING, returnType, ReturnType, _) F(C, INT, snippetID, SnippetID, _) \
    F(C, LIST_REC, blanks, Blanks, VrkBlank)

// Has no VrkResource base, so name is declared here and there is no id.
#define VRK_FIELDS_VrkBlank(F, C) F(C, STRING, name, Name, _) F(C, STRING, type, Type, _)

// offsets is a string, unlike the LIST_INT durations of other records, so its JSON form is quoted
// text and not an array.
#define VRK_FIELDS_VrkFont(F, C) \
    F(C, STRING, alphabet, Alphabet, _) F(C, BOOL, readableImages, ReadableImages, _) \
    F(C, INT, height, Height, _) F(C, STRING, offsets, Offsets, _) \
    F(C, BOOL, prerendered, Prerendered, _) F(C, INT, rowHeight, RowHeight, _)

// pan and volume are integers, so RecordJson refuses a value such as 0.5 for them. type is an
// ordinary string field, separate from the "$type" key that names the record type.
#define VRK_FIELDS_VrkMusic(F, C) \
    F(C, BOOL, loop, Loop, _) F(C, INT, pan, Pan, _) F(C, BOOL, stream, Stream, _) \
    F(C, STRING, type, Type, _) F(C, INT, volume, Volume, _)

// sprite, groupID and eventSnippetID are plain numbers, while snippets holds whole records.
// VrkSnippet is also used by VrkScene and VrkActorInstance, so a change to its fields affects all
// three.
#define VRK_FIELDS_VrkActorType(F, C) \
    F(C, FLOAT, angularDamping, AngularDamping, _) F(C, BOOL, autoScale, AutoScale, _) \
    F(C, INT, bodyType, BodyType, _) F(C, BOOL, continuous, Continuous, _) \
    F(C, INT, eventSnippetID, EventSnippetID, _) F(C, BOOL, fixedRotation, FixedRotation, _) \
    F(C, FLOAT, friction, Friction, _) F(C, INT, groupID, GroupID, _) \
    F(C, BOOL, ignoreGravity, IgnoreGravity, _) F(C, FLOAT, inertia, Inertia, _) \
    F(C, FLOAT, linearDamping, LinearDamping, _) F(C, FLOAT, mass, Mass, _) \
    F(C, BOOL, pausable, Pausable, _) F(C, INT, physicsMode, PhysicsMode, _) \
    F(C, FLOAT, restitution, Restitution, _) F(C, INT, sprite, Sprite, _) \
    F(C, BOOL, isStatic, IsStatic, _) F(C, LIST_REC, snippets, Snippets, VrkSnippet)

// The animations are stored inside the sprite's data as full records; defaultAnimation is only a
// number.
#define VRK_FIELDS_VrkSprite(F, C) \
    F(C, INT, defaultAnimation, DefaultAnimation, _) F(C, BOOL, readableImages, ReadableImages, _) \
    F(C, INT, height, Height, _) F(C, INT, width, Width, _) \
    F(C, LIST_REC, animations, Animations, VrkAnimation)

// Derives from VrkObject, so it declares its own id and name. The nesting stays far below the
// dump's depth limit of 64: in a root list of resources, a polygon point under sprite, animation
// and shape is reached at depth 9.
#define VRK_FIELDS_VrkAnimation(F, C) \
    F(C, INT, across, Across, _) F(C, INT, down, Down, _) F(C, LIST_INT, durations, Durations, _) \
    F(C, INT, height, Height, _) F(C, INT, id, Id, _) F(C, BOOL, loop, Loop, _) \
    F(C, STRING, name, Name, _) F(C, INT, numFrames, NumFrames, _) F(C, INT, originX, OriginX, _) \
    F(C, INT, originY, OriginY, _) F(C, BOOL, sync, Sync, _) F(C, INT, version, Version, _) \
    F(C, INT, width, Width, _) F(C, LIST_REC, shapes, Shapes, VrkAnimShape)

// shape is dynamic, so its typecode is stored with the value and the record size does not depend
// on which shape it is. In JSON the shape object needs a "$type", such as "VrkCircle" or
// "VrkPolygon".
#define VRK_FIELDS_VrkAnimShape(F, C) \
    F(C, DYNAMIC, shape, Shape, _) F(C, FLOAT, density, Density, _) F(C, FLOAT, friction, Friction, _) \
    F(C, INT, groupID, GroupID, _) F(C, INT, id, Id, _) F(C, STRING, name, Name, _) \
    F(C, FLOAT, restitution, Restitution, _) F(C, BOOL, sensor, Sensor, _)

// Consists of lists only, and as a root it makes a "game" file. A list left out of the JSON keeps
// address 0, while an empty array gets an 8-byte block with a count of 0, so the two differ in the
// bytes.
#define VRK_FIELDS_VrkGame(F, C) \
    F(C, LIST_REC, shapes, Shapes, VrkCollisionShape) F(C, LIST_REC, atlases, Atlases, VrkAtlas) \
    F(C, LIST_REC, autotileFormats, AutotileFormats, VrkAutotileFormat) \
    F(C, LIST_REC, groups, Groups, VrkCollisionGroup) F(C, LIST_REC, cgroups, Cgroups, VrkCollisionPair) \
    F(C, LIST_REC, gameAttributes, GameAttributes, VrkMapElement)

// members holds bare numbers, not records.
#define VRK_FIELDS_VrkAtlas(F, C) \
    F(C, INT, id, Id, _) F(C, STRING, name, Name, _) F(C, LIST_INT, members, Members, _) \
    F(C, BOOL, allScenes, AllScenes, _)

// The points are held directly as VrkPoint records, without the VrkShape types used for dynamic
// shapes.
#define VRK_FIELDS_VrkCollisionShape(F, C) F(C, INT, id, Id, _) F(C, LIST_REC, points, Points, VrkPoint)
#define VRK_FIELDS_VrkCollisionGroup(F, C) F(C, INT, id, Id, _) F(C, STRING, name, Name, _)
#define VRK_FIELDS_VrkCollisionPair(F, C) F(C, INT, group1, Group1, _) F(C, INT, group2, Group2, _)

// A root list of these is what RecordJson::kindOf calls "scenes"; the VrkScene record is a
// separate type and makes a "scene" file.
#define VRK_FIELDS_VrkSceneHeader(F, C) \
    F(C, INT, id, Id, _) F(C, STRING, name, Name, _) F(C, STRING, description, Description, _)

// A resource like VrkSprite, so id and name come from the base, while the tiles carry ids of their
// own.
#define VRK_FIELDS_VrkTileset(F, C) \
    F(C, INT, across, Across, _) F(C, INT, down, Down, _) F(C, BOOL, readableImages, ReadableImages, _) \
    F(C, INT, tileWidth, TileWidth, _) F(C, INT, tileHeight, TileHeight, _) \
    F(C, LIST_REC, tiles, Tiles, VrkTile)

// The two integer lists are stored as addresses, so tiles have the same size however many
// durations they have, and the list can step over them at a fixed distance.
#define VRK_FIELDS_VrkTile(F, C) \
    F(C, INT, collision, Collision, _) F(C, STRING, metadata, Metadata, _) \
    F(C, LIST_INT, durations, Durations, _) F(C, INT, frames, Frames, _) F(C, INT, id, Id, _) \
    F(C, INT, order, Order, _) F(C, INT, autotile, Autotile, _) \
    F(C, LIST_INT, autotileMerge, AutotileMerge, _)

// layers and joints are LIST_DYN because their entries can be of different record types, each with
// its own typecode. The other record lists hold one declared type, so their entries lie inline and
// need no "$type" in JSON. SceneReader's methods take matching list classes, so changing a field's
// kind here means changing its reader too. id and name are declared here because the base is
// VrkObject.
#define VRK_FIELDS_VrkScene(F, C) \
    F(C, BOOL, retainAtlases, RetainAtlases, _) F(C, INT, depth, Depth, _) \
    F(C, STRING, description, Description, _) F(C, INT, eventSnippetID, EventSnippetID, _) \
    F(C, INT, extendedHeight, ExtendedHeight, _) F(C, INT, extendedWidth, ExtendedWidth, _) \
    F(C, INT, extendedX, ExtendedX, _) F(C, INT, extendedY, ExtendedY, _) \
    F(C, STRING, format, Format, _) F(C, FLOAT, gravityX, GravityX, _) F(C, FLOAT, gravityY, GravityY, _) \
    F(C, INT, height, Height, _) F(C, INT, id, Id, _) F(C, STRING, name, Name, _) \
    F(C, STRING, revision, Revision, _) F(C, INT, savecount, Savecount, _) \
    F(C, INT, tileDepth, TileDepth, _) F(C, INT, tileHeight, TileHeight, _) \
    F(C, INT, tileWidth, TileWidth, _) F(C, STRING, type, Type, _) F(C, INT, width, Width, _) \
    F(C, LIST_REC, actorInstances, ActorInstances, VrkActorInstance) \
    F(C, LIST_INT, atlasMembers, AtlasMembers, _) F(C, LIST_DYN, layers, Layers, _) \
    F(C, LIST_DYN, joints, Joints, _) F(C, LIST_REC, regions, Regions, VrkRegion) \
    F(C, LIST_REC, snippets, Snippets, VrkSnippet) F(C, LIST_REC, terrain, Terrain, VrkWireframe) \
    F(C, LIST_REC, terrainRegions, TerrainRegions, VrkTerrainRegion)

// x and y are integers but angle and the scales are floats: from JSON, 12.5 is refused for x,
// while a plain 12 is accepted for angle.
#define VRK_FIELDS_VrkActorInstance(F, C) \
    F(C, FLOAT, angle, Angle, _) F(C, INT, aid, Aid, _) F(C, BOOL, customized, Customized, _) \
    F(C, INT, groupID, GroupID, _) F(C, INT, id, Id, _) F(C, STRING, name, Name, _) \
    F(C, FLOAT, scaleX, ScaleX, _) F(C, FLOAT, scaleY, ScaleY, _) F(C, INT, x, X, _) F(C, INT, y, Y, _) \
    F(C, INT, z, Z, _) F(C, INT, orderInLayer, OrderInLayer, _) \
    F(C, LIST_REC, snippets, Snippets, VrkSnippet)

// Both background records derive from VrkObject and not VrkLayer, so they have no id, order or
// opacity.
#define VRK_FIELDS_VrkColorBackground(F, C) F(C, INT, color, Color, _)
#define VRK_FIELDS_VrkGradientBackground(F, C) F(C, INT, color1, Color1, _) F(C, INT, color2, Color2, _)

// The nine fields shared by the layer subtypes below. Adding or moving one shifts the fields of
// VrkInteractiveLayer and VrkImageBackground as well.
#define VRK_FIELDS_VrkLayer(F, C) \
    F(C, INT, id, Id, _) F(C, STRING, name, Name, _) F(C, INT, order, Order, _) \
    F(C, INT, opacity, Opacity, _) F(C, STRING, blendmode, Blendmode, _) \
    F(C, FLOAT, scrollFactorX, ScrollFactorX, _) F(C, FLOAT, scrollFactorY, ScrollFactorY, _) \
    F(C, BOOL, visible, Visible, _) F(C, BOOL, locked, Locked, _)
// Ten fields in the record: nine from VrkLayer, then color.
#define VRK_FIELDS_VrkInteractiveLayer(F, C) F(C, INT, color, Color, _)
#define VRK_FIELDS_VrkImageBackground(F, C) \
    F(C, INT, resourceID, ResourceID, _) F(C, BOOL, customScroll, CustomScroll, _)

// The base part of the three joint types. actor1 and actor2 are plain integers, not nested
// records.
#define VRK_FIELDS_VrkJoint(F, C) \
    F(C, INT, id, Id, _) F(C, STRING, name, Name, _) F(C, INT, actor1, Actor1, _) \
    F(C, INT, actor2, Actor2, _) F(C, BOOL, collide, Collide, _)
#define VRK_FIELDS_VrkStickJoint(F, C) F(C, FLOAT, damping, Damping, _) F(C, FLOAT, frequency, Frequency, _)
// Differs from the sliding joint in having torque where that one has force, and in having no x and
// y.
#define VRK_FIELDS_VrkHingeJoint(F, C) \
    F(C, BOOL, limit, Limit, _) F(C, BOOL, motor, Motor, _) F(C, FLOAT, lower, Lower, _) \
    F(C, FLOAT, upper, Upper, _) F(C, FLOAT, torque, Torque, _) F(C, FLOAT, speed, Speed, _)
// x and y are floats here, unlike the integer x and y of actors and regions.
#define VRK_FIELDS_VrkSlidingJoint(F, C) \
    F(C, BOOL, limit, Limit, _) F(C, BOOL, motor, Motor, _) F(C, FLOAT, lower, Lower, _) \
    F(C, FLOAT, upper, Upper, _) F(C, FLOAT, force, Force, _) F(C, FLOAT, speed, Speed, _) \
    F(C, FLOAT, x, X, _) F(C, FLOAT, y, Y, _)

// shape is dynamic, so one region type can hold a circle or a polygon, and a null is also
// possible.
#define VRK_FIELDS_VrkRegion(F, C) \
    F(C, INT, color, Color, _) F(C, INT, id, Id, _) F(C, STRING, name, Name, _) \
    F(C, DYNAMIC, shape, Shape, _) F(C, INT, x, X, _) F(C, INT, y, Y, _)
// Only groupID is new; the six VrkRegion fields come first, so code that reads those works for
// both types.
#define VRK_FIELDS_VrkTerrainRegion(F, C) F(C, INT, groupID, GroupID, _)

#define VRK_FIELDS_VrkPoint(F, C) F(C, FLOAT, x, X, _) F(C, FLOAT, y, Y, _)
// Has no fields but still needs its entry, as the base of the shape types. A record of exactly
// this type is an empty JSON object.
#define VRK_FIELDS_VrkShape(F, C)
// EMBED puts the point inside the circle's own bytes, with no address to follow, so a larger
// VrkPoint would move radius. In JSON, position is a plain object without "$type".
#define VRK_FIELDS_VrkCircle(F, C) F(C, EMBED, position, Position, VrkPoint) F(C, FLOAT, radius, Radius, _)
#define VRK_FIELDS_VrkPolygon(F, C) F(C, LIST_REC, points, Points, VrkPoint)
// Inherits points from VrkPolygon and adds its box. ShapeReader::createPolygon handles both type
// names in the same branch.
#define VRK_FIELDS_VrkPolyRegion(F, C) F(C, INT, width, Width, _) F(C, INT, height, Height, _)
// The inherited points come first, then the embedded position.
#define VRK_FIELDS_VrkWireframe(F, C) F(C, EMBED, position, Position, VrkPoint)

// A root list of these makes a "behaviors" file. This is the definition; the VrkSnippet entries of
// actors and scenes are a separate, much smaller record.
#define VRK_FIELDS_VrkSnippetDef(F, C) \
    F(C, BOOL, attachedEvent, AttachedEvent, _) F(C, INT, actorID, ActorID, _) \
    F(C, STRING, classname, Classname, _) F(C, STRING, description, Description, _) \
    F(C, BOOL, design, Design, _) F(C, INT, drawOrder, DrawOrder, _) F(C, INT, id, Id, _) \
    F(C, STRING, name, Name, _) F(C, STRING, packageName, PackageName, _) \
    F(C, INT, sceneID, SceneID, _) F(C, STRING, type, Type, _) \
    F(C, LIST_REC, attributes, Attributes, VrkAttributeDef) F(C, LIST_REC, blocks, Blocks, VrkBlock) \
    F(C, LIST_REC, events, Events, VrkEvent)
// defaultValue is dynamic, so the way it is written in JSON fixes its stored type: 5 is an
// integer, 5.0 a float and "5" a string.
#define VRK_FIELDS_VrkAttributeDef(F, C) \
    F(C, STRING, type, Type, _) F(C, DYNAMIC, defaultValue, DefaultValue, _) \
    F(C, STRING, description, Description, _) F(C, STRING, dropdown, Dropdown, _) \
    F(C, STRING, fullname, Fullname, _) F(C, BOOL, hidden, Hidden, _) F(C, INT, id, Id, _) \
    F(C, STRING, name, Name, _) F(C, INT, order, Order, _)
#define VRK_FIELDS_VrkBlock(F, C) F(C, STRING, type, Type, _) F(C, INT, id, Id, _) F(C, INT, blockID, BlockID, _)
#define VRK_FIELDS_VrkEvent(F, C) \
    F(C, STRING, displayName, DisplayName, _) F(C, BOOL, enabled, Enabled, _) F(C, INT, id, Id, _) \
    F(C, STRING, name, Name, _) F(C, INT, order, Order, _) F(C, BOOL, repeats, Repeats, _)
// properties holds VrkAttribute records, which carry values, and not the VrkAttributeDef records
// listed by VrkSnippetDef.
#define VRK_FIELDS_VrkSnippet(F, C) \
    F(C, BOOL, enabled, Enabled, _) F(C, INT, id, Id, _) F(C, LIST_REC, properties, Properties, VrkAttribute)
// type is plain text beside the value, whose own typecode is what decides how it is read;
// RecordJson does not compare the two.
#define VRK_FIELDS_VrkAttribute(F, C) F(C, INT, id, Id, _) F(C, STRING, type, Type, _) F(C, DYNAMIC, value, Value, _)
// A list of these stands for a map. The value can itself be a list of VrkMapElement, which gives
// nested maps, and the list format keeps the order of the entries and does not stop a key from
// appearing twice.
#define VRK_FIELDS_VrkMapElement(F, C) F(C, STRING, key, Key, _) F(C, DYNAMIC, value, Value, _)

#define VRK_FIELDS_VrkAutotileFormat(F, C) \
    F(C, INT, id, Id, _) F(C, STRING, name, Name, _) F(C, INT, across, Across, _) F(C, INT, down, Down, _) \
    F(C, LIST_REC, corners, Corners, VrkCorners) F(C, LIST_INT, flags, Flags, _)
// Four points embedded one after another, so a record is eight floats with no list head and no
// addresses.
#define VRK_FIELDS_VrkCorners(F, C) \
    F(C, EMBED, topLeft, TopLeft, VrkPoint) F(C, EMBED, topRight, TopRight, VrkPoint) \
    F(C, EMBED, bottomLeft, BottomLeft, VrkPoint) F(C, EMBED, bottomRight, BottomRight, VrkPoint)

// Every engine record type in typecode order (10 .. 55):
// R(Class, STATIC_TYPE, Base, allocateNew kind)
#define VRK_ENGINE_RECORDS(R) \
    R(VrkResource, VRK_RESOURCE, ::vrk::core::VrkObject, root) \
    R(VrkBackground, VRK_BACKGROUND, VrkResource, sub) \
    R(VrkCustomBlock, VRK_CUSTOM_BLOCK, VrkResource, sub) \
    R(VrkBlank, VRK_BLANK, ::vrk::core::VrkObject, plain) \
    R(VrkFont, VRK_FONT, VrkResource, sub) \
    R(VrkMusic, VRK_MUSIC, VrkResource, sub) \
    R(VrkActorType, VRK_ACTOR_TYPE, VrkResource, sub) \
    R(VrkSprite, VRK_SPRITE, VrkResource, sub) \
    R(VrkAnimation, VRK_ANIMATION, ::vrk::core::VrkObject, plain) \
    R(VrkAnimShape, VRK_ANIM_SHAPE, ::vrk::core::VrkObject, plain) \
    R(VrkGame, VRK_GAME, ::vrk::core::VrkObject, plain) \
    R(VrkAtlas, VRK_ATLAS, ::vrk::core::VrkObject, plain) \
    R(VrkCollisionShape, VRK_COLLISION_SHAPE, ::vrk::core::VrkObject, plain) \
    R(VrkCollisionGroup, VRK_COLLISION_GROUP, ::vrk::core::VrkObject, plain) \
    R(VrkCollisionPair, VRK_COLLISION_PAIR, ::vrk::core::VrkObject, plain) \
    R(VrkSceneHeader, VRK_SCENE_HEADER, ::vrk::core::VrkObject, plain) \
    R(VrkTileset, VRK_TILESET, VrkResource, sub) \
    R(VrkTile, VRK_TILE, ::vrk::core::VrkObject, plain) \
    R(VrkScene, VRK_SCENE, ::vrk::core::VrkObject, plain) \
    R(VrkActorInstance, VRK_ACTOR_INSTANCE, ::vrk::core::VrkObject, plain) \
    R(VrkColorBackground, VRK_COLOR_BACKGROUND, ::vrk::core::VrkObject, plain) \
    R(VrkGradientBackground, VRK_GRADIENT_BACKGROUND, ::vrk::core::VrkObject, plain) \
    R(VrkLayer, VRK_LAYER, ::vrk::core::VrkObject, root) \
    R(VrkInteractiveLayer, VRK_INTERACTIVE_LAYER, VrkLayer, sub) \
    R(VrkImageBackground, VRK_IMAGE_BACKGROUND, VrkLayer, sub) \
    R(VrkJoint, VRK_JOINT, ::vrk::core::VrkObject, root) \
    R(VrkStickJoint, VRK_STICK_JOINT, VrkJoint, sub) \
    R(VrkHingeJoint, VRK_HINGE_JOINT, VrkJoint, sub) \
    R(VrkSlidingJoint, VRK_SLIDING_JOINT, VrkJoint, sub) \
    R(VrkRegion, VRK_REGION, ::vrk::core::VrkObject, root) \
    R(VrkTerrainRegion, VRK_TERRAIN_REGION, VrkRegion, sub) \
    R(VrkPoint, VRK_POINT, ::vrk::core::VrkObject, plain) \
    R(VrkShape, VRK_SHAPE, ::vrk::core::VrkObject, root) \
    R(VrkCircle, VRK_CIRCLE, VrkShape, sub) \
    R(VrkPolygon, VRK_POLYGON, VrkShape, sub) \
    R(VrkPolyRegion, VRK_POLY_REGION, VrkPolygon, sub) \
    R(VrkWireframe, VRK_WIREFRAME, VrkPolygon, sub) \
    R(VrkSnippetDef, VRK_SNIPPET_DEF, ::vrk::core::VrkObject, plain) \
    R(VrkAttributeDef, VRK_ATTRIBUTE_DEF, ::vrk::core::VrkObject, plain) \
    R(VrkBlock, VRK_BLOCK, ::vrk::core::VrkObject, plain) \
    R(VrkEvent, VRK_EVENT, ::vrk::core::VrkObject, plain) \
    R(VrkSnippet, VRK_SNIPPET, ::vrk::core::VrkObject, plain) \
    R(VrkAttribute, VRK_ATTRIBUTE, ::vrk::core::VrkObject, plain) \
    R(VrkMapElement, VRK_MAP_ELEMENT, ::vrk::core::VrkObject, plain) \
    R(VrkAutotileFormat, VRK_AUTOTILE_FORMAT, ::vrk::core::VrkObject, plain) \
    R(VrkCorners, VRK_CORNERS, ::vrk::core::VrkObject, plain)
// clang-format on
