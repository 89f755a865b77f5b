/*
 * Checks and stores the player's name and country, and drives the form that asks for them. Typed
 * text goes from LoginUI::Login through UserName::Checked; a refused name shows the error object
 * and stores nothing, while an accepted one is written with the picked country code before the
 * login listeners run. CountrySelectUI fills its list from CountryResources and keeps its own copy
 * of the chosen country, which the form reads through Value(). LoginPopup listens to the form only
 * between BeforeShow and BeforeDismiss, and closes itself once a login succeeds.
 */
#include "home/profile/Login.h"

#include <spdlog/spdlog.h>

#include "engine/core/Random.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RecycledList.h"
#include "engine/ui/Text.h"

namespace game {

// ---- the name rule ----

namespace {
// Decodes `s` into code points; false on malformed UTF-8.
bool Decode(std::string_view s, std::vector<char32_t>& out) {
  for (size_t i = 0; i < s.size();) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the sequence length. A stray continuation byte such as 0xA9
    // matches no pattern and gives 0.
    size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    // The length test comes before the inner loop, so a sequence cut off at the end of the text is
    // refused before any byte past it is read.
    if (n == 0 || i + n > s.size()) return false;
    char32_t cp = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    for (size_t k = 1; k < n; ++k) {
      const unsigned char c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits. For "é", bytes C3 A9, the lead leaves 3 and the next
      // byte 0x29, so (3 << 6) | 0x29 gives 0xE9.
      cp = (cp << 6) | (c & 0x3F);
    }
    out.push_back(cp);
    i += n;
  }
  return true;
}
// These characters are only trimmed at the ends of a name. IsNameCharacter refuses every one of
// them, so a space left between two words makes the whole name fail.
bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0x3000 || c == 0xA0; }
}  // namespace

// An allow list: whatever no range names is refused. It serves both the input field's filter and
// Checked, so narrowing a range also makes names already stored with those characters read as
// none. Combining accents (U+0300 to U+036F) are in no range, so "e" followed by U+0301 fails
// while the single character "é" passes.
bool UserName::IsNameCharacter(char32_t c) {
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  if (c < 0xC0) return false;                                 // ASCII and Latin-1's symbols
  if (c == 0xD7 || c == 0xF7) return false;                   // × ÷
  if (c <= 0x24F) return true;                                // Latin-1 and Latin Extended letters
  if (c >= 0x370 && c <= 0x3FF) return c != 0x37E && c != 0x387;  // Greek (not its punctuation)
  if (c >= 0x400 && c <= 0x481) return true;                  // Cyrillic letters
  if (c >= 0x48A && c <= 0x52F) return true;
  if (c >= 0x0E01 && c <= 0x0E3A) return true;                // Thai letters and vowel marks
  if (c >= 0x0E40 && c <= 0x0E4E) return true;
  if (c >= 0x0E50 && c <= 0x0E59) return true;                // Thai digits
  if (c >= 0x1E00 && c <= 0x1EFF) return true;                // Latin Extended Additional (Vietnamese)
  if (c >= 0x3041 && c <= 0x3096) return true;                // Hiragana
  if (c >= 0x30A1 && c <= 0x30FA) return true;                // Katakana
  if (c == 0x30FC) return true;                               // the long vowel mark
  if (c >= 0x3131 && c <= 0x318E) return true;                // Hangul letters
  if (c >= 0xAC00 && c <= 0xD7A3) return true;                // Hangul syllables
  if (c >= 0x4E00 && c <= 0x9FFF) return true;                // CJK ideographs
  if (c >= 0x3400 && c <= 0x4DBF) return true;
  return false;
}

// An empty result stands for every kind of refusal: malformed UTF-8, nothing but white space, too
// long, or a forbidden character. An accepted name is never empty, so callers need only test for
// that.
std::string UserName::Checked(std::string_view text) {
  std::vector<char32_t> cps;
  if (!Decode(text, cps)) return {};
  size_t b = 0, e = cps.size();
  while (b < e && IsSpace(cps[b])) ++b;
  while (e > b && IsSpace(cps[e - 1])) --e;
  // The length counts code points, not bytes: 14 Hangul syllables pass although they take 42
  // bytes.
  if (e == b || e - b > size_t(kMaxLength)) return {};
  for (size_t i = b; i < e; ++i)
    if (!IsNameCharacter(cps[i])) return {};
  // The trimmed text: cut the original bytes at the first and last kept characters.
  size_t start = 0, count = 0;
  // Walks the bytes again to turn the code point range [b, e) into a byte range. For an
  // ideographic space followed by "Zoé", b is 1 and e is 4; start becomes 3, past the three-byte
  // space, and count is 1 + 1 + 2 = 4. Lengths are not checked again because Decode has already
  // accepted the text.
  for (size_t i = 0, cp = 0; i < text.size(); ++cp) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    const size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 4;
    if (cp == b) start = i;
    if (cp >= b && cp < e) count += n;
    i += n;
  }
  return std::string(text.substr(start, count));
}

// A missing variable or an empty stored name returns quietly; the warning is kept for a name that
// is there but fails. The variable itself is left as it was.
std::string UserName::Read(StringVariable* userName) {
  if (!userName) return {};
  const std::string stored = userName->GetValue();
  if (stored.empty()) return {};
  std::string name = Checked(stored);
  if (name.empty()) spdlog::warn("[UserName] the stored name breaks the name rule; it counts as none");
  return name;
}

// What is stored is the trimmed name, not the text as given.
bool UserName::Write(StringVariable* userName, std::string_view text) {
  std::string name = Checked(text);
  if (name.empty() || !userName) return false;
  userName->SetValue(name);
  return true;
}

// ---- countries ----

const std::array<const char*, kCountryCodeCount>& CountryCodeNames() {
  // The enum value is the index into this table, so a new code must go in the same place here and
  // in ECountryCode, and kCountryCodeCount must grow with them. A table shorter than the count
  // would still compile, leaving null pointers at its end.
  static const std::array<const char*, kCountryCodeCount> names = {
      "AF", "AX", "AL", "DZ", "AS", "AD", "AO", "AI", "AG", "AR", "AM", "AW", "AU", "AT", "AZ", "BS", "BH", "BD", "BB",
      "BY", "BE", "BZ", "BJ", "BM", "BT", "BO", "BQ", "BA", "BW", "BR", "BN", "BG", "BF", "BI", "KH", "CM", "CA", "CV",
      "KY", "CF", "TD", "CL", "CN", "CO", "KM", "CG", "CD", "CK", "CR", "CI", "HR", "CU", "CW", "CY", "CZ", "DK", "DJ",
      "DM", "DO", "EC", "EG", "SV", "GQ", "ER", "EE", "ET", "FO", "FJ", "FI", "FR", "GF", "PF", "GA", "GM", "GE", "DE",
      "GH", "GI", "GR", "GL", "GD", "GP", "GU", "GT", "GG", "GN", "GW", "GY", "HT", "HN", "HK", "HU", "IS", "IN", "ID",
      "IR", "IQ", "IE", "IL", "IT", "JM", "JP", "JE", "JO", "KZ", "KE", "KI", "KR", "XK", "KW", "KG", "LA", "LV", "LB",
      "LS", "LR", "LY", "LI", "LT", "LU", "MO", "MK", "MG", "MW", "MY", "MV", "ML", "MT", "MH", "MQ", "MR", "MU", "YT",
      "MX", "FM", "MD", "MC", "MN", "ME", "MS", "MA", "MZ", "MM", "NA", "NR", "NP", "NL", "NC", "NZ", "NI", "NE", "NG",
      "NU", "MP", "NO", "OM", "PK", "PW", "PS", "PA", "PG", "PY", "PE", "PH", "PL", "PT", "PR", "QA", "RE", "RO", "RU",
      "RW", "BL", "KN", "LC", "MF", "VC", "WS", "SM", "ST", "SA", "SN", "RS", "SC", "SL", "SG", "SX", "SK", "SI", "SB",
      "SO", "ZA", "SS", "ES", "LK", "SD", "SR", "SZ", "SE", "CH", "SY", "TW", "TJ", "TZ", "TH", "TL", "TG", "TO", "TT",
      "TN", "TR", "TM", "TC", "TV", "UG", "UA", "AE", "GB", "US", "UY", "UZ", "VU", "VE", "VN", "VG", "VI", "EH", "YE",
      "ZM", "ZW"};
  return names;
}

// A value outside the enum gives "" rather than null, because Country::Code() builds a std::string
// from the result.
const char* CountryCodeName(ECountryCode code) {
  const int i = int(code);
  return i >= 0 && i < kCountryCodeCount ? CountryCodeNames()[size_t(i)] : "";
}

engine::Sprite* CountryResources::GetFlag(const std::string& countryCode) const {
  for (const Country& c : countries)
    if (c.Code() == countryCode) return c.flag.Get();
  return nullptr;
}

int CountryResources::GetCountryIndex(const std::string& countryCode) const {
  for (size_t i = 0; i < countries.size(); ++i)
    if (countries[i].Code() == countryCode) return int(i);
  return int(countries.size());
}

// Without countries there is nothing to draw from, so the default code stands in. The index is
// valid only because Range leaves out its upper bound.
std::string CountryResources::GetRandom() const {
  if (countries.empty()) return countryCodeDefault;
  return countries[size_t(engine::Random::Range(0, int(countries.size())))].Code();
}

const Country* CountryResources::GetCountryDefault() const {
  for (const Country& c : countries)
    if (c.Code() == countryCodeDefault) return &c;
  return nullptr;
}

// Only reports the gap. The picker then starts with no value, and LoginUI::Login fills in
// countryCodeDefault itself.
void CountryResources::OnLoaded() {
  if (!GetCountryDefault())
    spdlog::error("[CountryResources] the list of {} countries lacks the default code '{}'; the picker falls back to it "
                  "without a flag",
                  countries.size(), countryCodeDefault);
}

void CountryResources::Reflect(engine::TypeBuilder<CountryResources>& t) {
  t.Field("countryCodeDefault", &CountryResources::countryCodeDefault).Field("countries", &CountryResources::countries);
}

// ---- picker ----

void CountryItemUI::Setup(const Country& country, std::function<void(CountryItemUI*)> actionSelect) {
  data_ = country;
  actionSelect_ = std::move(actionSelect);
  if (engine::Text* t = txtCountry.Get()) t->SetText(country.countryName);
  if (engine::Image* i = imgFlag.Get()) i->sprite = country.flag;
  if (engine::Text* t = txtCode.Get()) t->SetText(country.Code());
}

void CountryItemUI::Click() {
  // A row that has not been set up has an empty callback, and calling an empty std::function
  // throws.
  if (actionSelect_) actionSelect_(this);
}

void CountryItemUI::Reflect(engine::TypeBuilder<CountryItemUI>& t) {
  t.Base<SceneEntity>();
  t.Field("txtCountry", &CountryItemUI::txtCountry).Field("imgFlag", &CountryItemUI::imgFlag).Field("txtCode", &CountryItemUI::txtCode);
  t.Method("Click", &CountryItemUI::Click);
}

void CountrySelectUI::Initialize() {
  SceneEntity::Initialize();
  SetupCountries();
  HideView();
}

// Closes the list each time the picker is enabled; the chosen country stays.
void CountrySelectUI::DoEnable() {
  SceneEntity::DoEnable();
  HideView();
}

// Fills the list and sets the choice back to the default country, so calling it again discards
// what the player picked.
void CountrySelectUI::SetupCountries() {
  CountryResources* res = countryResources.Get();
  if (engine::RecycledList* list = scrollView.Get()) {
    // The filler is set before the count, so cells made for that count already have it. It looks
    // up the resources at each call and ignores an index outside the list as it then stands.
    list->fillCell = [this](int index, engine::GameObject& cell) {
      CountryResources* r = countryResources.Get();
      auto* item = cell.GetComponent<CountryItemUI>();
      if (!r || !item || index < 0 || index >= int(r->countries.size())) return;
      item->Setup(r->countries[size_t(index)], [this](CountryItemUI* i) { OnSelectItem(i); });
    };
    list->SetCount(res ? int(res->countries.size()) : 0);
  }
  UpdateUI(res ? res->GetCountryDefault() : nullptr);
}

void CountrySelectUI::UpdateUI(const Country* country) {
  // The flag is needed because an empty Country still carries the code US; value_ alone could not
  // tell "none chosen" from the United States.
  hasValue_ = country != nullptr;
  value_ = country ? *country : Country{};
  if (engine::Text* t = txtCountry.Get()) t->SetText(country ? country->countryName : std::string());
  if (engine::Image* i = imgFlag.Get()) i->sprite = country ? country->flag : engine::AssetRef<engine::Sprite>();
  if (engine::Text* t = txtCode.Get()) t->SetText(country ? country->Code() : std::string());
}

void CountrySelectUI::Select() {
  if (isSelecting_)
    HideView();
  else
    ShowView();
}

void CountrySelectUI::ShowView() {
  isSelecting_ = true;
  if (engine::GameObject* v = view.Get()) v->SetActive(true);
}

void CountrySelectUI::HideView() {
  isSelecting_ = false;
  if (engine::GameObject* v = view.Get()) v->SetActive(false);
}

void CountrySelectUI::OnSelectItem(CountryItemUI* item) {
  if (!item) return;
  // Takes a copy, since GetCountry() refers to the cell's own record, which the next Setup
  // overwrites.
  const Country chosen = item->GetCountry();
  UpdateUI(&chosen);
  HideView();
}

void CountrySelectUI::Reflect(engine::TypeBuilder<CountrySelectUI>& t) {
  t.Base<SceneEntity>();
  t.Field("countryResources", &CountrySelectUI::countryResources)
      .Field("scrollView", &CountrySelectUI::scrollView)
      .Field("txtCountry", &CountrySelectUI::txtCountry)
      .Field("imgFlag", &CountrySelectUI::imgFlag)
      .Field("txtCode", &CountrySelectUI::txtCode)
      .Field("view", &CountrySelectUI::view);
  t.Method("Select", &CountrySelectUI::Select);
}

// ---- the form ----

void LoginUI::Initialize() {
  SceneEntity::Initialize();
  if (engine::InputField* f = ifName.Get()) {
    // The limit and the filter only help while typing. Login runs Checked on the whole text, so
    // kMaxLength holds even if characterLimit is set higher.
    f->characterLimit = characterLimit;
    f->characterValidation = [](char32_t c) { return UserName::IsNameCharacter(c); };
  }
}

void LoginUI::DoEnable() {
  SceneEntity::DoEnable();
  // Clears the error of an earlier refused attempt when the form is shown again.
  if (engine::GameObject* e = error.Get()) e->SetActive(false);
}

void LoginUI::Login() {
  engine::InputField* f = ifName.Get();
  // A missing input field reads as empty text and so ends in the error branch.
  const std::string name = UserName::Checked(f ? f->text() : std::string());
  if (name.empty()) {
    if (engine::GameObject* e = error.Get()) e->SetActive(true);
    return;
  }
  // The picker always holds a country; a list without its default falls back to the default code.
  const CountrySelectUI* picker = countrySelect.Get();
  const Country* chosen = picker ? picker->Value() : nullptr;
  std::string code = chosen ? chosen->Code() : std::string();
  // The code is empty when there is no picker or no chosen country; "US" is used only when the
  // country list cannot be reached either.
  if (code.empty()) {
    const CountryResources* res = picker ? picker->countryResources.Get() : nullptr;
    code = res ? res->countryCodeDefault : std::string("US");
  }
  // Both variables are written before the listeners run, so a listener already reads the new
  // country and name.
  if (countryCode) countryCode->SetValue(code);
  if (userName) userName->SetValue(name);
  // Runs over a copy because a listener may close the popup, and BeforeDismiss removes an entry
  // from OnLoginEvent, which would invalidate a loop over the vector itself.
  auto listeners = OnLoginEvent;
  for (auto& fn : listeners)
    if (fn) fn();
}

void LoginUI::Reflect(engine::TypeBuilder<LoginUI>& t) {
  t.Base<SceneEntity>();
  t.Field("ifName", &LoginUI::ifName)
      .Field("error", &LoginUI::error)
      .Field("characterLimit", &LoginUI::characterLimit)
      .Field("countrySelect", &LoginUI::countrySelect)
      .Field("countryCode", &LoginUI::countryCode)
      .Field("userName", &LoginUI::userName);
  t.Method("Login", &LoginUI::Login);
}

// ---- the popup ----

void LoginPopup::BeforeShow(const std::any& data) {
  PopupUI::BeforeShow(data);
  // The flag keeps a second show without a dismiss from adding the listener twice, which would run
  // ActionLogin twice for one login.
  if (LoginUI* ui = loginUI.Get(); ui && !subscribed_) {
    ui->OnLoginEvent.push_back([this] { OnLoginSuccess(); });
    subscribed_ = true;
  }
}

void LoginPopup::BeforeDismiss() {
  PopupUI::BeforeDismiss();
  if (LoginUI* ui = loginUI.Get(); ui && subscribed_) {
    // std::function values cannot be compared, so the listener is removed by position. This needs
    // listeners to leave in the reverse of the order they joined.
    ui->OnLoginEvent.pop_back();
    subscribed_ = false;
  }
}

void LoginPopup::OnLoginSuccess() {
  // The opener's action runs before the popup closes, with the name and country already stored.
  if (ActionLogin) ActionLogin();
  Close();
}

void LoginPopup::Reflect(engine::TypeBuilder<LoginPopup>& t) {
  t.Base<PopupUI>();
  t.Field("loginUI", &LoginPopup::loginUI);
  t.Method("OnLoginSuccess", &LoginPopup::OnLoginSuccess);
}

void UpdateProfilePopup::Reflect(engine::TypeBuilder<UpdateProfilePopup>& t) { t.Base<LoginPopup>(); }

}  // namespace game
