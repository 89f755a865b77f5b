// The data folder, atomic writes and the preferences store.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/io/Files.h"
#include "engine/io/Preferences.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("files_test_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    DataFolder::SetOverride(dir_.string());
    Preferences::Reload();
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};
}  // namespace

TEST_F(FilesTest, AtomicWriteReplacesWholeFilesAndLeavesNoTemporary) {
  std::string path = DataFolder::File("progress.dat");
  ASSERT_TRUE(WriteFileAtomic(path, "first"));
  ASSERT_TRUE(WriteFileAtomic(path, "second"));
  EXPECT_EQ(ReadFileText(path).value_or(""), "second");
  for (const auto& e : fs::directory_iterator(DataFolder::Path()))
    EXPECT_FALSE(IsTemporaryName(e.path().filename().string())) << e.path();
  EXPECT_FALSE(ReadFileText(DataFolder::File("absent")).has_value());
  EXPECT_EQ(DataFolder::File("../escape"), DataFolder::Path() + "/invalid");
}

TEST_F(FilesTest, PreferencesPersistAndSurviveACorruptFile) {
  Preferences::SetInt("volume", 7);
  Preferences::SetString("lang", "de");
  Preferences::SetFloat("scale", 0.5f);
  ASSERT_TRUE(Preferences::Save());
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("volume"), 7);
  EXPECT_EQ(Preferences::GetString("lang"), "de");
  EXPECT_FLOAT_EQ(Preferences::GetFloat("scale"), 0.5f);
  EXPECT_EQ(Preferences::GetInt("lang", -1), -1) << "a value of another type reads as the fallback";

  std::ofstream(DataFolder::File("prefs.json")) << "{\"volume\": 7,";  // cut off mid-write by someone else
  Preferences::Reload();
  EXPECT_FALSE(Preferences::HasKey("volume"));
  EXPECT_EQ(ListBackups(DataFolder::File("prefs.json.corrupt"), "").size(), 1u);
}
