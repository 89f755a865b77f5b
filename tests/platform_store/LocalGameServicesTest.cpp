// The game-services stand-in: accounts across "devices" sharing one store, cloud data, hostile
// keys and values, caps, scripted failures and a damaged store.
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "StoreTestSupport.h"
#include "platform/gameservices/LocalGameServices.h"
#include "platform/signin/IdentityToken.h"
#include "platform/signin/LocalAccountPicker.h"
#include "support/LogCheck.h"

using namespace platform;

namespace {
// Plays several devices against one backend. Devices made under different names have their own
// session file but open the same store file, and making a device again under an old name stands
// for the next run of the app. Most helpers make one request, run the Dispatch clock for a second
// and return what the callback got, so a test reads as straight-line code.
class LocalGameServicesTest : public store_test::StoreTest {
 protected:
  // A device: its own session file, the shared backend store.
  std::unique_ptr<LocalGameServices> Device(const std::string& name, bool initialize = true,
                                            LocalGameServicesConfig config = {}) {
    // Both paths replace whatever the passed config holds, so a test can choose caps but still
    // shares the store.
    config.storePath = Path("shared_game_services.db");
    config.sessionPath = Path(name + "_session.json");
    // The clock reads now_ through the fixture at each call, so moving now_ in a test also moves
    // the time for devices already made.
    if (!config.clock) config.clock = [this] { return now_; };
    auto d = std::make_unique<LocalGameServices>(config);
    if (initialize) {
      // EXPECT rather than ASSERT, because a gtest ASSERT returns void and this function has to
      // return the device.
      EXPECT_TRUE(Await<ServiceResult>([&](auto cb) { d->Initialize(cb); }).ok());
    }
    return d;
  }
  // Makes a request, checks it is answered once and not inside the call, returns the answer.
  template <class R, class Start>
  static R Await(Start start) {
    // Stays empty until an answer arrives, which keeps "no answer" apart from any answer the
    // service could give.
    std::optional<R> out;
    int calls = 0;
    // The trailing pack takes any further callback arguments and drops them, so the same helper
    // could serve requests that answer with more than a result.
    start([&](const R& r, auto&&...) {
      out = r;
      ++calls;
    });
    // Checked before the clock moves: a callback run from inside the request would already have
    // made this 1.
    EXPECT_EQ(calls, 0) << "answered inside the request";
    Run(1);
    EXPECT_EQ(calls, 1);
    // With no answer the caller gets an error instead of reading an empty optional; the count
    // check above has already failed the test by then.
    return out.value_or(R{ServiceError::StoreUnavailable, "no answer"});
  }
  static std::pair<ServiceResult, std::string> Anonymous(LocalGameServices& d) {
    std::pair<ServiceResult, std::string> out;
    d.SignInAnonymously([&](const ServiceResult& r, const std::string& id) { out = {r, id}; });
    Run(1);
    return out;
  }
  static std::pair<ServiceResult, std::string> WithProvider(LocalGameServices& d, const std::string& provider,
                                                           const std::string& token) {
    // Starts as a failure, so a request that is never answered cannot pass an ok() check.
    std::pair<ServiceResult, std::string> out{{ServiceError::StoreUnavailable, "no answer"}, ""};
    d.SignInWithProvider(provider, token, [&](const ServiceResult& r, const std::string& id) { out = {r, id}; });
    Run(1);
    return out;
  }
  static ServiceResult Link(LocalGameServices& d, const std::string& provider, const std::string& token) {
    return Await<ServiceResult>([&](auto cb) { d.LinkWithProvider(provider, token, cb); });
  }
  static std::pair<ServiceResult, CloudKey> Save(LocalGameServices& d, const std::string& key, const Bytes& v) {
    std::pair<ServiceResult, CloudKey> out{{ServiceError::StoreUnavailable, "no answer"}, {}};
    d.SaveBytes(key, v, [&](const ServiceResult& r, const CloudKey& k) { out = {r, k}; });
    Run(1);
    return out;
  }
  // The two halves say different things: the result tells whether the request worked, the optional
  // whether the key had a value.
  static std::pair<ServiceResult, std::optional<Bytes>> Load(LocalGameServices& d, const std::string& key) {
    std::pair<ServiceResult, std::optional<Bytes>> out{{ServiceError::StoreUnavailable, "no answer"}, std::nullopt};
    d.LoadBytes(key, [&](const ServiceResult& r, const std::optional<Bytes>& b) { out = {r, b}; });
    Run(1);
    return out;
  }
  static std::vector<CloudKey> List(LocalGameServices& d) {
    std::vector<CloudKey> out;
    // The result is checked here since only the list is returned. An empty list from this helper
    // therefore means no keys only when this check ran and passed.
    d.ListKeys([&](const ServiceResult& r, const std::vector<CloudKey>& k) {
      EXPECT_TRUE(r.ok()) << r.message;
      out = k;
    });
    Run(1);
    return out;
  }
  // Copies by iterator range, so a nul inside the string is kept and no terminator is added.
  static Bytes B(const std::string& s) { return Bytes(s.begin(), s.end()); }
  // A fixed starting time lets tests compare modifiedAt exactly instead of allowing for a real
  // clock.
  int64_t now_ = 1'800'000'000;
};
}  // namespace

// Two devices must get different players although they share the store, and a device must find its
// own player again after a restart or a plain sign-out.
TEST_F(LocalGameServicesTest, EachDeviceKeepsItsOwnAnonymousPlayerAcrossRuns) {
  auto a = Device("a");
  auto b = Device("b");
  auto [ra, playerA] = Anonymous(*a);
  auto [rb, playerB] = Anonymous(*b);
  ASSERT_TRUE(ra.ok() && rb.ok());
  EXPECT_FALSE(playerA.empty());
  EXPECT_NE(playerA, playerB);
  EXPECT_EQ(a->PlayerId(), playerA);
  EXPECT_TRUE(a->SignedInWith().empty());

  // The new device is built and initialized before the assignment destroys the old one, so for a
  // moment both have the same two files in use.
  a = Device("a");  // the next run on device A
  EXPECT_FALSE(a->IsSignedIn());
  // A restarted device begins signed out, yet signing in brings back the same id. The store is
  // common to both devices, so what sets this one apart is its session file.
  EXPECT_EQ(Anonymous(*a).second, playerA);
  // The argument decides whether the credentials are forgotten. With false, the next anonymous
  // sign-in returns to playerA; with true, it can't.
  a->SignOut(false);
  EXPECT_EQ(Anonymous(*a).second, playerA);
  a->SignOut(true);  // credentials forgotten: a new anonymous player
  EXPECT_NE(Anonymous(*a).second, playerA);
}

// Follows one provider account from a picker login through linking on device A to a sign-in on
// device B, which must arrive at A's player.
TEST_F(LocalGameServicesTest, ALinkedProviderAccountReachesTheSamePlayerOnAnotherDevice) {
  auto a = Device("a");
  const std::string playerA = Anonymous(*a).second;
  // The provider as the player meets it: pick an account, get a token.
  LocalAccountPicker facebook(provider_id::kFaceBook);
  facebook.Initialize(nullptr);
  Run(1);
  Credentials creds;
  facebook.Login({"public_profile", "email"}, [&](const LoginResult& r) { creds = r.credentials; });
  Run(1);
  // The login callback fills creds while the clock runs. An empty token here means it failed or
  // never answered, and linking would then test nothing.
  ASSERT_FALSE(creds.token.empty());
  EXPECT_TRUE(Link(*a, provider_id::kFaceBook, creds.token).ok());
  EXPECT_TRUE(Link(*a, provider_id::kFaceBook, creds.token).ok());  // linking again changes nothing

  auto b = Device("b");
  // B first gets an anonymous player of its own, so the provider sign-in below has to switch
  // players rather than merely fill an empty device.
  const std::string anonB = Anonymous(*b).second;
  b->SignOut(false);
  // Only the user id is carried over from the picker; the token is minted again, so the match has
  // to rest on the account and not on a token kept by device A.
  auto [r, playerB] = WithProvider(*b, provider_id::kFaceBook, IdentityToken::Mint(provider_id::kFaceBook, creds.userId));
  ASSERT_TRUE(r.ok()) << r.message;
  EXPECT_EQ(playerB, playerA);
  EXPECT_NE(anonB, playerA);
  EXPECT_EQ(b->SignedInWith(), provider_id::kFaceBook);

  // A provider account nobody linked yet gets a player of its own, the same one every time.
  auto c = Device("c");
  const std::string fresh = WithProvider(*c, provider_id::kApple, IdentityToken::Mint(provider_id::kApple, "apple.9")).second;
  EXPECT_FALSE(fresh.empty());
  EXPECT_NE(fresh, playerA);
  c->SignOut(false);
  // Signing in a second time must find the player made by the first sign-in. A service that made a
  // new player for each sign-in would pass the checks above and fail here.
  EXPECT_EQ(WithProvider(*c, provider_id::kApple, IdentityToken::Mint(provider_id::kApple, "apple.9")).second, fresh);
}

// Each refused link has to give its own error and leave the device's player as it was.
TEST_F(LocalGameServicesTest, LinkingAndProviderSignInRefuseWhatTheyMust) {
  auto owner = Device("owner");
  Anonymous(*owner);
  // Sets up both AlreadyLinked rows: fb.1 now belongs to owner's player, and owner's player now
  // has its Facebook account.
  ASSERT_TRUE(Link(*owner, provider_id::kFaceBook, IdentityToken::Mint(provider_id::kFaceBook, "fb.1")).ok());
  auto other = Device("other");
  const std::string otherPlayer = Anonymous(*other).second;
  auto signedOut = Device("signed_out");

  // Each row is meant to break one rule. The fb.3 token is genuine and linked to nobody, so only
  // the provider mismatch can refuse it; the a.1 token is genuine too, so only the missing sign-in
  // can. The device pointers are borrowed from the unique_ptrs above, which outlive the table.
  struct Case {
    const char* name;
    LocalGameServices* device;
    std::string provider, token;
    ServiceError error;
  } cases[] = {
      {"credentials of another account", other.get(), provider_id::kFaceBook,
       IdentityToken::Mint(provider_id::kFaceBook, "fb.1"), ServiceError::AlreadyLinked},
      {"a second account of one provider", owner.get(), provider_id::kFaceBook,
       IdentityToken::Mint(provider_id::kFaceBook, "fb.2"), ServiceError::AlreadyLinked},
      {"forged token", other.get(), provider_id::kFaceBook, "lt1.66622e31.00.00", ServiceError::InvalidCredentials},
      {"another provider's token", other.get(), provider_id::kGooglePlayGame,
       IdentityToken::Mint(provider_id::kFaceBook, "fb.3"), ServiceError::InvalidCredentials},
      {"signed out", signedOut.get(), provider_id::kApple, IdentityToken::Mint(provider_id::kApple, "a.1"),
       ServiceError::NotSignedIn},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Link(*c.device, c.provider, c.token).error, c.error);
  }
  // The refused links were tried on this device, so its player id must still be the one from
  // before the loop.
  EXPECT_EQ(other->PlayerId(), otherPlayer);
  // A bad token at sign-in, unlike at linking, could leave a half-made session, so the id and the
  // signed-in state are checked as well as the error.
  auto [r, id] = WithProvider(*signedOut, provider_id::kFaceBook, "not a token");
  EXPECT_EQ(r.error, ServiceError::InvalidCredentials);
  EXPECT_TRUE(id.empty());
  EXPECT_FALSE(signedOut->IsSignedIn());
}

TEST_F(LocalGameServicesTest, CloudDataSavedOnOneDeviceLoadsByteForByteOnAnother) {
  auto a = Device("a");
  Anonymous(*a);
  const std::string token = IdentityToken::Mint(provider_id::kGooglePlayGame, "g.1");
  ASSERT_TRUE(Link(*a, provider_id::kGooglePlayGame, token).ok());
  Bytes blob;
  // Neighbouring bytes differ because of the odd multiplier, and the shifted part changes every
  // 128 bytes, so lost, repeated or moved blocks show up in the comparison.
  for (int i = 0; i < 70000; ++i) blob.push_back(static_cast<uint8_t>((i * 131) ^ (i >> 7)));
  // A zero byte near the start would cut the value to ten bytes or fewer if it were handled as a C
  // string.
  blob[10] = 0;
  // JSON text holding escaped JSON, with a non-ASCII letter, so one extra or missing round of
  // escaping changes it.
  const std::string doc = R"({"fileData":"{\"coin\":120,\"name\":\"Zoë \\\"Z\\\"\"}"})";
  ASSERT_TRUE(Save(*a, "progress", B(doc)).first.ok());
  ASSERT_TRUE(Save(*a, "blob", blob).first.ok());
  ASSERT_TRUE(Save(*a, "empty", {}).first.ok());

  auto b = Device("b");
  ASSERT_TRUE(WithProvider(*b, provider_id::kGooglePlayGame, token).first.ok());
  EXPECT_EQ(Load(*b, "blob").second, blob);
  // An empty value is still a value: this compares with an optional that holds zero bytes, which
  // is not equal to nullopt.
  EXPECT_EQ(Load(*b, "empty").second, Bytes{});
  std::optional<std::string> text;
  b->LoadText("progress", [&](const ServiceResult&, const std::optional<std::string>& t) { text = t; });
  Run(1);
  EXPECT_EQ(text, doc);
  auto keys = List(*b);
  // Must stop the test when the count is wrong, because the lines below index into the list.
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0].key, "blob");
  EXPECT_EQ(keys[0].size, blob.size());

  // The last write wins, and a write moves the key's lock and time.
  now_ += 60;
  auto [r, rec] = Save(*b, "progress", B("newer"));
  ASSERT_TRUE(r.ok());
  EXPECT_NE(rec.writeLock, keys[1].writeLock);
  EXPECT_EQ(rec.modifiedAt, now_);
  // Device A has been signed in since before B's write, so it must read the shared store again and
  // not an earlier copy of its own.
  EXPECT_EQ(Load(*a, "progress").second, B("newer"));

  // Another player sees none of it; a missing key is a missing value, not an error.
  auto c = Device("c");
  Anonymous(*c);
  auto [missing, none] = Load(*c, "progress");
  EXPECT_TRUE(missing.ok());
  EXPECT_FALSE(none);
  EXPECT_TRUE(List(*c).empty());
  EXPECT_TRUE(Await<ServiceResult>([&](auto cb) { b->DeleteKey("progress", cb); }).ok());
  // Tests the optional, not the result: the key deleted on B no longer has a value on A.
  EXPECT_FALSE(Load(*a, "progress").second);
  // Deleting a key that is already gone succeeds, so a repeated delete needs no special handling
  // by the caller.
  EXPECT_TRUE(Await<ServiceResult>([&](auto cb) { b->DeleteKey("progress", cb); }).ok());
}

// Keys and values that look like SQL, wildcards, paths or binary data must come back unchanged and
// must not touch another player's data.
TEST_F(LocalGameServicesTest, HostileKeysAndValuesRoundTripAsData) {
  auto a = Device("a");
  Anonymous(*a);
  auto bystander = Device("bystander");
  Anonymous(*bystander);
  // The same key is also saved by the first player below, so a statement that lost its player
  // condition would overwrite or return this value.
  ASSERT_TRUE(Save(*bystander, "progress", B("safe")).first.ok());
  // Keyed by cloud key so that each listed record can be looked up whatever order the list has.
  // The nul entry gives its length, 10 (3 + 1 + 6), because a plain literal would end at the nul.
  const std::map<std::string, std::string> hostile = {
      {"it's", "O'Brien's \"save\""},
      {"x'); DROP TABLE cloud_data; --", "'); DELETE FROM players; --"},
      {"progress' OR '1'='1", "1' OR '1'='1"},
      {"%_*?", "%"},
      {"../../etc/passwd", "/dev/null"},
      {"ключ 鍵 🔑", "значение"},
      {"progress", std::string("nul\0inside", 10)},
  };
  for (const auto& [k, v] : hostile) ASSERT_TRUE(Save(*a, k, B(v)).first.ok()) << k;
  auto keys = List(*a);
  ASSERT_EQ(keys.size(), hostile.size());
  // Walks what the store lists rather than what was saved, so a key altered on the way in is
  // caught by the lookup.
  for (const auto& rec : keys) {
    ASSERT_TRUE(hostile.count(rec.key)) << rec.key;
    EXPECT_EQ(Load(*a, rec.key).second, B(hostile.at(rec.key))) << rec.key;
  }
  EXPECT_EQ(Load(*bystander, "progress").second, B("safe"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "etc"));
}

// Uses small caps so the limits are reached with little data, and checks after the refusals that
// the stored value and the free slots are untouched.
TEST_F(LocalGameServicesTest, BadKeysOversizedValuesAndTooManyKeysAreRefusedAndChangeNothing) {
  LocalGameServicesConfig config;
  config.maxValueBytes = 1000;
  config.maxKeysPerPlayer = 3;
  auto a = Device("a", true, config);
  Anonymous(*a);
  ASSERT_TRUE(Save(*a, "k1", Bytes(1000, 'x')).first.ok());  // exactly the cap
  // The first four rows break the key rules with a one-byte value. The last uses the existing key
  // k1 with 1001 bytes, one over the cap, so it is a refused rewrite rather than a refused new
  // key.
  struct Case {
    const char* name;
    std::string key;
    size_t size;
    ServiceError error;
  } cases[] = {
      {"empty key", "", 1, ServiceError::InvalidKey},
      {"long key", std::string(256, 'k'), 1, ServiceError::InvalidKey},
      {"newline in key", "a\nb", 1, ServiceError::InvalidKey},
      {"nul in key", std::string("a\0b", 3), 1, ServiceError::InvalidKey},
      {"value over the cap", "k1", 1001, ServiceError::ValueTooLarge},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Save(*a, c.key, Bytes(c.size, 'y')).first.error, c.error);
  }
  // Still the 1000 bytes of 'x' from the first save, so the refused rewrite neither cut nor
  // replaced them.
  EXPECT_EQ(Load(*a, "k1").second, Bytes(1000, 'x'));
  EXPECT_EQ(Load(*a, "").first.error, ServiceError::InvalidKey);
  ASSERT_TRUE(Save(*a, "k2", B("2")).first.ok());
  ASSERT_TRUE(Save(*a, "k3", B("3")).first.ok());
  // k1, k2 and k3 fill the cap of 3. That k2 and k3 were accepted also shows that the refused
  // saves above took up no slot.
  EXPECT_EQ(Save(*a, "k4", B("4")).first.error, ServiceError::TooManyKeys);
  EXPECT_TRUE(Save(*a, "k3", B("3 again")).first.ok());  // rewriting a key is no new key
  EXPECT_EQ(List(*a).size(), 3u);
}

// Covers errors that come from the order of calls and errors set through Script(), and checks that
// neither kind lasts beyond its cause.
TEST_F(LocalGameServicesTest, ScriptedFailuresAnswerWithTheirErrorAndTheNextRequestRecovers) {
  // Passing false leaves out Initialize, so requests reach a device that was never set up; they
  // must still be answered, with an error.
  auto cold = Device("cold", false);
  EXPECT_EQ(Anonymous(*cold).first.error, ServiceError::NotInitialized);
  EXPECT_EQ(Load(*cold, "k").first.error, ServiceError::NotInitialized);

  auto a = Device("a");
  EXPECT_EQ(Save(*a, "k", B("v")).first.error, ServiceError::NotSignedIn);
  // This flag holds until it is cleared, whereas failNext below is used up one entry per request.
  a->Script().offline = true;
  EXPECT_EQ(Anonymous(*a).first.error, ServiceError::Offline);
  EXPECT_FALSE(a->IsSignedIn());
  a->Script().offline = false;
  ASSERT_TRUE(Anonymous(*a).first.ok());  // a failed sign-in does not stick
  // Traced through the next four requests: the first save fails offline, None lets the second save
  // through, the load fails with StoreUnavailable, and the last load finds the list used up and
  // returns "v2".
  a->Script().failNext = {ServiceError::Offline, ServiceError::None, ServiceError::StoreUnavailable};
  EXPECT_EQ(Save(*a, "k", B("v1")).first.error, ServiceError::Offline);
  EXPECT_TRUE(Save(*a, "k", B("v2")).first.ok());
  EXPECT_EQ(Load(*a, "k").first.error, ServiceError::StoreUnavailable);
  EXPECT_EQ(Load(*a, "k").second, B("v2"));
}

TEST_F(LocalGameServicesTest, RequestsAnswerInTheOrderTheyWereMade) {
  auto a = Device("a");
  Anonymous(*a);
  std::vector<std::string> seen;
  // Writes "-" for a missing value, so a load that ran before the first save leaves a visible
  // entry.
  auto record = [&](const ServiceResult&, const std::optional<std::string>& t) { seen.push_back(t.value_or("-")); };
  a->LoadText("k", record);
  // Saves are given no callback here; their effect is seen only through the loads around them.
  a->SaveText("k", "first", nullptr);
  a->LoadText("k", record);
  a->SaveText("k", "second", nullptr);
  a->LoadText("k", record);
  // All five requests are waiting before the clock first moves. If saves ran ahead of loads, the
  // three loads would all see "second" instead of "-", "first", "second".
  Run(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"-", "first", "second"}));
}

// Both files are damaged before the device first opens them. The device has to work at once, and
// the old store bytes must still be there to look at.
TEST_F(LocalGameServicesTest, ADamagedStoreFileIsKeptAsideAndANewOneStarted) {
  // Tells the log check up front that errors with this tag belong to this test.
  testsupport::ExpectLoggedError("[GameServices]");
  const std::string garbage = "this is not a database, just forty-odd bytes of text\n";
  Write("shared_game_services.db", garbage);
  // JSON cut off before its closing brace, so the session file can't be parsed either.
  Write("a_session.json", "{\"install\": 42");
  auto a = Device("a");
  EXPECT_TRUE(Anonymous(*a).first.ok());
  EXPECT_TRUE(Save(*a, "k", B("v")).first.ok());
  auto kept = engine::ListBackups(Path("shared_game_services.db.corrupt"), "");
  // Guards the kept[0] below, and also shows that the damaged store was set aside once and not
  // again by later requests.
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(engine::ReadFileText(kept[0]), garbage);
  EXPECT_EQ(engine::ListBackups(Path("a_session.json.corrupt"), "").size(), 1u);
}
