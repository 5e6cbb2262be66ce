#pragma once

namespace tw::platform {

// How AddForce and AddTorque read their vector, for a step of length dt and a body of mass m:
// Force changes velocity by F·dt/m, Acceleration by F·dt, Impulse by F/m, VelocityChange by F.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

}  // namespace tw::platform
