#include "platform/store/StoreCodec.h"

#include <cmath>
#include <limits>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "platform/store/StoreFiles.h"

namespace platform::store {

using Json = nlohmann::ordered_json;
using runtime::Dynamic;
using runtime::Kind;

namespace {

const char* kFormat = "skarnveil-store";
const char* kFloatTag = "$float";

struct Encoder {
  std::unordered_set<const void*> path;  // containers being written: a repeat is a cycle
  int dropped = 0;

  Json value(const Dynamic& v, int depth) {
    if (depth > StoreCodec::kMaxDepth) throw StoreError("saved value nests too deep");
    switch (v.kind()) {
      case Kind::Null: return nullptr;
      case Kind::Bool: return v.getBool();
      case Kind::Int: return v.getInt();
      case Kind::Float: {
        double d = v.getFloat();
        if (std::isnan(d)) return Json::object({{kFloatTag, "NaN"}});
        if (std::isinf(d)) return Json::object({{kFloatTag, d > 0 ? "Infinity" : "-Infinity"}});
        return d;
      }
      case Kind::String: return v.getString();
      case Kind::Array: {
        const runtime::Array& a = *v.getArray();
        enter(&a);
        Json out = Json::array();
        // By index: the array is not ours to hold still.
        for (size_t i = 0; i < a.size(); ++i) out.push_back(value(a[i], depth + 1));
        path.erase(&a);
        return out;
      }
      case Kind::Map: return map(*v.getMap(), depth);
      case Kind::Object:
      case Kind::Function: ++dropped; return nullptr;
    }
    return nullptr;
  }

  Json map(const runtime::Map& m, int depth) {
    enter(&m);
    Json out = Json::object();
    for (const auto& [k, val] : m.entries()) {
      std::string key = !k.empty() && k[0] == '$' ? "$" + k : k;
      out[key] = value(val, depth + 1);
    }
    path.erase(&m);
    return out;
  }

  void enter(const void* c) {
    if (!path.insert(c).second) throw StoreError("saved value refers back to itself");
  }
};

Dynamic decodeValue(const Json& j, int depth) {
  if (depth > StoreCodec::kMaxDepth) throw StoreError("nests too deep");
  switch (j.type()) {
    case Json::value_t::null: return Dynamic();
    case Json::value_t::boolean: return Dynamic(j.get<bool>());
    case Json::value_t::number_integer: {
      int64_t i = j.get<int64_t>();
      if (i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max())
        return Dynamic(static_cast<int32_t>(i));
      return Dynamic(static_cast<double>(i));
    }
    case Json::value_t::number_unsigned: {
      uint64_t u = j.get<uint64_t>();
      if (u <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return Dynamic(static_cast<int32_t>(u));
      return Dynamic(static_cast<double>(u));
    }
    case Json::value_t::number_float: return Dynamic(j.get<double>());
    case Json::value_t::string: return Dynamic(j.get<std::string>());
    case Json::value_t::array: {
      auto a = runtime::makeArray();
      a->reserve(j.size());
      for (const Json& e : j) a->push_back(decodeValue(e, depth + 1));
      return Dynamic(a);
    }
    case Json::value_t::object: {
      if (j.size() == 1 && j.begin().key() == kFloatTag) {
        const Json& t = j.begin().value();
        if (t == "NaN") return Dynamic(std::numeric_limits<double>::quiet_NaN());
        if (t == "Infinity") return Dynamic(std::numeric_limits<double>::infinity());
        if (t == "-Infinity") return Dynamic(-std::numeric_limits<double>::infinity());
        throw StoreError("bad special number");
      }
      auto m = runtime::makeMap();
      for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        if (!k.empty() && k[0] == '$') {
          if (k.size() < 2 || k[1] != '$') throw StoreError("bad key " + k);
          m->set(k.substr(1), decodeValue(it.value(), depth + 1));
        } else {
          m->set(k, decodeValue(it.value(), depth + 1));
        }
      }
      return Dynamic(m);
    }
    default: throw StoreError("unexpected value");
  }
}

}  // namespace

std::string StoreCodec::encode(const runtime::Map& data, int* dropped) {
  Encoder e;
  Json doc = Json::object();
  doc["format"] = kFormat;
  doc["version"] = 1;
  doc["data"] = e.map(data, 0);
  if (dropped) *dropped = e.dropped;
  // Invalid UTF-8 in a text is replaced rather than failing the whole save.
  return doc.dump(1, '\t', false, Json::error_handler_t::replace) + "\n";
}

runtime::MapRef StoreCodec::decode(const std::string& text) {
  Json doc;
  try {
    doc = Json::parse(text);
  } catch (const std::exception& e) {
    throw StoreError(std::string("not a store text: ") + e.what());
  }
  if (!doc.is_object() || doc.value("format", Json()) != kFormat) throw StoreError("not a store text");
  if (doc.value("version", Json()) != 1) throw StoreError("unknown store version");
  auto it = doc.find("data");
  if (it == doc.end() || !it->is_object()) throw StoreError("store text has no data record");
  Dynamic d = decodeValue(*it, 0);
  if (!d.isMap()) throw StoreError("store text has no data record");
  return d.getMap();
}

}  // namespace platform::store
