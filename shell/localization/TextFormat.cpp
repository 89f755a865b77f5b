/*
 * Expands placeholders in one left-to-right pass shared by both entry points. Inserted arguments
 * are not scanned again, so braces inside an argument stay literal.
 */
#include "shell/localization/TextFormat.h"

#include <cctype>
#include <charconv>

namespace game {

namespace {

template <class Args>
void Format(std::string& out, std::string_view f, const Args& args) {
  // Clearing first means neither the format nor an argument may view into out.
  out.clear();
  out.reserve(f.size());
  for (size_t i = 0; i < f.size(); ++i) {
    const char c = f[i];
    if (c == '{' && i + 1 < f.size() && f[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    if (c == '}' && i + 1 < f.size() && f[i + 1] == '}') {
      out += '}';
      ++i;
      continue;
    }
    if (c == '{') {
      size_t j = i + 1;
      size_t index = 0;
      bool digits = false, tooLong = false;
      while (j < f.size() && std::isdigit(static_cast<unsigned char>(f[j]))) {
        // j - i is the digit's position, so a seventh digit rejects the placeholder and a wrapped
        // index is never used.
        if (j - i > 6) tooLong = true;
        index = index * 10 + size_t(f[j] - '0');
        digits = true;
        ++j;
      }
      if (digits && !tooLong && j < f.size() && f[j] == '}' && index < args.size()) {
        out += *(args.begin() + index);
        i = j;
        continue;
      }
    }
    out += c;
  }
}

}  // namespace

std::string FormatText(const std::string& format, const std::vector<std::string>& args) {
  std::string out;
  Format(out, format, args);
  return out;
}

// The longest value, the minimum long long, takes 20 characters. No terminator is written, so len
// marks the end.
NumberText::NumberText(long long n) { len = size_t(std::to_chars(buf, buf + sizeof buf, n).ptr - buf); }

void FormatTextInto(std::string& out, std::string_view format, std::initializer_list<std::string_view> args) {
  Format(out, format, args);
}

}  // namespace game
