#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace tw::scene {

// What the game asks of its scene data beyond what the loader checks field by field: each spawner
// draws from pools the manager has and names a boss template the data holds, each den volume has
// an index of its own among the manager's dens, and no two top-level objects share a name (the
// game finds them by name). Every break is listed as "file: /json/pointer: what is wrong" in one
// platform::SceneDataError; nothing is thrown when the data keeps every rule.
void CheckSceneRules(const std::vector<std::pair<std::string, const nlohmann::json*>>& documents);

}  // namespace tw::scene
