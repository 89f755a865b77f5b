// Registers the login-reward track and its screens.
#include "engine/reflect/Registry.h"
#include "events/login/BeginReward.h"
#include "events/login/BeginRewardScreens.h"

namespace game {

// The names given here are separate from the C++ class names, so renaming a class alone leaves its
// registered name unchanged.
void RegisterLoginTypes(engine::Registry& r) {
  // Each way to claim is paired with its text name, so a new EBeginRewardClaim value needs its own
  // pair here.
  r.Enum<EBeginRewardClaim>({{"Free", EBeginRewardClaim::Free}, {"Double", EBeginRewardClaim::Double},
                             {"Coins", EBeginRewardClaim::Coins}, {"Ad", EBeginRewardClaim::Ad}});
  r.Asset<BeginReward>("BeginReward");
  r.Asset<BeginRewardManager>("BeginRewardManager");
  r.Component<BeginRewardLauncher>("BeginRewardLauncher");
  r.Component<BeginRewardItem>("BeginRewardItem");
  r.Component<BeginRewardPopup>("BeginRewardPopup");
  r.Component<BeginRewardButton>("BeginRewardButton");
}

}  // namespace game
