// Registers the rank boards' types: the offline weekly league and its manager.
#include "engine/reflect/Registry.h"
#include "home/rank/WeeklyPlayers.h"

namespace game {

void RegisterHomeRankTypes(engine::Registry& r) {
  r.Enum<EPlayerBotType>({{"easy", EPlayerBotType::easy},
                          {"normal", EPlayerBotType::normal},
                          {"hard", EPlayerBotType::hard},
                          {"very_hard", EPlayerBotType::very_hard}});
  r.Enum<EPlayerBotNameType>({{"only_first_name", EPlayerBotNameType::only_first_name},
                              {"full_name", EPlayerBotNameType::full_name},
                              {"first_name_number", EPlayerBotNameType::first_name_number},
                              {"nick_name", EPlayerBotNameType::nick_name}});
  r.Asset<PlayerBotConfig>("PlayerBotConfig");
  r.Asset<PlayerBotNameConfig>("PlayerBotNameConfig");
  r.Asset<WeeklyPlayersData>("WeeklyPlayersData");
  r.Component<WeeklyRankBotManager>("WeeklyRankBotManager");
  r.Component<PlayerBot>("PlayerBot");
}

}  // namespace game
