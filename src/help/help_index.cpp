// help_index.cpp — the keyword index of the help file, read once at start-up: for every
// "{keyword}" the offset of its title line, in file order, and the number of tips. Holds the
// one state of the help area.
#include <cstring>

#include "help/help.h"
#include "platform/cp437.h"
#include "platform/state_registry.h"
#include "shell/dialogs/dialogs.h"

namespace help {

namespace {
HelpState gState;
const bool kRegistered = platform::registerReset([] { gState = HelpState{}; });

constexpr std::uint8_t kEndByte = 0xFF;

// Reads up to the next '{'; false at the end of the file.
bool skipToKeyword(FileReader& r) {
  for (;;) {
    std::uint8_t b = r.nextByte();
    if (b == kEndByte) return false;
    if (b == '{') return true;
  }
}

// Reads the keyword up to its '}' into entry (cut to 24 bytes); false when the file ends first.
bool readKeyword(FileReader& r, HelpIndexEntry& entry) {
  std::memset(entry.keyword, 0, sizeof entry.keyword);
  int length = 0;
  for (;;) {
    std::uint8_t b = r.nextByte();
    if (b == kEndByte) return false;
    if (b == '}') break;
    if (length < kMaxKeywordLength) entry.keyword[length++] = static_cast<char>(b);
  }
  entry.textOffset = r.position();
  return true;
}
}  // namespace

HelpState& helpState() { return gState; }
std::uint16_t tipCount() { return gState.tipCount; }
std::uint16_t currentTip() { return gState.currentTip; }

void buildHelpIndex() {
  gState.entryCount = 0;
  gState.tipCount = 0;
  FileReader& r = gState.reader;
  if (r.open("HELP") < 0) {
    ui::meldung("Die Hilfsdatei 'HELP' wurde nicht gefunden!"_cp);
    return;
  }
  ui::status("Moment bitte, ich lese Hilfsinformationen!"_cp);
  while (skipToKeyword(r)) {
    if (gState.entryCount == kMaxHelpEntries) {
      // Another keyword begins after the index is full: it and all later ones are lost.
      ui::meldung("Zuviele Hilfsinformationen!"_cp);
      break;
    }
    HelpIndexEntry& entry = gState.index[gState.entryCount];
    if (!readKeyword(r, entry)) break;
    if (std::strncmp(entry.keyword, "INFO", 4) == 0) ++gState.tipCount;
    ++gState.entryCount;
  }
  ui::statusSchliessen();
  r.close();
}

const HelpIndexEntry* findHelpEntry(std::string_view keyword) {
  for (int i = 0; i < gState.entryCount; ++i) {
    const HelpIndexEntry& e = gState.index[i];
    if (std::string_view(e.keyword) == keyword) return &e;
  }
  return nullptr;
}

}  // namespace help
