// extra_info_command.cpp — commands 109 "F6) MEHR-INFO" and 119 "    EDITOR": the user's
// editor on a person's extra-information file, run by the launcher between two runs of GQ.
// The files themselves are made in db/extra_info.cpp; the editor is a setting.
#include "shell/extra_info_command.h"

#include <algorithm>
#include <cstring>

#include "db/db.h"
#include "platform/process.h"
#include "settings/settings.h"
#include "shell/dialogs/dialogs.h"
#include "shell/shell.h"

namespace shell {

namespace {

constexpr const char* kDiskFull = "Platte / Diskette voll!";

// Asks for the editor command in the input prompt, starting from preset, and takes whatever
// stands in the field when the prompt ends (Esc too); then offers to save the settings.
void askEditor(std::string_view prompt, int width, std::string_view helpKeyword,
               std::string_view preset) {
  ui::eingabePufferLeeren();
  std::memcpy(ui::eingabePuffer(), preset.data(),
              std::min(preset.size(), static_cast<std::size_t>(ui::kInputSize - 1)));
  (void)ui::eingabe(prompt, width, helpKeyword);
  std::string typed = ui::eingabeText();
  char* editor = settings::settings().editor;
  std::memset(editor, 0, settings::kEditorSize);
  std::memcpy(editor, typed.data(),
              std::min(typed.size(), static_cast<std::size_t>(settings::kEditorSize - 1)));
  settings::saveSettings();
}

// Makes the current person's file after asking; false when the user declined or it failed.
bool createWhenMissing() {
  if (db::extraDatei() == 1) return true;
  int answer =
      ui::auswahl(ui::neueDaten, 2, "Weitere Informationen zu dieser Person existieren noch nicht!",
                  "NEUE DATEN");
  if (answer == 0 || answer == ui::kCancel) return false;
  ui::zeitHolen();
  const ui::Zeit& t = ui::zeit();
  const db::DatabaseState& d = db::database();
  if (!db::createExtraFile(d.currentPerson, d.current, t.day, t.month, t.year + 1900)) {
    ui::meldung(kDiskFull);
    return false;
  }
  return true;
}

}  // namespace

void mehrInfo() {
  if (!createWhenMissing()) return;
  if (settings::settings().editor[0] == 0) {
    askEditor("Welchen ASCII-Editor (z.B. AEDIT) wollen Sie verwenden?", 58, "EDITORAUSWAHL",
              "EDIT.COM");
  }
  const char* editor = settings::settings().editor;
  if (!db::writeEditBatch(std::string_view(editor, strnlen(editor, settings::kEditorSize)),
                          db::database().currentPerson)) {
    ui::meldung(kDiskFull);
    return;
  }
  programmBeenden(platform::kExitEdit);
}

void editorWaehlen() {
  const char* editor = settings::settings().editor;
  askEditor("Geben Sie bitte den Pfad und den Dateinamen des Editors ein:", 60, "EDITOR",
            std::string_view(editor, strnlen(editor, settings::kEditorSize)));
}

}  // namespace shell
