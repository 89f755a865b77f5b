#include "engine/io/Files.h"

#include <spdlog/spdlog.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace fs = std::filesystem;

std::optional<std::string> ReadFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream buf;
  buf << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return buf.str();
}

bool WriteFileAtomic(const std::string& path, const std::string& data) {
  std::error_code ec;
  fs::path target(path);
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  std::string tmp = path + ".tmp";
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) {
    spdlog::error("[Files] cannot write {}", tmp);
    return false;
  }
  bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
  ok = std::fflush(f) == 0 && ok;
  ok = fsync(fileno(f)) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  if (!ok) {
    spdlog::error("[Files] writing {} failed", tmp);
    std::remove(tmp.c_str());
    return false;
  }
  fs::rename(tmp, target, ec);
  if (ec) {
    spdlog::error("[Files] cannot replace {}: {}", path, ec.message());
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

namespace {
std::string& OverrideDir() {
  static std::string dir;
  return dir;
}
std::string& ResolvedDir() {
  static std::string dir;
  return dir;
}
}  // namespace

void DataFolder::SetOverride(const std::string& dir) {
  OverrideDir() = dir;
  ResolvedDir().clear();
}

const std::string& DataFolder::Path() {
  std::string& dir = ResolvedDir();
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
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) spdlog::error("[DataFolder] cannot create {}: {}", dir, ec.message());
  return dir;
}

std::string DataFolder::File(const std::string& name) {
  if (name.empty() || name.find("..") != std::string::npos || name[0] == '/') {
    spdlog::error("[DataFolder] refused file name '{}'", name);
    return Path() + "/invalid";
  }
  return Path() + "/" + name;
}

}  // namespace engine
