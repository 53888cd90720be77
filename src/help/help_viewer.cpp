// help_viewer.cpp — showHelp: the text of a help keyword in a window, page by page. A line
// beginning with '+' ends a page, one beginning with '$' ends the text; a page holds at most
// 19 lines. The lines are written into the window as they stand in the file.
#include <algorithm>
#include <string>

#include "help/help.h"
#include "platform/cp437.h"
#include "platform/text.h"
#include "shell/dialogs/dialogs.h"

namespace help {

namespace {
constexpr int kMaxPageLines = 19;
constexpr int kMaxHeight = 22;
constexpr int kTitleLength = 79;
constexpr std::uint8_t kFrameAttr = 0x47;
constexpr std::uint8_t kTitleAttr = 0x47;
constexpr std::uint8_t kInteriorAttr = 0x17;
constexpr std::uint8_t kEndByte = 0xFF;

// The rest of the keyword line: leading blanks skipped, at most 79 characters.
std::string readTitle(FileReader& r) {
  std::string title;
  std::uint8_t b = r.nextByte();
  while (b == ' ') b = r.nextByte();
  while (b != '\n' && b != kEndByte) {
    title.push_back(static_cast<char>(b));
    b = r.nextByte();
  }
  if (!title.empty() && title.back() == '\r') title.pop_back();
  if (title.size() > kTitleLength) title.resize(kTitleLength);
  return title;
}

// The window height of the page that begins here: its number of lines + 3, at most 22.
// Lines end with CR LF or (in a file edited on Linux) with LF alone, so the LFs are counted.
// The reader is back at the page's start afterwards.
int pageHeight(FileReader& r) {
  std::uint32_t start = r.position();
  int lines = 0;
  bool lineStart = true;
  for (;;) {
    std::uint8_t b = r.nextByte();
    if (b == kEndByte || b == '$' || (b == '+' && lineStart)) break;
    if (b == '\n') ++lines;
    lineStart = b == '\n';
  }
  r.seek(start);
  return std::min(lines + 3, kMaxHeight);
}

// Writes the page's lines into the active window; true when the text has ended.
bool showPageLines(FileReader& r) {
  for (int shown = 0;; ++shown) {
    std::uint32_t lineStart = r.position();
    if (r.nextLine() == FileReader::kEnd) return true;
    const char* line = r.line();
    if (line[0] == '$') return true;
    if (line[0] == '+') return false;
    if (shown == kMaxPageLines) {
      // The page is full; this line opens the next one.
      r.seek(lineStart);
      return false;
    }
    std::string text(line, static_cast<std::size_t>(r.lineLength()));
    if (!text.empty() && text.back() == '\r') {
      text.back() = '\n';
    } else if (r.lineEnded()) {
      text.push_back('\n');  // a line ended by LF alone
    }
    tb::WinSchreiben(text);
  }
}

void runViewer(FileReader& r) {
  std::string title = readTitle(r);
  bool ended = false;
  while (!ended) {
    int height = pageHeight(r);
    tb::WindowHandle w = tb::WinErzeugen(1, (24 - height) / 2, 78, height);
    if (w == tb::kNoWindow) return;
    tb::WinFarben(w, kFrameAttr, kTitleAttr, kInteriorAttr);
    tb::WinAktivieren(w);
    tb::WinTitel(w, title, 1);
    ended = showPageLines(r);
    tb::WinSchreiben("\t\tDrücken Sie jetzt <RETURN> oder die linke Maustaste!"_cp);
    ui::tasteOderKlick();
    tb::WinEntfernen(w);
  }
}
}  // namespace

void showHelp(std::string_view keyword) {
  FileReader& r = fileReader();
  if (r.open("HELP") < 0) {
    ui::meldung("Die Hilfsdatei 'HELP' wurde nicht gefunden!"_cp);
    return;
  }
  const HelpIndexEntry* entry = findHelpEntry(keyword);
  if (entry == nullptr) {
    r.close();
    ui::meldung(platform::strprintf("Keine Eintragungen zum Stichwort '%s' gefunden!"_cp,
                                    std::string(keyword).c_str()));
    return;
  }
  r.seek(entry->textOffset);
  runViewer(r);
  r.close();
}

}  // namespace help
