#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vrk::io {
class VrkIO;
class VrkList;
}  // namespace vrk::io

namespace vrk::core {

class VrkObject;

class VrkType {
 public:
  VrkType(std::string name, int size) : name(std::move(name)), size(size) {}
  virtual ~VrkType() = default;
  VrkType(const VrkType&) = delete;
  VrkType& operator=(const VrkType&) = delete;

  virtual std::string toString() const;
  // Primitive values have no view: this fails unless a record type overrides it.
  virtual std::shared_ptr<VrkObject> createInstance(io::VrkIO* vrk) const;

  const std::string& getName() const { return name; }
  int getSize() const { return size; }

 protected:
  std::string name;
  int size;
};

// The stored sizes of the primitive values: the types below have them, and the
// generated record classes lay their fields out with them at compile time.
struct VrkSizes {
  static constexpr int BOOLEAN = 1;
  static constexpr int INTEGER = 4;
  static constexpr int FLOAT = 4;
  static constexpr int STRING = 4;
  static constexpr int LIST = 4;
  static constexpr int DYNAMIC = 8;
};

// The seven primitive types, in typecode order.
struct VrkTypes {
  static const VrkType BOOLEAN;
  static const VrkType INTEGER;
  static const VrkType FLOAT;
  static const VrkType STRING;
  static const VrkType LIST;
  static const VrkType DYNAMIC;
  static const VrkType NULL_;  // "null"; NULL itself is a macro in C++
};

class VrkField {
 public:
  VrkField(std::string name, const VrkType* type, int address) : name(std::move(name)), type(type), address(address) {}
  virtual ~VrkField() = default;

  const std::string& getName() const { return name; }
  const VrkType* getType() const { return type; }
  int getAddress() const { return address; }

  // What the owning view keeps in a list field. Not stored in files; tools use it
  // to walk records generically. Resolved lazily because a list may name a type
  // built after its owner.
  using TypeFn = const VrkType* (*)();
  void setElementTypeFn(TypeFn fn) { elementTypeFn = fn; }
  const VrkType* getElementType() const { return elementTypeFn ? elementTypeFn() : nullptr; }

  virtual std::string toString() const;

 protected:
  std::string name;
  const VrkType* type;
  int address;
  TypeFn elementTypeFn = nullptr;
};

class ComposedType : public VrkType {
 public:
  using Instantiator = std::function<std::shared_ptr<VrkObject>(io::VrkIO*)>;

  explicit ComposedType(std::string name) : VrkType(std::move(name), 0) {}

  void inherit(const ComposedType* parentType);
  VrkField* createField(const std::string& fieldName, const VrkType* type);
  // The same for a field whose place was laid out beforehand: refused unless the
  // packing puts it there.
  VrkField* createField(const std::string& fieldName, const VrkType* type, int expectedAddress);
  void setInstantiator(Instantiator fn) { instantiator = std::move(fn); }
  std::shared_ptr<VrkObject> createInstance(io::VrkIO* vrk) const override;
  std::unique_ptr<io::VrkList> createList(io::VrkIO* vrk) const;

  const ComposedType* getParent() const { return parent; }
  const std::vector<VrkField*>& getFields() const { return fields; }
  bool hasInstantiator() const { return static_cast<bool>(instantiator); }

 protected:
  const ComposedType* parent = nullptr;
  std::vector<VrkField*> fields;
  std::vector<std::unique_ptr<VrkField>> owned;
  Instantiator instantiator;
};

}  // namespace vrk::core
