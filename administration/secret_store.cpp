/*
 * Encrypts short texts with libsodium's secretbox and opens them again, using one key for the
 * whole process. The key sits in a mutex-guarded KeyState and is read, or created, when the first
 * text is sealed or opened; SetSecretKeyFile makes the next use read it again from another file. A
 * sealed text is the prefix followed by the base64 of nonce, tag and ciphertext.
 */
#include "administration/secret_store.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <mutex>
#include <stdexcept>

#include "core/app_settings.h"
#include "core/service_openers.h"
#include "library/base64.h"
#include "library/program_paths.h"

namespace admin {

namespace {

constexpr std::string_view kPrefix = "sealed:v1:";
using SecretKey = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

// While loaded is false the bytes in key mean nothing; an empty path stands for the default file.
struct KeyState {
  std::mutex mutex;
  std::string path;
  bool loaded = false;
  SecretKey key{};
};

KeyState& State() {
  static KeyState state;
  return state;
}

bool ReadKey(const std::string& path, SecretKey& key) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  ssize_t n = ::read(fd, key.data(), key.size());
  ::close(fd);
  // A file shorter than the key counts as unreadable; bytes beyond the key's length are ignored.
  return n == static_cast<ssize_t>(key.size());
}

// O_EXCL: when two processes start at once, one creates the file and the other reads it.
void CreateKey(const std::string& path, SecretKey& key) {
  crypto_secretbox_keygen(key.data());
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    // ReadKey overwrites the key generated above, so both processes end up with the one in the
    // file.
    if (errno == EEXIST && ReadKey(path, key)) return;
    throw std::runtime_error("The secret key file " + path + " cannot be created");
  }
  bool ok = ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size());
  // fsync stands first so that it runs even after a failed write.
  ok = ::fsync(fd) == 0 && ok;
  ::close(fd);
  if (!ok) throw std::runtime_error("The secret key file " + path + " cannot be written");
}

const SecretKey& CurrentKey() {
  KeyState& s = State();
  std::lock_guard lock(s.mutex);
  if (!s.loaded) {
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot be initialised");
    if (s.path.empty()) s.path = lib::AppPath() + "Sorvaldinet.key";
    if (!ReadKey(s.path, s.key)) CreateKey(s.path, s.key);
    // Set last, so after an exception the next call tries again.
    s.loaded = true;
  }
  return s.key;
}

}  // namespace

void SetSecretKeyFile(std::string path) {
  KeyState& s = State();
  std::lock_guard lock(s.mutex);
  s.path = std::move(path);
  s.loaded = false;
}

std::string SealSecret(std::string_view plain) {
  const SecretKey& key = CurrentKey();
  std::string box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), '\0');
  auto* out = reinterpret_cast<unsigned char*>(box.data());
  // A fresh nonce for each call makes two sealings of one text differ. It is not secret and is
  // stored in front, where OpenSecret finds it.
  randombytes_buf(out, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(out + crypto_secretbox_NONCEBYTES,
                        reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), out, key.data());
  return std::string(kPrefix) + lib::Base64Encode(box);
}

std::optional<std::string> OpenSecret(std::string_view sealed) {
  if (sealed.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
  std::string box;
  try {
    box = lib::Base64Decode(sealed.substr(kPrefix.size()));
  } catch (const std::exception&) {
    return std::nullopt;
  }
  // Nonce and tag take 24 + 16 = 40 bytes. A shorter box would make the size subtraction below
  // wrap around; exactly 40 opens to an empty text.
  if (box.size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) return std::nullopt;
  const SecretKey& key = CurrentKey();
  const auto* in = reinterpret_cast<const unsigned char*>(box.data());
  std::string plain(box.size() - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                 in + crypto_secretbox_NONCEBYTES, box.size() - crypto_secretbox_NONCEBYTES,
                                 in, key.data()) != 0) {
    return std::nullopt;
  }
  return plain;
}

void RegisterSecretStore() {
  core::Provide(core::SealSecret, [](std::string_view plain) { return SealSecret(plain); });
  core::Provide(core::OpenSecret, [](std::string_view sealed) { return OpenSecret(sealed); });
}

}  // namespace admin
