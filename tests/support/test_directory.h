// A small directory for tests, in the throwaway slapd that ./test starts (scripts/services.sh ldap_start
// exports SORVALDI_TEST_LDAP_URI, SORVALDI_TEST_LDAP_ADMIN_DN and SORVALDI_TEST_LDAP_ADMIN_PWFILE).
// Each test process adds its own subtree under dc=clinic,dc=test (so test binaries can run in parallel),
// with random passwords hashed by slappasswd:
//   people: layla (valid), omar (disabled), sami (locked), "a*b)c" (a name full of filter characters),
//           and the service account "reader" that searches;
//   groups: doctors (layla, omar; type 2), cashiers (layla, sami; type 4).
// When the variables are unset, available() is false and skipReason() says why.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <string>

#include "platform/directory/directory_settings.h"
#include "tests/support/required_services.h"

namespace testdir {

class TestDirectory {
 public:
  static TestDirectory& Get() {
    static TestDirectory d;
    return d;
  }
  bool configured() const { return configured_; }
  bool available() const { return available_; }
  const std::string& skipReason() const { return reason_; }
  const directory::DirectorySettings& settings() const { return settings_; }
  const std::string& password(const std::string& uid) const { return passwords_.at(uid); }

 private:
  TestDirectory() {
    const char* uri = std::getenv("SORVALDI_TEST_LDAP_URI");
    const char* admin = std::getenv("SORVALDI_TEST_LDAP_ADMIN_DN");
    const char* pwfile = std::getenv("SORVALDI_TEST_LDAP_ADMIN_PWFILE");
    if (!uri || !admin || !pwfile || !*uri) {
      reason_ = "SORVALDI_TEST_LDAP_URI is not set: no test directory (./test starts one)";
      return;
    }
    configured_ = true;
    char tmpl[] = "/tmp/sorvaldi-ldap-XXXXXX";
    if (!mkdtemp(tmpl)) {
      reason_ = "no temporary folder";
      return;
    }
    folder_ = tmpl;
    std::string run = "t" + Random(12);
    std::string base = "ou=" + run + ",dc=clinic,dc=test";
    std::string ldif =
        "dn: dc=clinic,dc=test\nobjectClass: dcObject\nobjectClass: organization\ndc: clinic\no: Clinic\n\n";
    // The shared base may already be there (another test process): add it on its own, errors ignored.
    Write("base.ldif", ldif);
    Run("ldapadd -c -x -H '" + std::string(uri) + "' -D '" + admin + "' -y '" + pwfile + "' -f " + folder_ +
        "/base.ldif");
    ldif = "dn: " + base + "\nobjectClass: organizationalUnit\nou: " + run + "\n\n";
    ldif += "dn: ou=people," + base + "\nobjectClass: organizationalUnit\nou: people\n\n";
    ldif += "dn: ou=groups," + base + "\nobjectClass: organizationalUnit\nou: groups\n\n";
    auto person = [&](const std::string& uid, const std::string& cn, const std::string& type) {
      passwords_[uid] = Random(16);
      std::string e = "dn: uid=" + uid + ",ou=people," + base + "\nobjectClass: inetOrgPerson\nuid: " + uid +
                      "\ncn: " + cn + "\nsn: " + cn + "\ndescription: " + cn +
                      " of the test clinic\nuserPassword: " + Hash(passwords_[uid]) + "\n";
      if (!type.empty()) e += "employeeType: " + type + "\n";
      return e + "\n";
    };
    ldif += person("layla", "Layla Haddad", "");
    ldif += person("omar", "Omar Saleh", "disabled");
    ldif += person("sami", "Sami Nasser", "locked");
    ldif += person("a*b)c", "Odd Name", "");
    passwords_["reader"] = Random(16);
    ldif +=
        "dn: cn=reader," + base +
        "\nobjectClass: organizationalRole\nobjectClass: simpleSecurityObject\ncn: reader\nuserPassword: " +
        Hash(passwords_["reader"]) + "\n\n";
    auto group = [&](const std::string& cn, const std::string& type,
                     std::initializer_list<const char*> members) {
      std::string e = "dn: cn=" + cn + ",ou=groups," + base + "\nobjectClass: groupOfNames\ncn: " + cn +
                      "\nbusinessCategory: " + type + "\ndescription: the " + cn + "\n";
      for (const char* m : members) e += "member: uid=" + std::string(m) + ",ou=people," + base + "\n";
      return e + "\n";
    };
    ldif += group("doctors", "2", {"layla", "omar"});
    ldif += group("cashiers", "4", {"layla", "sami"});
    Write("run.ldif", ldif);
    if (Run("ldapadd -x -H '" + std::string(uri) + "' -D '" + admin + "' -y '" + pwfile + "' -f " + folder_ +
            "/run.ldif") != 0) {
      reason_ = "the test directory could not be filled (ldapadd failed)";
      return;
    }
    settings_.uri = uri;
    settings_.baseDn = base;
    settings_.domain = "clinic";
    settings_.serviceDn = "cn=reader," + base;
    settings_.servicePassword = passwords_["reader"];
    settings_.lockedFilter = "(employeeType=locked)";
    available_ = true;
  }
  ~TestDirectory() {
    if (!folder_.empty()) std::system(("rm -rf '" + folder_ + "'").c_str());
  }

  static std::string Random(int n) {
    static const char letters[] = "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::random_device rd;
    std::string s;
    for (int i = 0; i < n; ++i) s += letters[rd() % (sizeof(letters) - 1)];
    return s;
  }
  void Write(const std::string& name, const std::string& text) const {
    std::string path = folder_ + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    chmod(path.c_str(), 0600);  // slappasswd warns about password files others could read
  }
  static int Run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()); }
  // The {SSHA} form slappasswd writes, read from a file so the password is never on a command line.
  std::string Hash(const std::string& password) const {
    Write("pw", password);
    std::string out;
    if (FILE* p = popen(("slappasswd -T '" + folder_ + "/pw'").c_str(), "r")) {
      char buf[256];
      while (fgets(buf, sizeof buf, p)) out += buf;
      pclose(p);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
  }

  bool configured_ = false;
  bool available_ = false;
  std::string reason_;
  std::string folder_;
  directory::DirectorySettings settings_;
  std::map<std::string, std::string> passwords_;
};

}  // namespace testdir

// Skips without a configured directory (fails where the run requires its services); a configured one that
// could not be filled is a failure.
#define SORVALDI_REQUIRE_TEST_DIRECTORY()                                     \
  do {                                                                        \
    auto& dir_ = testdir::TestDirectory::Get();                               \
    if (!dir_.configured()) SORVALDI_SKIP_WITHOUT_SERVICE(dir_.skipReason()); \
    if (!dir_.available()) FAIL() << dir_.skipReason();                       \
  } while (0)
