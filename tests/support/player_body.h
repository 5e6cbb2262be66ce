#pragma once

#include "player/player_controller.h"

namespace tw::platform {
class Scene;
}
namespace tw::camera {
class ChaseCamera;
}

namespace tw::test {

// Gives a bare player the body the scene data gives it: colliders, a body, three sound sources,
// extra gravity, the level-up effect, the ability buttons and a model per kind (inactive), each
// with its animation clips, renderer, sounds and bones.
//
// Kind k has three stages; stage a of kind k: runSpeed 1 + k/10 + a, cameraOffsetY 0.6 + a/10,
// colliderLength 1 + k, colliderRadius 0.5 + k/10, attackHitBoxOffset 0.5 + a, audioPitch 1 + a/10,
// maleScale 1 - a/4, femaleScale 0.9 - a/4, swimColliderOffsetY 0.2 + a, mesh "kind<k>_stage<a>".
// Kind 1 cannot walk; kinds 0 and 2 keep to the ground and jump; the others swim freely.
void BuildPlayerBody(platform::Scene& scene, player::PlayerController& player, camera::ChaseCamera* camera,
                     int kinds = 10);

}  // namespace tw::test
