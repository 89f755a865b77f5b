#include "ui/rewards/RewardManager.h"

#include <spdlog/spdlog.h>

#include "board/boosters/BoosterData.h"
#include "events/hunt/DiamondHuntData.h"
#include "framework/data/Data.h"
#include "jigsaw/PuzzleData.h"
#include "level/energy/EnergyData.h"
#include "shop/pass/BattlePassData.h"
#include "shop/skins/SkinData.h"
#include "framework/data/SaturatingMath.h"
#include "ui/wallet/UserData.h"

namespace game {

void RewardManager::Report(EResourceType type, EResourceName name, int32_t count, EResourceReason reason,
                           const std::string& placement) {
  if (trackingResourceEarnAnalytics)
    trackingResourceEarnAnalytics->TrackEvent(TrackName(type), TrackName(name), count, TrackName(reason), placement);
}

void RewardManager::AddToVariable(IntVariable* variable, int32_t count, const char* what) {
  if (!variable) {
    spdlog::warn("[RewardManager] no {} variable is set; {} reward of {} not granted", what, what, count);
    return;
  }
  variable->SetValue(SaturatingAdd(variable->GetValue(), count));
}

// The jigsaw reads its hint tools from the store under the variable's asset name; a variable that
// does not persist itself is stored there, so a granted hint survives a restart.
void RewardManager::AddHintTool(int32_t count) {
  IntVariable* v = hintTool.Get();
  if (!v) {
    spdlog::warn("[RewardManager] no hint-tool variable is set; hint reward of {} not granted", count);
    return;
  }
  if (v->IsPersistent()) {
    v->SetValue(SaturatingAdd(v->GetValue(), count));
    return;
  }
  const int32_t stored = Data::Get<int32_t>(v->Name(), v->GetValue());
  const int32_t next = SaturatingAdd(stored, count);
  Data::Set(v->Name(), next);
  v->SetValue(next);
}

void RewardManager::Collect(const RewardData* reward, EResourceReason reason, const std::string& placement,
                            engine::GameObject* go) {
  if (!reward) return;
  const int32_t count = reward->Count();
  switch (reward->Type()) {
    case ERewardType::Coin:
      UserData::AddCoin(count);
      if (go && generationEvent) {
        GenerationData fly;
        fly.from = engine::Ref<engine::GameObject>(go);
        generationEvent->Raise(fly);
      }
      Report(EResourceType::currency, EResourceName::coin, count, reason, placement);
      break;
    case ERewardType::Heart:
      if (!energyData) {
        spdlog::warn("[RewardManager] no energy data is set; heart reward of {} not granted", count);
        break;
      }
      energyData->Add(count);
      Report(EResourceType::item, EResourceName::heart, count, reason, placement);
      break;
    case ERewardType::Booster: {
      const auto* booster = dynamic_cast<const RewardBoosterData*>(reward);
      BoosterData* data = (booster && boosterSource) ? boosterSource->GetData(booster->BoosterType()) : nullptr;
      if (!data) {
        spdlog::warn("[RewardManager] booster reward '{}' has no booster in the list; not granted", reward->key());
        break;
      }
      data->AddCount(count, std::string(ToName(reason)), placement);
      break;
    }
    case ERewardType::Heart_Immortal:
      if (!energyData) {
        spdlog::warn("[RewardManager] no energy data is set; unlimited hearts of {} s not granted", count);
        break;
      }
      energyData->AddImmortal(count);
      Report(EResourceType::item, EResourceName::heart_immortal, count, reason, placement);
      break;
    case ERewardType::Star:
      UserData::AddStar(count);
      Report(EResourceType::currency, EResourceName::star, count, reason, placement);
      break;
    case ERewardType::Piece:
      if (!puzzleData) {
        spdlog::warn("[RewardManager] no puzzle data is set; piece reward of {} not granted", count);
        break;
      }
      puzzleData->AddPiece(count);
      Report(EResourceType::item, EResourceName::piece, count, reason, placement);
      break;
    case ERewardType::Key:
      if (battlePassData) battlePassData->AddPoint(count);
      else spdlog::warn("[RewardManager] no pass data is set; key reward of {} not granted", count);
      break;
    case ERewardType::Bonus_Bank:
      if (battlePassData) battlePassData->AddBonus(count);
      else spdlog::warn("[RewardManager] no pass data is set; bonus-bank reward of {} not granted", count);
      break;
    case ERewardType::Piggy_Coin:
      AddToVariable(piggyCoin.Get(), count, "piggy-coin");
      break;
    case ERewardType::Skin_Character:
    case ERewardType::Skin_Brick: {
      const bool character = reward->Type() == ERewardType::Skin_Character;
      const auto* skinReward = dynamic_cast<const RewardSkinData*>(reward);
      SkinSource* source = character ? characterSource.Get() : brickSource.Get();
      SkinData* skin = (skinReward && source) ? source->GetDataById(skinReward->SkinId()) : nullptr;
      if (!skin) {
        spdlog::warn("[RewardManager] skin reward '{}' names no known skin; not granted", reward->key());
        break;
      }
      skin->Unlock();
      Report(EResourceType::item, character ? EResourceName::skin_king : EResourceName::skin_brick, count, reason,
             placement);
      break;
    }
    case ERewardType::Noel_Point:
      AddToVariable(noelPoint.Get(), count, "Christmas-point");
      break;
    case ERewardType::Diamond_Point:
      if (diamondHuntData) diamondHuntData->AddPoint(count);
      else spdlog::warn("[RewardManager] no diamond hunt data is set; {} points not granted", count);
      break;
    case ERewardType::Hint_Tool:
      AddHintTool(count);
      break;
    default:
      break;
  }
}

void RewardManager::Collect(const std::vector<RewardData*>& list, EResourceReason reason,
                            const std::string& placement, engine::GameObject* go) {
  for (RewardData* reward : list) Collect(reward, reason, placement, go);
}

void RewardManager::Reflect(engine::TypeBuilder<RewardManager>& t) {
  t.Base<RewardManagerBase>();
  t.Field("boosterSource", &RewardManager::boosterSource)
      .Field("energyData", &RewardManager::energyData)
      .Field("puzzleData", &RewardManager::puzzleData)
      .Field("battlePassData", &RewardManager::battlePassData)
      .Field("piggyCoin", &RewardManager::piggyCoin)
      .Field("characterSource", &RewardManager::characterSource)
      .Field("brickSource", &RewardManager::brickSource)
      .Field("noelPoint", &RewardManager::noelPoint)
      .Field("hintTool", &RewardManager::hintTool)
      .Field("diamondHuntData", &RewardManager::diamondHuntData)
      .Field("generationEvent", &RewardManager::generationEvent)
      .Field("trackingResourceEarnAnalytics", &RewardManager::trackingResourceEarnAnalytics);
}

}  // namespace game
