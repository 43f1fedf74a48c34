#pragma once
// The record descriptions (vrkc's JSON) of a content set: behaviour definitions,
// resources, scene headers, one scene record and one tile stream per scene, and the
// game file. The content build writes them for vrkc; the game test kit compiles them
// in process for the scenes it builds in code.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace gen {

using Json = nlohmann::ordered_json;

// The sources in the form of content/: `art` (sprites, tilesets, backgrounds, fonts,
// sounds, atlas), `actors` (actorTypes), `behaviors` (behaviors,
// actorEventAttributes), `game` (the game.json description) and the scene sources.
struct ContentSources {
  Json art, actors, behaviors, game;
  std::vector<Json> scenes;
};

struct SceneDescription {
  int id = 0;
  Json record;  // {"kind": "scene", ...}
  Json stream;  // {"kind": "scn", ...}
};

struct Descriptions {
  Json behaviors, resources, scenes, game;
  std::vector<SceneDescription> sceneFiles;
};

// Display name -> script field name: underscores and spaces dropped, one underscore in front.
std::string fieldName(const std::string& display);

// A colour given as a number or as text ("0xFF1B1030").
int parseColour(const Json& v);

// Throws std::runtime_error naming the fault (an id given twice, an unknown type,
// tileset or attribute, a ragged map row).
Descriptions describe(const ContentSources& sources);

}  // namespace gen
