// Tx60MsgHolder: a screen's numbered table of texts, each in Arabic and English: its messages and its SQL
// templates with "@1", "@2" placeholders (fetched with GetStrE and filled with StrReplace).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/web/text.h"

namespace lib {

struct MsgHolderItemRec {
  int32_t Item_id = 0;
  std::string Name_a;  // Arabic
  std::string Name_e;  // English; SQL templates are kept here
  bool operator==(const MsgHolderItemRec&) const = default;
};

class Tx60MsgHolder {
 public:
  // name: the holder's component name; ownerName: its form's, both used in error texts.
  Tx60MsgHolder(std::string name, std::string ownerName);
  ~Tx60MsgHolder();
  Tx60MsgHolder(const Tx60MsgHolder&) = delete;
  Tx60MsgHolder& operator=(const Tx60MsgHolder&) = delete;

  // Texts are kept Base64-encoded in the stored layout and in text files; in memory always plain.
  bool Encrypt = false;
  // Web screens set both from the session: then GetItem gives Name_a exactly when IsArabic.
  bool ISintraweb = false;
  bool IsArabic = false;

  const std::string& Name() const { return name_; }
  const std::string& OwnerName() const { return ownerName_; }
  int Count() const;
  static std::string About() { return "v7.2013-10-25"; }

  // The item's text in the screen's language: with ISintraweb by IsArabic, otherwise by the program-wide
  // reading direction. An absent id shows an error and aborts silently (as do GetStrA, GetStrE, GetItemRec
  // and Replace on bad arguments).
  std::string GetItem(int id) const;
  std::string GetStrA(int id) const;
  std::string GetStrE(int id) const;
  // Both texts, for what the session shows in its own language when it is shown.
  web::Text GetText(int id) const;
  int GetIndex(int id) const;  // -1 when absent
  MsgHolderItemRec GetItemRec(int index) const;
  // Appends the item; when the id exists the user is asked whether to replace it (No by default) and the
  // texts are replaced once the answer is Yes.
  void Add(int id, std::string_view strA, std::string_view strE);
  void Replace(int index, const MsgHolderItemRec& r);
  void Delete(int id);
  void DeleteAt(int index);  // an index out of range changes nothing
  void Clear();
  void Assign(const Tx60MsgHolder& source);

  // Text file: count line, then per item its id line, the lines of Name_a, "{$END$}", the lines of Name_e,
  // "{$END$}"; CR LF line ends, UTF-8. Errors are shown, not raised; a missing file aborts silently.
  void SaveToFile(const std::string& fileName) const;
  void LoadFromFile(const std::string& fileName);

  // The stored layout of the Items property: reads the value starting at data[pos] (advancing pos past it),
  // replacing the items and sorting them by id. Throws std::runtime_error on a malformed value.
  void ReadItems(std::string_view data, size_t& pos);
  // Appends the value, using the smallest integer code and ASCII or UTF-8 strings.
  void WriteItems(std::string& out) const;

 private:
  struct State;
  std::string name_;
  std::string ownerName_;
  // Shared with pending replace questions, which may be answered after the holder is gone.
  std::shared_ptr<State> state_;
};

}  // namespace lib
