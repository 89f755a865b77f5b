#pragma once
// AES-128-CBC with PKCS7 padding, as Base64 text. The key and IV bytes are the first 16 characters
// of their texts, padded on the right with spaces; both texts must be ASCII (checked by Valid()).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class AESStringEncryptor {
 public:
  AESStringEncryptor(std::string_view keyText, std::string_view ivText);

  /// False when the key or IV text holds non-ASCII characters: such texts cannot make 16-byte keys.
  bool Valid() const { return valid_; }
  /// Base64 text of the encrypted UTF-8 bytes; nothing when the cipher fails or the key is invalid.
  std::optional<std::string> Encrypt(std::string_view plainText) const;
  /// Encrypt into `out` (replaced; `scratch` holds the cipher bytes): no allocation once both
  /// buffers have grown to the text's size. False when the cipher fails or the key is invalid.
  bool EncryptTo(std::string_view plainText, std::string& out, std::string& scratch) const;
  /// The decrypted text; nothing on bad Base64, a wrong key or bad padding.
  std::optional<std::string> Decrypt(std::string_view cipherText) const;

  /// The 16 key bytes as lower-case hex (for tools that decrypt a file by hand; never logged).
  std::string KeyHex() const;
  std::string IvHex() const;

  static std::string Base64Encode(std::string_view bytes);
  /// Base64Encode into `out` (replaced), reusing its storage.
  static void Base64EncodeTo(std::string_view bytes, std::string& out);
  static std::optional<std::string> Base64Decode(std::string_view text);

 private:
  std::array<uint8_t, 16> key_{};
  std::array<uint8_t, 16> iv_{};
  bool valid_ = false;
};

}  // namespace game
