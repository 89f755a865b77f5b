// The key-value store: its conversion table and its in-memory semantics.
#include <optional>
#include <string>

#include "DataTestSupport.h"

using namespace game;

namespace {

// Checks what the key-value store answers for each kind of stored value, and how keys behave when
// they are set, removed, exported and replaced. The conversion tests store one value and read it
// back as several types, where a failed conversion shows up as the caller's default. The store
// tests work through the static Data functions, which act on the one installed service, so a test
// calls Start() before using them unless it checks the uninstalled state. Most of them stay in
// memory and compare exported JSON text rather than the file.
enum class Kind { A = 1, B = 2 };

// One row of the table: a stored value and the answer expected for each requested type. An empty
// optional means the conversion fails and the read must return the caller's default.
struct ConversionCase {
  const char* name;
  DataValue stored;
  std::optional<int32_t> asInt;
  std::optional<int64_t> asLong;
  std::optional<bool> asBool;
  std::optional<double> asDouble;
  std::optional<std::string> asText;
  std::optional<DateTime> asDateTime;
};

// Shared by a text row and a date-time row, so parsing and formatting are checked against the same
// moment.
const DateTime kWhen = DateTime::FromFields(2026, 3, 1, 10, 20, 30, 0, DateTimeKind::Utc);

class ConversionTest : public datatest::DataFolderTest {};

}  // namespace

TEST_F(ConversionTest, EveryStoredKindConvertsByTheTable) {
  using std::nullopt;
  // Floats read as integers round ties to even, so 2.5 gives 2 and 3.5 gives 4, but the text "1.5"
  // is refused as an integer. Numbers read as bool by being non-zero, while the text "12" gives no
  // bool. Blanks around " -7 " are ignored for numbers yet kept when it is read as text.
  // 3,000,000,000 exceeds the 32-bit limit of 2,147,483,647, and February 30 is not a date.
  const ConversionCase cases[] = {
      {"int 5", int64_t{5}, 5, 5, true, 5.0, "5", nullopt},
      {"int 0", int64_t{0}, 0, 0, false, 0.0, "0", nullopt},
      {"int beyond 32 bits", int64_t{3'000'000'000}, nullopt, 3'000'000'000, true, 3e9, "3000000000", nullopt},
      {"float 2.5 rounds to even", 2.5, 2, 2, true, 2.5, "2.5", nullopt},
      {"float 3.5 rounds to even", 3.5, 4, 4, true, 3.5, "3.5", nullopt},
      {"float -2.5", -2.5, -2, -2, true, -2.5, "-2.5", nullopt},
      {"float 2.6", 2.6, 3, 3, true, 2.6, "2.6", nullopt},
      {"float out of range", 1e20, nullopt, nullopt, true, 1e20, "1e+20", nullopt},
      {"text 12", std::string("12"), 12, 12, nullopt, 12.0, "12", nullopt},
      {"text with sign and blanks", std::string(" -7 "), -7, -7, nullopt, -7.0, " -7 ", nullopt},
      {"text not a number", std::string("12abc"), nullopt, nullopt, nullopt, nullopt, "12abc", nullopt},
      {"text with a decimal comma", std::string("1,5"), nullopt, nullopt, nullopt, nullopt, "1,5", nullopt},
      {"text with a decimal point", std::string("1.5"), nullopt, nullopt, nullopt, 1.5, "1.5", nullopt},
      {"text TRUE", std::string("TRUE"), nullopt, nullopt, true, nullopt, "TRUE", nullopt},
      {"text ISO date-time", std::string("2026-03-01T10:20:30Z"), nullopt, nullopt, nullopt, nullopt,
       "2026-03-01T10:20:30Z", kWhen},
      {"text almost a date-time", std::string("2026-02-30T10:20:30"), nullopt, nullopt, nullopt, nullopt,
       "2026-02-30T10:20:30", nullopt},
      {"bool true", true, 1, 1, true, 1.0, "True", nullopt},
      {"date-time", kWhen, nullopt, nullopt, nullopt, nullopt, "2026-03-01T10:20:30Z", kWhen},
      {"text list", StringList{"a", "b"}, nullopt, nullopt, nullopt, nullopt, nullopt, nullopt},
      {"record", nlohmann::json{{"x", 1}}, nullopt, nullopt, nullopt, nullopt, nullopt, nullopt},
      {"null", DataValue{}, nullopt, nullopt, nullopt, nullopt, nullopt, nullopt},
  };
  auto service = Start();
  // No row holds this date or the number -999, so a returned default cannot be mistaken for a
  // converted value.
  const DateTime sentinelTime = DateTime::FromFields(1999, 1, 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Put takes a ready DataValue, which lets null and record rows go in directly; reusing one key
    // means each row replaces the last.
    service->Put("k", c.stored);
    EXPECT_EQ(Data::Get<int32_t>("k", -999), c.asInt.value_or(-999));
    EXPECT_EQ(Data::Get<int64_t>("k", -999), c.asLong.value_or(-999));
    // Both defaults: a conversion that fails gives back whichever default the caller passed.
    EXPECT_EQ(Data::Get<bool>("k", false), c.asBool.value_or(false));
    // For the text "12" the two reads give false and then true, which shows that the default is
    // passed through.
    EXPECT_EQ(Data::Get<bool>("k", true), c.asBool.value_or(true));
    EXPECT_EQ(Data::Get<double>("k", -999.0), c.asDouble.value_or(-999.0));
    EXPECT_EQ(Data::Get<std::string>("k", "<default>"), c.asText.value_or("<default>"));
    EXPECT_EQ(Data::Get<DateTime>("k", sentinelTime), c.asDateTime.value_or(sentinelTime));
  }
}

TEST_F(ConversionTest, EnumsReadThroughTheirNumberEvenWithoutAMember) {
  Start();
  Data::Set("kind", Kind::B);
  EXPECT_EQ(Data::Get("kind", Kind::A), Kind::B);
  // The enum has a fixed underlying type, so 7 is a valid value although no member has it, and the
  // read does not check for members.
  Data::Set("kind", 7);
  EXPECT_EQ(static_cast<int>(Data::Get("kind", Kind::A)), 7);
  Data::Set("kind", std::string("x"));
  EXPECT_EQ(Data::Get("kind", Kind::A), Kind::A);
}

TEST_F(ConversionTest, UnsignedAndNarrowTypesCheckTheirRange) {
  Start();
  // A negative number must give the default for unsigned types; plain wrapping would return
  // 4294967295 and 255.
  Data::Set("n", -1);
  EXPECT_EQ(Data::Get<uint32_t>("n", 42u), 42u);
  EXPECT_EQ(Data::Get<uint8_t>("n", uint8_t{9}), 9);
  // 300 does not fit in eight bits, where truncation would give 44, but it fits in sixteen.
  Data::Set("n", 300);
  EXPECT_EQ(Data::Get<uint8_t>("n", uint8_t{9}), 9);
  EXPECT_EQ(Data::Get<int16_t>("n", int16_t{0}), 300);
  // Larger than the signed 64-bit maximum of about 9.22e18, so the store has to keep it as
  // unsigned and refuse the signed read.
  Data::Set("n", uint64_t{18'000'000'000'000'000'000u});
  EXPECT_EQ(Data::Get<uint64_t>("n", 0), 18'000'000'000'000'000'000u);
  EXPECT_EQ(Data::Get<int64_t>("n", -1), -1);
}

class StoreTest : public datatest::DataFolderTest {};

TEST_F(StoreTest, UseBeforeInstallationIsAnError) {
  Data::Initialize(nullptr);
  // Caught by hand rather than with EXPECT_THROW because the message text is checked too.
  try {
    Data::Get<int>("coins", 0);
    FAIL() << "expected an error";
  } catch (const DataNotInitializedError& e) {
    EXPECT_STREQ(e.what(), "Data has not been initialized!");
  }
  EXPECT_THROW(Data::Set("coins", 1), DataNotInitializedError);
  EXPECT_THROW(Data::Save(), DataNotInitializedError);
  EXPECT_THROW(Data::Update("{}"), DataNotInitializedError);
}

TEST_F(StoreTest, MissingKeysAreNeverCreatedAndRemoveIsQuiet) {
  Start();
  // Reading with a default must not insert the key, which the Contains call after it confirms.
  EXPECT_EQ(Data::Get("absent", 3), 3);
  EXPECT_FALSE(Data::Contains("absent"));
  Data::Remove("absent");
  Data::Set("coins", 10);
  Data::Set("coins", 12);
  EXPECT_EQ(Data::Get("coins", 0), 12);
  Data::Remove("coins");
  EXPECT_FALSE(Data::Contains("coins"));
  EXPECT_EQ(Data::Get("coins", -1), -1);
}

TEST_F(StoreTest, TheExportFollowsKeysAddedAndRemovedInKeyOrder) {
  Start();
  // Set in reverse order on purpose: the export sorts by key, not by time of insertion.
  Data::Set("b", 2);
  Data::Set("a", 1);
  EXPECT_EQ(Data::Get(), R"({"data":{"a":1,"b":2}})");
  Data::Remove("a");
  Data::Set("c", 3);
  Data::Set("b", 20);
  EXPECT_EQ(Data::Get(), R"({"data":{"b":20,"c":3}})");
  // Update replaces the whole store instead of merging, so b and c are gone afterwards.
  ASSERT_TRUE(Data::Update(R"({"data":{"z":1}})"));
  EXPECT_EQ(Data::Get(), R"({"data":{"z":1}})");
}

TEST_F(StoreTest, ValuesAreStoredByCopy) {
  auto service = Start();
  StringList names{"ann", "bob"};
  Data::Set("names", names);
  // Changes the caller's list after the Set; the store must still hold two names.
  names.push_back("eve");
  EXPECT_EQ(Data::Get("names", StringList{}), (StringList{"ann", "bob"}));
  EXPECT_EQ(Data::Get(), R"({"data":{"names":["ann","bob"]}})");
}

TEST_F(StoreTest, ExportAndUpdateRoundTripEveryKindIncludingTextLists) {
  Start();
  // The last number counts units of 100 nanoseconds: 1,230,000 of them are 0.123 seconds, the .123
  // in the exported text.
  const DateTime when = DateTime::FromFields(2026, 12, 24, 18, 0, 0, 1'230'000, DateTimeKind::Utc);
  Data::Set("level", 42);
  Data::Set("sound", false);
  Data::Set("name", "Zoë \"the\" player");
  // Written as 2.0, because a bare 2 would read back as an integer.
  Data::Set("ratio", 2.0);
  Data::Set("end", when);
  Data::Set("codes", StringList{"GIFT1", "GIFT2"});
  Data::Set("big", int64_t{1} << 40);
  // E2 82 is the start of a three-byte character that never ends. Both of its bytes and the lone
  // FF are replaced one by one, giving three replacement characters.
  Data::Set("raw_bytes", std::string("tab\t\x01 cut\xE2\x82 end\xFF"));  // control characters, broken UTF-8
  std::string exported = Data::Get();
  EXPECT_NE(exported.find("\"ratio\":2.0"), std::string::npos) << "a whole float keeps its .0: " << exported;
  EXPECT_NE(exported.find("\"end\":\"2026-12-24T18:00:00.123Z\""), std::string::npos) << exported;

  // Empties the store of the original keys first, so the reads below can only be answered from the
  // exported text.
  ASSERT_TRUE(Data::Update(R"({"data":{"other":1}})"));
  EXPECT_FALSE(Data::Contains("level"));
  ASSERT_TRUE(Data::Update(exported));
  EXPECT_EQ(Data::Get("level", 0), 42);
  EXPECT_EQ(Data::Get("sound", true), false);
  EXPECT_EQ(Data::Get<std::string>("name", ""), "Zoë \"the\" player");
  EXPECT_EQ(Data::Get("ratio", 0.0), 2.0);
  EXPECT_EQ(Data::Get("end", DateTime{}), when);
  EXPECT_EQ(Data::Get("codes", StringList{}), (StringList{"GIFT1", "GIFT2"}));
  EXPECT_EQ(Data::Get<int64_t>("big", 0), int64_t{1} << 40);
  EXPECT_EQ(Data::Get<std::string>("raw_bytes", ""), "tab\t\x01 cut\xEF\xBF\xBD\xEF\xBF\xBD end\xEF\xBF\xBD")
      << "bytes that are not UTF-8 are replaced, so the file always parses back";
  // The replaced bytes are valid UTF-8 now, so a second export changes nothing more.
  EXPECT_EQ(Data::Get(), exported);
}

TEST_F(StoreTest, UpdateWithBadTextKeepsTheStore) {
  Start();
  Data::Set("coins", 5);
  // Covers empty text, cut JSON, and valid JSON of the wrong shape. The old value must survive
  // each of them, so nothing may be replaced until the new text is accepted.
  for (const char* bad : {"", "null", "{\"data\":", "[1,2]", "{\"data\":[1]}", "\"text\""}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(Data::Update(bad));
    EXPECT_EQ(Data::Get("coins", 0), 5);
  }
}
