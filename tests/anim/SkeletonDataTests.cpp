/*
 * Checks that skeleton JSON either becomes a usable model or is refused with errors that say where
 * it went wrong. The in-memory tests take the fixture document, damage it or cut it short, and
 * hand it to the parser; the file tests send the same format through an asset database, by a first
 * load and by a reload. A refused asset still exists as an object, with valid() false and its
 * errors filled in, so the tests look at valid() before they use model().
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/anim/AnimTestSupport.h"
#include "support/LogCheck.h"

namespace animtest {
namespace {

using SkeletonDataTest = AnimFixture;

TEST_F(SkeletonDataTest, ParsesTheFixture) {
  SkeletonData* d = Data(Doc());
  ASSERT_TRUE(d->valid()) << (d->errors().empty() ? "" : d->errors().front());
  const SkeletonModel& m = *d->model();
  // Parents and slots are positions in their lists: bone 2 has bone 1 as its parent, and FindSlot
  // gives 2 for the third slot. Reordering the fixture changes these numbers.
  EXPECT_EQ(m.bones[2].parent, 1);
  EXPECT_EQ(m.FindSlot("front"), 2);
  // Asserted before the reference below is formed, as the event count is before events[0] and
  // events[1] are read: a failure then ends the test instead of reading through null or past the
  // end.
  ASSERT_NE(m.FindAnimation("beat"), nullptr);
  const Animation& beat = *m.FindAnimation("beat");
  EXPECT_FLOAT_EQ(beat.duration, 1.0f);
  ASSERT_EQ(beat.events.size(), 2u);
  // Keyed values override the event's defaults; the rest are inherited.
  EXPECT_EQ(beat.events[0].intValue, 7);
  EXPECT_EQ(beat.events[1].intValue, 2);
  EXPECT_EQ(beat.events[1].stringValue, "x");
  EXPECT_EQ(*beat.events[1].name, "ping");
}

TEST_F(SkeletonDataTest, RefusesBadReferencesNamingTheJsonPath) {
  testsupport::ExpectLoggedError("[AssetDatabase]");
  testsupport::ExpectLoggedError("[SkeletonData]");
  // One change to a good document, and the path its error must start with. The path is where the
  // reader meets the problem: swapping bones 1 and 2 puts the child at index 1, ahead of its
  // parent, so bones[1].parent is expected.
  struct Case {
    const char* name;
    std::function<void(json&)> spoil;
    const char* path;
  } cases[] = {
      {"unknown parent", [](json& j) { j["bones"][2]["parent"] = "leg"; }, "bones[2].parent"},
      {"child before its parent", [](json& j) { std::swap(j["bones"][1], j["bones"][2]); }, "bones[1].parent"},
      {"duplicate bone", [](json& j) { j["bones"][2]["name"] = "arm"; }, "bones[2].name"},
      {"slot on unknown bone", [](json& j) { j["slots"][1]["bone"] = "tail"; }, "slots[1].bone"},
      {"unknown sprite", [](json& j) { j["skins"]["default"]["mid"]["a"]["sprite"] = "t/missing"; }, "skins.default.mid.a.sprite"},
      {"skin for unknown slot", [](json& j) { j["skins"]["default"]["hat"] = json::object(); }, "skins.default.hat"},
      {"animation of unknown bone", [](json& j) { j["animations"]["raise"]["bones"]["leg"] = json::object(); }, "animations.raise.bones.leg"},
      {"animation of unknown slot", [](json& j) { j["animations"]["raise"]["slots"]["hat"] = json::object(); }, "animations.raise.slots.hat"},
      {"keys out of order", [](json& j) { j["animations"]["raise"]["bones"]["arm"]["rotate"][1]["time"] = -1; }, "animations.raise.bones.arm.rotate[1].time"},
      {"unknown curve", [](json& j) { j["animations"]["raise"]["bones"]["arm"]["rotate"][0]["curve"] = "bouncy"; }, "animations.raise.bones.arm.rotate[0].curve"},
      {"unknown event", [](json& j) { j["animations"]["beat"]["events"][1]["name"] = "pong"; }, "animations.beat.events[1].name"},
      {"attachment key no skin has", [](json& j) { j["animations"]["raise"]["slots"]["front"]["attachment"][0]["name"] = "zz"; }, "animations.raise.slots.front.attachment[0].name"},
      {"wrong type", [](json& j) { j["bones"][1]["x"] = "far"; }, "bones[1].x"},
      {"bones not a list", [](json& j) { j["bones"] = 3; }, "bones"},
      {"slots missing", [](json& j) { j.erase("slots"); }, "slots"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // spoil edits the document in place, so each case starts from a fresh one; otherwise the
    // damage would add up from case to case.
    json doc = Doc();
    c.spoil(doc);
    SkeletonData* d = Data(doc);
    EXPECT_FALSE(d->valid());
    EXPECT_EQ(d->model(), nullptr);
    bool named = false;
    // rfind from position 0 can match only at the start of the error. The added colon makes the
    // path exact: for the path "bones", an error at bones[1].x does not count. Further errors
    // beside the named one are accepted.
    for (const std::string& e : d->errors()) named = named || e.rfind(std::string(c.path) + ":", 0) == 0;
    EXPECT_TRUE(named) << "errors: " << (d->errors().empty() ? "none" : d->errors().front());
  }
}

TEST_F(SkeletonDataTest, RefusesTruncatedOrHostileText) {
  testsupport::ExpectLoggedError("[SkeletonData]");
  const std::string full = Doc().dump();
  // Besides the cut-off document there is valid JSON of the wrong shape, a list instead of an
  // object, and two well-formed objects with extreme numbers. The value 1e300 fits a double but
  // not a float, which ends near 3.4e38.
  for (const std::string& text : {full.substr(0, full.size() / 2), std::string("[1, 2, 3]"), std::string(""),
                                  std::string(R"({"bones": [{"name": "r"}], "slots": [], "animations": {"a": {"events": [{"time": 1e30}]}}})"),
                                  std::string(R"({"bones": [{"name": "r", "x": 1e300}], "slots": []})")}) {
    SCOPED_TRACE(text.substr(0, 40));
    // The key comes from the text's length, so a text added here needs a length of its own to get
    // a key of its own.
    auto* d = engine.assets().Create<SkeletonData>("t/text" + std::to_string(text.size()));
    EXPECT_FALSE(d->ParseText(text));
    EXPECT_FALSE(d->valid());
    EXPECT_FALSE(d->errors().empty());
  }
}

TEST_F(SkeletonDataTest, AFileReadsTheSameWhenLoadedAndWhenReloaded) {
  testsupport::ExpectLoggedError("[SkeletonData]");
  // The process id keeps test programs running at the same time out of each other's folders.
  const std::filesystem::path root = std::filesystem::temp_directory_path() / ("skeleton_files_" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "skeletons");
  engine::AssetDatabase db(root.string());
  struct Case {
    const char* name;
    const char* text;
    bool valid;
  } cases[] = {
      {"bones and slots", R"({"type": "SkeletonData", "bones": [{"name": "root"}], "slots": []})", true},
      {"optional sections null",
       R"({"type": "SkeletonData", "bones": [{"name": "root"}], "slots": [], "skins": null, "events": null, "animations": null})", true},
      {"no sections at all", R"({"type": "SkeletonData"})", false},
      {"slots left out", R"({"type": "SkeletonData", "bones": [{"name": "root"}]})", false},
      {"bones null", R"({"type": "SkeletonData", "bones": null, "slots": []})", false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new key per case, s0 to s4, so that no Load can be answered with the asset of an earlier
    // case.
    const std::string key = "skeletons/s" + std::to_string(n++);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load reads it.
    std::ofstream(root / (key + ".json")) << c.text;
    auto* d = db.Load<SkeletonData>(key);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->valid(), c.valid);
    EXPECT_EQ(d->errors().empty(), c.valid) << "a refused file says why";
    EXPECT_EQ(d->Reload(), c.valid) << "read again, the same file reads the same way";
  }
  std::filesystem::remove_all(root);
}

TEST_F(SkeletonDataTest, LoadsThroughTheAssetDatabaseAndFailsSoftlyWhenMissing) {
  testsupport::ExpectLoggedError("[AssetDatabase]");
  // A missing file gives null, unlike a file with refused content, which gives an object that is
  // not valid.
  EXPECT_EQ(engine.assets().Load("skeletons/does_not_exist"), nullptr);
  auto* king = engine.assets().Load<SkeletonData>("skeletons/king");
  ASSERT_NE(king, nullptr);
  EXPECT_TRUE(king->valid()) << (king->errors().empty() ? "" : king->errors().front());
}

}  // namespace
}  // namespace animtest
