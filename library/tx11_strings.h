// Tx11Strings: a named list of text lines; data modules keep SQL scripts in it.
#pragma once

#include <string>
#include <vector>

namespace lib {

class Tx11Strings {
 public:
  explicit Tx11Strings(std::string name) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  const std::vector<std::string>& Strings() const { return strings_; }
  void SetStrings(std::vector<std::string> lines) { strings_ = std::move(lines); }
  int Count() const { return static_cast<int>(strings_.size()); }
  // The line at index (from 0); outside the list shows Name + ".GetString: Index out of range." and aborts.
  const std::string& GetString(int index) const;

 private:
  std::string name_;
  std::vector<std::string> strings_;
};

}  // namespace lib
