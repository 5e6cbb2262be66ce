#pragma once

#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace tw::family {

// The family slots: the roster holds the controlled animal and up to this many members.
inline constexpr int kFamilySlotCount = 5;

// What one family slot holds: its member or its egg, and the member's level, experience,
// health and state.
struct FamilyMember {
  platform::Ref<platform::GameObject> mateAnimal;  // a copy of the kind's member template
  platform::Ref<platform::GameObject> eggObject;   // an egg waiting in the slot
  int mateunlockLevel = 5;  // the slot is usable once the highest family level reaches it
  int mateCurExperience = 1;
  int mateExperienceToNextLevel = 1000;
  int mateCurrentLevel = 1;
  int mateMaxHealth = 200;
  int mateCurrentHealth = 200;
  bool mateIsFollowing = true;  // false: it stays at the den
  bool mateAliveStatus = true;
};

}  // namespace tw::family
