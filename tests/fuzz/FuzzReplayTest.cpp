// Every input a fuzz target once failed on, kept under regressions/<target>/, runs again through the
// same entry function, in this build's compiler and sanitizers: a fault that comes back fails here
// (a crash, a sanitizer report, or a broken promise, which aborts) without a fuzzing build.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "fuzz/targets/FuzzTargets.h"

namespace fs = std::filesystem;

namespace {

struct Kept {
  std::string target;
  fs::path file;
};

std::vector<Kept> KeptInputs() {
  std::vector<Kept> out;
  for (const auto& dir : fs::directory_iterator(GAME_FUZZ_REGRESSIONS)) {
    if (!dir.is_directory()) continue;
    for (const auto& f : fs::directory_iterator(dir.path()))
      if (f.is_regular_file()) out.push_back({dir.path().filename().string(), f.path()});
  }
  std::sort(out.begin(), out.end(), [](const Kept& a, const Kept& b) { return a.file < b.file; });
  return out;
}

class KeptFuzzInput : public ::testing::TestWithParam<Kept> {};

TEST_P(KeptFuzzInput, RunsThroughItsTarget) {
  const Kept& k = GetParam();
  const fuzz::Target* target = fuzz::FindTarget(k.target);
  ASSERT_NE(target, nullptr) << k.file << " is kept for \"" << k.target << "\", which is no fuzz target";
  std::ifstream in(k.file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::string input = bytes.str();
  EXPECT_EQ(target->run(reinterpret_cast<const uint8_t*>(input.data()), input.size()), 0);
}

INSTANTIATE_TEST_SUITE_P(Regressions, KeptFuzzInput, ::testing::ValuesIn(KeptInputs()),
                         [](const ::testing::TestParamInfo<Kept>& info) {
                           std::string name = info.param.target + "_" + info.param.file.filename().string();
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(KeptFuzzInput);

}  // namespace
