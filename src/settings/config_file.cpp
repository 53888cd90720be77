// config_file.cpp — the file "GQCONFIG.": one setting per line, ended by LF, read once at
// start-up through the shared file reader and written whole (under a work name, renamed over
// the old file) when the user saves. A line that cannot be read in full is taken as far as
// it goes and reported once; it never stops the start.
#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "help/help.h"
#include "platform/cp437.h"
#include "platform/text.h"
#include "settings/settings.h"
#include "shell/dialogs/dialogs.h"

namespace settings {

namespace {

constexpr char kConfigFile[] = "GQCONFIG.";
constexpr std::size_t kMaxLine = 1000;  // longer lines are not settings; the rest is dropped
constexpr int kShownLineNumbers = 5;

enum KeyIndex {
  kEditor,
  kFields,
  kCodeFirst,  // six printer codes A..F
  kWindowFirst = kCodeFirst + kPrinterCodes,  // five windows
  kDesk = kWindowFirst + 5,
  kKeyCount
};

// The key texts, looked for in this order.
constexpr std::string_view kKeys[kKeyCount] = {
    "EDITOR: ",       "DRUCKFELDER: ",   "NORMAL: ",         "SCHMAL: ",
    "10CPI: ",        "17CPI: ",         "GANZ_FETT: ",      "NICHT_FETT: ",
    "HAUPTFENSTER: ", "KINDERFENSTER: ", "MUTTERFENSTER: ",  "PARTNERFENSTER: ",
    "VATERFENSTER: ", "DESK: "};

constexpr WindowColours Settings::*kWindows[5] = {&Settings::hauptfenster, &Settings::kinderfenster,
                                                  &Settings::mutterfenster, &Settings::partnerfenster,
                                                  &Settings::vaterfenster};

std::vector<std::string_view> wordsOf(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

bool numberOf(std::string_view word, int& value) {
  const char* first = word.data();
  const char* last = word.data() + word.size();
  if (first != last && *first == '+') ++first;
  auto [end, error] = std::from_chars(first, last, value);
  return error == std::errc() && end == last && first != last;
}

// The key that stands first in the line, with its position; kKeyCount when there is none.
int findKey(std::string_view line, std::size_t& position) {
  int found = kKeyCount;
  position = std::string_view::npos;
  for (int k = 0; k < kKeyCount; ++k) {
    std::size_t p = line.find(kKeys[k]);
    if (p < position) {
      position = p;
      found = k;
    }
  }
  return found;
}

bool readEditor(std::string_view value, Settings& s) {
  std::size_t n = std::min(value.size(), static_cast<std::size_t>(kEditorSize - 1));
  std::fill(std::begin(s.editor), std::end(s.editor), '\0');
  value.substr(0, n).copy(s.editor, n);
  return true;
}

// Field ids, each a number and a blank; up to 22. Ids the lists do not know are dropped.
bool readChartFields(std::string_view value, Settings& s) {
  std::vector<std::string_view> words = wordsOf(value);
  bool good = words.size() <= kMaxChartFields;
  int count = 0;
  for (std::string_view w : words) {
    int id = 0;
    if (!numberOf(w, id)) {
      good = false;
      break;
    }
    if (!isListFieldId(id)) {
      good = false;
      continue;
    }
    if (count < kMaxChartFields) s.chartFields[count++] = static_cast<std::int16_t>(id);
  }
  std::fill(s.chartFields + count, s.chartFields + kMaxChartFields + 1, 0);
  return good;
}

// Six numbers, each byte the low 8 bits of its number; missing bytes are 0.
bool readPrinterCode(std::string_view value, std::uint8_t* code) {
  std::vector<std::string_view> words = wordsOf(value);
  bool good = words.size() == kPrinterCodeSize;
  std::fill(code, code + kPrinterCodeSize + 1, 0);
  for (std::size_t i = 0; i < words.size() && i < kPrinterCodeSize; ++i) {
    int n = 0;
    if (!numberOf(words[i], n)) return false;
    if (n < -128 || n > 255) good = false;
    code[i] = static_cast<std::uint8_t>(n & 0xFF);
  }
  return good;
}

// A colour word, or 0 ("SCHWARZ") for a missing or unknown one.
int colourAt(const std::vector<std::string_view>& words, std::size_t i, bool& good) {
  int c = i < words.size() ? colourNumber(words[i]) : -1;
  if (c < 0) {
    good = false;
    c = 0;
  }
  return c;
}

void expectWord(const std::vector<std::string_view>& words, std::size_t i, std::string_view word,
                bool& good) {
  if (i >= words.size() || words[i] != word) good = false;
}

// "foreground AUF background" from word i on, as an attribute byte.
std::uint8_t attributeAt(const std::vector<std::string_view>& words, std::size_t i, bool& good) {
  int foreground = colourAt(words, i, good);
  expectWord(words, i + 1, "AUF", good);
  int background = colourAt(words, i + 2, good);
  return static_cast<std::uint8_t>(foreground + 16 * background);
}

bool readWindow(std::string_view value, WindowColours& w) {
  std::vector<std::string_view> words = wordsOf(value);
  bool good = words.size() == 8;
  expectWord(words, 0, "TITEL", good);
  w.frame = attributeAt(words, 1, good);
  expectWord(words, 4, "INHALT", good);
  w.interior = attributeAt(words, 5, good);
  return good;
}

bool readDesk(std::string_view value, Settings& s) {
  std::vector<std::string_view> words = wordsOf(value);
  bool good = words.size() == 3;
  s.desk = attributeAt(words, 0, good);
  return good;
}

std::string attributeText(std::uint8_t attr) {
  return platform::strprintf("%s AUF %s", colourName(attr & 15), colourName(attr >> 4));
}

// "Zeile 3, 7 und 9" or the first few numbers and "...".
std::string lineNumbersText(const std::vector<int>& lines) {
  std::string text = lines.size() == 1 ? "Zeile " : "Zeilen ";
  for (std::size_t i = 0; i < lines.size() && i < kShownLineNumbers; ++i) {
    if (i > 0) text += (i + 1 == lines.size()) ? " und " : ", ";
    text += std::to_string(lines[i]);
  }
  if (lines.size() > kShownLineNumbers) text += " ...";
  return text;
}

void reportBadLines(const std::vector<int>& lines) {
  ui::meldung(platform::strprintf(
      "Die Einstellungsdatei GQCONFIG. ist fehlerhaft (%s).\n"
      "Was sich dort nicht lesen ließ, wurde übergangen;\n"
      "eine unbekannte Farbe gilt als SCHWARZ. Beim nächsten\n"
      "Sichern der Einstellungen wird die Datei richtig geschrieben."_cp,
      lineNumbersText(lines).c_str()));
}

}  // namespace

LineVerdict readSettingsLine(std::string_view line, Settings& s) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.find_first_not_of(" \t") == std::string_view::npos) return LineVerdict::Empty;
  std::size_t position = 0;
  int key = findKey(line, position);
  if (key == kKeyCount) return LineVerdict::Bad;
  std::string_view value = line.substr(position + kKeys[key].size());
  bool good = false;
  if (key == kEditor) {
    good = readEditor(value, s);
  } else if (key == kFields) {
    good = readChartFields(value, s);
  } else if (key < kWindowFirst) {
    good = readPrinterCode(value, s.printerCodes[key - kCodeFirst]);
  } else if (key < kDesk) {
    good = readWindow(value, s.*kWindows[key - kWindowFirst]);
  } else {
    good = readDesk(value, s);
  }
  return good ? LineVerdict::Good : LineVerdict::Bad;
}

std::string settingsFileText(const Settings& s) {
  std::string text = platform::strprintf("EDITOR: %s\n", s.editor);
  for (int w = 0; w < 5; ++w) {
    const WindowColours& c = s.*kWindows[w];
    std::string_view key = kKeys[kWindowFirst + w];
    text += std::string(key) + "TITEL " + attributeText(c.frame) + " INHALT " +
            attributeText(c.interior) + "\n";
  }
  for (int c = 0; c < kPrinterCodes; ++c) {
    std::string_view key = kKeys[kCodeFirst + c];
    text += key.substr(0, key.size() - 1);  // "NORMAL:" and so on
    for (int b = 0; b < kPrinterCodeSize; ++b) {
      text += platform::strprintf(" %d", static_cast<int>(static_cast<std::int8_t>(s.printerCodes[c][b])));
    }
    text += "\n";
  }
  text += "DRUCKFELDER:  ";
  for (int i = 0; i < kMaxChartFields && s.chartFields[i] != 0; ++i) {
    text += platform::strprintf("%d ", s.chartFields[i]);
  }
  text += "\n";
  // The background colour, so that a colour chosen with the colour command survives the
  // restart that the command makes.
  text += "DESK: " + attributeText(s.desk) + "\n";
  return text;
}

void readSettings() {
  help::FileReader& reader = help::fileReader();
  if (reader.open(kConfigFile) < 0) return;
  Settings& s = settings();
  std::vector<int> badLines;
  std::string line;
  int number = 0;
  while (reader.nextLine() == help::FileReader::kLine) {
    line.assign(reader.line(), static_cast<std::size_t>(reader.lineLength()));
    bool tooLong = false;
    // The reader hands out a long line in pieces; they belong together.
    while (!reader.lineEnded() && reader.nextLine() == help::FileReader::kLine) {
      if (line.size() < kMaxLine) {
        line.append(reader.line(), static_cast<std::size_t>(reader.lineLength()));
      } else {
        tooLong = true;
      }
    }
    ++number;
    if (readSettingsLine(line, s) == LineVerdict::Bad || tooLong) badLines.push_back(number);
  }
  reader.close();
  if (!badLines.empty()) reportBadLines(badLines);
}

int saveSettings() {
  bool askFirst = hooks().commandId == nullptr || hooks().commandId() != 101;
  if (askFirst && ui::auswahl(ui::jaNein, 1, "Wollen Sie die Einstellungen sichern?",
                              "FARBEN SICHERN") != 1) {
    return 0;
  }
  if (!replaceWholeFile(kConfigFile, settingsFileText(settings()))) {
    ui::meldung(
        "Die Einstellungen konnten nicht gesichert werden!\n"
        "Die Datei GQCONFIG. bleibt, wie sie war."_cp);
    return 0;
  }
  return 1;
}

}  // namespace settings
