// Key names and key codes. Codes are the classic ones the platform's keyboard
// events carry; configuration names ("PAGE_UP", "NUMBER_2") turn into codes, and
// codes turn into display names ("PAGE UP", "2") for the controls menus.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "runtime/Object.h"

namespace zorbyne {

class Key {
  SKV_STATIC_CLASS(Key, "com.zorbyne.Key")

  // Configuration name -> code: 101 names, one per code, case-sensitive.
  static std::map<std::string, std::int32_t> keyboardNameMap;

  // 0 for a name that is not in the table.
  static std::int32_t keyFromName(const std::string& name);
  SKV_STATIC(keyFromName);
  static std::string nameOfKey(std::int32_t code);
  SKV_STATIC(nameOfKey);

  static std::map<std::string, std::int32_t> buildNameMap();
};

}  // namespace zorbyne
