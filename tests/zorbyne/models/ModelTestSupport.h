// Shared set-up for the model tests: record files compiled from JSON, a resource map
// the tests fill, captured log lines, and the model statics reset around each test.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Trace.h"
#include "support/state/EngineStatics.h"
#include "vrk/io/VrkReader.h"
#include "zorbyne/io/GameReader.h"
#include "zorbyne/io/vrk/RecordJson.h"
#include "zorbyne/io/vrk/Records.h"
#include "zorbyne/io/vrk/Typedefs.h"
#include "zorbyne/models/ActorEngine.h"
#include "zorbyne/models/GameModel.h"
#include "zorbyne/models/scene/TileLayer.h"
#include "zorbyne/resources/Resource.h"
#include "zorbyne/utils/Log.h"

namespace modeltest {

using Json = nlohmann::ordered_json;
using zorbyne::models::ActorEngine;

inline std::vector<uint8_t> compile(const std::string& json) {
  return zorbyne::io::vrk::RecordJson::compile(Json::parse(json));
}

// A reader over compiled bytes; keep it alive while views are in use.
inline std::shared_ptr<vrk::io::VrkReader> readerOf(const std::string& json) {
  auto r = std::make_shared<vrk::io::VrkReader>(zorbyne::io::vrk::Typedefs::get(), false, true);
  r->readData(compile(json));
  return r;
}

class ModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::resetEngineStatics();
    zorbyne::models::GameModel::resetStatics();
    zorbyne::models::scene::TileLayer::resetStatics();
    ActorEngine::resources = [this](std::int32_t id) -> std::shared_ptr<zorbyne::models::Resource> {
      auto it = resources.find(id);
      return it == resources.end() ? nullptr : it->second;
    };
    zorbyne::utils::Log::level = 5;
    runtime::setTraceOutput([this](const std::string& text, const runtime::CallSite&) { logs.push_back(text); });
  }
  void TearDown() override {
    runtime::setTraceOutput(nullptr);
    zorbyne::utils::Log::level = 3;
    zorbyne::models::GameModel::resetStatics();
    testsupport::resetEngineStatics();
  }
  bool logged(const std::string& part) const {
    for (const auto& l : logs)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  // Builds the game model from a VrkGame description ("root" object only).
  zorbyne::models::GameModel* buildGame(const std::string& rootJson) {
    ActorEngine::gameVrk = readerOf(R"({"kind":"game","root":)" + rootJson + "}");
    return zorbyne::io::GameReader::get();
  }

  std::map<std::int32_t, std::shared_ptr<zorbyne::models::Resource>> resources;
  std::vector<std::string> logs;
};

}  // namespace modeltest
