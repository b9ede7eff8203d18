/*
 * Keeps a list of two-language message texts looked up by id, and moves it between memory, a text
 * file and a tagged binary layout. Reading from either form clears the list and then goes through
 * Add, so an id repeated in the input raises the same replace question as a direct call. The list
 * sits in a shared State, which lets a late answer to that question find it or see that it is
 * gone. Encrypt switches Base64 on for writing and reading alike, so it needs the same value at
 * both ends.
 */
#include "library/tx60_msg_holder.h"

#include <sys/stat.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "library/base64.h"
#include "library/bidi_mode.h"
#include "library/message_boxes.h"
#include "library/text_routines.h"
#include "library/utf16.h"

namespace lib {

struct Tx60MsgHolder::State {
  std::vector<MsgHolderItemRec> items;

  // A linear scan, because the list is in id order only after ReadItems. Returns a position, not
  // an id; the first match wins, and -1 means the id is absent.
  int IndexOf(int id) const {
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i].Item_id == id) return static_cast<int>(i);
    }
    return -1;
  }
};

namespace {

constexpr std::string_view kEndMark = "{$END$}";
constexpr std::string_view kCrLf = "\r\n";

// Value-type codes of the stored layout.
enum : unsigned char {
  kListEnd = 0x00,
  kListBegin = 0x01,
  kInt8 = 0x02,
  kInt16 = 0x03,
  kInt32 = 0x04,
  kShortString = 0x06,
  kLongString = 0x0C,
  kWideString = 0x12,
  kUtf8String = 0x14,
};

// Being noreturn lets Int and String end their default branch without a value.
[[noreturn]] void Malformed() {
  throw std::runtime_error("Tx60MsgHolder.Items: invalid property value");
}

// Reads the binary layout through the caller's own position, which moves with each read. After a
// good list it stands just past the end byte; after a malformed one it stays where reading
// stopped.
class LayoutReader {
 public:
  LayoutReader(std::string_view data, size_t& pos) : data_(data), pos_(pos) {}

  unsigned char Byte() {
    if (pos_ >= data_.size()) Malformed();
    return static_cast<unsigned char>(data_[pos_++]);
  }
  // Low byte first: 2C 01 gives 0x2C | 0x01 << 8 = 300.
  uint32_t Unsigned(int bytes) {
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= static_cast<uint32_t>(Byte()) << (8 * i);
    return value;
  }
  int32_t Int() {
    switch (Byte()) {
      case kInt8:
        // The narrow cast restores the sign: a stored FF becomes -1, not 255.
        return static_cast<int8_t>(Unsigned(1));
      case kInt16:
        return static_cast<int16_t>(Unsigned(2));
      case kInt32:
        return static_cast<int32_t>(Unsigned(4));
      default:
        Malformed();
    }
  }
  std::string String() {
    switch (Byte()) {
      case kShortString:
        return SingleByte(Unsigned(1));
      case kLongString:
        return SingleByte(Unsigned(4));
      case kWideString: {
        const uint32_t units = Unsigned(4);
        // The length is checked before the string is allocated, so a corrupt count fails as
        // malformed instead of asking for gigabytes. The product is taken in 64 bits because
        // 0x80000000 units times 2 would wrap to 0 in 32.
        Need(static_cast<uint64_t>(units) * 2);
        std::u16string text(units, u'\0');
        for (char16_t& unit : text) unit = static_cast<char16_t>(Unsigned(2));
        return Utf16ToUtf8(text);
      }
      case kUtf8String: {
        const uint32_t bytes = Unsigned(4);
        Need(bytes);
        std::string text(data_.substr(pos_, bytes));
        pos_ += bytes;
        return text;
      }
      default:
        Malformed();
    }
  }

 private:
  void Need(uint64_t bytes) const {
    // Written as a subtraction so that a huge length cannot overflow the sum. It relies on pos_
    // not being past the end, which the tag read by Byte has already proved.
    if (bytes > data_.size() - pos_) Malformed();
  }
  // Single-byte strings hold ASCII; any other byte is read as Latin-1 rather than left as broken UTF-8.
  std::string SingleByte(uint32_t length) {
    Need(length);
    std::string text;
    for (uint32_t i = 0; i < length; ++i) AppendUtf8(text, static_cast<unsigned char>(data_[pos_ + i]));
    pos_ += length;
    return text;
  }

  std::string_view data_;
  size_t& pos_;
};

void PutUnsigned(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Picks the narrowest form that holds the value: 127 is written as 02 7F, 128 as 03 80 00.
// LayoutReader::Int accepts each of the three.
void PutInt(std::string& out, int32_t value) {
  if (value >= INT8_MIN && value <= INT8_MAX) {
    out += static_cast<char>(kInt8);
    PutUnsigned(out, static_cast<uint32_t>(value), 1);
  } else if (value >= INT16_MIN && value <= INT16_MAX) {
    out += static_cast<char>(kInt16);
    PutUnsigned(out, static_cast<uint32_t>(value), 2);
  } else {
    out += static_cast<char>(kInt32);
    PutUnsigned(out, static_cast<uint32_t>(value), 4);
  }
}

// Text with any non-ASCII byte takes the UTF-8 tag however short it is, since the reader would
// turn each byte of a single-byte string into a character of its own. Lengths count bytes. The
// wide form is read but not written here.
void PutString(std::string& out, std::string_view text) {
  const bool ascii =
      std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii && text.size() <= 255) {
    out += static_cast<char>(kShortString);
    PutUnsigned(out, static_cast<uint32_t>(text.size()), 1);
  } else {
    out += static_cast<char>(ascii ? kLongString : kUtf8String);
    PutUnsigned(out, static_cast<uint32_t>(text.size()), 4);
  }
  out += text;
}

// A whole decimal line of the text file, or an error naming it.
int ParseLine(const std::string& line) {
  int value = 0;
  if (!TryTextToInt(line, value)) throw std::runtime_error("'" + line + "' is not a valid integer value");
  return value;
}

// Accepts LF as well as CR LF. A final line break adds no empty line, but empty lines in between
// are kept: "a", CR LF, CR LF, "b" gives three lines.
std::vector<std::string> SplitLines(const std::string& content) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < content.size()) {
    size_t end = content.find('\n', start);
    if (end == std::string::npos) end = content.size();
    std::string line = content.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

}  // namespace

Tx60MsgHolder::Tx60MsgHolder(std::string name, std::string ownerName)
    : name_(std::move(name)), ownerName_(std::move(ownerName)), state_(std::make_shared<State>()) {}

Tx60MsgHolder::~Tx60MsgHolder() = default;

int Tx60MsgHolder::Count() const {
  return static_cast<int>(state_->items.size());
}

int Tx60MsgHolder::GetIndex(int id) const {
  return state_->IndexOf(id);
}

std::string Tx60MsgHolder::GetItem(int id) const {
  const int index = GetIndex(id);
  // The list access below depends on this call not returning, as index would be -1.
  if (index < 0) {
    ErrorBoxAbort(name_ + ".GetItem\r\nItem ID (" + std::to_string(id) + ") not found.");
  }
  // Under ISintraweb the language comes from IsArabic, otherwise from the program's reading
  // direction.
  const bool arabic = ISintraweb ? IsArabic : IsProgramRightToLeft();
  const MsgHolderItemRec& item = state_->items[static_cast<size_t>(index)];
  return arabic ? item.Name_a : item.Name_e;
}

std::string Tx60MsgHolder::GetStrA(int id) const {
  const int index = GetIndex(id);
  if (index < 0) {
    ErrorBoxAbort(ownerName_ + "." + name_ + ".GetStrA\r\nItem ID (" + std::to_string(id) + ") not found.");
  }
  return state_->items[static_cast<size_t>(index)].Name_a;
}

std::string Tx60MsgHolder::GetStrE(int id) const {
  const int index = GetIndex(id);
  if (index < 0) {
    ErrorBoxAbort(ownerName_ + "." + name_ + ".GetStrE\r\nItem ID (" + std::to_string(id) + ") not found.");
  }
  return state_->items[static_cast<size_t>(index)].Name_e;
}

web::Text Tx60MsgHolder::GetText(int id) const {
  // An unknown id is reported by GetStrE, because .en is initialised first.
  return web::Text{.en = GetStrE(id), .ar = GetStrA(id)};
}

// Takes a position from 0 to Count() - 1, not an id, and returns a copy, so changes to it reach
// the list only through Replace.
MsgHolderItemRec Tx60MsgHolder::GetItemRec(int index) const {
  if (index < 0 || index >= Count()) {
    ErrorBoxAbort(name_ + ".GetItemRec\r\nIndex (" + std::to_string(index) + ") out of range.");
  }
  return state_->items[static_cast<size_t>(index)];
}

// A new id goes to the end of the list. For an existing id the stored texts stay as they are until
// the question is answered with yes.
void Tx60MsgHolder::Add(int id, std::string_view strA, std::string_view strE) {
  if (GetIndex(id) < 0) {
    state_->items.push_back({id, std::string(strA), std::string(strE)});
    return;
  }
  // The answer may come after the holder is gone, or after its list changed: look the id up again then.
  std::weak_ptr<State> weak = state_;
  Confirm("Item number " + std::to_string(id) + " already exists. Do you want to replace ?", false,
          [weak, id, a = std::string(strA), e = std::string(strE)](bool yes) {
            if (!yes) return;
            std::shared_ptr<State> state = weak.lock();
            if (!state) return;
            const int index = state->IndexOf(id);
            // If the id was deleted in the meantime, a yes does not bring it back.
            if (index < 0) return;
            state->items[static_cast<size_t>(index)].Name_a = a;
            state->items[static_cast<size_t>(index)].Name_e = e;
          });
}

// Overwrites the whole record, id included, without looking for the same id elsewhere; keeping ids
// unique is up to the caller, as lookups stop at the first match.
void Tx60MsgHolder::Replace(int index, const MsgHolderItemRec& r) {
  if (index < 0 || index >= Count()) {
    ErrorBoxAbort(name_ + ".Replace\r\nIndex (" + std::to_string(index) + ") out of range.");
  }
  state_->items[static_cast<size_t>(index)] = r;
}

void Tx60MsgHolder::Delete(int id) {
  // An unknown id becomes -1, which DeleteAt ignores, so deleting twice does no harm.
  DeleteAt(GetIndex(id));
}

void Tx60MsgHolder::DeleteAt(int index) {
  if (index < 0 || index >= Count()) return;
  // Later items move down one position, so indexes obtained earlier no longer fit, while ids still
  // do.
  state_->items.erase(state_->items.begin() + index);
}

void Tx60MsgHolder::Clear() {
  state_->items.clear();
}

void Tx60MsgHolder::Assign(const Tx60MsgHolder& source) {
  // Without this test, Clear would empty the source before it was copied.
  if (&source == this) return;
  Clear();
  for (const MsgHolderItemRec& item : source.state_->items) Add(item.Item_id, item.Name_a, item.Name_e);
}

void Tx60MsgHolder::SaveToFile(const std::string& fileName) const {
  try {
    std::string content;
    if (!state_->items.empty()) {
      content += std::to_string(state_->items.size()) + std::string(kCrLf);
      for (const MsgHolderItemRec& item : state_->items) {
        content += std::to_string(item.Item_id) + std::string(kCrLf);
        for (const std::string* text : {&item.Name_a, &item.Name_e}) {
          content += (Encrypt ? Base64Encode(*text) : *text) + std::string(kCrLf);
          content += std::string(kEndMark) + std::string(kCrLf);
        }
      }
    }
    // Opening truncates the file, so the content is built in full beforehand; a failure while
    // encoding leaves the old file as it was.
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("Cannot create file \"" + fileName + "\". " + std::strerror(errno));
    out << content;
    // Closing flushes the buffer, so a write that fails only now still shows in the test below.
    out.close();
    if (!out) throw std::runtime_error("Cannot write file \"" + fileName + "\".");
  } catch (const std::exception& e) {
    FailureBox(e, name_ + ".SaveToFile\r\n" + e.what());
  }
}

void Tx60MsgHolder::LoadFromFile(const std::string& fileName) {
  struct stat st {};
  // Tested before Clear, so a wrong path leaves the present items in place. A failure further down
  // keeps the items read up to that point.
  if (::stat(fileName.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) {
    ErrorBoxAbort(name_ + ".LoadFromFile\r\nFile not found.");
  }
  Clear();
  try {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) throw std::runtime_error("Cannot open file \"" + fileName + "\". " + std::strerror(errno));
    std::ostringstream buffer;
    buffer << in.rdbuf();
    const std::vector<std::string> lines = SplitLines(buffer.str());
    // A holder without items saves an empty file; it reads back as no items.
    if (lines.empty()) return;
    size_t next = 0;
    auto readLine = [&]() { return next < lines.size() ? lines[next++] : std::string(); };
    // Lines up to the end mark (or the end of the file), joined by CR LF.
    auto readText = [&]() {
      std::string text;
      bool first = true;
      while (next < lines.size()) {
        const std::string& line = lines[next++];
        if (line == kEndMark) break;
        // The flag, rather than a test for empty text, keeps a leading blank line: the lines ""
        // and "b" become CR LF followed by "b".
        if (!first) text += kCrLf;
        text += line;
        first = false;
      }
      return Encrypt ? Base64Decode(text) : text;
    };
    // The count decides how much is read; lines after the last counted item are ignored.
    const int count = ParseLine(readLine());
    for (int i = 0; i < count; ++i) {
      const int id = ParseLine(readLine());
      // Read in separate statements because the file holds Name_a before Name_e and C++ does not
      // fix the order in which call arguments are evaluated.
      std::string nameA = readText();
      std::string nameE = readText();
      Add(id, nameA, nameE);
    }
  } catch (const std::exception& e) {
    FailureBox(e, name_ + ".LoadFromFile\r\n" + e.what());
  }
}

// Errors go to the caller as exceptions, not to a message box as in LoadFromFile, and the items
// added before the error remain in the list, still unsorted.
void Tx60MsgHolder::ReadItems(std::string_view data, size_t& pos) {
  Clear();
  LayoutReader reader(data, pos);
  if (reader.Byte() != kListBegin) Malformed();
  const int32_t count = reader.Int();
  if (count < 0) Malformed();
  for (int32_t i = 0; i < count; ++i) {
    const int32_t id = reader.Int();
    std::string nameA = reader.String();
    std::string nameE = reader.String();
    if (Encrypt) {
      nameA = Base64Decode(nameA);
      nameE = Base64Decode(nameE);
    }
    Add(id, nameA, nameE);
  }
  if (reader.Byte() != kListEnd) Malformed();
  // Positions follow the ids from here on: items stored as 5, 2 end up as 2, 5. LoadFromFile keeps
  // the file's order instead.
  std::stable_sort(
      state_->items.begin(), state_->items.end(),
      [](const MsgHolderItemRec& a, const MsgHolderItemRec& b) { return a.Item_id < b.Item_id; });
}

// Appends to out without clearing it, in the order of the list. An empty list gives 01 02 00 00;
// item 7 with texts A and B gives, unencrypted, 01 02 01 02 07 06 01 41 06 01 42 00.
void Tx60MsgHolder::WriteItems(std::string& out) const {
  out += static_cast<char>(kListBegin);
  PutInt(out, static_cast<int32_t>(state_->items.size()));
  for (const MsgHolderItemRec& item : state_->items) {
    PutInt(out, item.Item_id);
    PutString(out, Encrypt ? Base64Encode(item.Name_a) : item.Name_a);
    PutString(out, Encrypt ? Base64Encode(item.Name_e) : item.Name_e);
  }
  out += static_cast<char>(kListEnd);
}

}  // namespace lib
