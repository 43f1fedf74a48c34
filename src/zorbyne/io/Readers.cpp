/*
 * Turns records of the game file into model resources: readResource takes a type name and a
 * record, and the first reader in the list that accepts the name builds the resource. Each read
 * casts the record to its own type, copies the values out and passes them to a model constructor.
 * Tilesets also build their tiles and place them by id. Tiles look up their autotile format in
 * GameModel::instance, so the formats must be in the model before a tileset is read.
 */
#include "zorbyne/io/Readers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "runtime/Errors.h"
#include "vrk/io/VrkList.h"
#include "zorbyne/graphics/fonts/Font.h"
#include "zorbyne/io/ActorReaders.h"
#include "zorbyne/io/vrk/Records.h"
#include "zorbyne/io/vrk/Typedefs.h"
#include "zorbyne/models/GameModel.h"
#include "zorbyne/models/Sound.h"
#include "zorbyne/models/background/Backgrounds.h"
#include "zorbyne/models/scene/Tileset.h"
#include "zorbyne/utils/Log.h"

namespace zorbyne::io {

template <class T>
T& recordAs(::vrk::core::VrkObject* record) {
  // A cast of null gives null, so a missing record and a record of another type end in the same
  // exception.
  auto* r = dynamic_cast<T*>(record);
  if (!r) throw runtime::NullObjectReference();
  return *r;
}

namespace {
// The name of a record type's static type; the typedef set builds the types first.
template <class T>
std::string typeName() {
  vrk::Typedefs::get();
  return T::staticType()->getName();
}

// Frame durations are cut down to a multiple of 10 ms.
// The lowest durations would round below the int range: they stay at its bottom.
std::int32_t roundDuration(std::int32_t d) {
  // Floor goes downwards for negatives too: 125 gives 120, 7 gives 0 and -5 gives -10. The product
  // is taken in 64 bits because INT32_MIN would become -2147483650, which the next line lifts back
  // to -2147483648.
  const auto r = static_cast<std::int64_t>(std::floor(d / 10.0)) * 10;
  return static_cast<std::int32_t>(std::max<std::int64_t>(r, INT32_MIN));
}
}  // namespace

std::vector<std::unique_ptr<AbstractReader>> standardReaders() {
  std::vector<std::unique_ptr<AbstractReader>> r;
  r.push_back(std::make_unique<BackgroundReader>());
  r.push_back(std::make_unique<SoundReader>());
  r.push_back(std::make_unique<TilesetReader>());
  r.push_back(std::make_unique<ActorTypeReader>());
  r.push_back(std::make_unique<SpriteReader>());
  r.push_back(std::make_unique<FontReader>());
  return r;
}

std::shared_ptr<models::Resource> readResource(const std::vector<std::unique_ptr<AbstractReader>>& readers,
                                               const std::string& typeName, ::vrk::core::VrkObject* record) {
  // Null entries are passed over. The search ends at the first match, even if that reader returns
  // null.
  for (const auto& r : readers)
    if (r && r->accepts(&typeName)) return r->read(record);
  return nullptr;
}

// ---- backgrounds

std::string BackgroundReader::recordTypeName() const { return typeName<vrk::VrkBackground>(); }

std::shared_ptr<models::Resource> BackgroundReader::read(::vrk::core::VrkObject* record) {
  auto& r = recordAs<vrk::VrkBackground>(record);
  const auto v = r.values();
  const std::int32_t id = v.id, atlasID = v.atlasID;
  const std::string name = r.getName();
  const double xv = v.xVelocity, yv = v.yVelocity;
  const double px = v.xParallaxFactor, py = v.yParallaxFactor;
  const std::int32_t numFrames = v.numFrames;
  std::vector<std::int32_t> durations;
  // Without frames the duration list is not touched. With frames its own length counts, not
  // numFrames, so the two can differ; the durations are kept as stored, without the rounding that
  // tiles get.
  if (numFrames > 0) {
    auto& l = r.getDurations();
    const int n = l.length();
    for (int i = 0; i < n; ++i) durations.push_back(l.readInt());
  }
  const bool repeats = v.repeats;
  // NaN compares unequal to 0 and so counts as a velocity.
  if (xv != 0 || yv != 0)
    return std::make_shared<models::background::ScrollingBackground>(id, atlasID, name, durations, px, py, repeats, xv,
                                                                     yv);
  return std::make_shared<models::background::ImageBackground>(id, atlasID, name, durations, px, py, repeats);
}

// ---- sounds

std::string SoundReader::recordTypeName() const { return typeName<vrk::VrkMusic>(); }

std::shared_ptr<models::Resource> SoundReader::read(::vrk::core::VrkObject* record) {
  auto& r = recordAs<vrk::VrkMusic>(record);
  const auto v = r.values();
  const std::string type = r.getType();
  const std::string name = r.getName();
  return std::make_shared<models::Sound>(v.id, name, v.stream, v.loop, v.pan, v.volume, type, v.atlasID);
}

// ---- tilesets

std::string TilesetReader::recordTypeName() const { return typeName<vrk::VrkTileset>(); }

std::shared_ptr<models::Resource> TilesetReader::read(::vrk::core::VrkObject* record) {
  auto& r = recordAs<vrk::VrkTileset>(record);
  const auto v = r.values();
  const std::int32_t across = v.across, down = v.down;
  const std::int32_t tw = v.tileWidth, th = v.tileHeight;
  const bool readable = v.readableImages;
  // The tileset takes this list at construction and each tile takes the tileset as parent, so the
  // list goes in empty and is filled below.
  auto tiles = std::make_shared<std::vector<models::scene::TileRef>>();
  const std::int32_t id = v.id, atlasID = v.atlasID;
  const std::string name = r.getName();
  auto tileset = std::make_shared<models::scene::Tileset>(id, atlasID, name, across, down, tw, th, readable, tiles);
  auto& list = r.getTiles();
  const int n = list.length();
  const std::int64_t capacity = models::scene::Tileset::capacity(across, down, n);
  for (int i = 0; i < n; ++i) {
    auto* t = list.next<vrk::VrkTile>();
    auto tile = readTile(*t, tileset.get());
    const std::int32_t tid = tile->tileID;
    // Negative ids are dropped without a message; cast to size_t they would become huge indexes.
    if (tid < 0) continue;
    // Checked before the resize, so that a damaged id cannot blow up the list.
    if (tid >= capacity) {
      utils::Log::error("Tileset " + tileset->sID + ": tile id " + std::to_string(tid) +
                        " lies beyond what the tileset holds (" + std::to_string(capacity) + "); left out");
      continue;
    }
    // The list reaches as far as the highest id so far: ids 0 and 5 give six entries, with 1 to 4
    // null. A repeated id replaces the earlier tile.
    if (static_cast<std::size_t>(tid) >= tiles->size()) tiles->resize(static_cast<std::size_t>(tid) + 1);
    (*tiles)[static_cast<std::size_t>(tid)] = tile;
  }
  if (tileset->isAtlasActive()) tileset->loadGraphics();
  return tileset;
}

std::shared_ptr<models::scene::Tile> TilesetReader::readTile(vrk::VrkTile& t, models::scene::Tileset* parent) {
  const auto v = t.values();
  std::string metadata = t.getMetadata();
  std::vector<std::int32_t> durations;
  auto& dl = t.getDurations();
  const int n = dl.length();
  for (int i = 0; i < n; ++i) durations.push_back(roundDuration(dl.readInt()));
  models::scene::AutotileFormatRef format;
  // -1 stands for no autotile. An id the model lacks, or no model at all, leaves the format empty
  // without an error.
  if (v.autotile != -1) {
    auto* model = models::GameModel::instance.get();
    if (model) {
      auto it = model->autotileFormats.find(v.autotile);
      if (it != model->autotileFormats.end()) format = it->second;
    }
  }
  std::shared_ptr<models::scene::Tile::MergeSet> merge;
  auto& ml = t.getAutotileMerge();
  // An empty list leaves merge null, so the tile gets no set rather than an empty one.
  if (ml.length() != 0) {
    merge = std::make_shared<models::scene::Tile::MergeSet>();
    auto& again = t.getAutotileMerge();
    const int m = again.length();
    for (int i = 0; i < m; ++i) {
      // Each value is its own key, so repeats collapse. This v hides the record's values inside
      // the loop; the constructor below uses the outer v again.
      const std::int32_t v = again.readInt();
      (*merge)[v] = v;
    }
  }
  return std::make_shared<models::scene::Tile>(v.id, v.collision, std::move(metadata), v.frames, std::move(durations),
                                               format, merge, parent);
}

// ---- fonts

std::string FontReader::recordTypeName() const { return typeName<vrk::VrkFont>(); }

std::shared_ptr<models::Resource> FontReader::read(::vrk::core::VrkObject* record) {
  auto& r = recordAs<vrk::VrkFont>(record);
  const auto v = r.values();
  const std::string name = r.getName();
  return std::make_shared<models::Font>(v.id, v.atlasID, name, false);
}

}  // namespace zorbyne::io
