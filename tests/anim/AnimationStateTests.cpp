#include "tests/anim/AnimTestSupport.h"

namespace animtest {
namespace {

// Animations of exactly known length: "one" lasts 1 s, "two" 2 s, "events" 1 s with events at
// 0, 0.5 and 1 (the last instant).
json TimingDoc() {
  json doc = AnimFixture::Doc();
  doc["events"] = {{"e", json::object()}};
  doc["animations"] = json::parse(R"({
    "one": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 10}]}}},
    "two": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 2, "angle": 20}]}}},
    "events": {"events": [{"time": 0, "name": "e", "int": 0}, {"time": 0.5, "name": "e", "int": 1},
                          {"time": 1, "name": "e", "int": 2}]}
  })");
  return doc;
}

class State : public AnimFixture {
 protected:
  State() : model(Data(TimingDoc())->model()), state(model) {}
  std::string Current(int track = 0) {
    TrackEntry* e = state.GetCurrent(track).Get();
    return e ? e->animation().name : "";
  }
  std::shared_ptr<const SkeletonModel> model;
  AnimationState state;
};

TEST_F(State, QueuedEntryStartsAfterTheCurrentEndsPlusItsDelay) {
  state.SetAnimation(0, "one", false);
  state.AddAnimation(0, "two", false, 0.5f);
  state.AddAnimation(0, "one", true, 0);
  state.Update(1.2f);
  EXPECT_EQ(Current(), "one");
  state.Update(0.4f);  // 1.6: 0.1 s past the end plus delay
  ASSERT_EQ(Current(), "two");
  EXPECT_NEAR(state.GetCurrent(0)->trackTime(), 0.1, 1e-5);
  state.Update(2.0f);  // a step that crosses the next hand-over keeps the surplus
  ASSERT_EQ(Current(), "one");
  EXPECT_TRUE(state.GetCurrent(0)->loop());
  EXPECT_NEAR(state.GetCurrent(0)->trackTime(), 0.1, 1e-5);
}

TEST_F(State, QueueingBehindALoopWaitsForTheLoopInProgress) {
  state.SetAnimation(0, "one", true);
  state.Update(1.25f);
  state.AddAnimation(0, "two", false, 0);
  state.Update(0.7f);  // 1.95: still in the second loop
  EXPECT_EQ(Current(), "one");
  state.Update(0.1f);
  EXPECT_EQ(Current(), "two");
  EXPECT_NEAR(state.GetCurrent(0)->trackTime(), 0.05, 1e-5);
}

TEST_F(State, AddOnAnEmptyTrackWaitsForItsDelayAndAppliesNothingMeanwhile) {
  Skeleton s(model);
  state.AddAnimation(1, "one", false, 0.5f);
  state.Update(0.25f);
  state.Apply(s);
  EXPECT_FLOAT_EQ(s.FindBone("arm")->rotation, 90);  // untouched set-up value
  state.Update(0.5f);
  state.Apply(s);
  EXPECT_NEAR(s.FindBone("arm")->rotation, 90 + 2.5f, 1e-4);
}

TEST_F(State, CompletionFiresOnceWhenNotLoopingAndPerLoopWhenLooping) {
  int once = 0, looped = 0, ended = 0;
  TrackEntryHandle a = state.SetAnimation(0, "one", false);
  a->onComplete = [&](TrackEntry&) { ++once; };
  TrackEntryHandle b = state.SetAnimation(1, "one", true);
  b->onComplete = [&](TrackEntry&) { ++looped; };
  b->onEnd = [&](TrackEntry&) { ++ended; };
  for (int i = 0; i < 10; ++i) state.Update(0.25f);  // 2.5 s in small steps
  EXPECT_EQ(once, 1);
  EXPECT_EQ(looped, 2);
  state.Update(3.0f);  // one step over three loop ends
  EXPECT_EQ(once, 1);
  EXPECT_EQ(looped, 5);
  EXPECT_EQ(b->completions(), 5);
  EXPECT_EQ(Current(0), "one");  // a finished entry holds its last frame
  state.ClearTrack(1);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(b);  // the handle knows its entry is gone
}

TEST_F(State, ALoopTooShortToCountEndsALongStepWithItsLoopsCapped) {
  // A key time of 1e-30 s makes a loop so short that a 10,000 s step covers about 1e34 of them.
  json doc = AnimFixture::Doc();
  doc["animations"] = json::parse(R"({"blink": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0},
                                                                           {"time": 1e-30, "angle": 5}]}}}})");
  AnimationState st(Data(doc)->model());
  TrackEntryHandle e = st.SetAnimation(0, "blink", true);
  st.Update(1e4f);
  EXPECT_GT(e->completions(), 0);
  EXPECT_LE(e->completions(), 257) << "one step reports at most 256 loops past the first";
}

TEST_F(State, EventsFireOnceEachAcrossLoopWrapsAndLargeSteps) {
  struct Case {
    const char* name;
    bool loop;
    std::vector<float> steps;
    std::vector<int> want;  // the events' int values in order
  } cases[] = {
      {"small steps, one play-through", false, {0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f}, {0, 1, 2}},
      {"step landing exactly on keys", false, {0.5f, 0.5f, 0.5f}, {0, 1, 2}},
      {"one step past the end", false, {5.0f}, {0, 1, 2}},
      // Looping: the last instant (1) and the next loop's first (0) are the same moment; both fire.
      {"step across a wrap", true, {0.75f, 0.5f}, {0, 1, 2, 0}},
      {"one step over two loops", true, {2.25f}, {0, 1, 2, 0, 1, 2, 0}},
      {"zero and negative steps", true, {0.0f, -1.0f, 0.25f}, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnimationState st(model);
    std::vector<int> got;
    std::vector<std::string> names;
    st.onEvent = [&](TrackEntry&, const EventKey& e) {
      got.push_back(e.intValue);
      names.push_back(*e.name);
    };
    st.SetAnimation(0, "events", c.loop);
    for (float dt : c.steps) st.Update(dt);
    EXPECT_EQ(got, c.want);
    if (!names.empty()) {
      EXPECT_EQ(names.front(), "e");
    }
  }
}

TEST_F(State, NewEntriesCrossfadeFromTheOneTheyReplace) {
  struct Case {
    const char* next;
    bool queued;
    float halfway, after;  // arm rotation over set-up, halfway through the fade and after it
  } cases[] = {
      {"two", false, (10 + 2.5f) / 2, 5},  // both key the arm: from the old pose to the new
      {"events", false, 5, 0},              // only the old one does: back to set-up
      {"two", true, (10 + 2.5f) / 2, 5},    // a queued entry fades in over the one it follows
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.next);
    Skeleton s(model);
    AnimationState st(model);
    st.defaultMix = 0.5f;
    st.SetAnimation(0, "one", false);
    if (c.queued) st.AddAnimation(0, c.next, false);
    st.Update(1.0f);  // "one" holds at 10
    if (!c.queued) st.SetAnimation(0, c.next, false);
    auto rotation = [&] {
      s.SetToSetupPose();
      st.Apply(s);
      return s.FindBone("arm")->rotation - 90;
    };
    st.Update(0.25f);
    EXPECT_NEAR(rotation(), c.halfway, 1e-3);
    st.Update(0.25f);
    EXPECT_NEAR(rotation(), c.after, 1e-3);
  }
  // Without a mix the new entry shows at once.
  AnimationState st(model);
  Skeleton s(model);
  st.SetAnimation(0, "one", false);
  st.Update(1.0f);
  st.SetAnimation(0, "events", false);
  st.Apply(s);
  EXPECT_FLOAT_EQ(s.FindBone("arm")->rotation, 90);
}

TEST_F(State, TimeScaleScalesEveryTrack) {
  state.timeScale = 2;
  state.SetAnimation(0, "one", false);
  state.SetAnimation(3, "two", false);
  state.Update(0.25f);
  EXPECT_NEAR(state.GetCurrent(0)->trackTime(), 0.5, 1e-6);
  EXPECT_NEAR(state.GetCurrent(3)->trackTime(), 0.5, 1e-6);
}

TEST_F(State, HandlesOutliveTheirEntriesAndCallbacksMayChangeTracks) {
  TrackEntryHandle first = state.SetAnimation(0, "one", false);
  ASSERT_TRUE(first);
  first->onComplete = [&](TrackEntry&) { state.SetAnimation(0, "two", true); };  // replaces itself
  int endedFirst = 0;
  first->onEnd = [&](TrackEntry& e) { endedFirst += e.ended() ? 1 : 0; };
  state.Update(1.5f);
  EXPECT_FALSE(first);
  EXPECT_EQ(first.Get(), nullptr);
  EXPECT_EQ(endedFirst, 1);
  EXPECT_EQ(Current(), "two");

  TrackEntryHandle queued = state.AddAnimation(0, "one", false);
  state.ClearTracks();
  EXPECT_FALSE(queued);
  EXPECT_EQ(Current(), "");

  TrackEntryHandle orphan;
  {
    AnimationState gone(model);
    orphan = gone.SetAnimation(0, "one", true);
    EXPECT_TRUE(orphan);
  }
  EXPECT_FALSE(orphan);
}

TEST_F(State, MisuseIsRefusedWithoutEffect) {
  EXPECT_FALSE(state.SetAnimation(0, "nonsense", true));
  EXPECT_FALSE(state.SetAnimation(-1, "one", true));
  EXPECT_FALSE(state.AddAnimation(AnimationState::kMaxTracks, "one", true));
  state.ClearTrack(99);
  state.Update(1e30f);
  EXPECT_EQ(Current(), "");
  // A skeleton of another model is not posed.
  Skeleton other(Data(Doc())->model());
  state.SetAnimation(0, "one", false);
  state.Update(0.5f);
  state.Apply(other);
  EXPECT_FLOAT_EQ(other.FindBone("arm")->rotation, 90);
}

}  // namespace
}  // namespace animtest
