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
#include "zorbyne/io/vrk/Typedefs.h"

namespace contenttest {

inline std::string gamePath(const std::string& id) { return std::string(SKV_GAME_DIR) + "/" + id; }

inline std::vector<uint8_t> readBytes(const std::string& id) {
  std::ifstream in(gamePath(id), std::ios::binary);
  EXPECT_TRUE(in) << "missing " << id;
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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
