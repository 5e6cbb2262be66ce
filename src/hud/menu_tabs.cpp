/*
 * Switches a menu screen on and off and keeps at most one of its listed tabs open.
 */
#include "hud/menu_tabs.h"

#include "platform/data/field_list.h"
#include "platform/scene/method_table.h"

namespace tw::hud {

void MenuTabs::Open(platform::GameObject& tab) {
  gameObject.SetActive(true);
  for (const auto& t : tabs) {
    // The tab being opened is left out, so reopening the current tab doesn't switch it off and on.
    if (platform::GameObject* o = t.Get(); o && o != &tab) o->SetActive(false);
  }
  tab.SetActive(true);
}

void MenuTabs::CloseMenu() { gameObject.SetActive(false); }

const platform::MethodTable& MenuTabs::Methods() const {
  static const platform::MethodTable table(
      [](platform::MethodTable& t) { t.Add("CloseMenu", &MenuTabs::CloseMenu); });
  return table;
}

void MenuTabs::Describe(platform::FieldList<MenuTabs>& f) { f.Add("tabs", &MenuTabs::tabs); }

}  // namespace tw::hud
