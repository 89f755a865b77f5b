// The tree's naming rule for data members, checked over the sources: a private or protected data
// member ends in "_" and never begins with one. Public fields may begin with "_" (they are named
// after the data keys they are read from).
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

// Comments, string and character literals and preprocessor lines blanked out (newlines kept).
std::string CodeOnly(const std::string& s) {
  // Copies the text in one pass, with an empty string literal in place of each literal. Braces,
  // semicolons and names inside comments or strings would otherwise mislead the scan, which counts
  // braces and splits at semicolons.
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  // Stays true while only blanks have been seen on the line, so an indented # still starts a
  // directive and a # in the middle of a line does not.
  bool lineStart = true;
  while (i < s.size()) {
    const char c = s[i];
    const char n = i + 1 < s.size() ? s[i + 1] : '\0';
    if (lineStart && c == '#') {
      while (i < s.size() && s[i] != '\n') {
        // A backslash before the line end continues the directive, so the whole body of a long
        // macro is dropped with it.
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
        ++i;
      }
      continue;
    }
    if (c == '/' && n == '/') {
      while (i < s.size() && s[i] != '\n') ++i;
      continue;
    }
    if (c == '/' && n == '*') {
      const size_t end = s.find("*/", i + 2);
      for (size_t k = i; k < (end == std::string::npos ? s.size() : end + 2); ++k)
        if (s[k] == '\n') out += '\n';
      i = end == std::string::npos ? s.size() : end + 2;
      // The space keeps the words on both sides of the comment from running together.
      out += ' ';
      continue;
    }
    // The R must not be the tail of a longer identifier.
    if (c == 'R' && n == '"' && (i == 0 || !(std::isalnum((unsigned char)s[i - 1]) || s[i - 1] == '_'))) {
      const size_t open = s.find('(', i + 2);
      if (open != std::string::npos) {
        std::string close(1, ')');
        // The closing mark is built from the delimiter: R"ab( ends only at )ab", so quotes and
        // brackets inside the text do not end it early.
        close.append(s, i + 2, open - i - 2);
        close += '"';
        const size_t end = s.find(close, open);
        i = end == std::string::npos ? s.size() : end + close.size();
        out += "\"\"";
        continue;
      }
    }
    // An apostrophe right after a hex digit is taken as a digit separator, as in 1'000, and not as
    // the start of a character literal.
    if (c == '"' || (c == '\'' && !(i > 0 && std::isxdigit((unsigned char)s[i - 1])))) {
      ++i;
      while (i < s.size() && s[i] != c && s[i] != '\n') i += s[i] == '\\' ? 2 : 1;
      ++i;
      out += "\"\"";
      continue;
    }
    out += c;
    if (c == '\n') lineStart = true;
    else if (!std::isspace((unsigned char)c)) lineStart = false;
    ++i;
  }
  return out;
}

std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

struct Member {
  std::string cls, name;
};

// Private and protected data members that begin with "_", class by class (nested classes too).
std::vector<Member> LeadingUnderscoreMembers(const std::string& code) {
  // Needs the opening brace, so forward declarations do not match. The search goes on right behind
  // that brace, which is how nested classes get a turn of their own.
  static const std::regex head(R"(\b(class|struct)\s+(?:\[\[[^\]]*\]\]\s*)?(\w+)\s*(?:final\s*)?(?::[^;{}()]*)?\{)");
  static const std::regex access(R"(^(public|private|protected)\s*:(?!:))");
  static const std::regex skip(R"(^(using|typedef|friend|static_assert|enum|template|return|namespace|class|struct|union|static\s+constexpr|inline|static\s+inline)\b)");
  static const std::regex function(R"(\)\s*(const|override|final|noexcept|&|\s)*$)");
  static const std::regex last(R"(([A-Za-z_]\w*)\s*$)");
  // Recognises constructors: A() : _key{2}, count_{3} {} is folded to "A() : _key , count_", which
  // no longer ends in a bracket and would otherwise pass for a list of members.
  static const std::regex initialisers(R"(\)\s*(noexcept\s*)?:[^:])");
  static const std::regex nestedType(R"(^(struct|class|union|enum)\b[^()]*$)");
  std::vector<Member> out;
  for (std::sregex_iterator it(code.begin(), code.end(), head), end; it != end; ++it) {
    // The pattern also matches the "class Kind {" part of an enum class, whose enumerators are not
    // members.
    if (it->position(0) >= 5 && code.compare(size_t(it->position(0)) - 5, 5, "enum ") == 0) continue;
    const bool isClass = (*it)[1] == "class";
    const std::string cls = (*it)[2];
    size_t j = size_t(it->position(0) + it->length(0));
    // The body with every nested brace group folded to "{}" (function bodies, initialisers, types).
    std::string flat;
    for (int depth = 1; j < code.size() && depth > 0; ++j) {
      const char c = code[j];
      if (c == '{') {
        // Only a group opened directly in the class body leaves a "{}", and its contents are
        // dropped. The local in void _Call() { int _local = 0; } thus never reaches the checks.
        if (depth++ == 1) flat += "{}";
      } else if (c == '}') {
        --depth;
      } else if (depth == 1) {
        flat += c;
      }
    }
    // A folded group followed by ';' or ',' is a brace initialiser; one closing a nested type and
    // followed by a name declares a member of that type (`struct Wait {...} wait_;`, marked "@");
    // any other ends a declaration.
    std::string statements;
    for (size_t k = 0; k < flat.size(); ++k) {
      if (flat.compare(k, 2, "{}") == 0) {
        size_t m = k + 2;
        while (m < flat.size() && std::isspace((unsigned char)flat[m])) ++m;
        // The text since the last semicolon, without access labels, so that a nested type is
        // recognised even right after "private:".
        std::string current = Trim(statements.substr(statements.rfind(';') + 1));
        for (std::smatch a; std::regex_search(current, a, access);) current = Trim(a.suffix());
        const bool namedAfter = m < flat.size() && (std::isalpha((unsigned char)flat[m]) || flat[m] == '_' ||
                                                    flat[m] == '*' || flat[m] == '&');
        if (m < flat.size() && (flat[m] == ';' || flat[m] == ','))
          statements += " ";
        else if (namedAfter && std::regex_search(current, nestedType))
          statements += "@";
        else
          statements += ";";
        ++k;
      } else {
        statements += flat[k];
      }
    }
    // Members of a class start out private and those of a struct public; each access label changes
    // this for the statements after it.
    bool hidden = isClass;
    std::stringstream ss(statements);
    std::string stmt;
    while (std::getline(ss, stmt, ';')) {
      std::string s = Trim(stmt);
      for (std::smatch m; std::regex_search(s, m, access);) {
        hidden = m[1] != "public";
        s = Trim(m.suffix());
      }
      const size_t at = s.find('@');
      if (at != std::string::npos) s = "T " + Trim(s.substr(at + 1));  // the nested type's members
      if (!hidden || s.empty() || std::regex_search(s, skip)) continue;
      std::string head = s;
      const size_t eq = head.find('=');
      // Cutting at the first "=" keeps a call in an initialiser, such as Pick(1, 2), from making
      // the member look like a function.
      if (eq != std::string::npos) head = Trim(head.substr(0, eq));
      while (!head.empty() && head.back() == ']') head = Trim(head.substr(0, head.rfind('[')));
      if (head.find(' ') == std::string::npos && head.find('*') == std::string::npos &&
          head.find('&') == std::string::npos)
        continue;  // one word: a macro or a constructor name, no declaration
      if (std::regex_search(head, function) || std::regex_search(head, initialisers)) continue;
      // Every declarator of `int _a = 1, _b` (commas inside template arguments, brackets or an
      // initialiser's expression are not separators).
      int depth = 0;
      bool initialiser = false;
      size_t from = 0;
      // Runs one step past the end and reads a comma there, so the last declarator is closed like
      // the others.
      for (size_t k = 0; k <= s.size(); ++k) {
        const char c = k < s.size() ? s[k] : ',';
        // Angle brackets nest only before the "=". In std::map<int, int> map_ = {}, _byKey the
        // first comma is inside the type, while the > in Pick(1, 2) > 0 is a comparison and must
        // not lower the depth.
        if (c == '(' || c == '[' || (c == '<' && !initialiser))
          ++depth;
        else if (c == ')' || c == ']' || (c == '>' && !initialiser))
          --depth;
        else if (c == '=' && depth == 0)
          initialiser = true;
        if (c == ',' && depth == 0) {
          std::string part = Trim(s.substr(from, k - from));
          const size_t partEq = part.find('=');
          if (partEq != std::string::npos) part = Trim(part.substr(0, partEq));
          while (!part.empty() && part.back() == ']') part = Trim(part.substr(0, part.rfind('[')));
          std::smatch m;
          // The name is the last identifier left once the initialiser and array sizes are cut off,
          // so *other_ gives other_ and _cells[3] gives _cells.
          if (std::regex_search(part, m, last) && m[1].str()[0] == '_') out.push_back({cls, m[1]});
          initialiser = false;
          from = k + 1;
        }
      }
    }
  }
  return out;
}

TEST(MemberNames, TheScanFindsHiddenMembersThatBeginWithAnUnderscoreOnly) {
  // The sample goes through CodeOnly as real files do. Without that, the semicolon inside
  // "_notAMember;" would split its statement in two.
  const std::string code = CodeOnly(R"(
    class A : public B {
     public:
      int _key = 1;            // public: named after its data key
      void _Call() { int _local = 0; }
     protected:
      std::function<void(int)> _onDone;
      int count_ = 0;
     private:
      struct Inner { int _x; };
      Tween* _tween{nullptr}, *other_;
      int _cells[3];
      bool ready_ = false, _isWin = Pick(1, 2) > 0, _isLose = false;
      std::map<int, int> map_ = {}, _byKey;
      struct Wait { float mark = 0; } _wait;
      struct Step { int n = 0; };
      const char* text_ = "_notAMember;";
      bool Ready() const override;
      A() : _key{2}, count_{3} {}
      enum class Kind { _First };
    };
    struct Plain { int _open; private: float _closed; };
  )");
  std::vector<std::string> found;
  for (const Member& m : LeadingUnderscoreMembers(code)) found.push_back(m.cls + "::" + m.name);
  // The order matters: classes come in the order of their opening lines, and members in the order
  // of declaration. Inner::_x and Plain::_open are absent because both are public.
  EXPECT_EQ(found, (std::vector<std::string>{"A::_onDone", "A::_tween", "A::_cells", "A::_isWin", "A::_isLose",
                                             "A::_byKey", "A::_wait", "Plain::_closed"}));
}

TEST(MemberNames, NoPrivateOrProtectedMemberBeginsWithAnUnderscore) {
  const fs::path root = GAME_SOURCE_DIR;
  // Compared with the path relative to the root, so these names are skipped at the top level only.
  const std::set<std::string> skipped = {"build", "content", "docs", "tools", "tests", "test", ".git"};
  std::vector<std::string> bad;
  int files = 0;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const fs::path rel = fs::relative(it->path(), root);
    // Build folders (any with a CMakeCache.txt) hold generated code only.
    if (it->is_directory() && (skipped.count(rel.string()) || fs::exists(it->path() / "CMakeCache.txt"))) {
      // Keeps the walk out of this folder. It has to be called on the iterator itself, which is
      // why the loop is not a range-for.
      it.disable_recursion_pending();
      continue;
    }
    const std::string ext = it->path().extension().string();
    if (!it->is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    ++files;
    std::ifstream in(it->path());
    std::stringstream text;
    text << in.rdbuf();
    for (const Member& m : LeadingUnderscoreMembers(CodeOnly(text.str()))) {
      bad.push_back(rel.string() + ": " + m.cls + "::" + m.name);
    }
  }
  // A wrong root would give an empty list of offenders and pass, so the number of files read is
  // checked too.
  EXPECT_GT(files, 100) << "the sources were found under " << root;
  std::string list;
  for (const std::string& b : bad) list += "\n  " + b;
  EXPECT_TRUE(bad.empty()) << "private and protected members end in '_' (count_, not _count):" << list;
}

}  // namespace
