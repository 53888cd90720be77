// extra_info.cpp — the existence test of a person's extra-information file "PRS%05d.dat".
// Only looks; the file itself is made and edited elsewhere.
#include "db/db.h"
#include "platform/text.h"
#include "shell/dialogs/dialogs.h"

namespace db {

std::string extraDateiName(int person) { return platform::strprintf("PRS%05d.dat", person); }

int extraDatei() { return ui::dateiDa(extraDateiName(database().currentPerson)); }

}  // namespace db
