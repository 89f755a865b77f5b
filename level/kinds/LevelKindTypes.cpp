// The kinds of timed match level; registered after the level flow's types, whose LevelNormal they extend.
#include "level/kinds/LevelVariants.h"
#include "engine/reflect/Registry.h"

namespace game {

void RegisterBoardLevelTypes(engine::Registry& r) {
  r.Enum<LevelPreWinSequencePopupType>({{"Key", LevelPreWinSequencePopupType::Key}});
  r.Component<LevelBonus>("LevelBonus");
  r.Component<LevelBoss>("LevelBoss");
  r.Component<LevelPreWinSequence>("LevelPreWinSequence");
  r.Component<LevelController>("LevelController");
}

}  // namespace game
