#pragma once

#include <string>

#include <glm/glm.hpp>

#include "core/sim_module.h"
#include "platform/time/routine.h"

namespace tw::platform {
class GameObject;
}

namespace tw::world {

// Plants, crops and flora kept placed around the player as it moves.
class Flora : public core::SimModule {
 public:
  explicit Flora(core::SimManager& manager) : SimModule(manager) {}

  // Places a plant again once it has been eaten or left behind; filled in with the flora.
  platform::Routine RepositionGrass(platform::GameObject* /*grassObjScript*/, std::string /*moverTag*/,
                                    bool /*rndSize*/, bool /*orientToGround*/, bool /*rndFullRotation*/,
                                    float /*heightVariance*/, glm::vec3 /*rayHeightClampVector*/,
                                    bool /*isTropical*/) {
    co_return;
  }
};

}  // namespace tw::world
