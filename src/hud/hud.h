#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/sim_module.h"
#include "platform/core/color.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace tw::platform {
class AudioSource;
}  // namespace tw::platform

namespace tw::platform {
template <class T>
class FieldList;
}  // namespace tw::platform

namespace tw::hud {

class AlternateActionsPanel;
class AnnouncementPanel;
class MenuPanels;
class StatsPanel;

// The HUD: menu panels, the stats panel, announcements, radar, map and the number format.
class Hud : public core::SimModule {
 public:
  static void Describe(platform::FieldList<Hud>& fields);
  // The delayed calls, routines and buttons it answers on the manager.
  static void AddMethods(core::ModuleMethods<Hud>& methods);
  explicit Hud(core::SimManager& manager) : SimModule(manager) {}

  std::array<platform::Color, 3> blipColors{platform::Color{1, 0, 0, 1},
                                            platform::Color{1, 0.9215686f, 0.0156863f, 1},
                                            platform::Color{0, 0, 1, 1}};

  // The panels it tells what changed.
  platform::Ref<MenuPanels> menus;
  platform::Ref<StatsPanel> statsPanel;
  platform::Ref<AnnouncementPanel> announcements;
  platform::Ref<AlternateActionsPanel> alternateActions;

  void UpdateStatsPanel();
  // The mark-den button, shown at a marker; the alternative-actions grid comes with the actions.
  // The tracking ability's radar; filled in with the radar and map.
  void ActivateAbility1() {}
  void MakeAnnouncement(const std::string& announceText);
  void LookUpAnnouncementTweens();
  void ToggleHUDPanel();
  platform::Ref<platform::AudioSource> twoDimensionAudioSource;
  std::string uiClickSound;
  // Plays a clip once on the manager's 2D source.
  void PlayOnce(const std::string& clip);
  void PlayClickSound() { PlayOnce(uiClickSound); }
  // Night vision is offered from sunset to sunrise.
  void WatchForNightfall();
  void ShowNightVisionButton();
  void HideNightVisionButton();

  // Thousands separators: 1234567 gives "1,234,567". Texts over 15 characters give "".
  static std::string GetCommaString(int intAmount);
  // The shortest decimal form of a float: 5 gives "5", 7.5 gives "7.5".
  static std::string ShortNumber(float value);
};

}  // namespace tw::hud
