// The resource readers of backgrounds, sounds, tilesets and fonts (actor types and
// sprites: ActorReaders.h), and the data object's list of all six.
#pragma once

#include <memory>
#include <vector>

#include "zorbyne/io/AbstractReader.h"

namespace zorbyne::io::vrk {
class VrkTile;
}
namespace zorbyne::models::scene {
class Tile;
class Tileset;
}  // namespace zorbyne::models::scene

namespace zorbyne::io {

class BackgroundReader : public NamedReader {
 public:
  std::string recordTypeName() const override;
  std::shared_ptr<models::Resource> read(::vrk::core::VrkObject* record) override;
};

class SoundReader : public NamedReader {
 public:
  std::string recordTypeName() const override;
  std::shared_ptr<models::Resource> read(::vrk::core::VrkObject* record) override;
};

class TilesetReader : public NamedReader {
 public:
  std::string recordTypeName() const override;
  std::shared_ptr<models::Resource> read(::vrk::core::VrkObject* record) override;
  std::shared_ptr<models::scene::Tile> readTile(vrk::VrkTile& tile, models::scene::Tileset* parent);
};

class FontReader : public NamedReader {
 public:
  std::string recordTypeName() const override;
  std::shared_ptr<models::Resource> read(::vrk::core::VrkObject* record) override;
};

// Background, sound, tileset, actor type, sprite, font: the order the data object asks.
std::vector<std::unique_ptr<AbstractReader>> standardReaders();

// The first reader that accepts the type name builds the resource; none gives null.
std::shared_ptr<models::Resource> readResource(const std::vector<std::unique_ptr<AbstractReader>>& readers,
                                               const std::string& typeName, ::vrk::core::VrkObject* record);

}  // namespace zorbyne::io
