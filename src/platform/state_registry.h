// state_registry.h — every module keeps its state in one struct and registers how to reset
// it here, so that a test can start from a clean program with resetAllState().
#pragma once

namespace platform {

// Call once per module, from the definition of its state: static const bool r = registerReset(...);
bool registerReset(void (*reset)());
void resetAllState();

}  // namespace platform
