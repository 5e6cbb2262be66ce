/*
 * Tests the targeting module part by part on a small hand-built scene: the current target, the
 * touch actions, the surround ring, the pounce and the way wild animals react. TargetingTest
 * supplies the panels, marks and ring that the module switches on and off, and most later fixtures
 * add a case table or a running pounce to it; the reaction tests stand on a wild animal fixture
 * instead. Commands go in by direct call, or through SendMessage by method name as a button sends
 * them. Results are read back as active flags, references, time scale and stored counts.
 */
#include "wildlife/targeting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "audio/game_audio.h"
#include "core/save_keys.h"
#include "core/save_slots.h"
#include "core/vitals.h"
#include "family/family.h"
#include "family/mate_behavior_controller.h"
#include "hud/announcement_panel.h"
#include "hud/hud.h"
#include "hud/touch_action_panels.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_follow_target.h"
#include "platform/ui/ui_label.h"
#include "player/player_controller.h"
#include "progression/achievements.h"
#include "progression/experience.h"
#include "support/sim_fixture.h"
#include "wildlife/enemy_aggressive_script.h"
#include "wildlife/enemy_behavior_controller.h"
#include "wildlife/pools.h"
#include "wildlife/prey.h"
#include "wildlife/smooth_follow_horizontal.h"
#include "wildlife/wild_animal_fixture.h"

namespace tw::wildlife {
namespace {

using Kind = EnemyBehaviorController::EnemyType;
using platform::GameObject;

// A started game (player kind 0, level 1) with the touch actions panel, the pounce overlay and
// the surround ring the targeting module drives.
class TargetingTest : public test::SimFixture {
 protected:
  void SetUp() override {
    // The game has to be started first: everything below fills in parts of sim, scene and player.
    StartGame();
    Targeting& t = sim->targeting;
    platform::Scene& s = *scene;
    // Created inactive, like the overlay, marks and ring below, so one found shown later was
    // switched on during the test.
    panel = &s.CreateObject("TouchActions", nullptr, false).AddComponent<platform::UIFollowTarget>();
    t.panels->touchActionsPanel = *panel;
    t.panels->lockOnButton = s.CreateObject("LockOn", &panel->transform);
    t.panels->mateGrabButton = s.CreateObject("Grab", &panel->transform);
    t.panels->mateDropButton = s.CreateObject("Drop", &panel->transform);
    t.panels->mateTouchActionsPanel = s.CreateObject("MateCommands", &panel->transform);
    overlay = &s.CreateObject("PounceOverlay", nullptr, false);
    t.panels->pouncePanel = *overlay;
    // Five marks, matching the message names HitPounceTarget1 to HitPounceTarget5; an animal with
    // fewer pounce spots leaves the rest hidden.
    for (int i = 0; i < 5; ++i) {
      GameObject& mark = s.CreateObject("Mark" + std::to_string(i), &overlay->transform, false);
      t.panels->pounceTargets.push_back(mark.AddComponent<platform::UIFollowTarget>());
    }
    t.panels->slashEffect = s.CreateObject("Slash", nullptr, false).AddComponent<platform::ParticleSystem>();
    t.panels->slashBloodEffect =
        s.CreateObject("SlashBlood", nullptr, false).AddComponent<platform::ParticleSystem>();
    t.panels->slashAudio = s.CreateObject("SlashAudio").AddComponent<platform::AudioSource>();
    holder = &s.CreateObject("SurroundHolder", nullptr, false);
    holder->AddComponent<SmoothFollowHorizontal>();
    t.surroundHolder = *holder;
    for (int i = 0; i < 5; ++i)
      t.surroundSpotTransforms.push_back(s.CreateObject("Spot" + std::to_string(i)));
    auto& audio = s.CreateObject("AudioManager").AddComponent<audio::AudioManager>();
    // Registered with the audio manager so that the pounce tests can read the slowed pitch from a
    // real source.
    ambient = &s.CreateObject("Ambient").AddComponent<platform::AudioSource>();
    audio.allAmbientAudios.push_back(*ambient);
    sim->audio.myAudioManager = audio;
    // The pounce tests index achievements 20 to 24, so the list needs room for them before
    // anything completes one.
    sim->achievements.gameAchievements.resize(30);
    announcement = &s.CreateObject("Announcement").AddComponent<platform::UILabel>();
    sim->hud.announcements->announcementLabel = *announcement;
    // Without critical hits the damage is the same on each run, and the attack damage of 7 below
    // is what the healthLost figures in the pounce cases are worked out from.
    player->Combat().critChanceModifier = 0.0f;
    player->Combat().attackDamage = 7;
    sim->vitals.energyAmount = 1.0f;
  }

  // A wild animal, inactive so that none of its behaviours runs.
  EnemyAggressiveScript& MakeAnimal(const std::string& name, int enemyIndex = 0, Kind kind = Kind::fish) {
    GameObject& o = scene->CreateObject(name, nullptr, false);
    o.tag = "Enemy";
    auto& c = o.AddComponent<EnemyBehaviorController>();
    c.enemyIndex = enemyIndex;
    c.myEnemyType = kind;
    auto& f = o.AddComponent<EnemyAggressiveScript>();
    f.maxHealth = f.curHealth = 100;
    // A child object to hang the touch panel on; the tests compare the panel's target with
    // GetDamageTextTransform().
    f.myDamageTextPosition = scene->CreateObject(name + "DamageText", &o.transform);
    return f;
  }

  // A family member in slot s that follows; level 5 is the first a command reaches.
  family::MateBehaviorController& AddMember(int s, int level = 5, bool alive = true) {
    GameObject& m = scene->CreateObject("Member" + std::to_string(s));
    auto& c = m.AddComponent<family::MateBehaviorController>();
    // Following is recorded both on the controller and in the family slot below; both are set so
    // that the two agree.
    c.isFollowing = true;
    const auto slot = static_cast<size_t>(s);
    sim->family.members[slot].mateAnimal = m;
    sim->family.members[slot].mateCurrentLevel = level;
    sim->family.members[slot].mateIsFollowing = true;
    sim->family.members[slot].mateAliveStatus = alive;
    return c;
  }

  // An empty reference counts as not shown. This reads the object's own flag, so a button can be
  // shown under a hidden panel.
  bool Shown(const Targeting::ObjectRef& r) const { return r && r->ActiveSelf(); }

  platform::UIFollowTarget* panel = nullptr;
  GameObject* overlay = nullptr;
  GameObject* holder = nullptr;
  platform::AudioSource* ambient = nullptr;
  platform::UILabel* announcement = nullptr;
};

// ---- the current target ----

struct TargetCase {
  // Becomes the suffix of the generated test name, so it must be unique and made of characters
  // gtest accepts there, which rules out spaces.
  const char* name;
  bool boss;
  // The share of health left after the hit, from 0 for a kill up to 1.
  float health;
  int enemyIndex;
  Kind kind;
  // When false, an egg takes the slot that level 5 opens.
  bool slotFree;
  bool familyAttacks;
  bool bondOffered;
};

class UpdateTargetEnemyTest : public TargetingTest, public ::testing::WithParamInterface<TargetCase> {};

// A bond needs a living animal of the player's kind, neither boss nor forest animal, at half
// health or less, and a free slot. At 0.5 the bond is offered, at 0.51 the family attacks, and at
// 0 neither happens. With the slot taken, an animal that otherwise qualifies gets neither a bond
// nor an attack.
TEST_P(UpdateTargetEnemyTest, AHitSendsTheFamilyOrOffersABond) {
  const TargetCase& c = GetParam();
  sim->experience.curLevel = 5;  // the first family slot opens at level 5
  if (!c.slotFree) sim->family.members[0].eggObject = scene->CreateObject("Egg");
  holder->SetActive(true);  // an attack ends a surround ring
  EnemyAggressiveScript& f = MakeAnimal("Target", c.enemyIndex, c.kind);
  sim->targeting.UpdateTargetEnemy(&f.gameObject, "Target", c.health, c.boss);
  EXPECT_EQ(sim->targeting.curTarget.Get(), &f.gameObject);
  // The family here has no members to watch, so the ring going out is the sign that the attack was
  // ordered; that is why it is switched on before the hit.
  EXPECT_EQ(!holder->ActiveSelf(), c.familyAttacks);
  EXPECT_EQ(sim->family.isBonding, c.bondOffered);
  EXPECT_EQ(sim->family.curBondTarget.Get(), c.bondOffered ? &f.gameObject : nullptr);
}

INSTANTIATE_TEST_SUITE_P(Targeting, UpdateTargetEnemyTest,
                         ::testing::Values(
                             // kind 0 is the player's own
                             TargetCase{"halfHealthOwnKind", false, 0.5f, 0, Kind::fish, true, false, true},
                             TargetCase{"aboveHalf", false, 0.51f, 0, Kind::fish, true, true, false},
                             TargetCase{"killed", false, 0.0f, 0, Kind::fish, true, false, false},
                             TargetCase{"boss", true, 0.3f, 0, Kind::fish, true, true, false},
                             TargetCase{"anotherKind", false, 0.3f, 4, Kind::fish, true, true, false},
                             TargetCase{"forestAnimal", false, 0.3f, 0, Kind::forestAnimal, true, true,
                                        false},
                             TargetCase{"noFreeSlot", false, 0.3f, 0, Kind::fish, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two references are kept apart here: touchTarget is the animal whose actions are open, curTarget
// the one being fought. A hit on the touched animal clears the first and sets the second, and
// LoseTarget then clears the second.
TEST_F(TargetingTest, AHitOnTheTouchedAnimalHidesItsActionsAndLosingTheTargetClearsIt) {
  EnemyAggressiveScript& f = MakeAnimal("Seal", 4);
  sim->targeting.ShowTouchActions(f.transform);
  ASSERT_TRUE(panel->gameObject.ActiveSelf());
  sim->targeting.UpdateTargetEnemy(&f.gameObject, "Seal", 0.9f, false);
  EXPECT_FALSE(panel->gameObject.ActiveSelf());
  EXPECT_FALSE(sim->targeting.touchTarget);
  sim->targeting.LoseTarget();
  EXPECT_FALSE(sim->targeting.curTarget);
}

TEST_F(TargetingTest, AKillHidesTheTouchActionsAndEndsABondWithAnAnimalOfThePlayersKind) {
  struct Kill {
    int enemyIndex;
    bool bondEnds;
  };
  // Index 0 is the player's own kind, so that kill ends the bond; index 4 is another kind, and its
  // kill closes the touch actions but leaves the bond open.
  for (const Kill k : {Kill{0, true}, Kill{4, false}}) {
    EnemyAggressiveScript& f = MakeAnimal("Seal", k.enemyIndex);
    sim->targeting.ShowTouchActions(f.transform);
    ASSERT_TRUE(sim->targeting.touchTarget);
    // The bond panel opens after the touch because ShowTouchActions shows nothing while isBonding
    // is set.
    sim->family.ShowBondPanel();
    sim->prey.KilledEnemy(100, &f.gameObject, "Seal", k.enemyIndex, "fish");
    EXPECT_FALSE(panel->gameObject.ActiveSelf()) << k.enemyIndex;
    EXPECT_FALSE(sim->targeting.touchTarget) << k.enemyIndex;
    EXPECT_EQ(sim->family.isBonding, !k.bondEnds) << k.enemyIndex;
    // Closes the bond if the kill left it open, so that a following round could still show its
    // touch actions.
    sim->family.HideBondPanel();
  }
}

TEST_F(TargetingTest, TheClosestEnemyIsTheFirstNearestWithin200) {
  GameObject& from = scene->CreateObject("From");
  // Animals join the list in the order they are made, and that order settles a tie.
  auto animal = [&](const char* name, glm::vec3 at, const char* tag = "Enemy") -> GameObject& {
    GameObject& o = scene->CreateObject(name);
    o.tag = tag;
    o.transform.SetPosition(at);
    sim->pools.allEnemiesList.push_back(o);
    return o;
  };
  EXPECT_EQ(sim->targeting.GetClosestEnemy(&from), nullptr);
  // Exactly 200 units away is already too far, so the limit itself is excluded.
  animal("Far", {200, 0, 0});
  EXPECT_EQ(sim->targeting.GetClosestEnemy(&from), nullptr);
  // The nearest of them at 5 units, yet passed over because its tag is not "Enemy".
  animal("School", {5, 0, 0}, "Fish");
  // This one and Tie are both 50 units away; the one listed earlier wins, so a later animal has to
  // be strictly nearer to replace it.
  GameObject& first = animal("First", {0, 0, 50});
  animal("Tie", {50, 0, 0});
  EXPECT_EQ(sim->targeting.GetClosestEnemy(&from), &first);
  EXPECT_EQ(sim->targeting.GetClosestEnemy(nullptr), nullptr);
}

// ---- touch actions ----

TEST_F(TargetingTest, ALiveAnimalGetsLockOnAndTheFamilyCommandsOnlyWhenAMemberCanFight) {
  EnemyAggressiveScript& f = MakeAnimal("Seal", 4);
  Targeting& t = sim->targeting;
  t.ShowTouchActions(f.transform);
  EXPECT_TRUE(panel->gameObject.ActiveSelf());
  EXPECT_TRUE(panel->IsEnabled());
  EXPECT_EQ(panel->target.Get(), f.GetDamageTextTransform());
  EXPECT_TRUE(Shown(t.panels->lockOnButton));
  EXPECT_FALSE(Shown(t.panels->mateGrabButton));
  EXPECT_FALSE(Shown(t.panels->mateDropButton));
  EXPECT_FALSE(Shown(t.panels->mateTouchActionsPanel));
  EXPECT_EQ(t.touchTarget.Get(), &f.gameObject);
  // A member at level 4, or one that is down, cannot be commanded.
  AddMember(0, 4);
  AddMember(1, 9, false);
  t.ShowTouchActions(f.transform);
  EXPECT_FALSE(Shown(t.panels->mateTouchActionsPanel));
  AddMember(2, 5);
  t.ShowTouchActions(f.transform);
  EXPECT_TRUE(Shown(t.panels->mateTouchActionsPanel));
  // Shown again, the 3 s start over.
  scene->RunSeconds(2.0f);
  t.ShowTouchActions(f.transform);
  // Shown at 0 s and again at 2 s, the panel is due to close at 5 s. It is still up here at 4 s,
  // when the first showing would have run out, and gone at 5.1 s.
  scene->RunSeconds(2.0f);
  EXPECT_TRUE(panel->gameObject.ActiveSelf());
  scene->RunSeconds(1.1f);
  EXPECT_FALSE(panel->gameObject.ActiveSelf());
  // Closing also switches off the follow component and drops both its target and touchTarget,
  // which is why a late press on a button finds no animal.
  EXPECT_FALSE(panel->IsEnabled());
  EXPECT_FALSE(panel->HasTarget());
  EXPECT_FALSE(t.touchTarget);
}

struct CarryCase {
  const char* name;
  const char* carrier;  // "", "member" or "player"
  // False when the player is the carrier; in the other cases exactly one of grab and drop is
  // offered.
  bool panelShown;
  bool grab;
  bool drop;
};

class TouchCarryTest : public TargetingTest, public ::testing::WithParamInterface<CarryCase> {
 protected:
  // The member case creates a new object per call, so call this once in a test. Null stands for an
  // animal that nobody carries.
  GameObject* Carrier() {
    // Copied into a string so that the comparisons below look at the text and not at pointers.
    const std::string who = GetParam().carrier;
    if (who == "player") return &player->gameObject;
    if (who == "member") return &scene->CreateObject("Carrier");
    return nullptr;
  }
  void ExpectButtons(GameObject& touched) {
    const CarryCase& c = GetParam();
    Targeting& t = sim->targeting;
    EXPECT_EQ(panel->gameObject.ActiveSelf(), c.panelShown);
    // Checked ahead of the early return because the touch is remembered even when the player is
    // the carrier and the panel stays hidden.
    EXPECT_EQ(t.touchTarget.Get(), &touched);
    if (!c.panelShown) return;  // what the player holds needs no command
    EXPECT_FALSE(Shown(t.panels->lockOnButton));
    EXPECT_FALSE(Shown(t.panels->mateTouchActionsPanel));
    EXPECT_EQ(Shown(t.panels->mateGrabButton), c.grab);
    EXPECT_EQ(Shown(t.panels->mateDropButton), c.drop);
  }
};

TEST_P(TouchCarryTest, ASmallCarcassOffersGrabOrDrop) {
  // A carcass needs a family member who could carry it; with none, even a small one shows nothing.
  AddMember(0);
  EnemyAggressiveScript& f = MakeAnimal("Carcass");
  f.dead = true;
  // This is what makes the carcass small. Left at its default, as on BigCarcass below, a dead
  // animal offers no actions.
  f.maxEatLevel = 2;
  f.gameObject.GetComponent<EnemyBehaviorController>()->myCarrier = Carrier();
  sim->targeting.ShowTouchActions(f.transform);
  ExpectButtons(f.gameObject);
}

TEST_P(TouchCarryTest, APupOffersGrabOrDropOverItsPanelAnchor) {
  // No family member is added: a pup's actions open without one, unlike those of a carcass.
  GameObject& pup = scene->CreateObject("Pup");
  pup.tag = "Puppy";
  auto& c = pup.AddComponent<family::MateBehaviorController>();
  c.panelFollowTarget = scene->CreateObject("PupAnchor", &pup.transform);
  c.myCarrier = Carrier();
  sim->targeting.ShowTouchActions(pup.transform);
  ExpectButtons(pup);
  // A pup has an anchor of its own for the panel, where a wild animal lends its damage text
  // position.
  EXPECT_EQ(panel->target.Get(), c.panelFollowTarget.Get());
}

INSTANTIATE_TEST_SUITE_P(Targeting, TouchCarryTest,
                         ::testing::Values(CarryCase{"free", "", true, true, false},
                                           CarryCase{"carriedByAMember", "member", true, false, true},
                                           CarryCase{"carriedByThePlayer", "player", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TargetingTest, SomeTouchesShowNothing) {
  Targeting& t = sim->targeting;
  EnemyAggressiveScript& boss = MakeAnimal("Boss");
  boss.isBoss = true;
  EnemyAggressiveScript& big = MakeAnimal("BigCarcass");
  big.dead = true;
  EnemyAggressiveScript& lonely = MakeAnimal("LonelyCarcass");  // small, but nobody to carry it
  lonely.dead = true;
  lonely.maxEatLevel = 1;
  // Neither a tag nor an animal script, so there is nothing to offer actions for.
  GameObject& rock = scene->CreateObject("Rock");
  for (GameObject* o : {&boss.gameObject, &big.gameObject, &lonely.gameObject, &rock}) {
    t.ShowTouchActions(o->transform);
    EXPECT_FALSE(panel->gameObject.ActiveSelf()) << o->name;
    EXPECT_FALSE(t.touchTarget) << o->name;
  }
  EnemyAggressiveScript& f = MakeAnimal("Seal", 4);
  // The same live animal is turned down for two separate reasons. The overlay is hidden again
  // before isBonding is set, so the second refusal can come from the bond alone.
  overlay->SetActive(true);
  t.ShowTouchActions(f.transform);
  EXPECT_FALSE(t.touchTarget);
  overlay->SetActive(false);
  sim->family.isBonding = true;
  t.ShowTouchActions(f.transform);
  EXPECT_FALSE(t.touchTarget);
}

TEST_F(TargetingTest, TheFamilyAttacksTheTouchedAnimalOnCommand) {
  EnemyAggressiveScript& f = MakeAnimal("Seal", 4);
  holder->SetActive(true);
  sim->targeting.ShowTouchActions(f.transform);
  // The command does three things at once: it ends the ring, closes the panel and clears the touch
  // target, so a second press would have no animal to act on.
  ASSERT_TRUE(sim->SendMessage("AttackTouchTarget"));
  EXPECT_FALSE(holder->ActiveSelf());
  EXPECT_FALSE(panel->gameObject.ActiveSelf());
  EXPECT_FALSE(sim->targeting.touchTarget);
}

TEST_F(TargetingTest, LockOnAndSurroundWithoutATouchTargetDoNothing) {
  player->Locomotion().cameraIsLocked = true;
  AddMember(0);
  EnemyAggressiveScript& f = MakeAnimal("Seal", 4);
  sim->targeting.ShowTouchActions(f.transform);
  scene->RunSeconds(3.1f);  // the actions time out; a late press finds no animal
  ASSERT_FALSE(sim->targeting.touchTarget);
  // SendMessage still returns true: the handler is found and runs, and it is the handler that does
  // nothing without a touch target.
  EXPECT_TRUE(sim->SendMessage("LockOnToTarget"));
  EXPECT_TRUE(sim->SendMessage("SurroundTouchTarget"));
  EXPECT_FALSE(player->Combat().lockedOnEnemy);
  EXPECT_FALSE(holder->ActiveSelf());
  // With the animal still touched, both work.
  sim->targeting.ShowTouchActions(f.transform);
  sim->SendMessage("LockOnToTarget");
  EXPECT_TRUE(player->Combat().lockedOnEnemy);
  EXPECT_EQ(player->Combat().curTarget.Get(), &f.gameObject);
  // No new touch is needed in between, because locking on leaves touchTarget set.
  sim->SendMessage("SurroundTouchTarget");
  EXPECT_TRUE(holder->ActiveSelf());
}

// ---- the surround ring ----

struct SurroundCase {
  const char* name;
  int members;
  // 0 is the way the player faces and 180 the opposite way, so a spot at 180 lies on the player's
  // side of a target straight ahead.
  std::vector<float> angles;  // of each spot from the target, relative to the player's yaw
};

class SurroundTest : public TargetingTest, public ::testing::WithParamInterface<SurroundCase> {};

// With a yaw of 30, a lone member's spot is at 180 + 30 = 210 degrees. Its x is 100 + 15 × sin 210
// = 92.5 and its z is 50 + 15 × cos 210, about 37.0, since a yaw of 0 points along +z.
TEST_P(SurroundTest, MembersSpreadInARing15UnitsAroundTheTargetOnTheGround) {
  const SurroundCase& c = GetParam();
  auto& physics = scene->AddSystem<platform::PhysicsWorld>(*scene);
  (void)physics;
  GameObject& ground = scene->CreateObject("Ground");
  ground.tag = "Ground";
  // The box is 2 high and centred at -41, so its top is at -40. The spots are expected there
  // although the target is at -20, which shows that their height comes from the ground.
  ground.transform.SetPosition({0, -41, 0});
  ground.AddComponent<platform::BoxCollider>().size = {400, 2, 400};
  scene->RunFixedSteps(1);
  for (int i = 0; i < c.members; ++i) AddMember(i);
  // If this member were counted, the case with one would get the two-member angles and fail.
  AddMember(4, 3);  // too young to be commanded
  player->transform.SetEulerAngles({0, 30, 0});
  EnemyAggressiveScript& f = MakeAnimal("Seal", 4);
  f.transform.SetPosition({100, -20, 50});
  Targeting& t = sim->targeting;
  const std::vector<glm::vec3> before = {t.surroundSpotTransforms[0]->transform.Position()};
  t.ShowTouchActions(f.transform);
  t.SurroundTouchTarget();
  EXPECT_TRUE(holder->ActiveSelf());
  EXPECT_EQ(holder->GetComponent<SmoothFollowHorizontal>()->target.Get(), &f.gameObject);
  for (size_t i = 0; i < c.angles.size(); ++i) {
    const float a = glm::radians(c.angles[i] + 30.0f);
    const glm::vec3 p = t.surroundSpotTransforms[i]->transform.Position();
    EXPECT_NEAR(p.x, 100.0f + 15.0f * std::sin(a), 1e-3f) << i;
    EXPECT_NEAR(p.z, 50.0f + 15.0f * std::cos(a), 1e-3f) << i;
    EXPECT_NEAR(p.y, -40.0f, 1e-3f) << i;
  }
  // With nobody to place, the ring is still shown over the target but the first spot stays where
  // it was.
  if (c.members == 0) {
    EXPECT_EQ(t.surroundSpotTransforms[0]->transform.Position(), before[0]);
  }
}

// The spots are 360 / members degrees apart: two stand on either side at 90 and 270, while three
// start at 180 and step by 120, to 300 and then 420, which is 60.
INSTANTIATE_TEST_SUITE_P(Targeting, SurroundTest,
                         ::testing::Values(SurroundCase{"nobody", 0, {}}, SurroundCase{"one", 1, {180.0f}},
                                           SurroundCase{"two", 2, {90.0f, 270.0f}},
                                           SurroundCase{"three", 3, {180.0f, 300.0f, 60.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TargetingTest, TheSurroundMarkerTrailsItsTargetAtItsOwnHeight) {
  auto& follow = *holder->GetComponent<SmoothFollowHorizontal>();
  holder->SetActive(true);
  holder->transform.SetPosition({0, 2, 0});
  GameObject& target = scene->CreateObject("Target");
  target.transform.SetPosition({10, 5, 0});
  scene->RunFrames(1);
  EXPECT_EQ(holder->transform.Position(), glm::vec3(0, 2, 0));  // nothing without a target
  follow.target = target;
  scene->RunFrames(1);
  // One frame is enough to put the marker in place: 10 units behind a target that faces +z, so x
  // is 10 and z is 0 - 10. Its own height of 2 is kept, and the target's 5 is ignored.
  EXPECT_NEAR(holder->transform.Position().x, 10.0f, 1e-4f);
  EXPECT_NEAR(holder->transform.Position().y, 2.0f, 1e-4f);
  EXPECT_NEAR(holder->transform.Position().z, -10.0f, 1e-4f);
  // The target turns. The marker's own yaw is never written, so every frame smooths one step from
  // it toward the target's: the marker stays 10 units off, a little round, and no further.
  target.transform.SetEulerAngles({0, 90, 0});
  scene->RunSeconds(5.0f);
  EXPECT_NEAR(holder->transform.EulerAngles().y, 0.0f, 1e-3f);
  // The min keeps a long frame from turning past the target's yaw. With a frame of 0.02 s, for
  // example, the step is 90 × 0.06 = 5.4 degrees, which puts the marker near x 9.06 and z -9.96,
  // however many seconds have run.
  const float step = glm::radians(90.0f * std::min(3.0f * scene->time.deltaTime, 1.0f));
  EXPECT_NEAR(holder->transform.Position().x, 10.0f - 10.0f * std::sin(step), 1e-3f);
  EXPECT_NEAR(holder->transform.Position().z, -10.0f * std::cos(step), 1e-3f);
  EXPECT_NEAR(holder->transform.Position().y, 2.0f, 1e-4f);
}

// ---- the pounce ----

class PounceTest : public TargetingTest {
 protected:
  // The player sprints into a live animal with `spots` pounce points.
  EnemyAggressiveScript& StartPounce(int spots) {
    player->SetDog(3, 0, 0, 0, "kind3");  // a kind that neither jumps nor flies
    player->Locomotion().isSwimming = true;
    player->Run();
    player->Locomotion().forceAmount = 1.0f;
    GameObject& o = scene->CreateObject("Prey");
    o.tag = "Enemy";
    o.AddComponent<platform::Rigidbody>();
    auto& f = o.AddComponent<EnemyAggressiveScript>();
    // Enough health that a partial pounce leaves the animal alive, so the health lost can be read
    // off exactly.
    f.maxHealth = f.curHealth = 1000;
    for (int i = 0; i < spots; ++i) f.pounceTargets.push_back(scene->CreateObject("PounceSpot"));
    f.camZoomPosition = scene->CreateObject("Zoom");
    // The pounce is opened by the bite itself, so the state set above has to be in place before
    // this call.
    player->BiteEnemy(o);
    return f;
  }
  // Marks count from 1 in the message names but from 0 in the list, so HitPounceTarget1 belongs to
  // pounceTargets[0]. A failed assertion here leaves this helper and not the calling test.
  void Hit(int marks) {
    for (int i = 1; i <= marks; ++i) ASSERT_TRUE(sim->SendMessage("HitPounceTarget" + std::to_string(i)));
  }
  // Reads the count from the preferences, under the key for the current save slot and animal, so
  // it shows that the count was written and not just raised in memory.
  int StoredCount() {
    return prefs.GetInt(
        core::keys::SlotKind(sim->saves.savedGameIndex, sim->saves.curAnimalIndex, core::keys::kPounceCount));
  }
};

TEST_F(PounceTest, TheMarksShowOverThePreyInSlowedTime) {
  EnemyAggressiveScript& f = StartPounce(3);
  Targeting& t = sim->targeting;
  EXPECT_TRUE(overlay->ActiveSelf());
  EXPECT_EQ(t.pounceMaxAmount, 3);
  for (size_t i = 0; i < 5; ++i) {
    // The animal has three pounce spots, so the first three marks take one spot each, in order,
    // and the last two stay hidden.
    EXPECT_EQ(t.panels->pounceTargets[i]->gameObject.ActiveSelf(), i < 3) << i;
    if (i < 3) {
      EXPECT_EQ(t.panels->pounceTargets[i]->target.Get(), f.pounceTargets[i].Get());
    }
  }
  EXPECT_FLOAT_EQ(scene->time.timeScale, 0.01f);
  EXPECT_FLOAT_EQ(ambient->Pitch(), 0.1f);  // the ambience slows down with the pounce
  // A hit mark hides, and the slash plays where the mark stood.
  t.panels->pounceTargets[0]->transform.SetPosition({120, 80, 0});
  Hit(1);
  EXPECT_FALSE(t.panels->pounceTargets[0]->gameObject.ActiveSelf());
  EXPECT_EQ(t.panels->slashEffect->transform.Position(), glm::vec3(120, 80, 0));
}

TEST_F(PounceTest, HittingEveryMarkFinishesThePounce0002sLater) {
  StartPounce(5);
  Hit(5);
  // The finish is due at 0.002 s: the overlay is still up at 0.001 s and gone at 0.0025 s in
  // total.
  scene->RunSeconds(0.001f);
  EXPECT_TRUE(overlay->ActiveSelf());
  scene->RunSeconds(0.0015f);
  EXPECT_FALSE(overlay->ActiveSelf());
  EXPECT_FLOAT_EQ(scene->time.timeScale, 1.0f);
  EXPECT_FLOAT_EQ(scene->time.fixedDeltaTime, 0.02f);
  // A finish still pending would run again after the pounce had closed.
  EXPECT_FALSE(sim->IsInvoking("PounceFinished"));
}

struct PounceCase {
  const char* name;
  int marks;
  int hits;
  // Out of the 1000 that StartPounce gives the animal.
  int healthLost;
  bool perfect;
};

class PounceOutcomeTest : public PounceTest, public ::testing::WithParamInterface<PounceCase> {};

TEST_P(PounceOutcomeTest, TheShareOfMarksHitDecidesThePounce) {
  const PounceCase& c = GetParam();
  EnemyAggressiveScript& f = StartPounce(c.marks);
  Hit(c.hits);
  // Long enough for the pounce to run out by itself, which the cases with marks left over depend
  // on.
  scene->RunSeconds(0.08f);
  EXPECT_FALSE(overlay->ActiveSelf());
  EXPECT_FLOAT_EQ(scene->time.timeScale, 1.0f);
  EXPECT_FLOAT_EQ(scene->time.fixedDeltaTime, 0.02f);
  // A killing blow can take health below zero; the clamp makes it count as the full 1000.
  EXPECT_EQ(1000 - std::max(f.curHealth, 0), c.healthLost);
  EXPECT_EQ(sim->saves.statsPounceCount, c.perfect ? 1 : 0);
  EXPECT_EQ(StoredCount(), c.perfect ? 1 : 0);
  EXPECT_EQ(sim->achievements.gameAchievements[20].isCompleted, c.perfect);
  EXPECT_EQ(announcement->text == "Perfect Attack!", c.perfect);
  // The ambience gets more time than the time scale before it is checked: the pitch has to be back
  // at 1 by 0.28 s.
  scene->RunSeconds(0.2f);
  EXPECT_FLOAT_EQ(ambient->Pitch(), 1.0f);
}

// Short of perfect, the damage is the attack damage of 7 times the share hit times 10, cut to a
// whole number. One mark of three gives 7 × 0.333 × 10 = 23.3, so 23. Hitting the full set kills
// outright.
INSTANTIATE_TEST_SUITE_P(
    Targeting, PounceOutcomeTest,
    ::testing::Values(PounceCase{"allFive", 5, 5, 1000, true},
                      // 4 / 5 = 0.8 in floating point: int(7 × 0.8 × 10) = 56, not perfect
                      PounceCase{"fourOfFive", 5, 4, 56, false}, PounceCase{"oneOfThree", 3, 1, 23, false},
                      PounceCase{"none", 5, 0, 0, false},
                      // no marks at all is a miss, not a division by zero
                      PounceCase{"noMarks", 0, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PounceTest, AHitMarkTakesNoSecondTap) {
  StartPounce(5);
  Hit(1);
  Hit(1);
  // The first hit hid the mark, and a second message for it adds nothing.
  EXPECT_EQ(sim->targeting.pounceAmount, 1);
  scene->RunSeconds(0.08f);
  sim->targeting.HitPounceTarget(1);  // the pounce is over
  // The count keeps its value after the pounce has ended, so a late tap would show up here as 2.
  EXPECT_EQ(sim->targeting.pounceAmount, 1);
  // Numbers that belong to no mark leave the count alone as well.
  sim->targeting.HitPounceTarget(7);
  sim->targeting.HitPounceTarget(-1);
  EXPECT_EQ(sim->targeting.pounceAmount, 1);
}

// The achievements belong to counts 1, 25, 50, 100 and 250. Going from 24 to 25 completes number
// 21, while 25 to 26 completes none even though the flags were cleared, so the count must equal a
// milestone and not merely have passed it.
TEST_F(PounceTest, PerfectPouncesCompleteTheirAchievementsAtTheMilestones) {
  struct Milestone {
    int before;
    int achievement;  // -1: none
  };
  const Milestone table[] = {{0, 20}, {1, -1}, {24, 21}, {25, -1}, {49, 22}, {99, 23}, {249, 24}, {250, -1}};
  for (const Milestone& m : table) {
    // Flags and text are wiped each round, or a result left by the round before could pass for
    // this one.
    for (auto& a : sim->achievements.gameAchievements) a.isCompleted = false;
    announcement->text.clear();
    sim->saves.statsPounceCount = m.before;
    sim->targeting.PerfectPounce();
    EXPECT_EQ(sim->saves.statsPounceCount, m.before + 1);
    EXPECT_EQ(StoredCount(), m.before + 1);
    EXPECT_EQ(announcement->text, "Perfect Attack!");
    // Goes through the whole range, so a wrong achievement completing is caught too; -1 matches no
    // index and expects none.
    for (int i = 20; i <= 24; ++i)
      EXPECT_EQ(sim->achievements.gameAchievements[static_cast<size_t>(i)].isCompleted, i == m.achievement)
          << "after " << m.before << ", achievement " << i;
  }
}

// ---- wild animals stirred up ----

class TargetingReactionTest : public test::WildAnimalFixture {
 protected:
  using Animal = WildAnimalFixture::Animal;
  // The returned copy points at the same animal in the scene, so its mode can be read after the
  // reaction.
  Animal Listed(const std::string& name, Behave behave, glm::vec3 at, int enemyIndex) {
    Animal a = Make(name, behave, at, enemyIndex);
    HandOut(a);
    sim->pools.allEnemiesList.push_back(*a.object);
    return a;
  }
};

// Kin share the target's index 4: at 14 units they join the fight and at 16 they stay idle. Timid
// and Other share index 7 and are both 10 units from the player, so it is the evasive behaviour
// alone that makes one of them flee.
TEST_F(TargetingReactionTest, AHitStirsTheTargetsKinAndTimidAnimalsNearThePlayer) {
  player->transform.SetPosition({0, -10, 0});
  Animal target = Listed("Target", Behave::Neutral, {3, -10, 0}, 4);
  Animal kin = Listed("Kin", Behave::Neutral, {0, -10, 14}, 4);
  Animal farKin = Listed("FarKin", Behave::Neutral, {0, -10, 16}, 4);
  Animal timid = Listed("Timid", Behave::Evasive, {-10, -10, 0}, 7);
  Animal other = Listed("Other", Behave::Neutral, {10, -10, 0}, 7);
  sim->targeting.ReactNearbyEnemies(target.object);
  EXPECT_EQ(target.Mode(), "fight");
  EXPECT_EQ(kin.Mode(), "fight");
  EXPECT_EQ(farKin.Mode(), "idle");
  EXPECT_EQ(timid.Mode(), "flee");
  EXPECT_EQ(other.Mode(), "idle");
}

// Near at 19 units reacts and Far at 21 does not. Fish is closer than both and of the same kind,
// so its tag is what leaves it out.
TEST_F(TargetingReactionTest, ARoarStirsEveryAnimalButFishWithin20OnceSpawningIsComplete) {
  player->transform.SetPosition({0, -10, 0});
  Animal near = Listed("Near", Behave::Neutral, {0, -10, 19}, 4);
  Animal far = Listed("Far", Behave::Neutral, {0, -10, 21}, 4);
  Animal fish = Listed("Fish", Behave::Neutral, {5, -10, 0}, 4);
  fish.object->tag = "Fish";
  // Tried before spawning is complete, the same roar has no effect, so the change seen after the
  // second call comes from this flag.
  sim->pools.spawningComplete = false;
  sim->targeting.MakeAllEnemiesReact();
  EXPECT_EQ(near.Mode(), "idle");
  sim->pools.spawningComplete = true;
  sim->targeting.MakeAllEnemiesReact();
  EXPECT_EQ(near.Mode(), "fight");
  EXPECT_EQ(far.Mode(), "idle");
  EXPECT_EQ(fish.Mode(), "idle");
  EXPECT_FALSE(sim->IsRoutineRunning("ReactByDistance"));  // done in one step
}

}  // namespace
}  // namespace tw::wildlife
