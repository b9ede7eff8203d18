// Every template the program asks for is delivered in both languages: the names given to PrintReport in the
// source tree (each literal of its first argument, or, where a routine passes its own parameter on, the
// report numbers that file hands to it) each have "Name.fr3" and "Namee.fr3" among the templates.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The text of the first argument of the call whose "(" is at Open: up to the first comma or closing
// parenthesis at its own depth.
std::string FirstArgument(const std::string& text, size_t Open) {
  int depth = 0;
  bool quoted = false;
  for (size_t i = Open + 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"' && text[i - 1] != '\\') quoted = !quoted;
    if (quoted) continue;
    if (c == '(') ++depth;
    if (c == ')' && depth-- == 0) return text.substr(Open + 1, i - Open - 1);
    if (c == ',' && depth == 0) return text.substr(Open + 1, i - Open - 1);
  }
  return {};
}

std::set<std::string> AskedTemplateNames() {
  const std::regex literal("\"([^\"]+)\"");
  const std::regex reportNumber("\"([0-9]{3}[A-Za-z0-9_]*)\"");
  std::set<std::string> names;
  for (const char* folder :
       {"care", "billing", "accounts", "report_screens", "reports", "masterdata", "core", "administration"}) {
    for (const auto& e : fs::recursive_directory_iterator(fs::path(SOURCE_TREE_DIR) / folder)) {
      if (e.path().extension() != ".cpp" || e.path().string().find("/tests/") != std::string::npos) continue;
      const std::string text = ReadFile(e.path());
      for (size_t at = text.find("PrintReport("); at != std::string::npos;
           at = text.find("PrintReport(", at + 1)) {
        const std::string first = FirstArgument(text, at + std::string("PrintReport").size());
        bool any = false;
        for (std::sregex_iterator m(first.begin(), first.end(), literal), end; m != end; ++m) {
          names.insert((*m)[1]);
          any = true;
        }
        if (any || first.find_first_not_of(" \n") == std::string::npos || first.find("std::string_view") == 0)
          continue;
        // A name passed on from the routine's caller: the report numbers written in this file.
        for (std::sregex_iterator m(text.begin(), text.end(), reportNumber), end; m != end; ++m)
          names.insert((*m)[1]);
      }
    }
  }
  return names;
}

TEST(TemplateNames, EveryTemplateAskedForIsDeliveredInBothLanguages) {
  const std::set<std::string> names = AskedTemplateNames();
  ASSERT_GT(names.size(), 40u) << "the source tree was read";
  for (const char* known : {"Cust_432", "507", "424", "433", "439"})
    EXPECT_TRUE(names.count(known)) << known << " is among the names found";
  for (const std::string& name : names) {
    EXPECT_TRUE(fs::is_regular_file(fs::path(REPORTS_TEMPLATES_DIR) / (name + ".fr3"))) << name << ".fr3";
    EXPECT_TRUE(fs::is_regular_file(fs::path(REPORTS_TEMPLATES_DIR) / (name + "e.fr3"))) << name << "e.fr3";
  }
}

}  // namespace
