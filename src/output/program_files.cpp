// program_files.cpp — the names of GQ's own files in the working folder, which no report, list
// or export may overwrite: a typed "gq" would otherwise replace the open database.
#include <cctype>
#include <string>

#include "output/output.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/text.h"

namespace output {

namespace {

// The database, its undo journal and the work file of a new one, its upgrade work file and
// kept versions, the check's backup, the old program, the configuration, the help file, the
// first-name dictionary and its rewrite file, and the batch files the program leaves for its
// launcher.
constexpr const char* kProgramFiles[] = {
    "GQ",    "GQ.JRN", "GQ.NEU",
    "GQ.EXE", "GQEXE.ALT", "GQNEU",    "GQ_V1",    "GQ_V2",      "GQ_V3",      "GQ_V4",
    "GQ_V5", "GQ_V6",  "GQ_V7",     "GQSAV",    "GQCONFIG", "HELP",       "NAMEN",      "NAMNEU.$",
    "EDITGQ.BAT", "SAVEBAT.BAT",
};

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// "PRS" with five digits and ".DAT": a person's extra-information file.
bool isExtraInfoFile(const std::string& name) {
  if (name.size() != 12 || name.compare(0, 3, "PRS") != 0 || name.compare(8, 4, ".DAT") != 0) {
    return false;
  }
  for (std::size_t i = 3; i < 8; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
  }
  return true;
}

}  // namespace

bool isProgramFile(std::string_view name) {
  while (!name.empty() && name.back() == '.') name.remove_suffix(1);
  std::size_t slash = name.rfind('/');
  if (slash != std::string_view::npos) {
    std::string_view folder = name.substr(0, slash);
    if (!platform::isCurrentFolder(folder.empty() ? std::string_view("/") : folder)) return false;
    name.remove_prefix(slash + 1);
  }
  std::string base = upper(name);
  while (!base.empty() && base.back() == '.') base.pop_back();
  if (base.empty()) return false;
  for (const char* own : kProgramFiles) {
    if (base == own) return true;
  }
  return isExtraInfoFile(base);
}

bool refuseProgramFile(std::string_view name) {
  if (!isProgramFile(name)) return false;
  ui::meldung(platform::strprintf(
      "'%s' ist eine Datei von GQ selbst und kann nicht\n"
      "für eine Ausgabe verwendet werden. Bitte wählen Sie\n"
      "einen anderen Dateinamen!"_cp,
      std::string(name).c_str()));
  return true;
}

}  // namespace output
