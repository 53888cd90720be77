// import_file.cpp — which exchange file the imports read (command 116), and the reading of a
// line for the browser. The file is only ever opened for reading.
#include <algorithm>
#include <cstring>

#include "exchange/exchange.h"
#include "platform/cp437.h"
#include "platform/state_registry.h"
#include "platform/text.h"
#include "shell/dialogs/dialogs.h"

namespace exchange {

namespace {

ImportState gState;
const bool kRegistered = platform::registerReset([] { gState = ImportState{}; });

constexpr int kShownBytes = 76;  // of a line, in the browser

}  // namespace

ImportState& importState() { return gState; }

std::string importFileName() { return {gState.fileName, strnlen(gState.fileName, kFileNameSize)}; }

void setImportFileName(std::string_view name) {
  std::memset(gState.fileName, 0, sizeof gState.fileName);
  std::memcpy(gState.fileName, name.data(), std::min<std::size_t>(name.size(), kFileNameSize - 1));
}

char chooseImportFile() {
  char* buffer = ui::eingabePuffer();
  std::memset(buffer, 0, ui::kInputSize);
  std::strcpy(buffer, "IMPORT00.IMP");
  if (ui::eingabe("Geben Sie bitte den Namen der Importdatei ein:", 12, "    IMPORT-DATEI") ==
      tb::kKeyEsc) {
    return 'N';
  }
  setImportFileName(ui::eingabeText());
  std::string name = importFileName();
  if (ui::dateiDa(name) == 0) {
    ui::meldung(platform::strprintf("Die Importdatei '%s' kann nicht eröffnet werden!"_cp, name.c_str()));
    return 'N';
  }
  ui::meldung(platform::strprintf("Als Importdatei wurde '%s' eingestellt!", name.c_str()));
  return '0';
}

int readDisplayLine(help::FileReader& reader, char* buffer) {
  std::memset(buffer, 0, kDisplaySize);
  buffer[0] = '\r';
  buffer[1] = '\n';
  int b = reader.nextChar();
  if (b == help::FileReader::kEndOfFile) return kDisplayEnd;
  if (b != kBar) return kDisplayInvalid;
  int stored = 0;
  while (b != help::FileReader::kEndOfFile && b != '\n') {
    if (stored < kShownBytes) buffer[2 + stored++] = static_cast<char>(b);
    b = reader.nextChar();
  }
  return b == help::FileReader::kEndOfFile ? kDisplayEnd : kDisplayLine;
}

}  // namespace exchange
