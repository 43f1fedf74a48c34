/*
 * Builds behavior templates from stored definitions. Each attribute definition becomes an
 * attribute object holding its converted default value, and the template receives them in a map
 * keyed by the id as decimal text. Whether the behavior is an event is read before the attributes,
 * since it affects how they are built.
 */
#include "zorbyne/io/BehaviorReader.h"

#include "vrk/io/VrkList.h"
#include "zorbyne/behavior/Attribute.h"
#include "zorbyne/behavior/Behavior.h"
#include "zorbyne/io/AttributeValues.h"
#include "zorbyne/io/vrk/Records.h"

namespace zorbyne::io {

std::shared_ptr<behavior::Behavior> BehaviorReader::readBehavior(vrk::VrkSnippetDef& definition) {
  const int id = definition.getId();
  const std::string name = definition.getName();
  const std::string packageName = definition.getPackageName();
  // The full class name is package, dot, class: "a.b" and "C" give "a.b.C".
  const std::string classname = packageName + "." + definition.getClassname();
  const bool isEvent = definition.getAttachedEvent();
  auto attributes = runtime::makeMap();
  const std::string type = definition.getType();
  auto& list = definition.getAttributes();
  const int n = list.length();
  for (int i = 0; i < n; ++i) {
    auto* a = list.next<vrk::VrkAttributeDef>();
    const int aid = a->getId();
    attributes->set(std::to_string(aid), readAttribute(*a, isEvent));
  }
  return std::make_shared<behavior::Behavior>(runtime::Dynamic(), nullptr, id, name, classname, true, true, attributes,
                                              type, isEvent);
}

std::shared_ptr<behavior::Attribute> BehaviorReader::readAttribute(vrk::VrkAttributeDef& definition, bool isEvent) {
  const int id = definition.getId();
  const std::string name = definition.getName();
  const std::string fullname = definition.getFullname();
  // Attributes of an event are always hidden, whatever their definition says; the stored flag
  // counts only for other behaviors.
  const bool hidden = isEvent ? true : definition.getHidden();
  const std::string type = definition.getType();
  runtime::Dynamic value = AttributeValues::readAttributeDef(type, definition);
  return std::make_shared<behavior::Attribute>(id, name, fullname, value, type, runtime::Dynamic(), hidden);
}

}  // namespace zorbyne::io
