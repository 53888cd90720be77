// first_names.cpp — the first-name dictionary: loading "NAMEN" (through the shared file
// reader of the help area), the lookup of a NAME's first word, the questions about an
// unknown name, and learning it by rewriting the file through "NAMNEU.$", sorted within
// each sex code and ended by 0x1A.
#include "edit/first_names.h"

#include <cstring>
#include <string>
#include <vector>

#include "help/help.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/state_registry.h"
#include "platform/text.h"
#include "shell/dialogs/dialogs.h"

namespace edit {

namespace {
FirstNameState gState;
const bool kRegistered = platform::registerReset([] { gState = FirstNameState{}; });

constexpr char kDictionary[] = "NAMEN";
constexpr char kWorkFile[] = "NAMNEU.$";
constexpr char kEndOfFile = 0x1A;

void addEntry(std::string_view line) {
  if (gState.count >= kMaxFirstNames) return;
  FirstNameEntry& e = gState.table[gState.count++];
  e = FirstNameEntry{};
  e.code = line[0];
  std::string_view name = line.substr(2, kFirstNameLength);
  std::memcpy(e.name, name.data(), name.size());
}

// The dictionary's bytes cut into lines, each with its own line end; a last piece without
// LF becomes a line of its own (with CR LF) when it holds text before its 0x1A. `end` is the
// rest from the 0x1A on, or a 0x1A when the file has none.
struct DictionaryBytes {
  std::vector<std::string> lines;
  std::string end;
};

DictionaryBytes splitDictionary(const std::string& bytes) {
  DictionaryBytes d;
  std::size_t pos = 0;
  for (std::size_t nl; (nl = bytes.find('\n', pos)) != std::string::npos; pos = nl + 1) {
    d.lines.push_back(bytes.substr(pos, nl + 1 - pos));
  }
  std::string tail = bytes.substr(pos);
  std::size_t mark = tail.find(kEndOfFile);
  std::string text = tail.substr(0, mark);
  d.end = mark == std::string::npos ? std::string(1, kEndOfFile) : tail.substr(mark);
  if (!text.empty()) d.lines.push_back(text + (text.back() == '\r' ? "\n" : "\r\n"));
  return d;
}

// A line without its line end.
std::string_view lineText(std::string_view line) {
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// Where the new line (with its line end) goes: before the first line of its code that sorts
// after it, else right after the last line of its code, else at the end.
std::size_t insertPosition(const std::vector<std::string>& lines, const std::string& wanted) {
  std::size_t afterLastOfCode = lines.size();
  bool codeSeen = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty() || lines[i][0] != wanted[0]) continue;
    if (lines[i] > wanted) return i;
    afterLastOfCode = i + 1;
    codeSeen = true;
  }
  return codeSeen ? afterLastOfCode : lines.size();
}

// Merges the line "code blank name" into "NAMEN" and reloads the table. Every byte of the
// old file stays (the byte 0xFF is a letter here, not an end); only the new line is added,
// with the line end the file uses. Nothing changes when the file cannot be read or the work
// file cannot be written in full; false then.
bool learnName(char code, const std::string& firstName) {
  std::string newLine = std::string(1, code) + ' ' + firstName;
  std::string bytes;
  if (!platform::readWholeFile(kDictionary, bytes)) return false;
  DictionaryBytes d = splitDictionary(bytes);
  for (const std::string& l : d.lines) {
    // The line is there already (a name longer than the table keeps): nothing to learn.
    if (lineText(l) == newLine) return true;
  }
  bool lfOnly = !d.lines.empty() && d.lines[0].size() >= 1 && d.lines[0].back() == '\n' &&
                (d.lines[0].size() < 2 || d.lines[0][d.lines[0].size() - 2] != '\r');
  std::string wanted = newLine + (lfOnly ? "\n" : "\r\n");
  d.lines.insert(d.lines.begin() + static_cast<long>(insertPosition(d.lines, wanted)), wanted);
  std::string out;
  for (const std::string& l : d.lines) out += l;
  out += d.end;
  platform::File work;
  if (!work.open(kWorkFile, platform::OpenMode::CreateTruncate)) return false;
  bool written = work.write(out.data(), out.size()) == static_cast<long>(out.size()) && work.sync();
  work.close();
  if (!written || !platform::renameFile(kWorkFile, kDictionary)) {
    platform::removeFile(kWorkFile);
    return false;
  }
  loadFirstNames();
  return true;
}

// The questions about an unknown first name; returns the chosen sex ('W' or '1').
char askAboutName(const char* name, const std::string& firstName) {
  std::string whole(name, strnlen(name, kNameFieldSize));
  std::string title = platform::strprintf("Den Vornamen von %s kenne ich noch nicht!", whole.c_str());
  // The question is the title on the dialog's top line, which holds 61 characters besides
  // its blanks; a longer NAME would cut it off, so the first name alone names it then.
  if (title.size() > 61) {
    title = platform::strprintf("Den Vornamen von %s kenne ich noch nicht!", firstName.c_str());
  }
  char sex = ui::auswahl(ui::vornameNeu, 1, title, "NEUER NAME") == 1 ? 'W' : '1';
  if (ui::auswahl(ui::jaNein, 1, "Soll ich mir den Namen merken?", "NAMEN MERKEN") != 1) return sex;
  bool both = ui::auswahl(ui::jaNein, 3, "Steht dieser Vorname auch für's andere Geschlecht?"_cp,
                          "ZWITTER") == 1;
  // Without a dictionary there is nothing to learn into; any other failure is told.
  if (!learnName(both ? 'N' : sex, firstName) && platform::fileExists(kDictionary)) {
    ui::meldung(platform::strprintf(
        "Der Vorname %s konnte nicht in die Datei NAMEN\n"
        "aufgenommen werden (Platte voll?). Die Datei bleibt, wie sie war."_cp,
        firstName.c_str()));
  }
  return sex;
}
}  // namespace

FirstNameState& firstNames() { return gState; }

void loadFirstNames() {
  gState = FirstNameState{};
  help::FileReader& r = help::fileReader();
  if (r.open(kDictionary) < 0) return;
  bool lineStart = true;  // the piece begins a line (not the rest of a long one)
  while (r.nextLine() == help::FileReader::kLine) {
    std::string_view line(r.line(), static_cast<std::size_t>(r.lineLength()));
    bool wholeLine = lineStart;
    lineStart = r.lineEnded();
    if (!wholeLine) continue;
    line = line.substr(0, line.find(kEndOfFile));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() >= 3) addEntry(line);
  }
  r.close();
}

char sexFromFirstName(char* name) {
  if (name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 'a' + 'A');
  std::size_t length = 0;
  while (length < kNameFieldSize && name[length] != 0 && name[length] != ' ') ++length;
  std::string firstName(name, length);
  if (firstName.empty()) return '1';  // no first name to look up, ask about or learn
  for (int i = 0; i < gState.count; ++i) {
    if (firstName == gState.table[i].name) return gState.table[i].code;
  }
  return askAboutName(name, firstName);
}

}  // namespace edit
