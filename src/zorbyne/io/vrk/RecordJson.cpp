/*
 * Converts record images to ordered JSON and back. Dumper starts at the header's root value and
 * follows addresses down through lists and records; Compiler walks the JSON in the same shape,
 * allocating blocks in the writer and storing their addresses. Both rely on the same layout: a
 * dynamic value is a typecode with its payload 4 bytes on, and a list is a count, an element
 * typecode and then the elements. They also share the "$type", "$list" and "$float" keys, so a
 * change to one side needs the matching change on the other.
 */
#include "zorbyne/io/vrk/RecordJson.h"

#include <cmath>
#include <limits>
#include <unordered_map>

#include "vrk/io/VrkError.h"
#include "vrk/io/VrkReader.h"
#include "vrk/io/VrkWriter.h"
#include "zorbyne/io/vrk/Records.h"
#include "zorbyne/io/vrk/Typedefs.h"

namespace zorbyne::io::vrk {

using ::vrk::core::ComposedType;
using ::vrk::core::VrkField;
using ::vrk::core::VrkType;
using ::vrk::core::VrkTypes;
using ::vrk::io::addr;
using ::vrk::io::VrkError;

namespace {

// Depth 64 still passes and 65 throws. A list inside a dynamic value uses two levels, one for the
// list and one for its items.
constexpr int kMaxDepth = 64;

// JSON has no NaN or infinity, so these become a tagged object that Compiler::toFloat turns back
// into the number.
Json floatJson(double v) {
  if (std::isnan(v)) return Json{{"$float", "nan"}};
  if (std::isinf(v)) return Json{{"$float", v > 0 ? "inf" : "-inf"}};
  return Json(v);
}

// Walks an image through its reader. Every read is bounds-checked by the reader;
// depth and the number of values produced are bounded so shared or cyclic data
// cannot make the walk run away.
class Dumper {
 public:
  // Both limits grow with the file. An image of 100 bytes may produce 64 + 1600 = 1664 counted
  // values and 16777216 + 6400 bytes of text.
  Dumper(::vrk::io::VrkReader& r, std::size_t size)
      : io(r), budget(64 + 16 * size), textBudget((16u << 20) + 64 * size) {}

  // Reads a value that carries its own type. Simple values sit in the payload itself, while for
  // lists and records the payload is the address of the data. Types are compared by pointer, since
  // each built-in type is a single shared object.
  Json dynamic(int a, int depth) {
    tick(depth);
    const VrkType* t = io.readTypecode(a);
    const int payload = addr(a, 4);
    if (t == &VrkTypes::NULL_) return nullptr;
    if (t == &VrkTypes::BOOLEAN) return io.readBool(payload);
    if (t == &VrkTypes::INTEGER) return io.readInt(payload);
    if (t == &VrkTypes::FLOAT) return floatJson(io.readFloat(payload));
    if (t == &VrkTypes::STRING) return text(payload);
    if (t == &VrkTypes::LIST) {
      const int la = io.readInt(payload);
      if (la == 0) return nullptr;
      Json j;
      // Nothing around a dynamic value declares the element type, so it has to be written out
      // here.
      j["$list"] = io.readTypecode(addr(la, 4))->getName();
      j["items"] = listItems(la, depth + 1);
      return j;
    }
    const auto* ct = dynamic_cast<const ComposedType*>(t);
    if (!ct || !ct->hasInstantiator()) throw VrkError("Can't create an instance of type " + t->getName());
    Json j;
    j["$type"] = ct->getName();
    fields(j, ct, io.readInt(payload), depth + 1);
    return j;
  }

  // Reads a record whose type is already known from its field or list, so no "$type" is added.
  // Starting from an object makes a record without fields come out as {} and not null.
  Json record(const ComposedType* t, int a, int depth) {
    tick(depth);
    Json j = Json::object();
    fields(j, t, a, depth + 1);
    return j;
  }

  Json listItems(int la, int depth) {
    tick(depth);
    const int n = io.readInt(la);
    const VrkType* et = io.readTypecode(addr(la, 4));
    // The count comes from the file, so it is checked against the element size before the loop
    // relies on it.
    io.checkList(la, n, et->getSize());
    Json items = Json::array();
    for (int i = 0; i < n; ++i) {
      // Elements follow the 8-byte list head: with 4-byte elements, item 2 is at la + 16.
      const int ea = addr(la, 8 + i * et->getSize());
      items.push_back(value(et, ea, depth + 1));
    }
    return items;
  }

 private:
  // Called for each dynamic value, record and list, but not for plain numbers or strings.
  // Following a cycle in the data raises the depth on each round, so it ends here with an error.
  void tick(int depth) {
    if (depth > kMaxDepth) throw VrkError("values nested too deeply");
    if (budget-- == 0) throw VrkError("too many values for the size of the file");
  }

  Json value(const VrkType* t, int a, int depth) {
    if (t == &VrkTypes::BOOLEAN) return io.readBool(a);
    if (t == &VrkTypes::INTEGER) return io.readInt(a);
    if (t == &VrkTypes::FLOAT) return floatJson(io.readFloat(a));
    if (t == &VrkTypes::STRING) return text(a);
    if (t == &VrkTypes::DYNAMIC) return dynamic(a, depth);
    const auto* ct = dynamic_cast<const ComposedType*>(t);
    if (!ct || !ct->hasInstantiator()) throw VrkError("Can't create an instance of type " + t->getName());
    return record(ct, a, depth);
  }

  // Writes the inherited fields first, from the same address, because a record's base fields
  // belong to the same block. This also sets the key order: a VrkInteractiveLayer shows the
  // VrkLayer fields before its color.
  void fields(Json& j, const ComposedType* t, int a, int depth) {
    if (t->getParent()) fields(j, t->getParent(), a, depth);
    for (const VrkField* f : t->getFields()) {
      const int fa = addr(a, io.fieldAddress(f));
      const VrkType* ft = f->getType();
      if (ft == &VrkTypes::LIST) {
        const int la = io.readInt(fa);
        if (la == 0) {
          j[f->getName()] = nullptr;
          continue;
        }
        const VrkType* stored = io.readTypecode(addr(la, 4));
        // A list that matches its declared element type becomes a plain array. Otherwise the
        // stored type is named in a wrapper, and Compiler::fields accepts both forms.
        if (stored == f->getElementType()) {
          j[f->getName()] = listItems(la, depth);
        } else {
          Json l;
          l["$list"] = stored->getName();
          l["items"] = listItems(la, depth);
          j[f->getName()] = l;
        }
      } else {
        j[f->getName()] = value(ft, fa, depth);
      }
    }
  }

  // Every use of a string copies it: bound the text a dump can produce.
  Json text(int a) {
    std::string s = io.readString(a);
    // Checked before the subtraction, since the budget is unsigned and would wrap to a huge value.
    if (s.size() > textBudget) throw VrkError("too much text for the size of the file");
    textBudget -= s.size();
    return s;
  }

  ::vrk::io::VrkReader& io;
  std::size_t budget;
  std::size_t textBudget;
};

const VrkType* typeByName(const std::string& name) {
  // Built once, on first use. If two types had the same name, emplace would keep the first.
  static const std::unordered_map<std::string, const VrkType*> byName = [] {
    std::unordered_map<std::string, const VrkType*> m;
    for (const VrkType* t : Typedefs::get()->getTypes()) m.emplace(t->getName(), t);
    return m;
  }();
  auto it = byName.find(name);
  if (it == byName.end()) throw VrkError("unknown type \"" + name + "\"");
  return it->second;
}

// Writes JSON values into the writer's image. The caller supplies the address of the slot to fill;
// data of variable size gets a block of its own, and the slot receives that block's address.
class Compiler {
 public:
  explicit Compiler(::vrk::io::VrkWriter& writer) : w(writer) {}

  void dynamic(int a, const Json& j) {
    const int payload = a + 4;
    if (j.is_null()) return w.writeTypecode(a, &VrkTypes::NULL_);
    if (j.is_boolean()) {
      w.writeTypecode(a, &VrkTypes::BOOLEAN);
      return w.writeBool(payload, j.get<bool>());
    }
    // Tested before the float case, so the JSON spelling picks the type: 3 is stored as an integer
    // and 3.0 as a float.
    if (j.is_number_integer()) {
      w.writeTypecode(a, &VrkTypes::INTEGER);
      return w.writeInt(payload, toInt(j));
    }
    if (j.is_number_float() || (j.is_object() && j.contains("$float"))) {
      w.writeTypecode(a, &VrkTypes::FLOAT);
      return w.writeFloat(payload, toFloat(j));
    }
    if (j.is_string()) {
      w.writeTypecode(a, &VrkTypes::STRING);
      return w.writeString(payload, j.get<std::string>());
    }
    if (j.is_object() && j.contains("$list")) {
      const VrkType* et = typeByName(j.at("$list").get<std::string>());
      const int la = list(et, j.at("items"));
      w.writeTypecode(a, &VrkTypes::LIST);
      return w.writeInt(payload, la);
    }
    if (j.is_object() && j.contains("$type")) {
      const auto* ct = dynamic_cast<const ComposedType*>(typeByName(j.at("$type").get<std::string>()));
      if (!ct) throw VrkError("\"$type\" must name a record type");
      // The record's block is allocated before its fields are written, so lists and records nested
      // in it are allocated after it.
      const int ra = w.allocate(ct->getSize());
      record(ct, ra, j);
      w.writeTypecode(a, ct);
      return w.writeInt(payload, ra);
    }
    throw VrkError("not a dynamic value: " + j.dump());
  }

  // Allocates the whole list at once, then fills the items, so the elements stay side by side even
  // when an item allocates data of its own. Three items of 8 bytes take 8 + 24 = 32 bytes. Returns
  // the address of the count.
  int list(const VrkType* et, const Json& items) {
    if (!items.is_array()) throw VrkError("list items must be an array");
    if (et == &VrkTypes::LIST || et == &VrkTypes::NULL_)
      throw VrkError("lists of " + et->getName() + " are not supported");
    const int n = static_cast<int>(items.size());
    const int la = w.allocate(8 + n * et->getSize());
    w.writeInt(la, n);
    w.writeTypecode(la + 4, et);
    for (int i = 0; i < n; ++i) value(et, la + 8 + i * et->getSize(), items[static_cast<std::size_t>(i)]);
    return la;
  }

  void record(const ComposedType* t, int a, const Json& j) {
    if (!j.is_object()) throw VrkError(t->getName() + " must be an object");
    // Counts the keys that were understood. For a VrkPoint given "$type", "x" and "foo", used ends
    // at 2 against a size of 3, and only then are the keys searched for the unknown one to name in
    // the error.
    std::size_t used = j.contains("$type") ? 1 : 0;
    fields(t, a, j, used);
    if (used != j.size()) {
      for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "$type" && !hasField(t, it.key()))
          throw VrkError(t->getName() + " has no field \"" + it.key() + "\"");
    }
  }

 private:
  static bool hasField(const ComposedType* t, const std::string& name) {
    for (; t; t = t->getParent())
      for (const VrkField* f : t->getFields())
        if (f->getName() == name) return true;
    return false;
  }

  static int toInt(const Json& j) {
    if (!j.is_number_integer()) throw VrkError("expected an integer, got " + j.dump());
    // Read as 64 bits so the range can be tested before narrowing: 2147483648 is refused and does
    // not turn negative.
    const auto v = j.get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
      throw VrkError("integer out of range: " + j.dump());
    return static_cast<int>(v);
  }

  // Takes whole numbers as well, so 5 is fine in a float field, whereas the same 5 in a dynamic
  // value is stored as an integer.
  static double toFloat(const Json& j) {
    if (j.is_number()) return j.get<double>();
    if (j.is_object() && j.contains("$float")) {
      const std::string s = j.at("$float").get<std::string>();
      if (s == "nan") return std::numeric_limits<double>::quiet_NaN();
      if (s == "inf") return std::numeric_limits<double>::infinity();
      if (s == "-inf") return -std::numeric_limits<double>::infinity();
    }
    throw VrkError("expected a number, got " + j.dump());
  }

  // Writes a value whose type is declared by its field or list. Records go straight into the slot
  // at a, without a block or an address. JSON of the wrong kind makes get throw, and compile turns
  // that into a VrkError.
  void value(const VrkType* t, int a, const Json& j) {
    if (t == &VrkTypes::BOOLEAN) return w.writeBool(a, j.get<bool>());
    if (t == &VrkTypes::INTEGER) return w.writeInt(a, toInt(j));
    if (t == &VrkTypes::FLOAT) return w.writeFloat(a, toFloat(j));
    if (t == &VrkTypes::STRING) return w.writeString(a, j.get<std::string>());
    if (t == &VrkTypes::DYNAMIC) return dynamic(a, j);
    const auto* ct = dynamic_cast<const ComposedType*>(t);
    if (!ct) throw VrkError("can't write a value of type " + t->getName());
    record(ct, a, j);
  }

  void fields(const ComposedType* t, int a, const Json& j, std::size_t& used) {
    if (t->getParent()) fields(t->getParent(), a, j, used);
    for (const VrkField* f : t->getFields()) {
      const int fa = a + f->getAddress();
      const VrkType* ft = f->getType();
      auto it = j.find(f->getName());
      const bool present = it != j.end();
      // Counted before the value is looked at, so a list field set to null still counts as a known
      // key.
      if (present) ++used;
      if (ft == &VrkTypes::LIST) {
        if (!present || it->is_null()) continue;  // no list: address 0
        int la;
        if (it->is_object()) {
          la = list(typeByName(it->at("$list").get<std::string>()), it->at("items"));
        } else {
          // A bare array names no element type, so it works only for fields that declare one.
          const VrkType* et = f->getElementType();
          if (!et) throw VrkError("list field " + f->getName() + " needs \"$list\"");
          la = list(et, *it);
        }
        w.writeInt(fa, la);
      } else if (!present) {
        // Leave numbers at 0, but give strings and dynamics a real value.
        if (ft == &VrkTypes::STRING) w.writeString(fa, "");
        else if (ft == &VrkTypes::DYNAMIC) w.writeTypecode(fa, &VrkTypes::NULL_);
        else if (const auto* ct = dynamic_cast<const ComposedType*>(ft)) record(ct, fa, Json::object());
      } else {
        value(ft, fa, *it);
      }
    }
  }

  ::vrk::io::VrkWriter& w;
};

}  // namespace

// Looks only at the outermost tag. Any other record type, a list of another element type, or a
// plain value gives "vrk".
std::string RecordJson::kindOf(const Json& root) {
  if (root.is_object()) {
    if (root.contains("$type")) {
      const std::string t = root["$type"].get<std::string>();
      if (t == "VrkGame") return "game";
      if (t == "VrkScene") return "scene";
    }
    if (root.contains("$list")) {
      const std::string t = root["$list"].get<std::string>();
      if (t == "VrkSceneHeader") return "scenes";
      if (t == "VrkSnippetDef") return "behaviors";
      if (t == "dynamic") return "resources";
    }
  }
  return "vrk";
}

Json RecordJson::dump(const std::vector<uint8_t>& bytes, const std::string& source) {
  ::vrk::io::VrkReader reader(Typedefs::get(), false, false);
  reader.setSourceName(source);
  try {
    if (auto problem = reader.canRead(&bytes)) throw VrkError(*problem);
    reader.readData(bytes);
    Dumper d(reader, bytes.size());
    Json root = d.dynamic(::vrk::core::header::VrkHeader::root->getAddress(), 0);
    Json out;
    // Has to run before root is moved into the result on the next line.
    out["kind"] = kindOf(root);
    out["root"] = std::move(root);
    return out;
  } catch (const VrkError& e) {
    const std::string m = e.what();
    // Messages that already start with this prefix pass through unchanged; the others get it added
    // once, so the source is named in either case.
    if (m.rfind("Can't read vrk " + source, 0) == 0) throw;
    throw VrkError("Can't read vrk " + source + ": " + m);
  }
}

std::vector<uint8_t> RecordJson::compile(const Json& description) {
  try {
    if (!description.is_object() || !description.contains("root"))
      throw VrkError("a record description is an object with a \"root\"");
    const Json& root = description.at("root");
    if (description.contains("kind")) {
      const std::string want = description.at("kind").get<std::string>();
      const std::string have = kindOf(root);
      // "kind" is optional and serves as a check: it must agree with what the root makes, and
      // "vrk" accepts any root.
      if (want != "vrk" && want != have)
        throw VrkError("the root does not make a " + want + " file (it makes a " + have + " file)");
    }
    ::vrk::io::VrkWriter writer(Typedefs::get());
    Compiler c(writer);
    c.dynamic(::vrk::core::header::VrkHeader::root->getAddress(), root);
    return writer.toBytes();
  } catch (const nlohmann::json::exception& e) {
    // Callers see one error type, whether the JSON library or the record code found the problem.
    throw VrkError(std::string("bad description: ") + e.what());
  }
}

}  // namespace zorbyne::io::vrk
