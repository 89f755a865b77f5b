#pragma once
// Placeholder substitution for translated texts: "{0}", "{1}" ... are replaced by the arguments
// at those positions; "{{" and "}}" stand for single braces. Anything else, including a
// placeholder without an argument, malformed braces and printf-style '%' sequences, is copied
// as it stands, so a hostile translation can never read past the arguments.
#include <string>
#include <vector>

namespace game {

std::string FormatText(const std::string& format, const std::vector<std::string>& args);

}  // namespace game
