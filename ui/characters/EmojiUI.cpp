/*
 * Plays animation lists on a character and remembers which list to fall back to. Raised events and
 * enabling both end in Play, which hands the list to PlayAnimation with a completion callback.
 * That callback either starts the list in listAnimationCache_ again or stores the finished list
 * there for later records to return to.
 */
#include "ui/characters/EmojiUI.h"

#include "engine/reflect/Registry.h"

namespace game {

void EmojiUI::Initialize() {
  CharacterBase::Initialize();
  for (size_t i = 0; i < configs.size(); ++i) {
    GameEvent* e = configs[i].gameEvent.Get();
    if (!e) continue;
    // The listener holds an index, not a reference, and checks it at each event, so configs may
    // shrink or reallocate in between.
    KeepUntilDestroy(e->Listen([self = engine::Ref<EmojiUI>(this), i] {
      EmojiUI* emoji = self.Get();
      if (emoji && i < emoji->configs.size()) emoji->Play(emoji->configs[i]);
    }));
  }
  listAnimationCache_ = dataDefault.animationDatas;
}

void EmojiUI::DoEnable() {
  CharacterBase::DoEnable();
  Play(dataDefault);
}

void EmojiUI::Play(const EmojiAnimationData& data) {
  // Records are told apart by address, so an equal copy elsewhere restarts the list. Once a record
  // has finished it may play again.
  if (isAnimation_ && dataCache_ == &data) return;
  dataCache_ = &data;
  isAnimation_ = true;
  // The record may be a caller's copy: what the end of the list needs is taken now.
  PlayAnimation(data.animationDatas, data.trackIndex, nullptr,
                [self = engine::Ref<EmojiUI>(this), back = data.isReturnToPreviousState, list = data.animationDatas] {
                  EmojiUI* emoji = self.Get();
                  if (!emoji) return;
                  emoji->isAnimation_ = false;
                  if (back) {
                    // The return runs on track 0 whatever track the record used, and isAnimation_
                    // stays false meanwhile.
                    const std::vector<AnimationData> previous = emoji->listAnimationCache_;
                    emoji->PlayAnimation(previous, 0);
                  } else {
                    emoji->listAnimationCache_ = list;
                  }
                });
}

void EmojiUI::CleanUp() {
  CharacterBase::CleanUp();
}

void EmojiUI::Reflect(engine::TypeBuilder<EmojiUI>& t) {
  t.Base<CharacterBase>();
  t.Field("dataDefault", &EmojiUI::dataDefault).Field("configs", &EmojiUI::configs);
}

void TitleUI::DoEnable() {
  CharacterBase::DoEnable();
  PlayAnimation(idleAnimations, trackIndex);
}

void TitleUI::Reflect(engine::TypeBuilder<TitleUI>& t) {
  t.Base<CharacterBase>();
  t.Field("trackIndex", &TitleUI::trackIndex).Field("idleAnimations", &TitleUI::idleAnimations);
}

}  // namespace game
