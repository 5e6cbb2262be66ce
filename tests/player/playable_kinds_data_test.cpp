/*
 * Builds the full default scene over in-memory preferences and checks the playable kinds the
 * player ends up holding. Each test calls Start once, which creates the scene, creates the game on
 * it and runs thirty frames before handing out the current player. One test goes through every
 * kind for the data it must carry, the other stores a kind index and checks the model, body and
 * sounds that follow from it. Preferences a test wants the game to find have to be written before
 * Start.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "core/save_keys.h"
#include "core/sim_manager.h"
#include "platform/animation/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/memory_preferences.h"
#include "platform/render/material.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/scene/scene.h"
#include "player/animal_sounds_script.h"
#include "player/player_controller.h"
#include "scene/game_scene.h"

namespace tw::player {
namespace {

namespace k = core::keys;

// Models not shown yet have not woken, so their clips are still the listed ones.
bool HasClip(const platform::Animation& body, const std::string& name) {
  for (const auto& clip : body.clips) {
    if (clip.name == name) return true;
  }
  return false;
}

// The playable kinds as the default scene lays them out.
class PlayableKindsDataTest : public ::testing::Test {
 protected:
  // The returned player belongs to the game, so the reference is good only until TearDown.
  PlayerController& Start() {
    scene = std::make_unique<platform::Scene>(3);
    game = std::make_unique<scene::GameScene>(*scene, prefs, TW_DATA_DIR, true);
    scene->RunFrames(30);
    return *game->Manager()->curPlayer;
  }
  // The game was built on a reference to the scene, so it is destroyed while the scene still
  // exists.
  void TearDown() override {
    game.reset();
    scene.reset();
  }
  platform::MemoryPreferences prefs;
  std::unique_ptr<platform::Scene> scene;
  std::unique_ptr<scene::GameScene> game;
};

TEST_F(PlayableKindsDataTest, TenSeaKindsWithThreeStagesSoundsClipsAndBones) {
  PlayerController& player = Start();
  ASSERT_EQ(player.Looks().myPlayableAnimals.size(), 10u);
  std::set<std::string> names;
  for (const auto& kind : player.Looks().myPlayableAnimals) {
    // Names the kind in any failure below; without it a failed check in this loop would not tell
    // which of the ten broke.
    SCOPED_TRACE(kind.name);
    names.insert(kind.name);
    // Sea kinds: thrust must be damped, and neither ground force nor jump and flight apply.
    EXPECT_GT(kind.rigidbodyDrag, 0.0f);
    EXPECT_FALSE(kind.keepGrounded);
    EXPECT_FALSE(kind.canJump);
    EXPECT_FALSE(kind.canFly);
    EXPECT_TRUE(kind.canSwimUnderwater);
    ASSERT_EQ(kind.ageLevels.size(), 3u);
    // Stages shrink from grown to youngest and their voices rise.
    EXPECT_GT(kind.ageLevels[0].maleScale, kind.ageLevels[1].maleScale);
    EXPECT_GT(kind.ageLevels[1].maleScale, kind.ageLevels[2].maleScale);
    // Only the two ends are compared here, so a middle stage with an odd pitch would pass.
    EXPECT_LT(kind.ageLevels[0].audioPitch, kind.ageLevels[2].audioPitch);
    for (const auto& stage : kind.ageLevels) EXPECT_FALSE(stage.ageMesh.empty());
    // These four are fatal checks because the body and the sounds are dereferenced further down.
    // The first kind that lacks one ends the whole test.
    ASSERT_TRUE(kind.animationBody);
    ASSERT_TRUE(kind.dogRenderer);
    ASSERT_TRUE(kind.dogMaterial);
    ASSERT_TRUE(kind.animalsSounds);
    EXPECT_TRUE(kind.middleBodyTransform && kind.neckTransform && kind.mouthTreatPosition &&
                kind.babyHoldPosition);
    EXPECT_FALSE(kind.bodyShape.empty());
    EXPECT_EQ(kind.colorSwatches.size(), 4u);
    const AnimalSoundsScript& sounds = *kind.animalsSounds;
    EXPECT_TRUE(sounds.swimSoundClip && sounds.chewSoundClip && sounds.deathSoundClip);
    EXPECT_FALSE(sounds.attackSoundClips.empty());
    for (const auto& clip : sounds.attackAnimNames) EXPECT_TRUE(HasClip(*kind.animationBody, clip)) << clip;
    for (const auto& clip : sounds.idleAnimNames) EXPECT_TRUE(HasClip(*kind.animationBody, clip)) << clip;
    // Both names come from the player and not from the kind, so each model has to list clips under
    // these same two names.
    for (const std::string& clip : {player.Looks().tailThrashClipName, player.Looks().thrashClipName})
      EXPECT_TRUE(HasClip(*kind.animationBody, clip)) << clip;
  }
  // The set drops duplicates: ten entries from ten kinds mean that no two share a name.
  EXPECT_EQ(names.size(), 10u);
}

TEST_F(PlayableKindsDataTest, TheStoredKindIsTheOnlyModelShownAndItsStageSizesTheBody) {
  // Has to come before Start, as the game picks its kind while it starts. Index 7 is the eighth of
  // the ten kinds.
  prefs.SetInt(k::Slot(0, k::kAnimalIndex), 7);
  PlayerController& player = Start();
  EXPECT_EQ(player.Looks().curAnimalIndex, 7);
  for (size_t i = 0; i < player.Looks().myPlayableAnimals.size(); ++i)
    EXPECT_EQ(player.Looks().myPlayableAnimals[i].animationBody->gameObject.ActiveSelf(), i == 7) << i;
  const auto& kind = player.Looks().myPlayableAnimals[7];
  // Only the kind was stored, not a stage, so the expected sizes are those of stage 0, the grown
  // one.
  EXPECT_FLOAT_EQ(player.Looks().bodyCollider->height, kind.ageLevels[0].colliderLength);
  EXPECT_FLOAT_EQ(player.Looks().myRigidbody->drag, kind.rigidbodyDrag);
  EXPECT_EQ(kind.dogRenderer->mesh, kind.ageLevels[0].ageMesh);
  EXPECT_EQ(kind.dogMaterial->MainTexture(), "whale_grey");
  EXPECT_EQ(player.Looks().eatingLoop->clip, kind.animalsSounds->chewSoundClip);
  // The shown model woke with its clips and plays its default one.
  EXPECT_NE(kind.animationBody->State(player.Looks().tailThrashClipName), nullptr);
  EXPECT_TRUE(kind.animationBody->IsPlaying("Idle"));
}

}  // namespace
}  // namespace tw::player
