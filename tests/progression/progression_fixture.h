#pragma once

#include <memory>
#include <string>

#include "hud/active_buff_icons.h"
#include "hud/attributes_panel.h"
#include "hud/buff_panel.h"
#include "hud/skill_panel.h"
#include "platform/data/component_registry.h"
#include "platform/data/scene_data.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "progression/attributes.h"
#include "progression/buffs.h"
#include "scene/game_components.h"
#include "support/sim_fixture.h"

namespace tw::test {

// The small game scene with the game's own attributes, skills and buffs screen, loaded from its
// scene data and wired to the manager as the default scene wires it.
class ProgressionFixture : public SimFixture {
 protected:
  void BuildExtras() override {
    registry_ = std::make_unique<platform::ComponentRegistry>();
    tw::scene::RegisterGameComponents(*registry_, prefs);
    data_ = std::make_unique<platform::SceneData>(*scene, *registry_);
    data_->LoadFile(std::string(TW_DATA_DIR) + "/game/hud_progression.json");
    auto& attributes = Sim().attributes;
    attributes.attributesPanel = *Find("AttributesTab")->GetComponent<hud::AttributesPanel>();
    attributes.skillPanel = *Find("SkillsTab")->GetComponent<hud::SkillPanel>();
    progression::Attributes::SkillPage page;
    page.skillTitles = {"SENSES", "RECOVERY", "INSTINCTS", "TIDAL SURGE"};
    attributes.skillPages = {page};
    Sim().buffs.buffPanel = *Find("BuffsTab")->GetComponent<hud::BuffPanel>();
    Sim().buffs.activeBuffIcons = *Find("BuffGrid")->GetComponent<hud::ActiveBuffIcons>();
  }
  // An object of the scene by name, shown or not.
  platform::GameObject* Find(const std::string& name) {
    platform::GameObject* found = nullptr;
    scene->ForEachObject([&](platform::GameObject& o) {
      if (!found && o.name == name && !o.IsDestroyed()) found = &o;
    });
    return found;
  }
  const std::string& Text(const std::string& label) {
    return Find(label)->GetComponent<platform::UILabel>()->text;
  }
  const std::string& SpriteOf(const std::string& name) {
    return Find(name)->GetComponent<platform::UISprite>()->spriteName;
  }
  // How many sprites of a row of `count` named stem0, stem1, ... are lit.
  int Lit(const std::string& stem, int count) {
    int lit = 0;
    for (int i = 0; i < count; ++i) lit += SpriteOf(stem + std::to_string(i)) == "toggleLit";
    return lit;
  }

 private:
  std::unique_ptr<platform::ComponentRegistry> registry_;
  std::unique_ptr<platform::SceneData> data_;
};

}  // namespace tw::test
