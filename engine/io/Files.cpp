/*
 * Reads, writes and backs up files through POSIX calls, checking links, file type and size before
 * any content is handed on. Reads pass through ResolveInsideDataFolder and OpenRegular, with JSON
 * parsing layered on top; whole-file writes and backups fill a temporary file and rename it into
 * place. Three function-local strings hold the data folder's override, its chosen path and its
 * canonical path. DataFolder::Path fills the last two on first use, and until it has run no path
 * counts as inside the folder.
 */
#include "engine/io/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <spdlog/spdlog.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace engine {
namespace fs = std::filesystem;
namespace {

// A function-local static is built on the first call, so the folder can be asked for even while
// other globals are still being initialised.
std::string& OverrideDir() {
  static std::string dir;
  return dir;
}
std::string& ResolvedDir() {
  static std::string dir;
  return dir;
}
// The data folder with every link resolved; empty until the folder exists.
std::string& CanonicalDir() {
  static std::string dir;
  return dir;
}

std::string Errno() { return std::strerror(errno); }

// realpath needs the whole path to exist, so an empty result also stands for a link whose target
// is gone.
std::string Canonical(const std::string& path) {
  char buf[PATH_MAX];
  return ::realpath(path.c_str(), buf) ? std::string(buf) : std::string();
}

// A comparison of text only. The '/' test stops a sibling with a longer name from matching: for
// dir "/a/b" the path "/a/bc/x" shares the prefix, but the character after it is 'c'. The folder
// itself does not count as inside.
bool Inside(const std::string& path, const std::string& dir) {
  return !dir.empty() && path.size() > dir.size() && path.compare(0, dir.size(), dir) == 0 && path[dir.size()] == '/';
}

// The folder a path is in, as written ("." for a bare name).
std::string ParentOf(const std::string& path) {
  fs::path p(path);
  return p.has_parent_path() ? p.parent_path().string() : std::string(".");
}

// For a file inside the data folder: the path to open (links resolved), or an error when the file is a
// link whose target lies outside the folder. Other files are opened as named.
bool ResolveInsideDataFolder(const std::string& path, std::string& open, std::string& error) {
  open = path;
  struct stat st {};
  // lstat describes the link rather than its target. A missing file passes as well, which leaves
  // it to OpenRegular to report it or, for an append, to create it.
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
  std::string target = Canonical(path);
  if (!DataFolder::Contains(path)) {
    // Outside the data folder (shipped content) a link is followed wherever it goes.
    if (!target.empty()) open = target;
    // With a dangling link `open` still names the link itself, and OpenRegular then refuses it
    // through O_NOFOLLOW.
    return true;
  }
  if (target.empty()) {
    error = path + ": a link to nothing";
    return false;
  }
  // The target has every link resolved, so it must be compared with the canonical folder; the
  // folder as written may itself be reached through a link.
  if (!Inside(target, CanonicalDir())) {
    error = path + ": a link out of the data folder (to " + target + ")";
    return false;
  }
  // Handing on the resolved target instead of the link is what lets OpenRegular keep O_NOFOLLOW
  // set for permitted links too.
  open = target;
  return true;
}

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

// Opens for reading or appending without blocking and without following a link at the last step;
// -1 with `error` when the file is not a regular one.
int OpenRegular(const std::string& path, int flags, std::string& error, bool& missing) {
  missing = false;
  // O_NONBLOCK keeps the open of a FIFO without a peer from hanging, and O_NOCTTY keeps a terminal
  // from becoming the controlling one. The mode 0600 matters only when the caller passes O_CREAT.
  int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
  if (fd < 0) {
    if (errno == ENOENT) missing = true;
    error = path + ": " + (errno == ELOOP ? std::string("a link") : Errno());
    return -1;
  }
  // The type is checked on the open descriptor, not on the path, so the answer holds for the very
  // file that will be used even if the name is replaced meanwhile.
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    error = path + ": " + Errno();
    ::close(fd);
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    error = path + ": " + KindOf(st.st_mode) + ", not a file";
    ::close(fd);
    return -1;
  }
  // Back to blocking reads and writes for a regular file.
  int fl = ::fcntl(fd, F_GETFL);
  if (fl >= 0) ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
  return fd;
}

// write may take fewer bytes than offered, so the loop goes on from `done`: if 4 of 10 bytes are
// taken, the next call offers the 6 from offset 4. On false, errno still holds the reason, and the
// bytes already written stay in the file.
bool WriteAll(int fd, std::string_view data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// A rename lives in the folder's entries, which need their own fsync to survive a power cut.
// Failure is not reported, because callers get here only after the rename has succeeded.
void SyncFolder(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// UTC with fixed-width fields, 16 characters long, so sorting the text sorts by time. ListBackups
// depends on this and on the closing 'Z'.
std::string TimeStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

constexpr std::string_view kTempMark = ".tmp.";

}  // namespace

FileRead ReadFileSafe(const std::string& path, size_t maxBytes) {
  FileRead r;
  std::string open;
  if (!ResolveInsideDataFolder(path, open, r.error)) {
    r.status = FileRead::Status::Refused;
    return r;
  }
  bool missing = false;
  int fd = OpenRegular(open, O_RDONLY, r.error, missing);
  if (fd < 0) {
    r.status = missing ? FileRead::Status::Missing : FileRead::Status::Refused;
    // A missing file is an ordinary outcome, so the message OpenRegular composed for it is
    // dropped.
    if (missing) r.error.clear();
    return r;
  }
  struct stat st {};
  ::fstat(fd, &st);
  // Checked before the buffer is sized, so an oversized file costs no memory.
  if (static_cast<uint64_t>(st.st_size) > maxBytes) {
    r.status = FileRead::Status::Refused;
    r.error = path + ": " + std::to_string(st.st_size) + " bytes, more than the " + std::to_string(maxBytes) +
              " allowed";
    ::close(fd);
    return r;
  }
  r.text.resize(static_cast<size_t>(st.st_size));
  size_t got = 0;
  bool failed = false;
  // Read at most one byte past the cap, in case the file grows while it is read.
  while (got <= maxBytes) {
    // For a 100-byte file under a large cap, the first read fills all 100 bytes, the buffer then
    // grows to 4096, and the next read returns 0 and ends the loop. Growing first also matters for
    // a file that reports size 0, since a zero-length read would look like the end.
    if (got == r.text.size()) r.text.resize(std::min(maxBytes + 1, std::max<size_t>(4096, r.text.size() * 2)));
    ssize_t n = ::read(fd, r.text.data() + got, r.text.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      failed = true;
      r.error = path + ": " + Errno();
      break;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  if (failed) {
    r.status = FileRead::Status::Refused;
    r.text.clear();
    return r;
  }
  if (got > maxBytes) {
    r.status = FileRead::Status::Refused;
    r.error = path + ": more than the " + std::to_string(maxBytes) + " bytes allowed";
    r.text.clear();
    return r;
  }
  // Cuts off the spare room that the growth step added, or the tail if the file shrank since its
  // size was taken.
  r.text.resize(got);
  r.status = FileRead::Status::Ok;
  return r;
}

// Only a refusal is logged; a missing file returns nothing silently, so a caller that requires the
// file has to report that itself.
std::optional<std::string> ReadFileText(const std::string& path) {
  FileRead r = ReadFileSafe(path, file_caps::kContent);
  if (r.ok()) return std::move(r.text);
  if (!r.missing()) spdlog::warn("[Files] {}", r.error);
  return std::nullopt;
}

// Counts brackets in one pass without recursion, so the check itself cannot exhaust the stack.
// With a limit of 2, "[[" passes and "[[[" fails at the third bracket. It does not judge whether
// the text is valid JSON; that is left to the parser.
bool JsonNestingWithin(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      // Steps over the escaped character, so that \" does not end the string and expose brackets
      // in its remainder to the count.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

bool ParseJson(std::string_view text, nlohmann::json& out, std::string& error, int maxDepth) {
  if (!JsonNestingWithin(text, maxDepth)) {
    error = "nested more than " + std::to_string(maxDepth) + " levels deep";
    return false;
  }
  try {
    // parse throws before the assignment happens, so on failure `out` keeps its earlier value.
    out = nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& e) {
    error = std::string("malformed JSON (") + e.what() + ")";
    return false;
  } catch (const std::exception& e) {
    // Catches what is not a JSON error, such as running out of memory, so that the caller sees a
    // plain false.
    error = std::string("cannot be parsed (") + e.what() + ")";
    return false;
  }
  return true;
}

JsonRead ReadJsonFile(const std::string& path, size_t maxBytes, int maxDepth) {
  JsonRead j;
  FileRead r = ReadFileSafe(path, maxBytes);
  j.status = r.status;
  if (!r.ok()) {
    j.error = std::move(r.error);
    return j;
  }
  std::string_view text = r.text;
  // Drops a UTF-8 byte order mark, so the depth scan and the parser both start at the JSON text.
  // The substr is also valid on text shorter than three bytes.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::string why;
  if (!ParseJson(text, j.doc, why, maxDepth)) {
    j.status = FileRead::Status::Refused;
    j.error = path + ": " + why;
    j.doc = nullptr;
  }
  return j;
}

bool IsTemporaryName(std::string_view name) {
  // "<name>.tmp.XXXXXX" of this writer, "<name>.tmp" of the one before it.
  size_t at = name.rfind(kTempMark);
  // For "data.dat.tmp.Ab12Cd" the mark is found at 8, and 8 + 5 + 6 equals the length of 19.
  // Requiring at > 0 leaves out a name that has nothing in front of the mark.
  if (at != std::string_view::npos && at > 0 && name.size() == at + kTempMark.size() + 6) return true;
  return name.size() > 4 && name.substr(name.size() - 4) == ".tmp";
}

bool WriteFileAtomic(const std::string& path, std::string_view data) {
  const std::string dir = ParentOf(path);
  std::error_code ec;
  // The error code is not examined: if the folder could not be made, creating the temporary file
  // fails next and is logged there.
  fs::create_directories(dir, ec);
  // The temporary file must sit beside the target, because rename works only within one file
  // system. mkostemp overwrites the six X characters in place.
  std::string tmp = path + std::string(kTempMark) + "XXXXXX";
  // mkstemp creates a new file with a fresh name (O_CREAT|O_EXCL): it never opens what is already there.
  int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0) {
    spdlog::error("[Files] {}: cannot create a temporary file: {}", path, Errno());
    return false;
  }
  bool ok = WriteAll(fd, data);
  std::string why = ok ? "" : Errno();
  // The data has to reach the disk before the rename; otherwise a crash could leave the final name
  // on a file whose content was never stored.
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    why = Errno();
  }
  // close can report a late write error, so it counts as part of writing. An earlier reason is
  // kept, since it is the first cause.
  if (::close(fd) != 0 && ok) {
    ok = false;
    why = Errno();
  }
  if (!ok) {
    spdlog::error("[Files] {}: writing failed: {}", path, why);
    ::unlink(tmp.c_str());
    return false;
  }
  // The rename swaps the name in one step. If `path` is a link, the link itself is replaced and
  // its former target stays as it was.
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    spdlog::error("[Files] {}: cannot replace it: {}", path, Errno());
    ::unlink(tmp.c_str());
    return false;
  }
  SyncFolder(dir);
  return true;
}

bool AppendFileSafe(const std::string& path, std::string_view data, std::string* error) {
  std::string why, open;
  bool missing = false;
  int fd = -1;
  if (ResolveInsideDataFolder(path, open, why)) {
    // O_APPEND makes each write land at the current end of the file, even when another process has
    // extended it.
    fd = OpenRegular(open, O_WRONLY | O_APPEND | O_CREAT, why, missing);
  }
  if (fd < 0) {
    if (error) *error = why;
    return false;
  }
  bool ok = WriteAll(fd, data);
  // The reason is taken before close, which may overwrite errno.
  if (!ok) why = path + ": " + Errno();
  if (::close(fd) != 0 && ok) {
    ok = false;
    why = path + ": " + Errno();
  }
  if (!ok && error) *error = why;
  return ok;
}

// Uses lstat, so a link yields nothing even where ReadFileSafe would follow it.
std::optional<size_t> RegularFileSize(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return static_cast<size_t>(st.st_size);
}

std::optional<std::string> KeepAside(const std::string& path, const std::string& tag, std::string* error) {
  const std::string base = path + "." + tag + "-" + TimeStamp();
  // Tries the plain name first, then "-2" up to "-999". Only a taken name leads to another try;
  // other errors end the loop, since a different name would not help.
  for (int n = 1; n < 1000; ++n) {
    std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
    // Never over an earlier backup: the rename fails when the name is taken.
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) {
      SyncFolder(ParentOf(path));
      return aside;
    }
    if (errno == EEXIST) continue;
    if (errno == EINVAL || errno == ENOSYS) {
      // A file system without the no-replace rename: a hard link fails on a taken name just as well.
      if (::link(path.c_str(), aside.c_str()) == 0) {
        ::unlink(path.c_str());
        return aside;
      }
      if (errno == EEXIST) continue;
    }
    if (error) *error = Errno();
    return std::nullopt;
  }
  if (error) *error = "every backup name is taken";
  return std::nullopt;
}

std::vector<std::string> ListBackups(const std::string& stem, const std::string& ext) {
  std::vector<std::string> out;
  const fs::path dir = ParentOf(stem);
  const std::string prefix = fs::path(stem).filename().string() + "-";
  std::error_code ec;
  // The error-code overloads keep the iterator from throwing; a folder that cannot be opened gives
  // an empty list.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // The length test comes first, so that prefix and extension cannot overlap and something must
    // stand between them.
    if (name.size() > prefix.size() + ext.size() && name.compare(0, prefix.size(), prefix) == 0 &&
        name.compare(name.size() - ext.size(), ext.size(), ext) == 0 && !IsTemporaryName(name))
      out.push_back(it->path().string());
  }
  // The time stamp sorts by time, and a "-2" of the same second after the one without.
  auto key = [n = ext.size()](const std::string& name) {
    std::string_view s = std::string_view(name).substr(0, name.size() - n);
    size_t z = s.rfind('Z');
    // Without a counter after the 'Z' a backup ranks as number 1. A name ending in "Z-10" gives
    // the part up to 'Z' and the number 10, which sorts after 2, whereas plain text order would
    // put "-10" before "-2". The views point into the compared strings, so nothing may outlive the
    // comparison.
    if (z == std::string_view::npos || z + 1 == s.size() || s[z + 1] != '-') return std::pair(s, 1);
    return std::pair(s.substr(0, z + 1), std::atoi(std::string(s.substr(z + 2)).c_str()));
  };
  std::sort(out.begin(), out.end(), [&key](const std::string& a, const std::string& b) { return key(a) < key(b); });
  return out;
}

std::optional<std::string> WriteBackup(const std::string& stem, const std::string& ext, std::string_view data,
                                       int keep) {
  const std::string dir = ParentOf(stem);
  std::string tmp = stem + ext + std::string(kTempMark) + "XXXXXX";
  int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0) {
    spdlog::error("[Files] {}: cannot create a backup: {}", stem, Errno());
    return std::nullopt;
  }
  bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
  // close stands on the left of && so that the descriptor is released even when writing has
  // failed.
  ok = ::close(fd) == 0 && ok;
  if (!ok) {
    spdlog::error("[Files] {}: writing a backup failed: {}", stem, Errno());
    ::unlink(tmp.c_str());
    return std::nullopt;
  }
  const std::string base = stem + "-" + TimeStamp();
  // A new backup sorts after every earlier one of the same second, even when an older name was freed.
  int first = 1;
  for (const std::string& b : ListBackups(stem, ext)) {
    if (b.compare(0, base.size(), base) != 0) continue;
    const std::string rest = b.substr(base.size(), b.size() - base.size() - ext.size());
    // Takes one more than the highest number already used in this second: the plain name gives 2
    // and "-2" gives 3. If only "-3" remains after pruning, the new backup becomes "-4" rather
    // than reusing a freed lower name.
    first = std::max(first, rest.empty() ? 2 : rest[0] == '-' ? std::atoi(rest.c_str() + 1) + 1 : first);
  }
  std::optional<std::string> made;
  // The no-replace rename still decides, as another process may take a name after the listing;
  // only then is the next number tried.
  for (int n = first; n < first + 1000 && !made; ++n) {
    std::string name = (n == 1 ? base : base + "-" + std::to_string(n)) + ext;
    if (::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0) made = name;
    else if (errno != EEXIST) break;
  }
  if (!made) {
    spdlog::error("[Files] {}: cannot name a backup: {}", stem, Errno());
    ::unlink(tmp.c_str());
    return std::nullopt;
  }
  SyncFolder(dir);
  auto all = ListBackups(stem, ext);
  // Removes from the oldest end: with 7 backups and keep at 5, entries 0 and 1 go. A `keep` of
  // zero or less turns pruning off, and the subtraction cannot wrap because the loop stops once
  // the remainder equals `keep`.
  for (size_t i = 0; keep > 0 && all.size() - i > static_cast<size_t>(keep); ++i) ::unlink(all[i].c_str());
  return made;
}

// Looks only at direct entries of `dir`, not into subfolders. A folder that cannot be opened
// counts as nothing removed.
int RemoveStaleTemporaries(const std::string& dir) {
  DIR* d = ::opendir(dir.c_str());
  if (!d) return 0;
  int removed = 0;
  while (dirent* e = ::readdir(d)) {
    std::string_view name = e->d_name;
    if (!IsTemporaryName(name)) continue;
    const std::string path = dir + "/" + std::string(name);
    struct stat st {};
    // A folder of that name is not ours to remove; a file, FIFO or link is (unlink never follows a link).
    if (::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
    if (::unlink(path.c_str()) == 0) {
      ++removed;
      spdlog::info("[Files] removed {}, left by an interrupted save", path);
    }
  }
  ::closedir(d);
  return removed;
}

// Clearing both cached forms makes the next Path call choose, create and clean the folder afresh.
// An empty `dir` goes back to the environment's choice.
void DataFolder::SetOverride(const std::string& dir) {
  OverrideDir() = dir;
  ResolvedDir().clear();
  CanonicalDir().clear();
}

const std::string& DataFolder::Path() {
  std::string& dir = ResolvedDir();
  // The choice is made once; later changes to the environment have no effect until SetOverride
  // clears it.
  if (!dir.empty()) return dir;
  if (!OverrideDir().empty()) {
    dir = OverrideDir();
  } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    dir = std::string(xdg) + "/brick-puzzle";
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    dir = std::string(home) + "/.local/share/brick-puzzle";
  } else {
    dir = "./data";
  }
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  // Trailing slashes had to go first, because Inside expects the separator right after the folder:
  // "/tmp/x//" has become "/tmp/x".
  std::error_code ec;
  fs::create_directories(dir, ec);
  // The path is still returned, so callers see the problem again as failures on the individual
  // files.
  if (ec) spdlog::error("[DataFolder] cannot create {}: {}", dir, ec.message());
  // Comes after the creation, as realpath needs the folder to exist.
  CanonicalDir() = Canonical(dir);
  if (!CanonicalDir().empty()) RemoveStaleTemporaries(dir);
  return dir;
}

// Always returns a path under the folder: a refused name is mapped to the fixed name "invalid".
// Any ".." is refused, even inside a longer name such as "a..b", while a subfolder as in "a/b" is
// accepted.
std::string DataFolder::File(const std::string& name) {
  if (name.empty() || name.find("..") != std::string::npos || name[0] == '/') {
    spdlog::error("[DataFolder] refused file name '{}'", name);
    return Path() + "/invalid";
  }
  return Path() + "/" + name;
}

// Does not call Path, so it answers false before the folder is first resolved. Both spellings are
// tried because a caller may hold the path as configured or with its links resolved.
bool DataFolder::Contains(const std::string& path) {
  const std::string& dir = ResolvedDir();
  if (dir.empty()) return false;
  return Inside(path, dir) || Inside(path, CanonicalDir());
}

bool InsideFolder(const std::string& root, const std::string& relative, std::string& full) {
  if (relative.empty() || relative[0] == '/' || relative.find('\\') != std::string::npos) return false;
  std::error_code ec;
  // weakly_canonical resolves links in the part that exists and tidies the rest as text, so the
  // file need not exist yet.
  fs::path base = fs::weakly_canonical(fs::path(root), ec);
  if (ec) return false;
  fs::path p = fs::weakly_canonical(base / relative, ec);
  if (ec) return false;
  // Compares whole path components: for root "/a/b", the relative path "../bc/x" resolves to
  // "/a/bc/x", and "b" against "bc" stops the match before the root is used up.
  auto [b, r] = std::mismatch(base.begin(), base.end(), p.begin(), p.end());
  if (b != base.end()) return false;
  full = p.string();
  return true;
}

}  // namespace engine
