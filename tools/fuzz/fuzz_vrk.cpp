// libFuzzer target over the record reader: any input either reads or fails with a
// VrkError. What reads must compile back and read the same again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "runtime/Errors.h"
#include "vrk/io/VrkError.h"
#include "vrk/io/VrkReader.h"
#include "zorbyne/io/vrk/RecordJson.h"
#include "zorbyne/io/vrk/Records.h"
#include "zorbyne/io/vrk/ScnWriter.h"
#include "zorbyne/io/vrk/Typedefs.h"

using namespace zorbyne::io::vrk;

namespace {

// What a record's scalar fields read in one go must be what their getters read.
template <class T>
void same(T inOneGo, T byGetter) {
  if (std::memcmp(&inOneGo, &byGetter, sizeof(T)) != 0) std::abort();
}

// A resource the way the engine's readers take one: its scalar fields in one go,
// then its lists.
void walkResource(const ::vrk::io::VrkValue& value) {
  if (auto* s = value.as<VrkSprite>()) {
    const auto v = s->values();
    same(v.id, s->getId());
    same(v.readableImages, s->getReadableImages());
    auto& anims = s->getAnimations();
    for (int i = 0, n = anims.length(); i < n && i < 4096; ++i) {
      auto* a = anims.next<VrkAnimation>();
      const auto av = a->values();
      same(av.width, a->getWidth());
      same(av.sync, a->getSync());
      auto& shapes = a->getShapes();
      for (int j = 0, m = shapes.length(); j < m && j < 4096; ++j) {
        auto* sh = shapes.next<VrkAnimShape>();
        same(sh->values().friction, sh->getFriction());
        auto shape = sh->getShape();
        if (auto* poly = shape.as<VrkPolygon>()) {
          auto& points = poly->getPoints();
          for (int k = 0, q = points.length(); k < q && k < 4096; ++k) {
            auto* p = points.next<VrkPoint>();
            same(p->values().y, p->getY());
          }
        }
      }
    }
  } else if (auto* t = value.as<VrkTileset>()) {
    same(t->values().tileHeight, t->getTileHeight());
    auto& tiles = t->getTiles();
    for (int i = 0, n = tiles.length(); i < n && i < 4096; ++i) {
      auto* tile = tiles.next<VrkTile>();
      same(tile->values().autotile, tile->getAutotile());
    }
  }
}

// The typed road the engine takes: root view, then every list of a scene or game,
// or every resource of a resource list.
void walkTyped(const std::vector<uint8_t>& bytes) {
  ::vrk::io::VrkReader r(Typedefs::get(), false, true);
  r.readData(bytes);
  auto root = r.getRoot();
  if (auto* scene = root.as<VrkScene>()) {
    auto& actors = scene->getActorInstances();
    for (int i = 0, n = actors.length(); i < n && i < 4096; ++i) {
      auto* a = actors.next<VrkActorInstance>();
      a->getName();
      auto& snippets = a->getSnippets();
      for (int j = 0, m = snippets.length(); j < m && j < 64; ++j) snippets.next<VrkSnippet>()->getId();
    }
    auto& layers = scene->getLayers();
    for (int i = 0, n = layers.length(); i < n && i < 4096; ++i) layers.readObject();
    auto& regions = scene->getRegions();
    for (int i = 0, n = regions.length(); i < n && i < 4096; ++i) regions.next<VrkRegion>()->getShape();
  } else if (auto* game = root.as<VrkGame>()) {
    auto& atlases = game->getAtlases();
    for (int i = 0, n = atlases.length(); i < n && i < 4096; ++i) {
      auto& members = atlases.next<VrkAtlas>()->getMembers();
      for (int j = 0, m = members.length(); j < m && j < 4096; ++j) members.readInt();
    }
    auto& attributes = game->getGameAttributes();
    for (int i = 0, n = attributes.length(); i < n && i < 4096; ++i) attributes.next<VrkMapElement>()->getValue();
  } else if (auto* list = root.as<::vrk::io::VrkDynamicList>()) {
    auto pool = ::vrk::io::VrkDynamicHelper::createObjectPool();
    for (int i = 0, n = list->length(); i < n && i < 4096; ++i) list->readObjectUsingPool(pool);
    list->setAddress(list->getAddress());
    for (int i = 0, n = list->length(); i < n && i < 4096; ++i) walkResource(list->readObject());
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  runtime::CallStack::setCaptureEnabled(false);  // errors are expected by the thousand
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  try {
    walkTyped(bytes);
  } catch (const ::vrk::io::VrkError&) {
  }
  try {
    const Json dumped = RecordJson::dump(bytes, "fuzz");
    (void)dumped.dump(-1, ' ', false, Json::error_handler_t::replace);
    const std::vector<uint8_t> again = RecordJson::compile(dumped);
    if (RecordJson::dump(again, "fuzz-again") != dumped) std::abort();
  } catch (const ::vrk::io::VrkError&) {
  }
  try {
    ScnWriter::read(bytes, -1, "fuzz.scn");
  } catch (const ::vrk::io::VrkError&) {
  }
  return 0;
}
