/*
 * Fills a component registry with the engine's own component types, pairing each C++ class with
 * the string by which scene data asks for it. The function is a flat run of Register calls on the
 * registry passed in and keeps no state of its own, so it has to run on the registry before a
 * SceneData using that registry loads a description naming one of these types.
 */
#include "platform/data/register_platform_components.h"

#include "platform/animation/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/device/rating_prompt.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/constant_force.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/light.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/sky/sky_system.h"
#include "platform/ui/ui_anchor.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_follow_target.h"
#include "platform/ui/ui_grid.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_slider.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_tween_alpha.h"
#include "platform/ui/ui_tween_position.h"

namespace tw::platform {

void RegisterPlatformComponents(ComponentRegistry& registry) {
  // The string is what a description writes as a component's "type", as in { "type": "BoxCollider"
  // }. Here each string equals its class name, but the two are separate: renaming a class needs no
  // change to data as long as its string stays.
  registry.Register<RatingPrompt>("RatingPrompt");
  registry.Register<BoxCollider>("BoxCollider");
  registry.Register<SphereCollider>("SphereCollider");
  registry.Register<Renderer>("Renderer");
  registry.Register<SkinnedMeshRenderer>("SkinnedMeshRenderer");
  registry.Register<Rigidbody>("Rigidbody");
  registry.Register<CapsuleCollider>("CapsuleCollider");
  registry.Register<ConstantForce>("ConstantForce");
  registry.Register<Animation>("Animation");
  registry.Register<AudioSource>("AudioSource");
  registry.Register<Light>("Light");
  registry.Register<SkySystem>("SkySystem");
  registry.Register<UIPanel>("UIPanel");
  registry.Register<UILabel>("UILabel");
  registry.Register<UISprite>("UISprite");
  registry.Register<UISlider>("UISlider");
  registry.Register<UIGrid>("UIGrid");
  registry.Register<UIButton>("UIButton");
  registry.Register<UIFollowTarget>("UIFollowTarget");
  registry.Register<UIAnchor>("UIAnchor");
  registry.Register<UITweenAlpha>("UITweenAlpha");
  registry.Register<UITweenPosition>("UITweenPosition");
  registry.Register<ParticleSystem>("ParticleSystem");
}

}  // namespace tw::platform
