// services.cpp — seams through which the dialogs reach areas built on top of them.
#include "platform/state_registry.h"
#include "shell/dialogs/dialogs.h"

namespace ui {

namespace {
Services gServices;
}

Services& services() { return gServices; }

void zeigeHilfe(std::string_view keyword) {
  if (gServices.showHelp != nullptr) gServices.showHelp(keyword);
}

}  // namespace ui
