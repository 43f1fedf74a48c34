// The resource-reader interface: the data object offers a record's type name to its
// readers in turn and lets the first that accepts it build the model resource.
#pragma once

#include <memory>
#include <string>

namespace vrk::core {
class VrkObject;
}
namespace zorbyne::models {
class Resource;
}

namespace zorbyne::io {

class AbstractReader {
 public:
  virtual ~AbstractReader() = default;
  // Whole text, case-sensitive; a null name is never accepted.
  virtual bool accepts(const std::string* typeName) const = 0;
  bool accepts(const std::string& typeName) const { return accepts(&typeName); }
  // The record view is valid only during the call. A record of another type fails
  // with the null-reference error at the first field read.
  virtual std::shared_ptr<models::Resource> read(::vrk::core::VrkObject* record) = 0;
};

// A reader that accepts exactly one record type name.
class NamedReader : public AbstractReader {
 public:
  bool accepts(const std::string* typeName) const override { return typeName && *typeName == recordTypeName(); }
  using AbstractReader::accepts;
  virtual std::string recordTypeName() const = 0;
};

}  // namespace zorbyne::io
