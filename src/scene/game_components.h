#pragma once

namespace tw::platform {
class ComponentRegistry;
class Preferences;
}  // namespace tw::platform

namespace tw::scene {

// Every component type the game's scene data may name: the engine's and the game's own.
void RegisterGameComponents(platform::ComponentRegistry& registry, platform::Preferences& prefs);

}  // namespace tw::scene
