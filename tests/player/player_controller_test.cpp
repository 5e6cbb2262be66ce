/*
 * Builds a small scene with a player, a camera and a list of test kinds, calls the controller
 * directly and reads back what it left on the renderer, colliders, rigidbody, audio sources and
 * camera. SetDog picks kind, stage, gender and colour and rewrites the body; the level, damage and
 * modifier calls then work on top of that body. Many expected values are read from the same kind
 * and stage entries that SetDog uses, so result and source are compared directly. The last test
 * needs no player and drives the sound script alone on a bare object with an audio source.
 */
#include "player/player_controller.h"

#include <gtest/gtest.h>

#include <memory>

#include "camera/chase_camera.h"
#include "platform/animation/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/constant_force.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/material.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/scene/scene.h"
#include "player/animal_sounds_script.h"
#include "support/player_body.h"

namespace tw::player {
namespace {

// A player with ten kinds (see BuildPlayerBody for the values of kind k, stage a) and a camera.
class PlayerControllerTest : public ::testing::Test {
 protected:
  PlayerControllerTest() {
    player = &scene.CreateObject("Player").AddComponent<PlayerController>();
    // The member named camera does not hide the namespace here: a name in front of :: is looked up
    // among namespaces and types, so camera::ChaseCamera still resolves.
    camera = &scene.CreateObject("Camera").AddComponent<camera::ChaseCamera>();
    // Comes last because it needs both the player and the camera to exist.
    test::BuildPlayerBody(scene, *player, camera);
  }

  // Returns a reference into the player's own list, so a test can edit a kind before building it.
  // The index is not checked, and clearing the list leaves earlier references dangling.
  PlayerController::PlayableAnimal& Kind(int k) {
    return player->Looks().myPlayableAnimals[static_cast<size_t>(k)];
  }
  platform::GameObject& Model(int k) { return Kind(k).animationBody->gameObject; }
  // Reads the speed on the clip's live state, which is where SetDog's change shows; the clip must
  // already be on that kind's animation.
  float Speed(int k, const char* clip) { return Kind(k).animationBody->State(clip)->speed; }

  // The raw pointers below refer to objects created in this scene and are valid for as long as it
  // lives. GoogleTest makes a new fixture for each test, so no state passes between tests.
  platform::Scene scene{3};
  PlayerController* player = nullptr;
  camera::ChaseCamera* camera = nullptr;
};

// Expected results for one level. Scale and thrust both start at 1 on level 1 and stop growing at
// 1.4 and 1.9; damage has no such stop in these cases.
struct LevelCase {
  int level;
  float scale;
  float thrust;
  int attackDamage;
};

class PlayerControllerLevelTest : public PlayerControllerTest,
                                  public ::testing::WithParamInterface<LevelCase> {};

TEST_P(PlayerControllerLevelTest, SetStatsForLevelGrowsTheBodyAndItsThrust) {
  const LevelCase& c = GetParam();
  player->SetDog(0, 0, 0, 0, "kind0_color0");
  player->SetStatsForLevel(c.level);
  // Damage is asked for explicitly so that it is computed from the level just set. With no
  // modifier, level 11 gives 2.5 × (10 / 5 + 1) = 7.5, which is cut to 7.
  player->CalculateAttackDamage();
  EXPECT_EQ(player->Looks().curLevel, c.level);
  EXPECT_FLOAT_EQ(player->transform.LocalScale().x, c.scale);
  EXPECT_FLOAT_EQ(player->Locomotion().forceMultiplier, c.thrust);
  EXPECT_EQ(player->Combat().attackDamage, c.attackDamage);
  // The camera height uses the level itself and a divisor of 225, unlike the body scale, and has
  // no upper stop here: level 100 gives 0.6 × 1.444, about 0.867, while the body stays at 1.4.
  const float height = 0.6f * (static_cast<float>(c.level) / 225.0f + 1.0f);
  EXPECT_FLOAT_EQ(camera->curYOffset, height);
  EXPECT_FLOAT_EQ(camera->targetOffset.y, height);
  // Growth sits on the player object; the model keeps its gender scale.
  EXPECT_FLOAT_EQ(Model(0).transform.LocalScale().x, 1.0f);
}

// Level 71 is where the scale just reaches its limit, 70 / 175 + 1 = 1.4. Level 95 would give 94 /
// 175 + 1, about 1.54, and 1.94 for thrust, so it shows both limits at work. Its damage is 2.5 ×
// 19.8 = 49.5, cut to 49, so the division by 5 keeps its fraction.
INSTANTIATE_TEST_SUITE_P(Levels, PlayerControllerLevelTest,
                         ::testing::Values(LevelCase{1, 1.0f, 1.0f, 2},
                                           LevelCase{11, 10.0f / 175.0f + 1.0f, 1.1f, 7},
                                           LevelCase{71, 1.4f, 1.7f, 37}, LevelCase{95, 1.4f, 1.9f, 49},
                                           LevelCase{100, 1.4f, 1.9f, 52}));

// One change of body, from a first kind and stage to a second, with the clip speeds expected
// afterwards. A negative backSpeed plays the clip in reverse.
struct BodyCase {
  const char* name;
  int fromKind, fromAge;
  int toKind, toAge, gender;
  float walkSpeed, runSpeed, backSpeed;  // 1 means left as the clip had it
};

class PlayerControllerBodyTest : public PlayerControllerTest,
                                 public ::testing::WithParamInterface<BodyCase> {};

TEST_P(PlayerControllerBodyTest, SetDogRebuildsTheBodyFromTheKindAndStage) {
  const BodyCase& c = GetParam();
  // The first body is there to be replaced: anything it leaves behind would show up in the checks
  // on the second one.
  player->SetDog(c.fromKind, c.fromAge, 0, 0, "first");
  player->SetDog(c.toKind, c.toAge, c.gender, 2, "second");
  player->SetPitch(1.1f);

  const auto& kind = Kind(c.toKind);
  const auto& stage = kind.ageLevels[static_cast<size_t>(c.toAge)];
  EXPECT_TRUE(Model(c.toKind).ActiveSelf());
  // When the kind stays the same, both indices name one model, and it has to remain active.
  if (c.fromKind != c.toKind) {
    EXPECT_FALSE(Model(c.fromKind).ActiveSelf());
  }
  EXPECT_EQ(player->Animal(), &kind);
  EXPECT_EQ(player->Looks().animationBody, kind.animationBody);
  EXPECT_EQ(player->Looks().curAgeIndex, c.toAge);
  EXPECT_EQ(player->Looks().genderIndex, c.gender);
  EXPECT_EQ(player->Looks().curColorIndex, 2);
  // Looks.
  EXPECT_EQ(kind.dogMaterial->MainTexture(), "second");
  EXPECT_EQ(kind.dogRenderer->sharedMaterial, kind.dogMaterial);
  EXPECT_EQ(kind.dogRenderer->mesh, stage.ageMesh);
  EXPECT_TRUE(kind.dogRenderer->IsEnabled());
  // The model's scale depends on gender as well as stage, with 0 for male and 1 for female.
  EXPECT_FLOAT_EQ(Model(c.toKind).transform.LocalScale().x, c.gender ? stage.femaleScale : stage.maleScale);
  EXPECT_EQ(Model(c.toKind).transform.LocalPosition(), stage.meshPosition);
  // Colliders: the capsule stands on the ground; the mouth keeps its height and depth.
  EXPECT_FLOAT_EQ(player->Looks().bodyCollider->height, stage.colliderLength);
  EXPECT_FLOAT_EQ(player->Looks().bodyCollider->radius, stage.colliderRadius);
  EXPECT_EQ(player->Looks().bodyCollider->center, glm::vec3(0.0f, stage.colliderRadius, 0.0f));
  // Just the sideways part of the mouth centre comes from the stage; 0.3 and 0.2 are the values it
  // had before the build.
  EXPECT_EQ(player->Looks().mouthCollider->center, glm::vec3(stage.attackHitBoxOffset, 0.3f, 0.2f));
  EXPECT_EQ(player->Looks().swimCollider->center, glm::vec3(0.0f, stage.swimColliderOffsetY, 0.0f));
  EXPECT_EQ(player->Looks().submergedCollider->center, glm::vec3(0.0f, stage.swimColliderOffsetY, 0.0f));
  // Physics, abilities, camera, voice.
  EXPECT_FLOAT_EQ(player->Looks().myRigidbody->mass, kind.rigidbodyMass);
  EXPECT_FLOAT_EQ(player->Looks().myRigidbody->drag, kind.rigidbodyDrag);
  EXPECT_EQ(player->Looks().extraGravityForce->IsEnabled(), kind.keepGrounded);
  EXPECT_EQ(player->Looks().jumpButton->ActiveSelf(), kind.canJump);
  EXPECT_FALSE(player->Looks().takeFlightButton->ActiveSelf());
  EXPECT_FALSE(player->Looks().landButton->ActiveSelf());
  EXPECT_FLOAT_EQ(player->Looks().dogSpeed, stage.runSpeed);
  EXPECT_FLOAT_EQ(camera->curYOffset, stage.cameraOffsetY);
  // The list holds addresses, so the player's own members are read, hence the double dereference.
  // The two pitches add as offsets from 1 rather than multiply: a stage pitch of 1.2 with a set
  // pitch of 1.1 gives 1.3.
  for (auto* source :
       {&player->Looks().myAudio, &player->Looks().howlGrowlAudio, &player->Looks().eatingLoop})
    EXPECT_FLOAT_EQ((*source)->Pitch(), stage.audioPitch - 1.0f + 1.1f);
  // Sounds and names of the kind.
  const auto& sounds = *kind.animalsSounds;
  EXPECT_EQ(player->Looks().swimSoundClip, sounds.swimSoundClip);
  EXPECT_EQ(player->Looks().attackSoundClips, sounds.attackSoundClips);
  EXPECT_EQ(player->Looks().eatingLoop->clip, sounds.chewSoundClip);
  EXPECT_EQ(player->Looks().attackClipNames, sounds.attackAnimNames);
  EXPECT_EQ(player->Looks().pounceClipName, sounds.pounceAnimName);
  // Animation speeds only for walkers; the tail thrash moves the middle of the body for all.
  EXPECT_FLOAT_EQ(Speed(c.toKind, "Walk"), c.walkSpeed);
  EXPECT_FLOAT_EQ(Speed(c.toKind, "Run"), c.runSpeed);
  EXPECT_FLOAT_EQ(Speed(c.toKind, "WalkBackwards"), c.backSpeed);
  const auto& mixing = kind.animationBody->State("TailThrash")->MixingTransforms();
  // An assertion, because mixing[0] must not be read from an empty list. In SameKindNewStage both
  // builds use one kind, so a size of one also shows that a second build does not list the bone
  // twice.
  ASSERT_EQ(mixing.size(), 1u);
  EXPECT_EQ(mixing[0].bone, kind.middleBodyTransform);
}

// The lambda turns each case's name into the test's suffix, so names must be unique and contain no
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Kinds, PlayerControllerBodyTest,
                         ::testing::Values(BodyCase{"SameKindNewStage", 0, 2, 0, 1, 0, 3.0f, 2.5f, -0.9f},
                                           BodyCase{"NewKind", 0, 0, 3, 2, 1, 4.0f, 3.5f, -0.9f},
                                           BodyCase{"KindThatCannotWalk", 3, 0, 1, 0, 1, 1.0f, 1.0f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerControllerTest, StoredIndicesOutsideTheListsReadAsTheFirstKindAndStage) {
  // The two indices fall back separately: {42, 1} gives kind 0 but keeps stage 1, while {4, 7}
  // keeps kind 4 and gives stage 0.
  for (auto [kind, age] : {std::pair{42, 1}, std::pair{-1, 0}, std::pair{4, 7}, std::pair{4, -2}}) {
    SCOPED_TRACE(testing::Message() << "kind " << kind << ", age " << age);
    // A valid body of kind 5 comes before each bad pair, so the fallback must also hide a model
    // that was in use.
    player->SetDog(5, 1, 0, 0, "before");
    player->SetDog(kind, age, 0, 0, "after");
    const int expectedKind = kind >= 0 && kind < 10 ? kind : 0;
    EXPECT_EQ(player->Looks().curAnimalIndex, expectedKind);
    EXPECT_EQ(player->Looks().curAgeIndex, age >= 0 && age < 3 ? age : 0);
    EXPECT_TRUE(Model(expectedKind).ActiveSelf());
    EXPECT_FALSE(Model(5).ActiveSelf());
    EXPECT_FLOAT_EQ(player->Looks().bodyCollider->height, Kind(expectedKind).ageLevels[0].colliderLength);
  }
  // No kinds in the scene at all: nothing to build, nothing read.
  player->Looks().myPlayableAnimals.clear();
  // From here on Kind and Model must not be used, since they index the list without a check.
  // Animal() has to answer null rather than keep pointing at an entry that is gone, and the health
  // factor falls back to the neutral 1.
  player->SetDog(3, 2, 1, 0, "none");
  player->SetTinting(platform::Color::White());
  player->SetPitch(1.0f);
  player->SetStatsForLevel(20);
  EXPECT_EQ(player->Animal(), nullptr);
  EXPECT_FLOAT_EQ(player->GetHealthMod(), 1.0f);
  EXPECT_EQ(player->GetAnimalObject(3), nullptr);
}

TEST_F(PlayerControllerTest, TintSubtractsTheGenderColourDifferenceAndIgnoresAlpha) {
  // Entries are indexed by gender. White minus (0.1, 0.2, 0) gives (0.9, 0.8, 1), and the alpha of
  // 0.25 passed in is replaced by 1.
  player->Looks().genderColorDifference = {glm::vec3(0.0f), glm::vec3(0.1f, 0.2f, 0.0f)};
  player->SetDog(2, 0, 1, 0, "t");
  player->SetTinting({1.0f, 1.0f, 1.0f, 0.25f});
  const platform::Color c = Kind(2).dogMaterial->MainColor();
  EXPECT_FLOAT_EQ(c.r, 0.9f);
  EXPECT_FLOAT_EQ(c.g, 0.8f);
  EXPECT_FLOAT_EQ(c.b, 1.0f);
  EXPECT_FLOAT_EQ(c.a, 1.0f);
  // A gender without an entry subtracts nothing.
  player->Looks().genderColorDifference.resize(1);
  // Gender 1 is still worn, but the list now ends at index 0, so the lookup must be checked
  // against its size.
  player->SetTinting({0.5f, 0.5f, 0.5f, 0.0f});
  EXPECT_EQ(Kind(2).dogMaterial->MainColor(), platform::Color(0.5f, 0.5f, 0.5f, 1.0f));
}

TEST_F(PlayerControllerTest, FirstPersonKeepsTheCameraInTheMouthAndTheModelHidden) {
  // Set before the first build, so both builds run in first person and the second must hand the
  // camera over from one model to the next.
  player->Locomotion().isPOV = true;
  player->SetDog(0, 0, 0, 0, "a");
  player->SetDog(4, 1, 0, 0, "b");
  EXPECT_FALSE(Kind(4).dogRenderer->IsEnabled());
  EXPECT_TRUE(Kind(0).dogRenderer->IsEnabled());  // the old kind is seen again
  EXPECT_EQ(camera->transform.Parent(), &Kind(4).mouthTreatPosition->transform);
  EXPECT_EQ(camera->transform.LocalPosition(), glm::vec3(0.0f));
  // The preview needs a visible model: shown, camera out, first-person back right after.
  platform::GameObject* model = player->GetAnimalObject(4);
  EXPECT_EQ(model, &Model(4));
  EXPECT_TRUE(Kind(4).dogRenderer->IsEnabled());
  EXPECT_EQ(camera->transform.Parent(), nullptr);
  EXPECT_TRUE(player->IsInvoking("POVCamera"));
}

TEST_F(PlayerControllerTest, StatBoostersRecomputeDamageAndBuffSettersDoNot) {
  player->SetDog(0, 0, 0, 0, "a");
  player->SetStatsForLevel(11);
  // No CalculateAttackDamage call follows, so the new damage below has to come from this call
  // itself.
  player->UpdateStatBoosters(90, 50, 20, 5);
  EXPECT_FLOAT_EQ(player->Combat().attackDamageModifier, 1.5f);
  EXPECT_FLOAT_EQ(player->Combat().attackSpeedModifier, 1.2f);
  EXPECT_FLOAT_EQ(player->Combat().runSpeedModifier, 1.2f);
  EXPECT_FLOAT_EQ(player->Combat().critChanceModifier, 1.5f);
  EXPECT_FLOAT_EQ(player->Combat().dodgeChanceModifier, 1.5f);
  EXPECT_EQ(player->Combat().attackDamage, 11);  // 1.5 × 2.5 × (10 / 5 + 1) = 11.25
  // Each setter stores the first argument divided by the second, plus 1, and replaces what the
  // boosters had set. The crit chance goes from 1.5 to 2 / 1 + 1 = 3, where stacking would give
  // more.
  player->SetAttackDamageModifier(10.0f, 20.0f);
  player->SetAttackSpeed(3.0f, 6.0f);
  player->SetRunSpeedModifier(1.0f, 4.0f);
  player->SetCritChance(2.0f, 1.0f);
  EXPECT_FLOAT_EQ(player->Combat().attackDamageModifier, 1.5f);
  EXPECT_FLOAT_EQ(player->Combat().attackSpeedModifier, 1.5f);
  EXPECT_FLOAT_EQ(player->Combat().runSpeedModifier, 1.25f);
  EXPECT_FLOAT_EQ(player->Combat().critChanceModifier, 3.0f);
  EXPECT_EQ(player->Combat().attackDamage, 11);
  player->SetLifeSteal(true, 4);
  EXPECT_TRUE(player->Combat().lifeStealActive);
  EXPECT_EQ(player->Combat().lifeStealEffectStrength, 4);
  // Modifiers outlive a body rebuild.
  player->SetDog(6, 2, 1, 0, "b");
  EXPECT_FLOAT_EQ(player->Combat().critChanceModifier, 3.0f);
}

TEST_F(PlayerControllerTest, LevelUpShowsItsEffectForFiveSeconds) {
  player->SetDog(0, 0, 0, 0, "a");
  player->SetStatsForLevel(11);
  scene.RunFrames(1);
  // Damage was not computed after SetStatsForLevel here, so the 7 expected for level 11 comes from
  // LeveledUp.
  player->LeveledUp();
  EXPECT_EQ(player->Combat().attackDamage, 7);
  EXPECT_TRUE(player->Looks().levelUpParticleEffect->ActiveSelf());
  EXPECT_TRUE(Kind(0).animationBody->IsPlaying("Thrash"));
  // The two waits bracket the limit: the effect is still on at 4.9 seconds and off at 5.1.
  scene.RunSeconds(4.9f);
  EXPECT_TRUE(player->Looks().levelUpParticleEffect->ActiveSelf());
  scene.RunSeconds(0.2f);
  EXPECT_FALSE(player->Looks().levelUpParticleEffect->ActiveSelf());
}

TEST_F(PlayerControllerTest, PreviewGettersAnswerPerKindAndNothingOutsideTheList) {
  // No SetDog has run in this test: the getters read the list by index and do not need the kind to
  // be worn. The mesh name shows that they answer with stage 0.
  EXPECT_EQ(player->GetAnimalName(3), "Kind 3");
  EXPECT_EQ(player->GetAnimalMesh(3), "kind3_stage0");
  EXPECT_EQ(player->GetAnimalMaterial(3), Kind(3).dogMaterial);
  EXPECT_FLOAT_EQ(player->GetAnimalSize(3), 0.05f);
  EXPECT_EQ(player->GetAnimalOffset(3), glm::vec3(0.0f, 3.0f, 0.0f));
  EXPECT_EQ(player->GetAnimalObject(3), &Model(3));
  EXPECT_FALSE(player->IsInvoking("POVCamera"));
  // The nearest indices outside the ten kinds, one below the first and one past the last.
  for (int bad : {-1, 10}) {
    EXPECT_EQ(player->GetAnimalName(bad), "");
    EXPECT_EQ(player->GetAnimalMesh(bad), "");
    EXPECT_EQ(player->GetAnimalMaterial(bad), nullptr);
    EXPECT_EQ(player->GetAnimalObject(bad), nullptr);
  }
  Kind(7).healthModifier = 1.5f;
  player->SetDog(7, 0, 0, 0, "x");
  EXPECT_FLOAT_EQ(player->GetHealthMod(), 1.5f);
  auto heat = std::make_shared<platform::Material>("heat");
  player->SetHeatMat(heat);
  // The heat material replaces what the renderer shows and leaves the kind's dogMaterial alone,
  // which is how SetNormalMat can put it back.
  EXPECT_EQ(Kind(7).dogRenderer->sharedMaterial, heat);
  player->SetNormalMat();
  EXPECT_EQ(Kind(7).dogRenderer->sharedMaterial, Kind(7).dogMaterial);
}

TEST(AnimalSoundsScriptTest, RunningRaisesTheVoiceAndOtherStatesKeepIt) {
  platform::Scene scene(1);
  auto& o = scene.CreateObject("Model");
  auto& sounds = o.AddComponent<AnimalSoundsScript>();
  auto& audio = o.AddComponent<platform::AudioSource>();
  sounds.myAudio = audio;
  sounds.SetRunState(true);
  EXPECT_FLOAT_EQ(audio.Pitch(), 1.1f);
  // Water and swimming are set while running and snow after running has stopped, so a state that
  // reset the pitch would show at 1.1, and one that raised it would show at 1.0.
  sounds.SetWaterState(true);
  sounds.SetSwimmingState(true);
  EXPECT_FLOAT_EQ(audio.Pitch(), 1.1f);
  sounds.SetRunState(false);
  EXPECT_FLOAT_EQ(audio.Pitch(), 1.0f);
  sounds.SetSnowState(true);
  EXPECT_FLOAT_EQ(audio.Pitch(), 1.0f);
  EXPECT_TRUE(sounds.isInWater && sounds.isSwimming && sounds.isInSnow && !sounds.isRunning);
  // The step sound is reached by its name as a string, so a renamed method fails here and not at
  // compile time.
  EXPECT_TRUE(o.GetComponent<AnimalSoundsScript>()->SendMessage("PlayStepSound"));
}

}  // namespace
}  // namespace tw::player
