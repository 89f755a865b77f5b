#pragma once
// Placeholder substitution for translated texts: "{0}", "{1}" ... are replaced by the arguments
// at those positions; "{{" and "}}" stand for single braces. Anything else, including a
// placeholder without an argument, malformed braces and printf-style '%' sequences, is copied
// as it stands, so a hostile translation can never read past the arguments.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace game {

std::string FormatText(const std::string& format, const std::vector<std::string>& args);
/// FormatText into `out` (replaced), reusing its storage: a text redrawn every frame allocates
/// nothing once `out` has grown to its length.
void FormatTextInto(std::string& out, std::string_view format, std::initializer_list<std::string_view> args);

/// A whole number written into a small buffer of the caller's, for FormatTextInto.
struct NumberText {
  explicit NumberText(long long n);
  std::string_view view() const { return {buf, len}; }
  char buf[24];
  size_t len = 0;
};

}  // namespace game
