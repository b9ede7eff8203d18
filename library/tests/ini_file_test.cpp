/*
 * Reads and writes single values in an INI file and checks the result on real files in a temporary
 * folder. The fixture seeds the file with raw bytes, the test calls the library, and then either
 * the values read back or the exact bytes are compared, so line ends and neighbouring lines count
 * as much as the values. Inode numbers tell a replaced file from one left alone, and the
 * permission bits show the effect of a private write. The last test points the program-wide INI
 * path at the temporary file and puts it back afterwards.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "library/ini_file.h"
#include "library/program_paths.h"
#include "library/tests/temp_folder.h"

namespace {

using namespace lib;
namespace fs = std::filesystem;

// folder_ must stay declared before dir_, which is a reference into it, because members are
// initialised in the order of their declaration. gtest builds a new fixture for each test, so no
// file carries over.
class IniFileTest : public ::testing::Test {
 protected:
  void SetUp() override { file_ = folder_.File("Sorvaldinet.ini"); }
  // Binary mode keeps \r\n and \n as given. The temporary stream closes at the end of the
  // statement, so the content is complete before the library opens the file.
  void Write(const std::string& content) { std::ofstream(file_, std::ios::binary) << content; }
  std::string Content() const {
    std::ifstream in(file_, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  test::TempFolder folder_;
  const fs::path& dir_ = folder_.path();
  std::string file_;
};

TEST_F(IniFileTest, Reading) {
  // The seed has spaces round "=", a quoted value and a repeated key. The value is trimmed to
  // 8093, "a b" loses its quotes, and the first of the two Name lines wins.
  Write(
      "; comment\r\n[Port]\r\nHTTP = 8093 \r\n[lang]\r\nRTL_10.0.0.5_0_0_0=1\r\nQuoted=\"a b\"\r\n"
      "[Connection]\r\nName=Main\r\nName=Second\r\n");
  struct Case {
    const char* section;
    const char* key;
    const char* expected;
  };
  const Case cases[] = {
      {"Port", "HTTP", "8093"},
      {"PORT", "http", "8093"},  // names match without case
      {"Lang", "RTL_10.0.0.5_0_0_0", "1"},
      {"Lang", "Quoted", "a b"},
      {"Connection", "Name", "Main"},
      {"Port", "Missing", "dflt"},
      {"Missing", "HTTP", "dflt"},
      {"Lang", "HTTP", "dflt"},  // a key of another section
  };
  for (const Case& c : cases) EXPECT_EQ(ReadIniValue(file_, c.section, c.key, "dflt"), c.expected) << c.key;
  // A file that does not exist gives the default, not an error.
  EXPECT_EQ(ReadIniValue((dir_ / "none.ini").string(), "Port", "HTTP", "8092"), "8092");
}

TEST_F(IniFileTest, WritingKeepsEveryOtherLine) {
  Write("; settings\r\n[Port]\r\nhttp=8092\r\n\r\n[Lang]\r\nX=1\r\n");
  WriteIniValue(file_, "PORT", "HTTP", "9000");     // replaced in place
  WriteIniValue(file_, "port", "Title", "Clinic");  // added to the existing section
  WriteIniValue(file_, "AppDBType", "Type", "1");   // a new section at the end
  // The replaced line takes the caller's spelling of the key (http becomes HTTP), while the header
  // stays [Port] although PORT and port were passed. Title goes in before the blank line that ends
  // the section, and the new lines follow the file's own \r\n.
  EXPECT_EQ(Content(),
            "; settings\r\n[Port]\r\nHTTP=9000\r\nTitle=Clinic\r\n\r\n[Lang]\r\nX=1\r\n\r\n"
            "[AppDBType]\r\nType=1\r\n");
  EXPECT_EQ(ReadIniValue(file_, "Port", "http", ""), "9000");
  for (const auto& entry : fs::directory_iterator(dir_)) {
    EXPECT_EQ(entry.path().filename(), "Sorvaldinet.ini");  // no temporary file left behind
  }
}

TEST_F(IniFileTest, NewFilesAndPrivateFiles) {
  WriteIniValue(file_, "Port", "HTTP", "8092");
  // A file created from nothing gets \n line ends and no blank line before its first section.
  EXPECT_EQ(Content(), "[Port]\nHTTP=8092\n");
  struct stat st {};
  ASSERT_EQ(::stat(file_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
  // The private flag also narrows a file that already exists, here from 0644 to 0600.
  WriteIniValue(file_, "Connection", "Password", "secret", true);
  ASSERT_EQ(::stat(file_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// A key that already holds the value leaves the file as it is (the same file, not a copy put in its place);
// a new value, or a private write to a file others may read, replaces it.
TEST_F(IniFileTest, AnUnchangedValueIsNotWrittenAgain) {
  auto inode = [&] {
    struct stat st {};
    EXPECT_EQ(::stat(file_.c_str(), &st), 0);
    return st.st_ino;
  };
  Write("[Port]\nHTTP = 8092\n[Connection]\nDataSource=\"Sorvaldi\"\n");
  const auto first = inode();
  WriteIniValue(file_, "port", "http", "8092");
  WriteIniValue(file_, "Connection", "DataSource", "Sorvaldi");
  EXPECT_EQ(inode(), first);
  EXPECT_EQ(Content(), "[Port]\nHTTP = 8092\n[Connection]\nDataSource=\"Sorvaldi\"\n");
  // The value is the same, so the private flag alone forces this replacement. The next private
  // call finds both value and mode in place and leaves the file.
  WriteIniValue(file_, "Connection", "DataSource", "Sorvaldi", true);
  EXPECT_NE(inode(), first) << "made private";
  const auto privateOne = inode();
  WriteIniValue(file_, "Connection", "DataSource", "Sorvaldi", true);
  EXPECT_EQ(inode(), privateOne);
  WriteIniValue(file_, "Port", "HTTP", "8100");
  // Compared with the file just replaced rather than with the first one, whose inode number may
  // have been given out again.
  EXPECT_NE(inode(), privateOne);
  EXPECT_EQ(ReadIniValue(file_, "Port", "HTTP", ""), "8100");
}

TEST_F(IniFileTest, ValuesCannotWriteLinesOfTheirOwn) {
  // A line break in the value, "=" in the key or "]" in the section would change how the file is
  // parsed. All three are refused before anything is written, so the file does not even come into
  // being.
  EXPECT_THROW(WriteIniValue(file_, "Port", "HTTP", "1\r\n[Admin]\r\nx=y"), std::invalid_argument);
  EXPECT_THROW(WriteIniValue(file_, "Port", "a=b", "1"), std::invalid_argument);
  EXPECT_THROW(WriteIniValue(file_, "Po]rt", "a", "1"), std::invalid_argument);
  EXPECT_FALSE(fs::exists(file_));
  EXPECT_THROW(WriteIniValue((dir_ / "no" / "x.ini").string(), "a", "b", "c"), std::system_error);
}

// Four threads write 20 keys each, in sections S0 to S3 of one file. A write has to carry over the
// lines it does not change, so two writes starting from the same old content would lose one of the
// keys. All 80 are looked up after the joins.
TEST_F(IniFileTest, ConcurrentWritesLoseNothing) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([this, t] {
      for (int i = 0; i < 20; ++i)
        WriteIniValue(file_, "S" + std::to_string(t), "K" + std::to_string(i), "v");
    });
  }
  for (auto& th : threads) th.join();
  for (int t = 0; t < 4; ++t) {
    for (int i = 0; i < 20; ++i)
      EXPECT_EQ(ReadIniValue(file_, "S" + std::to_string(t), "K" + std::to_string(i), ""), "v");
  }
}

TEST_F(IniFileTest, TheProgramIniFile) {
  // WriteIni and ReadIni name no file and use the program-wide path, so the old path is kept here
  // and restored at the end for the other tests.
  const std::string saved = IniFile();
  SetIniFile(file_);
  WriteIni("Port", "HTTP", 8092);
  WriteIni("Lang", "On", true);
  // The result is text whatever the type of the default: true was stored as TRUE, and a missing
  // key turns the default 3.5 into "3.5".
  EXPECT_EQ(ReadIni("Port", "HTTP", 1), "8092");
  EXPECT_EQ(ReadIni("Lang", "On", ""), "TRUE");
  EXPECT_EQ(ReadIni("Lang", "Missing", 3.5), "3.5");
  SetIniFile(saved);
}

}  // namespace
