// settings.cpp — the settings with their defaults, the names of the sixteen colours, the
// letters of the chart fields, and the hooks through which the shell serves this area.
#include "settings/settings.h"

#include "platform/replacing_file.h"
#include "platform/state_registry.h"

namespace settings {

namespace {
SettingsState gState;
Hooks gHooks;  // wiring set by the shell at start-up; not part of the resettable state
const bool kRegistered = platform::registerReset([] { gState = SettingsState{}; });

// Colour 11 has always been spelt "KELLKOBALT" in the file; files depend on it.
constexpr const char* kColourNames[16] = {
    "SCHWARZ", "BLAU",     "GRUEN",     "KOBALT",     "ROT",     "VIOLETT",     "BRAUN", "WEISS",
    "GRAU",    "HELLBLAU", "HELLGRUEN", "KELLKOBALT", "HELLROT", "HELLVIOLETT", "GELB",  "HELLWEISS"};
}  // namespace

SettingsState& settingsState() { return gState; }
Settings& settings() { return gState.values; }
Hooks& hooks() { return gHooks; }

const char* colourName(int colour) { return kColourNames[colour & 15]; }

int colourNumber(std::string_view word) {
  for (int i = 0; i < 16; ++i) {
    if (word == kColourNames[i]) return i;
  }
  return -1;
}

void resetColours(Settings& s) {
  s.desk = kDefaultDesk;
  for (WindowColours* w :
       {&s.hauptfenster, &s.kinderfenster, &s.mutterfenster, &s.partnerfenster, &s.vaterfenster}) {
    *w = WindowColours{};
  }
}

bool isListFieldId(int id) { return (id >= 301 && id <= 332) || id == 407; }

char chartFieldLetter(int id) { return static_cast<char>((id + 19) % 256); }

std::string chartFieldLetters(const Settings& s) {
  std::string letters;
  for (int i = 0; i < kMaxChartFields && s.chartFields[i] != 0; ++i) {
    letters.push_back(chartFieldLetter(s.chartFields[i]));
  }
  return letters;
}

bool replaceWholeFile(std::string_view name, std::string_view bytes) {
  platform::ReplacingFile file;
  if (!file.open(name)) return false;
  if (!file.write(bytes.data(), bytes.size())) return false;  // the work file goes with `file`
  return file.commit();
}

}  // namespace settings
