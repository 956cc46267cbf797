#pragma once

#include <string>
#include <vector>

// The named sorting layers, back to front: everything on "floor" is drawn
// below everything on "Default". Unknown names draw as "Default".
class SortingLayer {
 public:
  static int GetLayerValueFromName(const std::string& name) {
    const auto& names = Names();
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == name) return int(i);
    return DefaultValue();
  }
  static int DefaultValue() {
    static const int value = GetLayerValueFromName("Default");
    return value;
  }
  static const std::vector<std::string>& Names() {
    static const std::vector<std::string> names{"floor", "Default"};
    return names;
  }
};
