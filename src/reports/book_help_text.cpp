// book_help_text.cpp — a text of the help file written into the open output, as the genealogy
// book prints its introductions: found through the help index and read through the shared
// file reader like the help viewer does, but written line by line instead of shown.
#include <string>

#include "help/help.h"
#include "output/output.h"
#include "platform/cp437.h"
#include "platform/text.h"
#include "reports/reports.h"
#include "shell/dialogs/dialogs.h"

namespace reports {

bool writeHelpToOutput(std::string_view keyword, bool* readFailed) {
  help::FileReader& reader = help::fileReader();
  if (reader.open("HELP") < 0) {
    ui::meldung("Die Hilfsdatei 'HELP' wurde nicht gefunden!"_cp);
    return false;
  }
  const help::HelpIndexEntry* entry = help::findHelpEntry(keyword);
  if (entry == nullptr) {
    reader.close();
    ui::meldung(platform::strprintf("Keine Eintragungen zum Stichwort '%s' gefunden!"_cp,
                                    std::string(keyword).c_str()));
    return false;
  }
  reader.seek(entry->textOffset);
  // The first line is the rest of the keyword line: the title, blanks and all.
  while (reader.nextLine() == help::FileReader::kLine && !output::outputFailed()) {
    std::string_view line(reader.line(), static_cast<std::size_t>(reader.lineLength()));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;  // an empty line is left out
    if (line[0] == '$') break;
    if (line[0] == '+') {
      output::writeText("\f");
      continue;
    }
    output::writeLine(line);
  }
  const bool failed = reader.failed();
  reader.close();
  if (failed) {
    ui::meldung("Die Hilfsdatei 'HELP' konnte nicht gelesen werden!");
    if (readFailed != nullptr) *readFailed = true;
    return false;
  }
  return true;
}

}  // namespace reports
