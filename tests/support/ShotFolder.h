#pragma once
// Frames a test saves for a person to look at go in the test's own temporary folder
// (`<tmp>/shots_<pid>_<suite>_<test>`, logged on stderr), never in the folder the test runs in.
// The folder is removed when the test passes and kept when it fails. When SCREENSHOT_DIR names a
// folder, each saved frame is copied there too (the place to look at frames of passing tests).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace testsupport {

class ShotFolder {
 public:
  /// The running test's folder; made when the first frame goes in.
  ShotFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string test = info ? std::string(info->test_suite_name()) + "_" + info->name() : "none";
    dir_ = std::filesystem::temp_directory_path() / ("shots_" + std::to_string(::getpid()) + "_" + test);
  }
  ~ShotFolder() {
    if (::testing::Test::HasFailure()) return;
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  ShotFolder(const ShotFolder&) = delete;
  ShotFolder& operator=(const ShotFolder&) = delete;

  const std::filesystem::path& path() const { return dir_; }
  /// The path of `name` in the folder, which is made if need be.
  std::string operator()(const std::string& name) const {
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    return (dir_ / name).string();
  }

  /// Saves the renderer's last frame as `name` in the folder; false when it could not be written.
  template <class Renderer>
  bool Save(Renderer& renderer, const std::string& name) const {
    const std::filesystem::path file = (*this)(name);
    if (!renderer.SavePNG(file.string())) return false;
    std::fprintf(stderr, "frame: %s\n", file.string().c_str());
    if (const char* keep = std::getenv("SCREENSHOT_DIR")) {
      std::error_code ec;
      std::filesystem::copy_file(file, std::filesystem::path(keep) / name, std::filesystem::copy_options::overwrite_existing, ec);
    }
    return true;
  }

 private:
  std::filesystem::path dir_;
};

}  // namespace testsupport
