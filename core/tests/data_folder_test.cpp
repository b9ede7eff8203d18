/*
 * Checks how a data folder setting written by Windows path rules becomes an absolute POSIX folder
 * ending in a slash, both from a given value and from DatabasePath.ini.
 */
#include "core/data_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace core {
namespace {

TEST(DataFolder, MapsWindowsPathRulesToPosix) {
  struct Case {
    const char* value;
    const char* folder;
  } cases[] = {
      {"", "/opt/App/"},
      {"files", "/opt/App/files/"},
      {"files\\Clinic", "/opt/App/files/Clinic/"},
      {".\\Data", "/opt/App/Data/"},
      {"./Data/", "/opt/App/Data/"},
      {"..\\Data", "/opt/Data/"},
      {"..\\..\\Data", "/Data/"},
      {"..\\..\\..\\..\\Data", "/Data/"},  // never above the root
      {"D:\\ClinicData", "/ClinicData/"},
      {"D:ClinicData", "/ClinicData/"},
      {"\\Data", "/Data/"},
      {"/srv/clinic", "/srv/clinic/"},
      {"\\\\server\\share\\x", "/server/share/x/"},
  };
  // Relative values start from /opt/App/, so ..\Data drops App and gives /opt/Data/. Drive letters
  // are cut off, and what follows counts from the root.
  for (const auto& c : cases) EXPECT_EQ(ResolveDataFolder(c.value, "/opt/App/"), c.folder) << c.value;
}

TEST(DataFolder, ReadsDatabasePathIni) {
  auto start = std::filesystem::path(testing::TempDir()) / "data_folder_test";
  std::filesystem::remove_all(start);
  std::filesystem::create_directories(start / "files");
  std::string startPath = start.string() + "/";

  EXPECT_EQ(ReadDataFolder(startPath), startPath + "files/");  // no file: the default

  // The CRLF line ends are deliberate: a carriage return left on the value would become part of
  // the folder name.
  std::ofstream(start / "files" / "DatabasePath.ini") << "[path]\r\ncurrent=..\\Clinic\r\n";
  EXPECT_EQ(ReadDataFolder(startPath), start.parent_path().string() + "/Clinic/");
  std::filesystem::remove_all(start);
}

}  // namespace
}  // namespace core
