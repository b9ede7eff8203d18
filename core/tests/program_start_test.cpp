#include "core/program_start.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>

#include "library/ini_file.h"
#include "tests/support/app_folder.h"

namespace core {
namespace {

class ProgramStart : public testing::Test {
 protected:
  coretest::AppFolder app_;
  std::string ini_ = app_.path() + "Sorvaldinet.ini";
};

TEST_F(ProgramStart, PortDefaultsTo8092AndIsWrittenBack) {
  EXPECT_EQ(ReadHttpPort(ini_), 8092);
  EXPECT_EQ(lib::ReadIniValue(ini_, "Port", "HTTP", ""), "8092");

  lib::WriteIniValue(ini_, "Port", "HTTP", "8100");
  EXPECT_EQ(ReadHttpPort(ini_), 8100);
  EXPECT_EQ(lib::ReadIniValue(ini_, "Port", "HTTP", ""), "8100");
}

TEST_F(ProgramStart, ABadPortStopsTheStart) {
  for (const char* value : {"abc", "0", "70000", "80a", "-1"}) {
    lib::WriteIniValue(ini_, "Port", "HTTP", value);
    EXPECT_THROW(ReadHttpPort(ini_), BadPortSetting) << value;
    EXPECT_EQ(lib::ReadIniValue(ini_, "Port", "HTTP", ""), value);  // left as the administrator wrote it
  }
}

TEST(ProgramFloatingPoint, DivisionByZeroGivesInfinity) {
  MaskFloatingPointExceptions();
  volatile double zero = 0.0;
  EXPECT_TRUE(std::isinf(1.0 / zero));
  EXPECT_TRUE(std::isnan(zero / zero));
}

}  // namespace
}  // namespace core
