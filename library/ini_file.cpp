/*
 * Treats an ini file as a list of classified lines that is loaded anew for each read or write. A
 * read finds the key's line and cuts the value out of it. A write checks its texts, then under the
 * mutex loads the file, changes or inserts one key line and puts the result in place by rename.
 * Reads take no lock, because the rename leaves them either the old file or the new one.
 */
#include "library/ini_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "library/program_paths.h"
#include "library/text_routines.h"

namespace lib {

namespace {

// Held from loading to renaming. Otherwise two threads could load the same lines, and the second
// rename would drop the first one's key.
std::mutex write_mutex;  // one read-modify-write at a time within the process

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

// One line of the file, as written (without its line end).
struct Line {
  std::string text;
  bool isSection = false;
  std::string name;  // section name, or key name for key lines
  bool isKey = false;
};

// Keeps the text untrimmed, so lines that are not edited are written back with their own spacing;
// only the name is trimmed. " Port = 80" gives the key name "Port".
Line Classify(std::string text) {
  Line line;
  line.text = std::move(text);
  std::string_view t = Trim(line.text);
  if (t.empty() || t.front() == ';' || t.front() == '#') return line;
  // A line that opens with "[" but has no "]" is neither section nor key, even if it contains "=".
  if (t.front() == '[') {
    const size_t close = t.find(']');
    if (close != std::string_view::npos) {
      line.isSection = true;
      line.name = std::string(Trim(t.substr(1, close - 1)));
    }
    return line;
  }
  // The first "=" splits the line: "a=b=c" is key "a" with value "b=c".
  const size_t eq = t.find('=');
  if (eq != std::string_view::npos) {
    line.isKey = true;
    line.name = std::string(Trim(t.substr(0, eq)));
  }
  return line;
}

struct Document {
  std::vector<Line> lines;
  // Set by a single CRLF line; the next write then ends every line with CRLF.
  bool crlf = false;
  bool exists = false;
  mode_t mode = 0644;
};

// A file that cannot be opened gives an empty document with exists false, so reads fall back to
// their default.
Document Load(const std::string& file) {
  Document doc;
  std::ifstream in(file, std::ios::binary);
  if (!in) return doc;
  doc.exists = true;
  struct stat st {};
  if (::stat(file.c_str(), &st) == 0) doc.mode = st.st_mode & 07777;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  const std::string content = buffer.str();
  size_t start = 0;
  // A final line without a line end still counts, while "a=1\n" gives one line and no empty one
  // after it.
  while (start < content.size()) {
    size_t end = content.find('\n', start);
    if (end == std::string::npos) end = content.size();
    std::string text = content.substr(start, end - start);
    if (!text.empty() && text.back() == '\r') {
      text.pop_back();
      doc.crlf = true;
    }
    doc.lines.push_back(Classify(std::move(text)));
    start = end + 1;
  }
  return doc;
}

// Index of the first line of key in a section of that name, or -1.
int FindKey(const Document& doc, std::string_view section, std::string_view key) {
  bool inSection = false;
  for (size_t i = 0; i < doc.lines.size(); ++i) {
    const Line& line = doc.lines[i];
    if (line.isSection) {
      // Set again at each header, so a key is also found in a later section of the same name; keys
      // above the first header never match.
      inSection = SameText(line.name, section);
    } else if (inSection && line.isKey && SameText(line.name, key)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// Where a new key of the section goes: after the last non-blank line of its first occurrence; -1 when the
// file has no such section.
int SectionEnd(const Document& doc, std::string_view section) {
  for (size_t i = 0; i < doc.lines.size(); ++i) {
    if (!doc.lines[i].isSection || !SameText(doc.lines[i].name, section)) continue;
    // Starts right below the header, which is where an empty section gets its key. For "[A]",
    // "x=1", "", "[B]" the result is 2, keeping the blank line before "[B]".
    size_t end = i + 1;
    for (size_t j = i + 1; j < doc.lines.size() && !doc.lines[j].isSection; ++j) {
      if (!Trim(doc.lines[j].text).empty()) end = j + 1;
    }
    return static_cast<int>(end);
  }
  return -1;
}

std::string ValueOf(const Line& line) {
  std::string_view t = Trim(line.text);
  std::string_view value = Trim(t.substr(t.find('=') + 1));
  // The size test keeps a lone quote from matching itself as both ends. Blanks inside the quotes
  // stay.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value);
}

void Check(std::string_view text, std::string_view forbidden, const char* message) {
  if (text.find_first_of(forbidden) != std::string_view::npos) throw std::invalid_argument(message);
}

void WriteAtomically(const std::string& file, const std::string& content, mode_t mode) {
  // The temporary file sits beside the target because rename cannot cross file systems.
  std::string temp = file + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) throw std::system_error(errno, std::generic_category(), "Cannot write " + file);
  // The error comes in as an argument because close and unlink may change errno.
  auto fail = [&](int error) {
    ::close(fd);
    ::unlink(temp.c_str());
    throw std::system_error(error, std::generic_category(), "Cannot write " + file);
  };
  if (::fchmod(fd, mode) != 0) fail(errno);
  size_t done = 0;
  // One write may take only part of the content, so the loop goes on from what is done and retries
  // after a signal.
  while (done < content.size()) {
    const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(errno);
    }
    done += static_cast<size_t>(n);
  }
  // Flushed before the rename, or a crash could leave the file's name on incomplete content.
  if (::fsync(fd) != 0) fail(errno);
  if (::close(fd) != 0) {
    ::unlink(temp.c_str());
    throw std::system_error(errno, std::generic_category(), "Cannot write " + file);
  }
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    throw std::system_error(error, std::generic_category(), "Cannot replace " + file);
  }
}

}  // namespace

std::string ReadIniValue(const std::string& file, std::string_view section, std::string_view key,
                         std::string_view defaultValue) {
  const Document doc = Load(file);
  const int index = FindKey(doc, section, key);
  return index < 0 ? std::string(defaultValue) : ValueOf(doc.lines[static_cast<size_t>(index)]);
}

void WriteIniValue(const std::string& file, std::string_view section, std::string_view key,
                   std::string_view value, bool privateFile) {
  // A line break would let a value write keys of its own.
  Check(section, "\r\n]", "An ini section name may not contain a line break or \"]\".");
  // A "=" inside the key would end its name early at the next read, and the key would not be found
  // again.
  Check(key, "\r\n=", "An ini key may not contain a line break or \"=\".");
  Check(value, "\r\n", "An ini value may not contain a line break.");

  std::lock_guard lock(write_mutex);
  Document doc = Load(file);
  const std::string keyLine = std::string(key) + "=" + std::string(value);
  const int index = FindKey(doc, section, key);
  // A value that is already there is not written again: every session start saves its settings, and a
  // file rewritten each time wears the disk and fails for nothing when the disk is full.
  const bool narrow = privateFile && doc.exists && (doc.mode & 0077) != 0;
  // With narrow set, even an equal value is rewritten, since the rewrite is what changes the mode:
  // 0644 & 0077 leaves 0044, so the file is still open to others.
  if (index >= 0 && !narrow && ValueOf(doc.lines[static_cast<size_t>(index)]) == value) return;
  const int sectionEnd = index >= 0 ? -1 : SectionEnd(doc, section);
  if (index >= 0) {
    // The whole line is replaced, so former spacing and quotes around the value go.
    doc.lines[static_cast<size_t>(index)] = Classify(keyLine);
  } else if (sectionEnd >= 0) {
    doc.lines.insert(doc.lines.begin() + sectionEnd, Classify(keyLine));
  } else {
    if (!doc.lines.empty() && !Trim(doc.lines.back().text).empty()) doc.lines.push_back(Classify(""));
    doc.lines.push_back(Classify("[" + std::string(section) + "]"));
    doc.lines.push_back(Classify(keyLine));
  }
  const char* eol = doc.crlf ? "\r\n" : "\n";
  std::string content;
  for (const Line& line : doc.lines) content += line.text + eol;
  mode_t mode = doc.exists ? doc.mode : (privateFile ? 0600 : 0644);
  // The mask only takes bits away: 0640 becomes 0600, and 0400 stays 0400.
  if (privateFile) mode &= 0600;
  WriteAtomically(file, content, mode);
}

std::string ReadIni(std::string_view section, std::string_view ident, const db::Variant& defaultValue) {
  return ReadIniValue(IniFile(), section, ident, VarToText(defaultValue));
}

void WriteIni(std::string_view section, std::string_view ident, const db::Variant& value) {
  WriteIniValue(IniFile(), section, ident, VarToText(value));
}

}  // namespace lib
