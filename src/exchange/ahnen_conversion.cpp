// ahnen_conversion.cpp — "AHNEN.DBF" into an exchange file: the file name asked, the source
// opened for reading only and checked, its whole records read in blocks and written as
// exchange lines through the output layer, the new file made the import file. A file that
// does not have the layout is refused before anything is written; a failed read or write
// leaves no exchange file behind.
#include "exchange/ahnen_conversion.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "exchange/exchange.h"
#include "output/output.h"
#include "platform/cp437.h"
#include "platform/text.h"
#include "shell/dialogs/dialogs.h"
#include "shell/toolbox/toolbox.h"

namespace exchange {

namespace {

constexpr std::uint32_t kBlockRecords = 64;  // records read at a time
constexpr int kNameWidth = 12;

void addDot() { tb::WinSchreiben("."); }

// Asks for the name of the AHNEN file and opens it for reading; false when it cannot be
// opened (said so). A name without a full stop after its first character is asked again.
bool openSource(platform::File& source, std::string& name) {
  for (;;) {
    ui::eingabePufferLeeren();
    std::strcpy(ui::eingabePuffer(), "AHNEN.DBF");
    // Esc does not cancel: the name that stands is used.
    (void)ui::eingabe("Geben Sie bitte den Namen der Datei von 'AHNEN' ein:", kNameWidth,
                      "    IMPORT-DATEI");
    name = ui::eingabeText();
    if (name.empty() || !source.open(name, platform::OpenMode::Read)) {
      ui::meldung(
          platform::strprintf("Die Datei '%s' kann nicht eröffnet werden!"_cp, name.c_str()));
      return false;
    }
    if (name.find('.', 1) != std::string::npos) return true;
    source.close();
  }
}

// The header and the descriptors, as far as the file has them.
std::string readHead(platform::File& source) {
  std::string head(kAhnenHeadSize, '\0');
  long got = source.readAt(0, head.data(), head.size());
  head.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  return head;
}

// Ends an output whose file must not be kept: nothing of it reaches the disk.
void abandonOutput() {
  output::OutputState& s = output::outputState();
  s.stream.abandon();
  s.open = false;
}

// What is said after the conversion: the sort, a table shorter than its header says.
void tellAfterwards(const AhnenLayout& layout, const AhnenResult& result) {
  if (!result.sorted) ui::zeigeHilfe("KEIN_SORT_IN_DATENBANK");
  if (layout.whole < layout.announced) {
    ui::meldung(
        platform::strprintf("Die Datei nennt %u Personen, enthält aber nur %u vollständig.\n"
                            "Nur diese %u Personen wurden umgesetzt!"_cp,
                            layout.announced, layout.whole, layout.whole));
  }
}

// Steps after the file was opened and its import name settled: check, write, tell.
void convertOpenSource(platform::File& source, const std::string& name,
                       const std::string& importName) {
  std::string statusText = platform::strprintf("Jetzt wird die Datei '%s' in %s konvertiert!\n",
                                               name.c_str(), importName.c_str());
  ui::status(statusText);
  AhnenLayout layout;
  if (checkAhnenHead(readHead(source), source.size(), layout) != AhnenCheck::good) {
    ui::meldung("Die Datei ist nicht lesbar!");
    return;
  }
  std::uint32_t dotInterval = layout.whole / static_cast<std::uint32_t>(statusText.size()) + 1;
  output::OutputRequest request;
  request.target = output::kFile;
  request.fileName = importName;
  request.printWidth = output::kNarrow;
  if (output::openOutputTo(request) != '0') {
    ui::statusSchliessen();
    return;
  }
  AhnenResult result = writeAhnenLines(source, layout, &addDot, dotInterval);
  if (result.readFailed) {
    abandonOutput();
    ui::meldung(
        platform::strprintf("Die Datei '%s' konnte nicht bis zum Ende gelesen werden!\n"
                            "Es wurde keine Importdatei geschrieben."_cp,
                            name.c_str()));
    return;
  }
  if (!output::closeOutputFile()) return;  // reported there; no file is left
  ui::statusSchliessen();
  setImportFileName(importName);
  tellAfterwards(layout, result);
}

}  // namespace

AhnenResult writeAhnenLines(platform::File& source, const AhnenLayout& layout, void (*progress)(),
                            std::uint32_t dotInterval) {
  AhnenResult result;
  std::vector<char> block(static_cast<std::size_t>(kBlockRecords) * kAhnenRecordSize);
  char line[kLineLength + 1];
  line[kLineLength] = '\n';  // CR LF in the file
  std::string surname;
  std::string previous;
  dotInterval = std::max<std::uint32_t>(dotInterval, 1);
  for (std::uint32_t first = 0; first < layout.whole; first += kBlockRecords) {
    std::uint32_t count = std::min(kBlockRecords, layout.whole - first);
    std::size_t bytes = static_cast<std::size_t>(count) * kAhnenRecordSize;
    std::int64_t at = layout.firstRecord + static_cast<std::int64_t>(first) * kAhnenRecordSize;
    if (source.readAt(at, block.data(), bytes) != static_cast<long>(bytes)) {
      result.readFailed = true;
      return result;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
      db::PersonRecord person =
          ahnenPerson(&block[static_cast<std::size_t>(i) * kAhnenRecordSize], &surname);
      if (surname < previous) result.sorted = false;  // std::string compares bytes unsigned
      previous = surname;
      formatImportLine(person, line);
      output::writeText(std::string_view(line, sizeof line));
      ++result.written;
      if (progress != nullptr && result.written % dotInterval == 0) progress();
    }
    if (output::outputFailed()) return result;
  }
  return result;
}

void convertAhnen() {
  platform::File source;
  std::string name;
  if (!openSource(source, name)) return;
  std::string importName = ahnenImportName(name);
  if ((ui::dateiDa(importName) == 1 || platform::fileExists(importName)) &&
      output::askReplaceExisting(importName) != 1) {
    return;
  }
  convertOpenSource(source, name, importName);
  ui::statusSchliessen();
}

}  // namespace exchange
