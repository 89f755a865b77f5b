/*
 * Turns text into AES-encrypted Base64 and back through OpenSSL. The constructor fixes the key and
 * IV bytes once, and both directions refuse to run if either text was not ASCII. Encryption runs
 * the cipher into a scratch buffer and encodes that; decryption checks and decodes the Base64
 * first, then runs the cipher and trims the result. Failures come back as false or an empty
 * optional, not as exceptions from this code.
 */
#include "framework/data/AESStringEncryptor.h"

#include <openssl/evp.h>

#include <memory>

namespace game {
namespace {

// The loop reads unsigned char because a plain char may be signed, and then bytes from 0x80 up
// would be negative and pass the test.
bool IsAscii(std::string_view s) {
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

// "abc" becomes 61 62 63 followed by thirteen bytes of 20 hex; of a text of 20 characters the last
// four are ignored. Changing the fill or the cut would change the key, and older data could no
// longer be decrypted.
void FillBytes(std::array<uint8_t, 16>& out, std::string_view text) {
  out.fill(' ');
  for (size_t i = 0; i < out.size() && i < text.size(); ++i) out[i] = static_cast<uint8_t>(text[i]);
}

std::string Hex(const std::array<uint8_t, 16>& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (uint8_t b : bytes) {
    // High half first: 0x2f gives "2" then "f", and 0x05 keeps its zero as "05", so the result is
    // 32 characters long.
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 15]);
  }
  return out;
}

// Frees the cipher context on every return path, including the early ones after a failed step.
struct CtxDeleter {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CtxPtr = std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter>;

}  // namespace

AESStringEncryptor::AESStringEncryptor(std::string_view keyText, std::string_view ivText) {
  valid_ = IsAscii(keyText) && IsAscii(ivText);
  // The bytes are filled even when a text is not ASCII; valid_ is what keeps them from being used.
  FillBytes(key_, keyText);
  FillBytes(iv_, ivText);
}

std::string AESStringEncryptor::KeyHex() const { return Hex(key_); }
std::string AESStringEncryptor::IvHex() const { return Hex(iv_); }

std::optional<std::string> AESStringEncryptor::Encrypt(std::string_view plainText) const {
  std::string out, scratch;
  if (!EncryptTo(plainText, out, scratch)) return std::nullopt;
  return out;
}

// On failure `out` keeps its old content, since it is written only after the cipher has finished.
// `plainText` must not point into `scratch`, which is resized and overwritten before the text is
// read.
bool AESStringEncryptor::EncryptTo(std::string_view plainText, std::string& out, std::string& scratch) const {
  if (!valid_) return false;
  CtxPtr ctx(EVP_CIPHER_CTX_new());
  if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key_.data(), iv_.data()) != 1) return false;
  // The padding adds 1 to 16 bytes, so this is enough: 5 bytes of text need 16 of the 21, and 16
  // bytes need all 32.
  scratch.resize(plainText.size() + 16);
  int len1 = 0, len2 = 0;
  if (EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(scratch.data()), &len1,
                        reinterpret_cast<const unsigned char*>(plainText.data()), static_cast<int>(plainText.size())) != 1)
    return false;
  // The final call writes the last padded block right after the first part. For 20 bytes of text
  // len1 is 16 and len2 is 16, 32 in all.
  if (EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(scratch.data()) + len1, &len2) != 1) return false;
  scratch.resize(static_cast<size_t>(len1 + len2));
  Base64EncodeTo(scratch, out);
  return true;
}

std::optional<std::string> AESStringEncryptor::Decrypt(std::string_view cipherText) const {
  if (!valid_) return std::nullopt;
  auto bytes = Base64Decode(cipherText);
  // Padded cipher text is at least one block long and a whole number of 16-byte blocks; anything
  // else cannot come from Encrypt.
  if (!bytes || bytes->empty() || bytes->size() % 16 != 0) return std::nullopt;
  CtxPtr ctx(EVP_CIPHER_CTX_new());
  if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key_.data(), iv_.data()) != 1)
    return std::nullopt;
  std::string out(bytes->size() + 16, '\0');
  int len1 = 0, len2 = 0;
  // The last block is held back here because it carries the padding: from 32 bytes this writes 16,
  // and the final call adds the remaining 0 to 15.
  if (EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &len1,
                        reinterpret_cast<const unsigned char*>(bytes->data()), static_cast<int>(bytes->size())) != 1)
    return std::nullopt;
  if (EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + len1, &len2) != 1)
    return std::nullopt;  // wrong key or bad padding
  out.resize(static_cast<size_t>(len1 + len2));
  return out;
}

std::string AESStringEncryptor::Base64Encode(std::string_view bytes) {
  std::string out;
  Base64EncodeTo(bytes, out);
  return out;
}

void AESStringEncryptor::Base64EncodeTo(std::string_view bytes, std::string& out) {
  // Five bytes need 4 * (7 / 3) + 1 = 9 places: eight characters and the NUL, which the second
  // resize drops.
  out.resize(4 * ((bytes.size() + 2) / 3) + 1);  // the encoder ends its text with a NUL
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(static_cast<size_t>(n));
}

std::optional<std::string> AESStringEncryptor::Base64Decode(std::string_view text) {
  // A trailing line break (an editor, a copy and paste) is tolerated; nothing else is.
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.remove_suffix(1);
  if (text.size() % 4 != 0) return std::nullopt;
  // The decoder skips some white space by itself, so each character is checked first. '=' passes
  // only in the last two places.
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' ||
              (c == '=' && i + 2 >= text.size());
    if (!ok) return std::nullopt;
  }
  // Refuses a '=' followed by another character, as in "QQ=A".
  if (text.size() >= 2 && text[text.size() - 2] == '=' && text.back() != '=') return std::nullopt;
  std::string out(text.size() / 4 * 3, '\0');
  int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0) return std::nullopt;
  // The decoder counts each '=' as a zero byte, so these are taken off again: "QUI=" decodes to 3
  // bytes and keeps 2, "QQ==" keeps 1. Empty text gives an empty string, not a failure.
  size_t pad = 0;
  if (!text.empty() && text.back() == '=') ++pad;
  if (text.size() >= 2 && text[text.size() - 2] == '=') ++pad;
  out.resize(static_cast<size_t>(n) - pad);
  return out;
}

}  // namespace game
