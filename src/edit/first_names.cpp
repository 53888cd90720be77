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

// All lines of "NAMEN" without their LF (a CR stays). A last piece without LF keeps only
// what stands before its 0x1A, and is kept as a line with CR when anything is left of it.
bool readDictionaryLines(std::vector<std::string>& lines) {
  help::FileReader& r = help::fileReader();
  if (r.open(kDictionary) < 0) return false;
  std::string current;
  while (r.nextLine() == help::FileReader::kLine) {
    current.append(r.line(), static_cast<std::size_t>(r.lineLength()));
    if (r.lineEnded()) {
      lines.push_back(current);
      current.clear();
    }
  }
  r.close();
  current = current.substr(0, current.find(kEndOfFile));
  if (!current.empty() && current.back() == '\r') current.pop_back();
  if (!current.empty()) lines.push_back(current + '\r');
  return true;
}

// Where the new line goes: before the first line of its code that sorts after it, else
// right after the last line of its code, else at the end.
std::size_t insertPosition(const std::vector<std::string>& lines, const std::string& newLine) {
  std::string wanted = newLine + "\r\n";
  std::size_t afterLastOfCode = lines.size();
  bool codeSeen = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty() || lines[i][0] != newLine[0]) continue;
    if (lines[i] + "\n" > wanted) return i;
    afterLastOfCode = i + 1;
    codeSeen = true;
  }
  return codeSeen ? afterLastOfCode : lines.size();
}

// Merges the line "code blank name" into "NAMEN" and reloads the table. Nothing changes
// when the file cannot be read or the work file cannot be written in full.
void learnName(char code, const std::string& firstName) {
  std::string newLine = std::string(1, code) + ' ' + firstName;
  platform::File work;
  if (!work.open(kWorkFile, platform::OpenMode::CreateTruncate)) return;
  std::vector<std::string> lines;
  bool readable = readDictionaryLines(lines);
  bool known = false;
  for (const std::string& l : lines) known = known || l == newLine + '\r';
  if (!readable || known) {
    // No dictionary to merge into, or the line is there already (a name longer than the
    // table keeps): the file stays as it is.
    work.close();
    platform::removeFile(kWorkFile);
    return;
  }
  lines.insert(lines.begin() + static_cast<long>(insertPosition(lines, newLine)), newLine + '\r');
  std::string bytes;
  for (const std::string& l : lines) bytes += l + '\n';
  bytes += kEndOfFile;
  bool written = work.write(bytes.data(), bytes.size()) == static_cast<long>(bytes.size());
  work.close();
  if (!written || !platform::renameFile(kWorkFile, kDictionary)) {
    platform::removeFile(kWorkFile);
    return;
  }
  loadFirstNames();
}

// The questions about an unknown first name; returns the chosen sex ('W' or '1').
char askAboutName(const char* name, const std::string& firstName) {
  std::string whole(name, strnlen(name, kNameFieldSize));
  std::string title = platform::strprintf("Den Vornamen von %s kenne ich noch nicht!", whole.c_str());
  char sex = ui::auswahl(ui::vornameNeu, 1, title, "NEUER NAME") == 1 ? 'W' : '1';
  if (ui::auswahl(ui::jaNein, 1, "Soll ich mir den Namen merken?", "NAMEN MERKEN") != 1) return sex;
  bool both = ui::auswahl(ui::jaNein, 3, "Steht dieser Vorname auch für's andere Geschlecht?"_cp,
                          "ZWITTER") == 1;
  learnName(both ? 'N' : sex, firstName);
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
