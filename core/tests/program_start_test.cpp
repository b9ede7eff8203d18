/*
 * Checks the settings the program reads at its start: the HTTP port, the listening address and the
 * limits on connections and sessions. Each is read from an ini file in the fixture's folder, where
 * a missing key gives a default and an unusable value throws. One test also starts a server and
 * connects to it, to see that the address setting takes effect. The last test checks that division
 * by zero yields a value instead of stopping the program.
 */
#include "core/program_start.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "core/server_settings.h"
#include "library/ini_file.h"
#include "platform/web/session_manager.h"
#include "tests/support/app_folder.h"

namespace core {
namespace {

class ProgramStart : public testing::Test {
 protected:
  coretest::AppFolder app_;
  std::string ini_ = app_.path() + "Sorvaldinet.ini";
};

// Reading has a side effect: a missing port is stored as 8092, while a port already present is
// returned and kept.
TEST_F(ProgramStart, PortDefaultsTo8092AndIsWrittenBack) {
  EXPECT_EQ(ReadHttpPort(ini_), 8092);
  EXPECT_EQ(lib::ReadIniValue(ini_, "Port", "HTTP", ""), "8092");

  lib::WriteIniValue(ini_, "Port", "HTTP", "8100");
  EXPECT_EQ(ReadHttpPort(ini_), 8100);
  EXPECT_EQ(lib::ReadIniValue(ini_, "Port", "HTTP", ""), "8100");
}

TEST_F(ProgramStart, ABadPortStopsTheStart) {
  // The whole text must be a number from 1 to 65535, so "80a" fails despite its valid start and
  // 70000 is above the range.
  for (const char* value : {"abc", "0", "70000", "80a", "-1"}) {
    lib::WriteIniValue(ini_, "Port", "HTTP", value);
    EXPECT_THROW(ReadHttpPort(ini_), BadPortSetting) << value;
    EXPECT_EQ(lib::ReadIniValue(ini_, "Port", "HTTP", ""), value);  // left as the administrator wrote it
  }
}

// Whether a TCP connection to address:port is accepted.
bool Reaches(const char* address, unsigned short port) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(port);
  ::inet_pton(AF_INET, address, &to.sin_addr);
  bool reached = ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0;
  ::close(fd);
  return reached;
}

TEST_F(ProgramStart, TheServerListensWhereTheSettingsSay) {
  struct Case {
    const char* listen;  // nullptr: the key is missing
    bool reachedElsewhere;
  } cases[] = {{nullptr, true}, {"0.0.0.0", true}, {"127.0.0.1", false}};
  // The ini file is kept between rounds, so the case with the missing key has to come first.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.listen ? c.listen : "missing");
    if (c.listen) lib::WriteIniValue(ini_, "Server", "Listen", c.listen);
    web::HttpServer::Options options = ReadServerOptions(ini_);
    EXPECT_EQ(options.host, c.listen ? c.listen : "0.0.0.0");
    // Port 0 lets the system pick a free port; server.port() then tells which one.
    options.port = 0;
    web::WebConfig config;
    config.programFolder = app_.path();
    web::SessionManager sessions(config);
    web::HttpServer server(sessions, options);
    server.start();
    EXPECT_TRUE(Reaches("127.0.0.1", server.port()));
    // Another address of this machine: behind a proxy only the proxy reaches the server.
    EXPECT_EQ(Reaches("127.0.0.2", server.port()), c.reachedElsewhere);
  }
}

TEST_F(ProgramStart, TheServersLimitsComeFromTheSettingsOrTheOpenFileLimit) {
  web::WebConfig config;
  ReadSessionLimits(ini_, config);
  EXPECT_EQ(ReadServerOptions(ini_).maxConnections, web::DescriptorCapacity().connections);
  EXPECT_EQ(config.maxSessions, web::DescriptorCapacity().sessions);
  lib::WriteIniValue(ini_, "Server", "MaxConnections", "12000");
  lib::WriteIniValue(ini_, "Server", "MaxSessions", "15000");
  ReadSessionLimits(ini_, config);
  EXPECT_EQ(ReadServerOptions(ini_).maxConnections, 12000u);
  EXPECT_EQ(config.maxSessions, 15000u);
  for (auto [key, value] : {std::pair{"Listen", "localhost:80"},
                            {"Listen", "10.0.0"},
                            {"MaxConnections", "-5"},
                            {"MaxSessions", "lots"}}) {
    // A separate file holds just one faulty setting, and it is removed after each round so that an
    // earlier value cannot cause the next throw.
    std::string ini = app_.path() + "Bad.ini";
    lib::WriteIniValue(ini, "Server", key, value);
    EXPECT_THROW(
        {
          web::WebConfig c;
          ReadSessionLimits(ini, c);
          ReadServerOptions(ini);
        },
        BadServerSetting)
        << key << "=" << value;
    std::filesystem::remove(ini);
  }
}

TEST(ProgramFloatingPoint, DivisionByZeroGivesInfinity) {
  MaskFloatingPointExceptions();
  // volatile keeps the compiler from working out the divisions itself, so they run under the mask
  // just set.
  volatile double zero = 0.0;
  EXPECT_TRUE(std::isinf(1.0 / zero));
  EXPECT_TRUE(std::isnan(zero / zero));
}

}  // namespace
}  // namespace core
