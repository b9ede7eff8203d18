#include "administration/secret_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace {

class SecretStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("secret-store-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    admin::SetSecretKeyFile((folder_ / "Sorvaldinet.key").string());
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::filesystem::path folder_;
};

TEST_F(SecretStoreTest, SealedValuesOpenAndNeverHoldThePlainText) {
  for (std::string plain : {std::string(""), std::string("p@ss;word'--"), std::string("كلمة السر")}) {
    std::string sealed = admin::SealSecret(plain);
    EXPECT_EQ(sealed.rfind("sealed:v1:", 0), 0u);
    if (!plain.empty()) {
      EXPECT_EQ(sealed.find(plain), std::string::npos);
    }
    EXPECT_EQ(admin::OpenSecret(sealed), plain);
  }
  // A fresh nonce each time: the same password never seals to the same text.
  EXPECT_NE(admin::SealSecret("same"), admin::SealSecret("same"));
}

TEST_F(SecretStoreTest, KeyFileIsPrivateAndSurvivesARestart) {
  std::string sealed = admin::SealSecret("gateway-password");
  struct stat st {};
  ASSERT_EQ(::stat((folder_ / "Sorvaldinet.key").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  admin::SetSecretKeyFile((folder_ / "Sorvaldinet.key").string());  // as a new process would read it
  EXPECT_EQ(admin::OpenSecret(sealed), "gateway-password");
}

TEST_F(SecretStoreTest, PlainTamperedOrForeignValuesDoNotOpen) {
  std::string sealed = admin::SealSecret("secret");
  // A character well inside the text: every one of its bits is used (the last ones may be padding bits).
  std::string tampered = sealed;
  char& c = tampered[std::string("sealed:v1:").size() + 12];
  c = c == 'A' ? 'B' : 'A';
  EXPECT_EQ(admin::OpenSecret("secret"), std::nullopt);  // written before sealing existed
  EXPECT_EQ(admin::OpenSecret(tampered), std::nullopt);
  EXPECT_EQ(admin::OpenSecret("sealed:v1:not base64!"), std::nullopt);
  EXPECT_EQ(admin::OpenSecret("sealed:v1:QUJD"), std::nullopt);  // too short to hold a box
  admin::SetSecretKeyFile((folder_ / "other.key").string());
  EXPECT_EQ(admin::OpenSecret(sealed), std::nullopt);
}

}  // namespace
