// Behaviour templates from the behaviour definitions.
#pragma once

#include <memory>

namespace zorbyne::behavior {
class Attribute;
class Behavior;
}  // namespace zorbyne::behavior
namespace zorbyne::io::vrk {
class VrkAttributeDef;
class VrkSnippetDef;
}  // namespace zorbyne::io::vrk

namespace zorbyne::io {

class BehaviorReader {
 public:
  static std::shared_ptr<behavior::Behavior> readBehavior(vrk::VrkSnippetDef& definition);
  static std::shared_ptr<behavior::Attribute> readAttribute(vrk::VrkAttributeDef& definition, bool isEvent);
};

}  // namespace zorbyne::io
