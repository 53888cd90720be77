// state_registry.cpp — the list of module resets.
#include "platform/state_registry.h"

#include <vector>

namespace platform {

namespace {
std::vector<void (*)()>& resets() {
  static std::vector<void (*)()> r;
  return r;
}
}  // namespace

bool registerReset(void (*reset)()) {
  resets().push_back(reset);
  return true;
}

void resetAllState() {
  for (auto* r : resets()) r();
}

}  // namespace platform
