#pragma once
// The player's display name and country. LoginPopup wraps the entry form LoginUI: a name field and
// the country picker CountrySelectUI over the recycled list; confirming stores the two-letter code
// and the name in two shared text variables, then tells the popup's opener. CountryResources is the
// list of countries with their flags (the picker, the rank boards and the simulated players draw on
// it). UserName holds the one rule every name passes, wherever it is typed or read.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/Codec.h"
#include "engine/reflect/FieldTypes.h"
#include "engine/assets/Asset.h"
#include "engine/render/Sprite.h"
#include "framework/entity/SceneEntity.h"
#include "framework/variables/Variables.h"
#include "shell/popups/PopupBase.h"
#include "shell/services/RecordCodec.h"

namespace engine {
class Text;
class Image;
class InputField;
class RecycledList;
}  // namespace engine

namespace game {

/// The name rule: trimmed of surrounding white space, then 1 to kMaxLength letters and digits
/// (those of the game's twelve languages' scripts); spaces inside, punctuation, symbols and control
/// characters fail.
class UserName {
 public:
  static constexpr int kMaxLength = 14;
  /// Whether one character may stand in a name.
  static bool IsNameCharacter(char32_t c);
  /// The valid name `text` stands for (trimmed), or "" when it breaks the rule.
  static std::string Checked(std::string_view text);
  static bool IsValid(std::string_view text) { return !Checked(text).empty(); }
  /// The stored name through the rule: a stored name that breaks it reads as none (logged).
  static std::string Read(StringVariable* userName);
  /// Stores `text` when it passes the rule; false (nothing stored) otherwise.
  static bool Write(StringVariable* userName, std::string_view text);
};

enum class ECountryCode {
  AF, AX, AL, DZ, AS, AD, AO, AI, AG, AR, AM, AW, AU, AT, AZ, BS, BH, BD, BB, BY, BE, BZ, BJ, BM, BT, BO, BQ, BA,
  BW, BR, BN, BG, BF, BI, KH, CM, CA, CV, KY, CF, TD, CL, CN, CO, KM, CG, CD, CK, CR, CI, HR, CU, CW, CY, CZ, DK,
  DJ, DM, DO, EC, EG, SV, GQ, ER, EE, ET, FO, FJ, FI, FR, GF, PF, GA, GM, GE, DE, GH, GI, GR, GL, GD, GP, GU, GT,
  GG, GN, GW, GY, HT, HN, HK, HU, IS, IN, ID, IR, IQ, IE, IL, IT, JM, JP, JE, JO, KZ, KE, KI, KR, XK, KW, KG, LA,
  LV, LB, LS, LR, LY, LI, LT, LU, MO, MK, MG, MW, MY, MV, ML, MT, MH, MQ, MR, MU, YT, MX, FM, MD, MC, MN, ME, MS,
  MA, MZ, MM, NA, NR, NP, NL, NC, NZ, NI, NE, NG, NU, MP, NO, OM, PK, PW, PS, PA, PG, PY, PE, PH, PL, PT, PR, QA,
  RE, RO, RU, RW, BL, KN, LC, MF, VC, WS, SM, ST, SA, SN, RS, SC, SL, SG, SX, SK, SI, SB, SO, ZA, SS, ES, LK, SD,
  SR, SZ, SE, CH, SY, TW, TJ, TZ, TH, TL, TG, TO, TT, TN, TR, TM, TC, TV, UG, UA, AE, GB, US, UY, UZ, VU, VE, VN,
  VG, VI, EH, YE, ZM, ZW,
};
inline constexpr int kCountryCodeCount = 230;
/// The code's two capital letters ("FR").
const char* CountryCodeName(ECountryCode code);
/// Every code name, in ECountryCode order.
const std::array<const char*, kCountryCodeCount>& CountryCodeNames();

struct Country {
  std::string countryName;
  ECountryCode countryCode = ECountryCode::US;
  engine::AssetRef<engine::Sprite> flag;

  std::string Code() const { return CountryCodeName(countryCode); }
};

class CountryResources : public engine::Asset {
  // A plain data asset: no id and no lifecycle of its own.
 public:
  std::string countryCodeDefault = "US";
  std::vector<Country> countries;

  const std::vector<Country>& GetCountries() const { return countries; }
  engine::Sprite* GetFlag(const std::string& countryCode) const;
  /// The index of the first country with that code; the list's count when none has it.
  int GetCountryIndex(const std::string& countryCode) const;
  std::string GetRandom() const;
  /// The default country; nullptr when the list lacks it (checked, and logged, at load).
  const Country* GetCountryDefault() const;

  void OnLoaded() override;
  static void Reflect(engine::TypeBuilder<CountryResources>& t);
};

class CountryItemUI : public SceneEntity {
 public:
  engine::ObjectRef<engine::Text> txtCountry;
  engine::ObjectRef<engine::Image> imgFlag;
  engine::ObjectRef<engine::Text> txtCode;

  void Setup(const Country& country, std::function<void(CountryItemUI*)> actionSelect);
  void Click();
  const Country& GetCountry() const { return data_; }
  static void Reflect(engine::TypeBuilder<CountryItemUI>& t);

 private:
  Country data_;
  std::function<void(CountryItemUI*)> actionSelect_;
};

class CountrySelectUI : public SceneEntity {
 public:
  engine::AssetRef<CountryResources> countryResources;
  engine::ObjectRef<engine::RecycledList> scrollView;
  engine::ObjectRef<engine::Text> txtCountry;
  engine::ObjectRef<engine::Image> imgFlag;
  engine::ObjectRef<engine::Text> txtCode;
  engine::ObjectRef<engine::GameObject> view;

  /// The chosen country; the default country (or none, for a list without it) until one is chosen.
  const Country* Value() const { return hasValue_ ? &value_ : nullptr; }
  bool IsSelecting() const { return isSelecting_; }
  void SetupCountries();
  void UpdateUI(const Country* country);
  void Select();
  void ShowView();
  void HideView();
  void OnSelectItem(CountryItemUI* item);

  void Initialize() override;
  void DoEnable() override;
  static void Reflect(engine::TypeBuilder<CountrySelectUI>& t);

 private:
  Country value_;
  bool hasValue_ = false;
  bool isSelecting_ = false;
};

class LoginUI : public SceneEntity {
 public:
  engine::ObjectRef<engine::InputField> ifName;
  engine::ObjectRef<engine::GameObject> error;
  int characterLimit = UserName::kMaxLength;
  engine::ObjectRef<CountrySelectUI> countrySelect;
  engine::AssetRef<StringVariable> countryCode;
  engine::AssetRef<StringVariable> userName;
  std::vector<std::function<void()>> OnLoginEvent;

  /// The confirm button: a name that breaks the rule shows the error and changes nothing.
  void Login();

  void Initialize() override;
  void DoEnable() override;
  static void Reflect(engine::TypeBuilder<LoginUI>& t);
};

class LoginPopup : public PopupUI {
 public:
  engine::ObjectRef<LoginUI> loginUI;
  std::function<void()> ActionLogin;

  void OnLoginSuccess();
  static void Reflect(engine::TypeBuilder<LoginPopup>& t);

 protected:
  void BeforeShow(const std::any& data) override;
  void BeforeDismiss() override;

 private:
  bool subscribed_ = false;
};

/// The profile's name popup: the login form shown before the player's first profile.
class UpdateProfilePopup : public LoginPopup {
 public:
  static void Reflect(engine::TypeBuilder<UpdateProfilePopup>& t);
};

}  // namespace game

namespace engine {
template <>
struct Codec<game::Country> : game::RecordCodec<game::Country, Codec<game::Country>> {
  using R = game::Country;
  static auto Fields() {
    return std::make_tuple(game::F("countryName", &R::countryName), game::F("countryCode", &R::countryCode),
                           game::F("flag", &R::flag));
  }
};
}  // namespace engine
