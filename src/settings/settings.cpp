// settings.cpp — the settings with their defaults.
#include "settings/settings.h"

#include "platform/state_registry.h"

namespace settings {

namespace {
Settings gSettings;
const bool kRegistered = platform::registerReset([] { gSettings = Settings{}; });
}  // namespace

Settings& settings() { return gSettings; }

}  // namespace settings
