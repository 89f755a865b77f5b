// The data folder, atomic writes and the preferences store.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "support/LogCheck.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// Checks file writing and the preferences store against a scratch data folder. The folder override
// and the loaded preferences are process-wide state, so SetUp points the folder at an empty
// directory first and reloads the preferences second, which makes each test begin with no stored
// values. The tests then compare what the preferences answer from memory with what is on disk.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder.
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
  testsupport::ExpectLoggedError("[DataFolder]");
  std::string path = DataFolder::File("progress.dat");
  ASSERT_TRUE(WriteFileAtomic(path, "first"));
  ASSERT_TRUE(WriteFileAtomic(path, "second"));
  EXPECT_EQ(ReadFileText(path).value_or(""), "second");
  for (const auto& e : fs::directory_iterator(DataFolder::Path()))
    EXPECT_FALSE(IsTemporaryName(e.path().filename().string())) << e.path();
  EXPECT_FALSE(ReadFileText(DataFolder::File("absent")).has_value());
  // A name that would leave the data folder is mapped to a fixed name inside it, so the caller
  // still gets a usable path.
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
  // A file that does not parse leaves the preferences empty, and its content is set aside as one
  // backup instead of being lost.
  Preferences::Reload();
  EXPECT_FALSE(Preferences::HasKey("volume"));
  EXPECT_EQ(ListBackups(DataFolder::File("prefs.json.corrupt"), "").size(), 1u);
}

TEST_F(FilesTest, PreferencesAreWrittenOncePerFrameAndOnlyWhenChanged) {
  Preferences::Reload();
  const std::string path = DataFolder::File("prefs.json");
  Preferences::SetInt("a", 1);
  {
    Preferences::FrameScope frame;  // as the engine holds one through each frame
    // Inside a frame Save reports success although the write is still to come, so true here does
    // not mean that the file exists.
    ASSERT_TRUE(Preferences::Save());
    EXPECT_FALSE(fs::exists(path)) << "not written during the frame";
    Preferences::SetInt("b", 2);
    ASSERT_TRUE(Preferences::Save());
  }
  ASSERT_TRUE(fs::exists(path)) << "written as the frame ends";
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("a"), 1);
  EXPECT_EQ(Preferences::GetInt("b"), 2) << "the one write holds every change of the frame";

  // With the file deleted, any write would bring it back, so its absence shows that Save skipped
  // the work.
  fs::remove(path);
  EXPECT_TRUE(Preferences::Save());
  EXPECT_FALSE(fs::exists(path)) << "nothing changed since the last write: nothing written";
  Preferences::SetInt("b", 2);
  EXPECT_TRUE(Preferences::Save());
  EXPECT_FALSE(fs::exists(path)) << "the same value again is no change";
  Preferences::SetInt("b", 3);
  {
    Preferences::FrameScope frame;
    Preferences::Save();
    Preferences::Reload();  // a save asked for during the frame is not lost by a reload
  }
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("b"), 3);
}
