#pragma once
// Tokens the local identity providers hand out and the local game services accept: a signed
// statement "this provider vouches for this user", so a token cannot be forged, edited or
// replayed for another provider. Tokens are secrets: never log them.
#include <optional>
#include <string>

namespace platform {

class IdentityToken {
 public:
  /// A fresh token for `userId` at `provider` (a new random nonce each time).
  static std::string Mint(const std::string& provider, const std::string& userId);
  /// The user id the token vouches for, when it is well formed, signed and for `provider`.
  static std::optional<std::string> Verify(const std::string& provider, const std::string& token);
};

}  // namespace platform
