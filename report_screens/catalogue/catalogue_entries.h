// The fixed table of the report catalogue: its categories in tree order, each with its reports. A report is
// known by its key (the text the tree carries and the dispatch compares without letter case) and opened by
// the core opener of the same name, except where the name the report registered under differs:
//
//   key "PrintRep436"  -> opener "PrintClinicRep436" (the clinics' total income; the core's "PrintRep436" is
//                         the cash box's financial transactions command)
//   key "printRep450", "Printrep451" -> "PrintRep450", "PrintRep451" (the keys' spelling is kept as shown)
//
// The two design entries have no opener: they do nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace report_screens::catalogue {

struct CatalogueEntry {
  const char* arabic;
  const char* english;
  const char* key;
  const char* opener;  // empty: the entry does nothing
};

struct CatalogueCategory {
  const char* arabic;
  const char* english;
  std::vector<CatalogueEntry> entries;
};

const std::vector<CatalogueCategory>& Categories();

// The entry whose key equals key without regard to letter case; null for none (a category's empty key).
const CatalogueEntry* FindEntry(std::string_view key);

// Every opener name the catalogue runs, once each, in tree order.
std::vector<std::string> OpenerNames();

}  // namespace report_screens::catalogue
