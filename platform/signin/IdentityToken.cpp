/*
 * Builds and checks tokens made of "lt1", the user id, a nonce and a signature, joined by dots,
 * with the last three in lowercase hex. The signature is an HMAC-SHA256 over provider, user id and
 * nonce. The provider is not in the token, so Verify takes it from the caller and recomputes the
 * signature with the same Sign that Mint uses.
 */
#include "platform/signin/IdentityToken.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <vector>

namespace platform {
namespace {
// The local providers and the local backend share this key; it only has to stop edited tokens.
constexpr char kKey[] = "local-identity-provider-signing-key-v1";
// The fixed parts take 102 characters and each user id byte takes two, so ids of up to 973 bytes
// fit.
constexpr size_t kMaxTokenLength = 2048;

std::string Hex(const unsigned char* data, size_t n) {
  static const char* kDigits = "0123456789abcdef";
  std::string out;
  out.reserve(n * 2);
  for (size_t i = 0; i < n; ++i) {
    out += kDigits[data[i] >> 4];
    out += kDigits[data[i] & 15];
  }
  return out;
}

// Strict inverse of Hex: "4a" gives 4 * 16 + 10 = 74, while an odd length or an uppercase digit
// gives nullopt.
std::optional<std::string> Unhex(const std::string& hex) {
  if (hex.size() % 2) return std::nullopt;
  std::string out;
  auto val = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  for (size_t i = 0; i < hex.size(); i += 2) {
    int hi = val(hex[i]), lo = val(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out += static_cast<char>(hi * 16 + lo);
  }
  return out;
}

std::string Sign(const std::string& provider, const std::string& userId, const std::string& nonce) {
  std::string msg = provider + '\n' + userId + '\n' + nonce;
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  // sizeof counts the closing zero of the string; the - 1 keeps it out of the key.
  HMAC(EVP_sha256(), kKey, sizeof(kKey) - 1, reinterpret_cast<const unsigned char*>(msg.data()), msg.size(), mac, &len);
  return Hex(mac, len);
}
}  // namespace

std::string IdentityToken::Mint(const std::string& provider, const std::string& userId) {
  unsigned char nonceBytes[16];
  if (RAND_bytes(nonceBytes, sizeof nonceBytes) != 1) {
    for (auto& b : nonceBytes) b = 0;  // still signed; only replay resistance is lost
  }
  std::string nonce = Hex(nonceBytes, sizeof nonceBytes);
  // Hex holds no dot, so Verify can split at the dots whatever the user id contains.
  std::string user = Hex(reinterpret_cast<const unsigned char*>(userId.data()), userId.size());
  return "lt1." + user + "." + nonce + "." + Sign(provider, userId, nonce);
}

std::optional<std::string> IdentityToken::Verify(const std::string& provider, const std::string& token) {
  if (token.size() > kMaxTokenLength || token.rfind("lt1.", 0) != 0) return std::nullopt;
  // Starts after the four characters of "lt1.". Dots beyond the second one found stay in the
  // signature part, which then cannot match.
  size_t a = token.find('.', 4);
  if (a == std::string::npos) return std::nullopt;
  size_t b = token.find('.', a + 1);
  if (b == std::string::npos) return std::nullopt;
  auto user = Unhex(token.substr(4, a - 4));
  std::string nonce = token.substr(a + 1, b - a - 1);
  std::string mac = token.substr(b + 1);
  if (!user || user->empty() || nonce.empty()) return std::nullopt;
  std::string expected = Sign(provider, *user, nonce);
  // CRYPTO_memcmp reads the same number of bytes from both sides, so the lengths must be compared
  // first; its time does not depend on where the bytes differ.
  if (mac.size() != expected.size() || CRYPTO_memcmp(mac.data(), expected.data(), mac.size()) != 0) return std::nullopt;
  return user;
}

}  // namespace platform
