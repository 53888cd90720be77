// contacts_file.cpp — the research-contacts file: the fixed-column line of a person, the lines
// of every person into the open output, and command 108 with its three prompts. The file is
// written through output:: (under a work name, renamed over the target when complete); the
// persons are read in blocks and the current record is left alone.
#include "exchange/contacts_file.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <vector>

#include "db/db.h"
#include "output/output.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "reports/date_numbers.h"
#include "shell/dialogs/dialogs.h"

namespace exchange {

namespace {

constexpr char kHelp[] = "O)  KONTAKTE";
constexpr int kUnknownYear = -1;
constexpr int kYearsToDeath = 50;  // the death year given when the date of death tells none

std::string_view textOf(const char* field, std::size_t size) {
  return std::string_view(field, strnlen(field, size));
}

// text cut to width and filled with blanks to width, left-aligned.
void appendColumn(std::string& line, std::string_view text, std::size_t width) {
  text = text.substr(0, std::min(text.size(), width));
  line.append(text);
  line.append(width - text.size(), ' ');
}

// A year in four digits with leading zeros ("%04d"; a longer number is written whole).
void appendYear(std::string& line, int year) {
  char digits[16];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, year);
  std::size_t length = static_cast<std::size_t>(end - digits);
  if (length < 4) line.append(4 - length, '0');
  line.append(digits, length);
}

// The year of a date text from its four year digits (positions 6 to 9); unknown when any of
// them is not a digit.
int yearOf(const char* date, std::size_t size) {
  std::size_t length = strnlen(date, size);
  if (length < 10) return kUnknownYear;
  int year = 0;
  for (std::size_t i = 6; i < 10; ++i) {
    if (date[i] < '0' || date[i] > '9') return kUnknownYear;
    year = year * 10 + (date[i] - '0');
  }
  return year;
}

// Appends the line of r (without its line end) to line; false, with nothing appended, when
// the person is left out.
bool appendContactLine(const db::PersonRecord& r, std::string_view society, std::string_view member,
                       std::string& line) {
  reports::DateNumbers birth = reports::scanDateNumbers(r.GEBDAT, sizeof r.GEBDAT);
  int birthYear = yearOf(r.GEBDAT, sizeof r.GEBDAT);
  if (birth.count != 3 || birthYear == kUnknownYear) return false;
  int deathYear = yearOf(r.STEDAT, sizeof r.STEDAT);
  if (deathYear == kUnknownYear) deathYear = birthYear + kYearsToDeath;

  std::string_view name = textOf(r.NAME, sizeof r.NAME);
  appendColumn(line, society, 3);
  appendColumn(line, member, 4);
  appendColumn(line, db::splitName(name, db::NameForm::surname), 15);
  appendColumn(line, db::splitName(name, db::NameForm::firstNames), 17);
  std::string_view religion = textOf(r.RELIG, sizeof r.RELIG);
  if (religion.size() < 2) line.append(2 - religion.size(), ' ');
  line += religion;  // a longer religion is written whole
  line += "D  ";
  // The postcode and the place are written whole, as their fields allow no more.
  std::string_view postcode = textOf(r.PLZGEB, sizeof r.PLZGEB);
  std::string_view place = textOf(r.ORTGEB, sizeof r.ORTGEB);
  appendColumn(line, postcode, std::max<std::size_t>(6, postcode.size()));
  appendColumn(line, place, std::max<std::size_t>(24, place.size()));
  line += "BRDG ";
  appendYear(line, birthYear);
  appendYear(line, deathYear);
  return true;
}

void presetInput(std::string_view text) {
  ui::eingabePufferLeeren();
  std::memcpy(ui::eingabePuffer(), text.data(),
              std::min(text.size(), static_cast<std::size_t>(ui::kInputSize - 1)));
}

// The file name typed by the user, neither empty nor one of the program's own files; false
// on Esc.
bool askFileName(std::string& name) {
  presetInput("KONTAKTE.DAT");
  for (;;) {
    if (ui::eingabe("Wie soll die Datei mit den Daten für Forscherkontakte heißen?"_cp, 12,
                    kHelp) == tb::kKeyEsc) {
      return false;
    }
    name = ui::eingabeText();
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (!name.empty() && !output::refuseProgramFile(name)) return true;
  }
}

// A prompt whose text stands when it is left, also with Esc.
std::string askText(std::string_view preset, std::string_view prompt, int width) {
  presetInput(preset);
  (void)ui::eingabe(prompt, width, kHelp);
  std::string text = ui::eingabeText();
  return text.substr(0, std::min(text.size(), static_cast<std::size_t>(width)));
}

}  // namespace

bool contactLine(const db::PersonRecord& r, std::string_view society, std::string_view member,
                 std::string& line) {
  line.clear();
  return appendContactLine(r, society, member, line);
}

void writeContactLines(std::string_view society, std::string_view member) {
  constexpr int kBlock = 256;
  std::vector<db::PersonRecord> block(kBlock);
  std::string lines;  // the lines of one block, handed to the output at once
  const int nextFree = db::database().nextFree;
  for (int first = 1; first < nextFree && !output::outputFailed();) {
    int got = db::readPersons(first, std::min(kBlock, nextFree - first), block.data());
    if (got <= 0) break;
    lines.clear();
    for (int i = 0; i < got; ++i) {
      if (appendContactLine(block[static_cast<std::size_t>(i)], society, member, lines)) {
        lines += '\n';
      }
    }
    output::writeText(lines);  // no paging: the file has no pages
    first += got;
  }
}

void writeContactsFile() {
  std::string name;
  if (!askFileName(name)) return;
  if (platform::fileExists(name) && output::askReplaceExisting(name) != 1) return;
  output::OutputRequest request;
  request.target = output::kFile;
  request.fileName = name;
  request.sendWidth = false;
  request.tellFailure = false;
  if (output::openOutputTo(request) != '0') {
    ui::meldung("Kein Platz mehr auf der Platte!");
    return;
  }
  std::string society =
      askText("GK", "Wie sind die Kennzeichen des genealogischen Vereins (Erlangen = GK)?", 3);
  std::string member = askText("", "Wie ist Ihre Mitgliedsnummer im genealogischen Verein?", 4);
  ui::status("Moment bitte!");
  writeContactLines(society, member);
  ui::statusSchliessen();
  // A failed write is told by the output layer; the old file then stays as it was.
  if (output::closeOutputFile()) ui::meldung("Datei erstellt!");
}

}  // namespace exchange
