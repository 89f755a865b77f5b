// The progress file: save and reload, encryption, unreadable files, interrupted saves, auto-save.
#include <signal.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "DataTestSupport.h"
#include "framework/data/AESStringEncryptor.h"

#include <openssl/evp.h>

#include <limits>
#include "support/LogCheck.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

// Checks the progress file on disk: what is written, what a later start reads back, and what
// happens to damaged files, interrupted saves and wrong keys. A test writes through one service
// and then calls Start() for a new one, which stands for a restart because it has only the file to
// read from. The ProgressFileTest cases run once with plain JSON and once encrypted, while other
// tests call the encryptor or the serializer directly. Settings must be changed before Start(),
// since the service is built from them there. A file that cannot be read becomes the text
// "<missing>", so comparisons fail with a readable message.
std::string ReadAll(const std::string& path) { return engine::ReadFileText(path).value_or("<missing>"); }

// The temporary stream closes at the end of the statement, so the bytes are in the file before a
// service opens it. Binary mode keeps them unchanged.
void WriteRaw(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Finds backups by the start of their name and ignores the rest. Directory order is unspecified,
// so callers should rely on the count or on a single entry.
std::vector<fs::path> Backups(const fs::path& dir) {
  std::vector<fs::path> out;
  for (auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().rfind("data.dat.corrupt-", 0) == 0) out.push_back(e.path());
  return out;
}

// Runs the test body in a given zone, restoring the previous one.
class ScopedZone {
 public:
  explicit ScopedZone(const char* tz) {
    // Copied into a string at once, because the pointer from getenv may stop being valid when
    // setenv changes the variable.
    if (const char* old = std::getenv("TZ")) old_ = old;
    ::setenv("TZ", tz, 1);
    ::tzset();
  }
  ~ScopedZone() {
    // A variable that was not set before is removed again, since an empty TZ is not the same as
    // none.
    if (old_) ::setenv("TZ", old_->c_str(), 1);
    else ::unsetenv("TZ");
    ::tzset();
  }

 private:
  std::optional<std::string> old_;
};

// The parameter selects the file form: false for plain JSON, true for encrypted text.
class ProgressFileTest : public datatest::DataFolderTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    settings_.useEncryption = GetParam();
  }
};

}  // namespace

TEST_P(ProgressFileTest, EveryKindSurvivesASaveAndARestart) {
  ScopedZone zone("Asia/Bangkok");  // a zone with an offset, so local times must carry it
  // 5,000,000 units of 100 nanoseconds are half a second, which the plain file shows as .5
  // followed by the zone offset +07:00.
  const DateTime local = DateTime::FromFields(2026, 12, 26, 9, 15, 30, 5'000'000, DateTimeKind::Local);
  const DateTime utc = DateTime::FromFields(2027, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
  // A fraction of one unit, the smallest step, shows that no precision is lost on the way to the
  // file and back.
  const DateTime plain = DateTime::FromFields(2026, 6, 1, 12, 0, 0, 1, DateTimeKind::Unspecified);
  {
    auto first = Start();
    EXPECT_FALSE(fs::exists(FilePath())) << "nothing is written before the first save";
    Data::Set("game_coin", 1250);
    Data::Set("game_star", -3);
    Data::Set("energy_immortal", true);
    Data::Set("music_on", false);
    Data::Set("profile_name", "Kim 金");
    Data::Set("energy_count_start_time_increase", local);
    Data::Set("pass_time_end", utc);
    Data::Set("plain_time", plain);
    // The empty last entry must survive and not be dropped as blank.
    Data::Set("gift_codes_used", StringList{"WELCOME", "XMAS", ""});
    Data::Set("empty_list", StringList{});
    // This is 2^53 + 1, which a double cannot hold; passing through one would turn the final 3
    // into a 2.
    Data::Set("total_revenue_micros", int64_t{9'007'199'254'740'993});
    Data::Set("ratio", 0.1);
    ASSERT_TRUE(Data::Save());
  }
  std::string onDisk = ReadAll(FilePath());
  if (!GetParam()) {
    EXPECT_EQ(onDisk.front(), '{');
    EXPECT_NE(onDisk.find("\"energy_count_start_time_increase\":\"2026-12-26T09:15:30.5+07:00\""), std::string::npos)
        << onDisk;
    EXPECT_EQ(onDisk.find('\n'), std::string::npos) << "written compactly";
  } else {
    // The Base64 alphabet has no brace, so finding one would mean plain JSON reached the file.
    EXPECT_EQ(onDisk.find('{'), std::string::npos) << "encrypted files are Base64 text";
  }

  auto second = Start();
  EXPECT_EQ(Data::Get("game_coin", 0), 1250);
  EXPECT_EQ(Data::Get("game_star", 0), -3);
  EXPECT_TRUE(Data::Get("energy_immortal", false));
  EXPECT_FALSE(Data::Get("music_on", true));
  EXPECT_EQ(Data::Get<std::string>("profile_name", ""), "Kim 金");
  EXPECT_EQ(Data::Get("energy_count_start_time_increase", DateTime{}), local);
  EXPECT_EQ(Data::Get("pass_time_end", DateTime{}), utc);
  EXPECT_EQ(Data::Get("plain_time", DateTime{}), plain);
  EXPECT_EQ(Data::Get("gift_codes_used", StringList{"default"}), (StringList{"WELCOME", "XMAS", ""}));
  // The non-empty default tells a stored empty list apart from a missing key.
  EXPECT_EQ(Data::Get("empty_list", StringList{"default"}), StringList{});
  EXPECT_EQ(Data::Get<int64_t>("total_revenue_micros", 0), 9'007'199'254'740'993);
  // Compared exactly: the written digits must read back to the very same double.
  EXPECT_EQ(Data::Get("ratio", 0.0), 0.1);

  ASSERT_TRUE(Data::Save());
  // In encrypted form this also needs the same key, IV and text to give the same ciphertext each
  // time.
  EXPECT_EQ(ReadAll(FilePath()), onDisk) << "saving an unchanged store writes the same bytes";
  EXPECT_FALSE(fs::exists(FilePath() + ".tmp"));
}

TEST_P(ProgressFileTest, UnreadableFilesAreKeptAsideBeforeTheStoreStartsEmpty) {
  testsupport::ExpectLoggedError("[GameDataService]");
  // Encrypted with the right key when encryption is on, so it gets through decryption and is
  // refused only because an array is not a store.
  const std::string valid = GetParam() ? *AESStringEncryptor(settings_.aesKey, settings_.aesIV).Encrypt("[1]")
                                       : std::string("[1]");
  const std::string otherKey = *AESStringEncryptor("another_key", settings_.aesIV).Encrypt(R"({"data":{"a":1}})");
  struct Case {
    const char* name;
    std::string content;
  };
  // Most of these rows stay plain text in both modes, so with encryption on they already fail at
  // decryption. In plain mode the deeply nested row reaches the parser, where one level of
  // recursion per bracket could exhaust the stack.
  std::vector<Case> cases = {
      {"garbage", "\x01\x02 not a store"},
      {"truncated JSON", R"({"data":{"game_coin":12)"},
      {"empty file", ""},
      {"a document that is not a store", valid},
      {"\"data\" is not an object", R"({"data":[1,2]})"},
      {"nested a million levels deep", "{\"data\":{\"x\":" + std::string(1'000'000, '[') + std::string(1'000'000, ']') + "}}"},
  };
  // Only {"data": {...}} is a store: every other document is kept aside too, never taken as an empty store.
  for (const char* doc : {"null", R"({"foo": 1})", R"({"data": null})", "{}"})
    cases.push_back({doc, GetParam() ? *AESStringEncryptor(settings_.aesKey, settings_.aesIV).Encrypt(doc) : doc});
  if (GetParam()) {
    cases.push_back({"plain text while encryption is on", R"({"data":{"a":1}})"});
    cases.push_back({"another key", otherKey});
    // The 16-byte document encrypts to 32 bytes, or 44 Base64 characters. Cutting 8 leaves 36
    // characters, or 27 bytes, which is not a whole number of 16-byte blocks.
    cases.push_back({"truncated ciphertext", otherKey.substr(0, otherKey.size() - 8)});
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the backup of the previous case, so the count below must be exactly one.
    for (auto& b : Backups(dir_)) fs::remove(b);
    WriteRaw(FilePath(), c.content);
    auto service = Start();
    EXPECT_EQ(service->size(), 0u);
    auto backups = Backups(dir_);
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(service->backupPath(), backups[0].string());
    EXPECT_EQ(ReadAll(backups[0].string()), c.content) << "the backup holds the unreadable bytes unchanged";
    Data::Set("game_coin", 3);
    ASSERT_TRUE(Data::Save());
    // One key means that only the new value is in the file and nothing of the damaged content came
    // back.
    EXPECT_EQ(Start()->size(), 1u) << "the new file reads back";
  }
}

TEST_P(ProgressFileTest, ASaveKilledMidWriteLeavesTheOldFileReadable) {
  {
    Start();
    Data::Set("game_coin", 100);
    ASSERT_TRUE(Data::Save());
  }
  const std::string before = ReadAll(FilePath());
  // The child gets its own copy of Data and the settings but shares the folder on disk, so only
  // its file writes are visible to the parent.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child saves a larger store; its writer dies after half of the temporary file.
    auto service = std::make_shared<FileDataService>(settings_);
    Data::Initialize(service);
    for (int i = 0; i < 2000; ++i) Data::Set("key_" + std::to_string(i), i);
    // Stands in for the normal writer and stops before the temporary file could take the place of
    // the real one.
    service->SetWriter([](const std::string& path, const std::string& data) {
      FILE* f = std::fopen((path + ".tmp").c_str(), "wb");
      std::fwrite(data.data(), 1, data.size() / 2, f);
      // SIGKILL discards buffered output, so without the flush the half-written file might be
      // empty.
      std::fflush(f);
      ::kill(::getpid(), SIGKILL);
      return true;
    });
    Data::Save();
    // Reached only if the kill did not end the process. It skips the normal exit path, so the
    // child neither continues with other tests nor removes the parent's folder.
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Proves that the child died from a signal; an ordinary exit would mean the interruption never
  // took place.
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(ReadAll(FilePath()), before);
  auto service = Start();
  EXPECT_EQ(Data::Get("game_coin", 0), 100);
  // The leftover temporary file must not be taken for a corrupt store.
  EXPECT_TRUE(Backups(dir_).empty());
  Data::Set("game_coin", 101);
  ASSERT_TRUE(Data::Save()) << "a stale temporary file does not block the next save";
  // A single key shows that none of the child's 2000 keys reached the real file.
  EXPECT_EQ(Start()->size(), 1u);
}

TEST_P(ProgressFileTest, AFailedWriteKeepsTheStoreAndTheOldFile) {
  auto service = Start();
  Data::Set("game_coin", 1);
  ASSERT_TRUE(Data::Save());
  const std::string before = ReadAll(FilePath());
  service->SetWriter([](const std::string&, const std::string&) { return false; });  // disk full
  Data::Set("game_coin", 2);
  EXPECT_FALSE(Data::Save());
  // Memory keeps the new 2 while the file still holds 1, so a later save can still write the
  // change.
  EXPECT_EQ(Data::Get("game_coin", 0), 2);
  EXPECT_EQ(ReadAll(FilePath()), before);
}

INSTANTIATE_TEST_SUITE_P(PlainAndEncrypted, ProgressFileTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Encrypted" : "Plain"; });

// Leaves useEncryption at its default; the tests that inspect the file depend on that default
// being on.
class EncryptionTest : public datatest::DataFolderTest {};

TEST_F(EncryptionTest, TheFileDecryptsWithTheCommandLineToolAndTheConfiguredKey) {
  if (!fs::exists("/usr/bin/openssl")) GTEST_SKIP() << "no openssl command line tool";
  Start();
  Data::Set("game_coin", 77);
  Data::Set("codes", StringList{"a"});
  ASSERT_TRUE(Data::Save());
  AESStringEncryptor enc(settings_.aesKey, settings_.aesIV);
  // Thirteen characters and three spaces (hex 20) make the 16 bytes that AES-128 needs.
  EXPECT_EQ(enc.KeyHex(), "756e69745f746573745f6b6579202020");  // "unit_test_key" padded with spaces
  // The key and IV are passed as raw hex, so the tool derives nothing from a password, and -A
  // makes it read the Base64 as one unbroken line.
  std::string cmd = "/usr/bin/openssl enc -d -aes-128-cbc -K " + enc.KeyHex() + " -iv " + enc.IvHex() +
                    " -base64 -A -in '" + FilePath() + "' 2>/dev/null";
  FILE* p = ::popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[256];
  while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  // A non-zero status would mean that the tool could not decrypt the file, even if it had printed
  // something.
  EXPECT_EQ(::pclose(p), 0);
  EXPECT_EQ(out, R"({"data":{"codes":["a"],"game_coin":77}})");
}

TEST_F(EncryptionTest, Base64MatchesTheCipherLibraryForEveryLengthAndByte) {
  // Lengths across the three-byte groups and both paddings, over every byte value.
  std::string bytes;
  // 167 is odd, so the first 256 steps visit every byte value exactly once before the pattern
  // repeats.
  for (int i = 0; i < 300; ++i) bytes.push_back(static_cast<char>((i * 167 + 13) & 0xFF));
  for (size_t n : {0, 1, 2, 3, 4, 5, 6, 7, 64, 65, 66, 299, 300}) {
    const std::string_view in(bytes.data(), n);
    // Four characters for each started group of three, plus one for the terminator the library
    // writes: 4 bytes need 8 + 1. The returned length leaves the terminator out, and the resize
    // drops it.
    std::string expected(4 * ((n + 2) / 3) + 1, '\0');
    expected.resize(static_cast<size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(expected.data()),
                                                        reinterpret_cast<const unsigned char*>(in.data()),
                                                        static_cast<int>(n))));
    // Longer than the short results, so text that was appended to or only partly overwritten would
    // show up; for zero bytes it has to end up empty.
    std::string out = "left over from an earlier, longer encoding";
    AESStringEncryptor::Base64EncodeTo(in, out);
    EXPECT_EQ(out, expected) << n << " bytes";
    EXPECT_EQ(AESStringEncryptor::Base64Decode(out), std::string(in)) << n << " bytes";
  }
}

// Each invalid byte becomes its own replacement character, so the three-byte surrogate gives
// three. The literals are split before letters such as b and c, which a hex escape would otherwise
// take as further digits. The text with a NUL needs its explicit length of 9, or it would end
// after "nul".
TEST(PlainForm, TextsAreWrittenAsJsonThatReadsBackToThem) {
  // Each text as the file writes it; lengths cross the eight-byte steps of the copy.
  const std::pair<std::string, std::string> cases[] = {
      {"", R"("")"},
      {"abcdefgh", R"("abcdefgh")"},
      {"abcdefghijklmnopq", R"("abcdefghijklmnopq")"},
      {"quote\" back\\ slash/", R"("quote\" back\\ slash/")"},
      {"tab\tnl\ncr\rbs\bff\f", R"("tab\tnl\ncr\rbs\bff\f")"},
      {std::string("nul\0ctl\x01\x1f", 9), R"("nul\u0000ctl\u0001\u001f")"},
      {"Kim \xE9\x87\x91 \xF0\x9F\x8E\x81 caf\xC3\xA9", "\"Kim \xE9\x87\x91 \xF0\x9F\x8E\x81 caf\xC3\xA9\""},
      // Not UTF-8: a stray continuation, a cut sequence, an overlong form, a surrogate, past U+10FFFF.
      {"a\x80" "b\xE9\x87" "c\xC0\xAF" "d\xED\xA0\x80" "e\xF4\x90\x80\x80",
       "\"a\xEF\xBF\xBD" "b\xEF\xBF\xBD\xEF\xBF\xBD" "c\xEF\xBF\xBD\xEF\xBF\xBD" "d\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
       "e\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {"0123456\"89abcdef\x7f", "\"0123456\\\"89abcdef\x7f\""},
  };
  for (const auto& [text, json] : cases) {
    FileDataService::Map map;
    // The same text serves as key and value, so escaping is checked in both places. The
    // alternative is named outright, so the value is surely stored as text.
    map.emplace(text, DataValue(std::in_place_type<std::string>, text));
    const std::string written = FileDataService::Serialize(map);
    EXPECT_EQ(written, "{\"data\":{" + json + ":" + json + "}}");
    FileDataService::Map back;
    bool isNull = false;
    std::string error;
    ASSERT_TRUE(FileDataService::Parse(written, back, isNull, error)) << error;
    ASSERT_EQ(back.size(), 1u);
    // Valid UTF-8 reads back as it was.
    if (json.find("\xEF\xBF\xBD") == std::string::npos) {
      // Skipped for texts with replaced bytes, because the original bytes are not in the written
      // form any more.
      EXPECT_EQ(std::get<std::string>(back.begin()->second), text);
    }
  }
}

TEST(PlainForm, ValuesOfEveryKindAreWrittenCompactly) {
  FileDataService::Map map;
  map.emplace("b", DataValue(std::in_place_type<bool>, true));
  // The negative of 2^53 + 1, which would lose its last digit if it were written through a double.
  map.emplace("i", DataValue(std::in_place_type<int64_t>, -9'007'199'254'740'993));
  // The largest unsigned 64-bit number; it must appear neither negative nor in exponent form.
  map.emplace("u", DataValue(std::in_place_type<uint64_t>, 18'446'744'073'709'551'615ull));
  map.emplace("f", DataValue(std::in_place_type<double>, 3.0));
  map.emplace("g", DataValue(std::in_place_type<double>, 0.1));
  map.emplace("h", DataValue(std::in_place_type<double>, 1e300));
  // JSON has no way to write infinity, so it is written as null.
  map.emplace("n", DataValue(std::in_place_type<double>, std::numeric_limits<double>::infinity()));
  map.emplace("t", DataValue(std::in_place_type<DateTime>,
                             DateTime::FromFields(2026, 12, 1, 10, 5, 9, 1'250'000, DateTimeKind::Utc)));
  // No kind is given for this date, so it is written without a Z or an offset.
  map.emplace("v", DataValue(std::in_place_type<DateTime>, DateTime::FromFields(2026, 1, 2)));
  // The year needs five digits, and the date is written as null instead.
  map.emplace("x", DataValue(std::in_place_type<DateTime>, DateTime::FromFields(10000, 1, 1)));
  map.emplace("l", DataValue(std::in_place_type<StringList>, StringList{"a", "\""}));
  map.emplace("j", DataValue(std::in_place_type<nlohmann::json>, nlohmann::json{{"k", 1}}));
  map.emplace("z", DataValue());
  // Keys come out sorted, not in the order of the calls above, so a new entry belongs at its
  // sorted place in this text.
  EXPECT_EQ(FileDataService::Serialize(map),
            R"({"data":{"b":true,"f":3.0,"g":0.1,"h":1e+300,"i":-9007199254740993,"j":{"k":1},"l":["a","\""],)"
            R"("n":null,"t":"2026-12-01T10:05:09.125Z","u":18446744073709551615,"v":"2026-01-02T00:00:00",)"
            R"("x":null,"z":null}})");
}

TEST_F(EncryptionTest, ShortKeysArePaddedWithSpacesAndLongOnesCut) {
  auto encrypt = [](const char* key, const char* iv) { return *AESStringEncryptor(key, iv).Encrypt("{\"data\":{}}"); };
  // Seven characters plus nine spaces, and six plus ten, both make 16, so the padded and the short
  // forms must encrypt alike.
  EXPECT_EQ(encrypt("abc_def", "iv_txt"), encrypt("abc_def         ", "iv_txt          "));
  // Only the first 16 of the 19 characters count; XYZ has no effect.
  EXPECT_EQ(encrypt("0123456789abcdefXYZ", "iv"), encrypt("0123456789abcdef", "iv"));
  // The keys differ in their last letter only, which is enough to change the result.
  EXPECT_NE(encrypt("abc_def", "iv_txt"), encrypt("abc_deg", "iv_txt"));
}

TEST_F(EncryptionTest, TheEnvironmentOverridesTheKeySettings) {
  ::setenv(LocalStorageSettings::kKeyEnvironment, "from_environment", 1);
  Start();
  Data::Set("game_coin", 5);
  ASSERT_TRUE(Data::Save());
  // Only the key is overridden, so the IV still comes from the settings.
  EXPECT_TRUE(AESStringEncryptor("from_environment", settings_.aesIV).Decrypt(ReadAll(FilePath())).has_value());
  EXPECT_FALSE(AESStringEncryptor(settings_.aesKey, settings_.aesIV).Decrypt(ReadAll(FilePath())).has_value());
  ::unsetenv(LocalStorageSettings::kKeyEnvironment);
}

TEST_F(EncryptionTest, ANonAsciiKeyIsRefusedAtStartAndTheFileLeftAlone) {
  testsupport::ExpectLoggedError("[GameDataService]");
  Start();
  Data::Set("game_coin", 9);
  ASSERT_TRUE(Data::Save());
  const std::string before = ReadAll(FilePath());
  // The accented letters take more than one byte each in UTF-8, so such a key is refused rather
  // than padded or cut.
  settings_.aesKey = "clé_secrète";
  auto service = Start();
  EXPECT_FALSE(service->canSave());
  EXPECT_FALSE(Data::Save());
  // The refused save must not touch the file, which stays readable once the old key is configured
  // again.
  EXPECT_EQ(ReadAll(FilePath()), before);
  EXPECT_TRUE(Backups(dir_).empty()) << "a bad key is a setting problem, not a corrupt file";
}

class AutoSaveTest : public datatest::DataFolderTest {};

TEST_F(AutoSaveTest, WritesInOneFrameCoalesceIntoOneFileWrite) {
  testsupport::ExpectLoggedError("[GameDataService]");
  settings_.autoSaveOnSet = true;
  auto service = Start();
  // The writer below holds references to these locals, so it must not be called after the test
  // body ends.
  int writes = 0;
  bool fail = false;
  service->SetWriter([&](const std::string& path, const std::string& data) {
    ++writes;
    return !fail && engine::WriteFileAtomic(path, data);
  });
  for (int i = 0; i < 500; ++i) Data::Set("score", i);
  EXPECT_EQ(writes, 0) << "Set never writes the file itself";
  EXPECT_TRUE(Data::FlushPendingSave());
  EXPECT_EQ(writes, 1);
  // True also means that nothing was pending, so the count is what shows that no write took place.
  EXPECT_TRUE(Data::FlushPendingSave());
  EXPECT_EQ(writes, 1) << "nothing pending, nothing written";
  Data::Remove("score");
  EXPECT_FALSE(service->savePending()) << "Remove does not save";

  fail = true;
  Data::Set("score", 1);
  // The failed flush clears the pending mark. The second call therefore returns true without
  // writing, and the count stays at 2 until another Set.
  EXPECT_FALSE(Data::FlushPendingSave());
  EXPECT_TRUE(Data::FlushPendingSave());
  EXPECT_EQ(writes, 2) << "a failed auto-save waits for the next write instead of retrying every frame";
  fail = false;
  // The new change marks the store as pending again, and this flush makes the third write.
  Data::Set("score", 2);
  EXPECT_TRUE(Data::FlushPendingSave());
  EXPECT_EQ(writes, 3);
  EXPECT_EQ(Start()->size(), 1u);
}

TEST_F(AutoSaveTest, WithoutAutoSaveWritesWaitForAnExplicitSave) {
  auto service = Start();
  Data::Set("score", 1);
  EXPECT_FALSE(service->savePending());
  // Succeeds with nothing to do even though the score is unsaved: without auto-save, Set leaves no
  // pending write, and the file does not appear.
  EXPECT_TRUE(Data::FlushPendingSave());
  EXPECT_FALSE(fs::exists(FilePath()));
}
