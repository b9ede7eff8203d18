/*
 * Exercises Tx60MsgHolder, a list of numbered items that each carry an Arabic and an English text,
 * from lookup and editing to its two stored forms. Tests act on the fixture's holder, then check
 * its ids in order, its texts and the message boxes caught by the recording sink. ReadItems and
 * WriteItems handle a tagged byte layout, LoadFromFile and SaveToFile a line-based text file.
 * Reading the byte layout sorts by id, while the text file keeps its own order.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "library/tests/recording_sink.h"
#include "library/tests/temp_folder.h"
#include "library/tx60_msg_holder.h"
#include "platform/web/silent_abort.h"

namespace {

using namespace lib;

class MsgHolder : public ::testing::Test {
 protected:
  // The reading direction is program-wide and would leak into later tests, unlike the members,
  // which are built anew for each test.
  void TearDown() override { SetProgramBiDiMode(BiDiMode::LeftToRight); }

  std::string TempFile(const char* name) { return folder.File(name); }
  // Binary mode keeps each \r\n as it is on disk, so line ends can be compared exactly.
  static std::string ReadAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static std::vector<int> Ids(const Tx60MsgHolder& h) {
    std::vector<int> ids;
    for (int i = 0; i < h.Count(); ++i) ids.push_back(h.GetItemRec(i).Item_id);
    return ids;
  }

  // Members are destroyed in reverse order, so the holder goes first, while the sink and folder
  // still exist.
  test::TempFolder folder;
  test::RecordingSink sink;
  Tx60MsgHolder holder{"Fx", "FrmPatients"};
};

// With one item the only valid index is 0, so index 1 is already out of range. GetStrA and GetStrE
// put the form name before the holder name in their message; the other calls give the holder name
// alone.
TEST_F(MsgHolder, FailedLookupsShowTheirTextAndAbort) {
  holder.Add(1, "أ", "a");
  struct Case {
    std::function<void()> call;
    const char* text;
  };
  const Case cases[] = {
      {[&] { holder.GetItem(7); }, "Fx.GetItem\r\nItem ID (7) not found."},
      {[&] { holder.GetStrA(7); }, "FrmPatients.Fx.GetStrA\r\nItem ID (7) not found."},
      {[&] { holder.GetStrE(-3); }, "FrmPatients.Fx.GetStrE\r\nItem ID (-3) not found."},
      {[&] { holder.GetItemRec(1); }, "Fx.GetItemRec\r\nIndex (1) out of range."},
      {[&] { holder.Replace(-1, {}); }, "Fx.Replace\r\nIndex (-1) out of range."},
  };
  for (const Case& c : cases) {
    // Emptied for each case, so that exactly one box must come from the call under test.
    sink.boxes.clear();
    EXPECT_THROW(c.call(), web::SilentAbort) << c.text;
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].text, c.text);
    EXPECT_EQ(sink.boxes[0].caption, " Error ");
  }
}

TEST_F(MsgHolder, LanguageOfGetItem) {
  holder.Add(1, "", "English");
  EXPECT_EQ(holder.GetItem(1), "English");
  SetProgramBiDiMode(BiDiMode::RightToLeft);
  EXPECT_EQ(holder.GetItem(1), "");  // the program-wide direction decides without ISintraweb
  holder.ISintraweb = true;
  EXPECT_EQ(holder.GetItem(1), "English");
  holder.IsArabic = true;
  EXPECT_EQ(holder.GetItem(1), "");  // Name_a even when empty
  EXPECT_EQ(holder.GetStrE(1), "English");
  EXPECT_EQ(holder.GetStrA(1), "");
}

// Add returns with the question still open; the item changes only once the sink delivers a yes. A
// refusal is not remembered, so the next Add of the same id asks again.
TEST_F(MsgHolder, AddingAnExistingIdAsksBeforeReplacing) {
  holder.Add(5, "أ", "a");
  holder.Add(5, "ب", "b");
  ASSERT_EQ(sink.boxes.size(), 1u);
  EXPECT_EQ(sink.boxes[0].text, "Item number 5 already exists. Do you want to replace ?");
  EXPECT_EQ(sink.boxes[0].defaultButton, MessageButton::No);
  EXPECT_EQ(holder.GetStrE(5), "a");  // unchanged until the answer
  sink.Answer(false);
  EXPECT_EQ(holder.GetStrE(5), "a");
  holder.Add(5, "ب", "b");
  sink.Answer(true);
  EXPECT_EQ(holder.GetStrA(5), "ب");
  EXPECT_EQ(holder.Count(), 1);

  // Destroys the holder while its question is open, so the late answer must not touch the freed
  // object.
  auto gone = std::make_unique<Tx60MsgHolder>("Gone", "Frm");
  gone->Add(1, "", "x");
  gone->Add(1, "", "y");
  gone.reset();
  sink.Answer(true);  // the holder is gone: nothing to change, nothing to crash
}

TEST_F(MsgHolder, DeletingAndAssigning) {
  for (int id : {1, 2, 3}) holder.Add(id, "", std::to_string(id));
  // An unknown id and the positions just outside 0..2 are ignored without an error, whereas
  // Replace aborts on a bad index.
  holder.Delete(9);
  holder.DeleteAt(3);
  holder.DeleteAt(-1);
  EXPECT_EQ(Ids(holder), (std::vector<int>{1, 2, 3}));
  holder.DeleteAt(1);
  EXPECT_EQ(Ids(holder), (std::vector<int>{1, 3}));
  // Overwrites the whole record at position 0, id included: 1 can no longer be found and 7 takes
  // its place.
  holder.Replace(0, {7, "ز", "seven"});
  EXPECT_EQ(holder.GetIndex(7), 0);
  EXPECT_EQ(holder.GetIndex(1), -1);

  Tx60MsgHolder copy("Copy", "Frm");
  copy.Add(99, "", "old");
  // Assign replaces the target's items, so 99 disappears, and keeps the source order 7, 3.
  copy.Assign(holder);
  EXPECT_EQ(Ids(copy), (std::vector<int>{7, 3}));
  EXPECT_EQ(copy.GetStrA(7), "ز");

  Tx60MsgHolder single("One", "Frm");
  single.Add(4, "", "");
  single.Delete(4);
  EXPECT_EQ(single.Count(), 0);
  holder.Clear();
  EXPECT_EQ(holder.Count(), 0);
}

// Items 30, 10, 20 with every integer and string code the stored definitions use.
std::string StoredItems() {
  using namespace std::string_literals;
  std::string s = "\x01\x02\x03"s;  // list, count 3 (1-byte integer)
  // The literal is split before "ab" because a and b are hex digits and would otherwise be read as
  // part of the \x02 escape.
  s += "\x02\x1e"s +
       "\x06\x02"
       "ab"s +
       "\x0c\x03\x00\x00\x00"
       "SQL"s;                                   // 30: short and long single-byte
  s += "\x03\x0a\x00"s;                          // 10 as a 2-byte integer
  s += "\x12\x02\x00\x00\x00\x45\x06\x31\x06"s;  // UTF-16: U+0645 U+0631
  s += "\x12\x00\x00\x00\x00"s;                  // empty UTF-16 text
  s += "\x04\x14\x00\x00\x00"s;                  // 20 as a 4-byte integer
  s += "\x14\x04\x00\x00\x00"s + "نص";           // UTF-8
  s += "\x06\x00"s;
  // Zero byte that ends the list. The s suffix keeps it; as a plain C string it would append
  // nothing.
  s += "\x00"s;
  return s;
}

TEST_F(MsgHolder, ReadsTheStoredLayoutAndSortsById) {
  const std::string data = "prefix" + StoredItems() + "next";
  // Starts just past the 6 bytes of "prefix"; ReadItems must leave pos right after the list end,
  // where "next" begins.
  size_t pos = 6;
  holder.ReadItems(data, pos);
  EXPECT_EQ(data.substr(pos), "next");
  EXPECT_EQ(Ids(holder), (std::vector<int>{10, 20, 30}));
  EXPECT_EQ(holder.GetIndex(30), 2);
  EXPECT_EQ(holder.GetStrA(30), "ab");
  EXPECT_EQ(holder.GetStrE(30), "SQL");
  EXPECT_EQ(holder.GetStrA(10), "مر");
  EXPECT_EQ(holder.GetStrE(10), "");
  EXPECT_EQ(holder.GetStrA(20), "نص");
}

TEST_F(MsgHolder, WritesTheSmallestCodesAndReadsItBack) {
  const std::string longAscii(300, 'x');
  holder.Add(5, "نص", "short");
  holder.Add(300, "", longAscii);
  holder.Add(70000, "a", "b");
  holder.Add(-1, "", "");
  std::string out;
  holder.WriteItems(out);
  // List start, count 4, id 5 in one byte, then the UTF-8 code with length 4 and the first
  // letter's two bytes. The explicit length 10 is needed because the literal contains zero bytes.
  EXPECT_EQ(out.substr(0, 12), std::string("\x01\x02\x04\x02\x05\x14\x04\x00\x00\x00", 10) + "\xd9\x86");
  // 300 is 0x012C, stored low byte first as 2C 01. It appears as the 2-byte id and again as the
  // length of the long text, which is too long for a 1-byte length.
  EXPECT_NE(out.find(std::string("\x03\x2c\x01\x06\x00\x0c\x2c\x01\x00\x00", 10)), std::string::npos);
  EXPECT_NE(out.find(std::string("\x04\x70\x11\x01\x00", 5)), std::string::npos);
  EXPECT_EQ(out.back(), '\x00');

  Tx60MsgHolder back("Back", "Frm");
  size_t pos = 0;
  back.ReadItems(out, pos);
  EXPECT_EQ(pos, out.size());
  // Written in the order 5, 300, 70000, -1; reading sorts them, and -1 keeps its sign.
  EXPECT_EQ(Ids(back), (std::vector<int>{-1, 5, 300, 70000}));
  EXPECT_EQ(back.GetStrE(300), longAscii);

  // Encrypted texts are Base64 in the stream and plain in memory.
  holder.Encrypt = true;
  back.Encrypt = true;
  out.clear();
  holder.WriteItems(out);
  // Base64 of "short".
  EXPECT_NE(out.find("c2hvcnQ="), std::string::npos);
  pos = 0;
  back.ReadItems(out, pos);
  EXPECT_EQ(back.GetStrA(5), "نص");
}

TEST_F(MsgHolder, MalformedStoredValuesAreRefused) {
  const std::string good = StoredItems();
  const std::string cases[] = {
      "\x02" + good.substr(1),                                      // no list start
      good.substr(0, good.size() - 1) + "\x01",                     // no list end
      good.substr(0, good.size() - 3),                              // cut short
      std::string("\x01\x02\x01\x05", 4),                           // unknown integer code
      std::string("\x01\x02\x01\x02\x01\x14\xff\xff\xff\x7f", 10),  // length beyond the data
  };
  for (const std::string& data : cases) {
    size_t pos = 0;
    EXPECT_THROW(holder.ReadItems(data, pos), std::runtime_error);
  }
}

TEST_F(MsgHolder, TextFileRoundTrip) {
  const std::string file = TempFile("items.txt");
  holder.Add(30, "سطر1\r\nسطر2\r\nسطر3", "Select *\r\nFrom T\r\nWhere a=@1");
  holder.Add(10, "", "");
  holder.SaveToFile(file);
  // Count line, then for each item its id and both texts, each closed by a {$END$} line. The
  // marker lets a text span several lines; an empty text is one blank line.
  EXPECT_EQ(ReadAll(file),
            "2\r\n30\r\nسطر1\r\nسطر2\r\nسطر3\r\n{$END$}\r\nSelect *\r\nFrom T\r\nWhere a=@1\r\n"
            "{$END$}\r\n10\r\n\r\n{$END$}\r\n\r\n{$END$}\r\n");
  Tx60MsgHolder back("Back", "Frm");
  back.LoadFromFile(file);
  EXPECT_EQ(Ids(back), (std::vector<int>{30, 10}));  // not sorted
  EXPECT_EQ(back.GetStrA(30), "سطر1\r\nسطر2\r\nسطر3");
  EXPECT_EQ(back.GetStrE(30), "Select *\r\nFrom T\r\nWhere a=@1");
  EXPECT_EQ(back.GetStrE(10), "");

  // Both holders need the same setting, since the reader decodes according to its own flag.
  holder.Encrypt = back.Encrypt = true;
  holder.SaveToFile(file);
  back.LoadFromFile(file);
  EXPECT_EQ(back.GetStrA(30), "سطر1\r\nسطر2\r\nسطر3");
  EXPECT_TRUE(sink.boxes.empty());
}

// With no items not even a count line is written, and loading such a file clears the holder
// without an error box.
TEST_F(MsgHolder, EmptyHolderWritesAnEmptyFileThatReadsBack) {
  const std::string file = TempFile("empty.txt");
  holder.SaveToFile(file);
  EXPECT_EQ(ReadAll(file), "");
  holder.Add(1, "", "x");
  holder.LoadFromFile(file);
  EXPECT_EQ(holder.Count(), 0);
  EXPECT_TRUE(sink.boxes.empty());
}

// A missing file shows a box and aborts, while a bad id line or a failed save shows a box and
// returns normally.
TEST_F(MsgHolder, TextFileErrors) {
  EXPECT_THROW(holder.LoadFromFile(TempFile("missing.txt")), web::SilentAbort);
  EXPECT_EQ(sink.boxes.back().text, "Fx.LoadFromFile\r\nFile not found.");

  // A bad id line: the items before it stay.
  const std::string file = TempFile("bad.txt");
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // loaded.
  std::ofstream(file, std::ios::binary) << "2\r\n1\r\na\r\n{$END$}\r\nb\r\n{$END$}\r\nxx\r\n";
  holder.LoadFromFile(file);
  EXPECT_EQ(Ids(holder), (std::vector<int>{1}));
  EXPECT_EQ(sink.boxes.back().text, "Fx.LoadFromFile\r\n'xx' is not a valid integer value");

  holder.SaveToFile(TempFile("no/such/folder.txt"));
  // rfind from position 0 tests only how the text starts; what follows is left open.
  EXPECT_EQ(sink.boxes.back().text.rfind("Fx.SaveToFile\r\nCannot create file", 0), 0u);
}

}  // namespace
