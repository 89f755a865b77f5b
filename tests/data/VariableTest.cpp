// Variable assets: clamping, read-only, default on enable, raise only on change, persistence,
// references and loading from asset files.
#include <vector>

#include "DataTestSupport.h"
#include "framework/variables/Variables.h"

using namespace game;

namespace {

// Drives typed variable assets through writes, reads and re-enabling, and compares the value they
// hold with the notifications that come out. Most cases create a variable, set its fields directly
// and subscribe, so that one write shows up both as a return value and as entries in local lists
// or counters. A persistent variable has the Data store as a second place for its value, so those
// tests bring the store up with Start first, except the one that checks what happens without it.
class VariableTest : public datatest::DataEngineTest {
 protected:
  template <class V>
  V* Make(const std::string& key) {
    return assets().Create<V>(key);
  }
  /// Records the untyped raises and the value-event values of `v`.
  template <class V, class T>
  void Record(V* v, std::vector<T>& values, int& raises) {
    // Both listeners keep references to the caller's locals, while subs_ lives as long as the
    // fixture. The variable must therefore not raise after the test body has returned.
    subs_.push_back(v->Listen([&raises] { ++raises; }));
    subs_.push_back(v->Listen([&values](const T& x) { values.push_back(x); }));
  }
  std::vector<Subscription> subs_;
};

}  // namespace

TEST_F(VariableTest, ClampedWritesStoreTheBoundAndRaiseWithIt) {
  struct Case {
    int written, held;
  };
  auto* v = Make<IntVariable>("variables/hearts");
  v->_isClamped = true;
  v->_minClampedValue = 0;
  v->_maxClampedValue = 10;
  std::vector<int> values;
  int raises = 0;
  Record(v, values, raises);
  // Each held value differs from the one before it (0, then 10, 0, 7, 10), so all four writes
  // raise. The order matters: 10 straight after 15 would be the same held value and would not
  // raise.
  for (Case c : {Case{15, 10}, Case{-3, 0}, Case{7, 7}, Case{10, 10}}) {
    EXPECT_EQ(v->SetValue(c.written), c.held) << c.written;
    EXPECT_EQ(v->Value(), c.held);
  }
  EXPECT_EQ(values, (std::vector<int>{10, 0, 7, 10}));
  EXPECT_EQ(raises, 4);

  auto* f = Make<FloatVariable>("variables/volume");
  f->_isClamped = true;
  f->_minClampedValue = 0.f;
  f->_maxClampedValue = 1.f;
  EXPECT_EQ(f->SetValue(1.5f), 1.f);
  EXPECT_TRUE(f->Clampable());
  EXPECT_FALSE(Make<BoolVariable>("variables/flag")->Clampable());
  EXPECT_FALSE(Make<StringVariable>("variables/name")->Clampable());
}

TEST_F(VariableTest, OnlyChangesRaise) {
  auto* v = Make<IntVariable>("variables/coins");
  std::vector<int> values;
  int raises = 0;
  Record(v, values, raises);
  v->SetValue(5);
  v->SetValue(5);
  v->SetValue(6);
  EXPECT_EQ(values, (std::vector<int>{5, 6}));
  EXPECT_EQ(raises, 2);

  auto* f = Make<FloatVariable>("variables/speed");
  std::vector<float> fv;
  int fr = 0;
  Record(f, fv, fr);
  f->SetValue(1.0f);
  f->SetValue(1.0f + 1e-8f);  // within the float epsilon: the same value
  EXPECT_EQ(fr, 1);
}

TEST_F(VariableTest, ReadOnlyRefusesWritesWithOrWithoutAWarning) {
  for (bool warn : {true, false}) {
    auto* v = Make<StringVariable>(warn ? "variables/ro_warn" : "variables/ro_quiet");
    // Assigning the field bypasses SetValue, which is how a value gets in before the variable is
    // locked.
    v->_value = "fixed";
    v->_readOnly = true;
    v->_raiseWarning = warn;
    int raises = 0;
    auto sub = v->Listen([&] { ++raises; });
    EXPECT_EQ(v->SetValue("changed"), "fixed");
    EXPECT_EQ(v->Value(), "fixed");
    EXPECT_EQ(raises, 0);
    // The int cannot be unpacked as a string, and the exception shows that the type is still
    // checked on a read-only variable instead of the write being quietly dropped.
    EXPECT_THROW(v->SetBaseValue(std::any(42)), std::bad_any_cast);
  }
}

TEST_F(VariableTest, EnablingResetsToTheDefaultWithoutRaising) {
  auto* v = Make<IntVariable>("variables/level_time");
  v->_useDefaultValue = true;
  v->_defaultValue = 60;
  // Written before the listener is attached, so this raise is not counted below.
  v->SetValue(12);
  int raises = 0;
  auto sub = v->Listen([&] { ++raises; });
  // Setting the default fields changes nothing by itself; going through Disable and Enable is what
  // applies them.
  v->Disable();
  v->Enable();
  EXPECT_EQ(v->Value(), 60);
  EXPECT_EQ(raises, 0);
  v->SetValue(60);
  EXPECT_EQ(raises, 1) << "the value seen before enabling (12) is the one changes are measured against";
}

TEST_F(VariableTest, PersistentVariablesLiveInTheStoreAcrossARestart) {
  settings_.useEncryption = true;
  Start();
  auto* coins = Make<IntVariable>("variables/coins");
  coins->_persistWithGameData = true;
  coins->_dataKey = "game_coin";
  coins->_defaultValue = 100;
  // _useDefaultValue is not set here, so the fallback for an absent key does not depend on it. The
  // read also leaves the store as it was, which the next check confirms.
  EXPECT_EQ(coins->Value(), 100) << "an absent key reads as the default";
  EXPECT_FALSE(Data::Contains("game_coin"));
  coins->SetValue(250);
  EXPECT_EQ(Data::Get("game_coin", 0), 250);
  ASSERT_TRUE(Data::Save());

  Start();  // the next run
  // A different asset key with the same _dataKey: the stored value is found by _dataKey, whatever
  // the asset is called.
  auto* again = Make<IntVariable>("variables/coins_next_run");
  again->_persistWithGameData = true;
  again->_dataKey = "game_coin";
  again->_useDefaultValue = true;
  again->_defaultValue = 100;
  // For a plain variable this cycle would put 100 in place of the value; here the stored 250 has
  // to survive it.
  again->Disable();
  again->Enable();
  EXPECT_EQ(again->Value(), 250) << "the stored value wins over the default";
  Data::Set("game_coin", 300);
  EXPECT_EQ(again->Value(), 300) << "every read goes through the store";

  auto* plain = Make<IntVariable>("variables/no_key");
  plain->_persistWithGameData = true;  // no key: a plain variable
  plain->SetValue(9);
  EXPECT_EQ(plain->Value(), 9);
  // The whole store is compared, so the 9 written to the variable without a key would show up if
  // it had leaked in.
  EXPECT_EQ(Data::Get(), R"({"data":{"game_coin":300}})");
}

TEST_F(VariableTest, VariablesSharingAKeyShareTheValueButRaiseOnTheirOwnWrites) {
  Start();
  auto* a = Make<IntVariable>("variables/a");
  auto* b = Make<IntVariable>("variables/b");
  for (auto* v : {a, b}) {
    v->_persistWithGameData = true;
    v->_dataKey = "shared";
  }
  std::vector<int> av, bv;
  int ar = 0, br = 0;
  Record(a, av, ar);
  Record(b, bv, br);
  // This read has to come before a's write, because it fixes b's baseline at 0. From there b's
  // write of 4 raises although the store already holds 4, the second 4 does not, and 5 does, which
  // gives {4, 5}.
  EXPECT_EQ(b->Value(), 0);
  a->SetValue(4);
  EXPECT_EQ(b->Value(), 4);
  EXPECT_EQ(br, 0);
  b->SetValue(4);
  EXPECT_EQ(br, 1) << "b measures changes against 0, the value of its first read, not against a's write";
  b->SetValue(4);
  EXPECT_EQ(br, 1);
  b->SetValue(5);
  EXPECT_EQ(bv, (std::vector<int>{4, 5}));
  EXPECT_EQ(a->Value(), 5);
  EXPECT_EQ(ar, 1) << "a raises only for its own write";
}

TEST_F(VariableTest, WithoutAStoreReadsKeepTheValueAndWritesFail) {
  Data::Initialize(nullptr);
  auto* v = Make<BoolVariable>("variables/sound_on");
  v->_persistWithGameData = true;
  v->_dataKey = "sound_on";
  // Set through the field, since SetValue would already throw without a store.
  v->_value = true;
  EXPECT_TRUE(v->Value());
  int raises = 0;
  auto sub = v->Listen([&] { ++raises; });
  // The write runs in three steps: the value in memory changes, the store write throws, and the
  // raise is never reached. A caller that catches this error is left with the new value in memory
  // and no notification.
  EXPECT_THROW(v->SetValue(false), DataNotInitializedError);
  EXPECT_EQ(raises, 0);
  EXPECT_FALSE(v->_value) << "the value changed before the store write failed";
}

TEST_F(VariableTest, ValueListenersAreCalledInOrderAfterTheUntypedOnesWithTheStoredValue) {
  Start();
  auto* v = Make<IntVariable>("variables/stars");
  v->_persistWithGameData = true;
  v->_dataKey = "game_star";
  v->_isClamped = true;
  v->_maxClampedValue = 3;
  std::vector<std::string> trace;
  auto s1 = v->Listen([&] { trace.push_back("untyped1"); });
  auto s2 = v->Listen([&] { trace.push_back("untyped2"); });
  auto s3 = v->Listen([&](const int& x) { trace.push_back("value1=" + std::to_string(x)); });
  auto s4 = v->Listen([&](const int& x) { trace.push_back("value2=" + std::to_string(x)); });
  v->SetValue(8);
  // The 8 is clamped to 3 before anyone is told. Untyped listeners run last subscribed first,
  // while value listeners run in the order they subscribed, and the whole untyped group comes
  // first.
  EXPECT_EQ(trace, (std::vector<std::string>{"untyped2", "untyped1", "value1=3", "value2=3"}));
}

TEST_F(VariableTest, AssetFilesAndReferencesWireVariablesByKey) {
  Start();
  // Stored before the asset is loaded, so the variable reads 4 and not its default of 5.
  Data::Set("energy_count", 4);
  WriteAsset("variables/energy", {{"type", "IntVariable"},
                                  {"_persistWithGameData", true},
                                  {"_dataKey", "energy_count"},
                                  {"_isClamped", true},
                                  {"_minClampedValue", 0},
                                  {"_maxClampedValue", 5},
                                  {"_defaultValue", 5}});
  WriteAsset("variables/end_time", {{"type", "DateTimeVariable"}, {"_value", "2026-12-31T23:59:59Z"}});
  auto* energy = assets().Load<IntVariable>("variables/energy");
  ASSERT_NE(energy, nullptr);
  EXPECT_EQ(energy->Value(), 4);
  // 9 is cut to the upper bound 5, and that 5 is what the reference reads further down.
  EXPECT_EQ(energy->SetValue(9), 5);
  auto* end = assets().Load<DateTimeVariable>("variables/end_time");
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end->Value(), DateTime::FromFields(2026, 12, 31, 23, 59, 59, 0, DateTimeKind::Utc));

  IntReference ref(7);
  EXPECT_EQ(ref.Value(), 7);
  // Assigning a variable also switches the reference out of constant mode, so the 7 no longer
  // counts.
  ref.SetVariable(energy);
  EXPECT_EQ(ref.Value(), 5);
  ref.SetValue(2);
  EXPECT_EQ(Data::Get("energy_count", 0), 2) << "a reference in variable mode writes the variable";
  IntReference loaded;
  engine::LoadContext ctx("test");
  engine::Codec<IntReference>::Read(loaded, {{"_useConstant", false}, {"_variable", "variables/energy"}}, ctx, "ref");
  ASSERT_TRUE(ctx.ok());
  // The asset key in the data leads to the very object loaded above, not to a second copy, so both
  // references see the same writes.
  EXPECT_EQ(loaded.Variable(), energy);
  EXPECT_EQ(int(loaded), 2);
}

TEST_F(VariableTest, TypesTheStoreCannotHoldStayInMemoryAndScenesStayReadOnly) {
  Start();
  WriteAsset("variables/spawn_point", {{"type", "Vector2Variable"},
                                       {"_persistWithGameData", true},
                                       {"_dataKey", "spawn_point"},
                                       {"_value", {1, 2}}});
  WriteAsset("variables/menu_scene", {{"type", "SceneVariable"},
                                      {"_value", {{"_sceneName", "menu"}, {"_sceneIndex", 3}}}});
  auto* point = assets().Load<Vector2Variable>("variables/spawn_point");
  ASSERT_NE(point, nullptr);
  // The persistence flag and key are set in the asset, yet the write neither throws nor reaches
  // the store: the value is simply kept in memory.
  EXPECT_EQ(point->SetValue(engine::Vec2{3, 4}), (engine::Vec2{3, 4}));
  EXPECT_EQ(point->Value(), (engine::Vec2{3, 4}));
  EXPECT_FALSE(Data::Contains("spawn_point"));

  auto* scene = assets().Load<SceneVariable>("variables/menu_scene");
  ASSERT_NE(scene, nullptr);
  // The asset does not mention _readOnly; a scene variable reports it regardless, and the write
  // below is ignored without an exception.
  EXPECT_TRUE(scene->ReadOnly());
  scene->SetValue(SceneInfo{"other", 1, true});
  EXPECT_EQ(scene->Value()._sceneName, "menu");
  EXPECT_TRUE(scene->Value().IsSceneInBuildSettings());
}
