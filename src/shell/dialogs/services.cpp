// services.cpp — seams through which the dialogs reach areas built on top of them.
#include "platform/clock.h"
#include "platform/state_registry.h"
#include "shell/dialogs/dialogs.h"

namespace ui {

namespace {
Services gServices;
Zeit gZeit;
const bool kRegistered = platform::registerReset([] { gZeit = Zeit{}; });
}  // namespace

void zeitHolen() {
  platform::DateTime t = platform::now();
  gZeit.day = t.day;
  gZeit.month = t.month;
  gZeit.year = t.year - 1900;
  gZeit.hour = t.hour;
  gZeit.minute = t.minute;
  gZeit.second = t.second;
}

const Zeit& zeit() { return gZeit; }

Services& services() { return gServices; }

void zeigeHilfe(std::string_view keyword) {
  if (gServices.showHelp != nullptr) gServices.showHelp(keyword);
}

}  // namespace ui
