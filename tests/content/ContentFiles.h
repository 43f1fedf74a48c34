#pragma once
// Opens the files of the built asset folder for the content tests.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "vrk/io/VrkList.h"
#include "vrk/io/VrkReader.h"
#include "zorbyne/io/vrk/Records.h"
#include "zorbyne/io/vrk/ScnWriter.h"
#include "zorbyne/io/vrk/Typedefs.h"

namespace contenttest {

inline std::string gamePath(const std::string& id) { return std::string(SKV_GAME_DIR) + "/" + id; }

inline std::vector<uint8_t> readBytes(const std::string& id) {
  std::ifstream in(gamePath(id), std::ios::binary);
  EXPECT_TRUE(in) << "missing " << id;
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The solid cells of a scene's tile layer, row by row, from its tile stream: tiles 0 to
// 3 of tileset 1200 have a collision shape.
inline std::vector<bool> solidCells(int id, int cols, int rows) {
  using zorbyne::io::vrk::ScnRun;
  auto blocks =
      zorbyne::io::vrk::ScnWriter::read(readBytes("assets/data/scene-" + std::to_string(id) + ".scn"), 1, "scene");
  std::vector<bool> solid;
  EXPECT_EQ(blocks.size(), 1u);
  if (blocks.empty()) return solid;
  EXPECT_EQ(blocks[0].layerId, 1);
  for (const ScnRun& r : blocks[0].runs)
    for (int k = 0; k < r.length; ++k) solid.push_back(r.tileset == 1200 && r.tile >= 0 && r.tile <= 3);
  EXPECT_EQ(int(solid.size()), cols * rows) << "runs cover the layer exactly";
  solid.resize(size_t(cols) * rows, false);
  return solid;
}

// A record file read the way the engine reads it: the engine schema, no stored
// type information, the string table read at once.
struct RecordFile {
  std::unique_ptr<::vrk::io::VrkReader> reader;
  ::vrk::io::VrkValue root;

  explicit RecordFile(const std::string& id)
      : reader(std::make_unique<::vrk::io::VrkReader>(zorbyne::io::vrk::Typedefs::get(), false, true)) {
    reader->setSourceName(id);
    reader->readData(readBytes(id));
    root = reader->getRoot();
  }
  template <class T>
  T* as() {
    return root.as<T>();
  }
};

// The resources of resources.vrk by id, each with its own view.
struct Resources {
  RecordFile file{"assets/data/resources.vrk"};
  std::map<int, ::vrk::io::VrkValue> byId;
  std::vector<int> order;

  Resources() {
    auto* list = file.as<::vrk::io::VrkDynamicList>();
    if (!list) return;
    for (int i = 0; i < list->length(); ++i) {
      ::vrk::io::VrkValue v = list->readObject();
      auto* head = v.as<zorbyne::io::vrk::VrkResource>();
      if (!head) continue;
      order.push_back(head->getId());
      byId[head->getId()] = v;
    }
  }
  template <class T>
  T* get(int id) {
    auto it = byId.find(id);
    return it == byId.end() ? nullptr : it->second.as<T>();
  }
};

}  // namespace contenttest
