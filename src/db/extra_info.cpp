// extra_info.cpp — a person's extra-information file "PRS%05d.dat" and the batch file
// "EDITGQ.BAT" that has the launcher run the user's editor on it and start GQ again.
// Tests whether the file exists and makes a new one with its heading; never reads, edits or
// deletes one. Knows nothing of the editor setting: the command passes it in.
#include <cstring>
#include <string>

#include "db/db.h"
#include "platform/files.h"
#include "platform/replacing_file.h"
#include "platform/text.h"
#include "shell/dialogs/dialogs.h"

namespace db {

namespace {

constexpr const char* kEditBatch = "EDITGQ.BAT";
// The first argument of the restart line, which the program does not read.
constexpr const char* kRestartWord = "MEHRINFO";

std::string fieldText(const char* field, std::size_t size) {
  return std::string(field, strnlen(field, size));
}

// Creates name anew (it must not exist) holding bytes: written whole beside it, flushed and
// renamed there, so that no half-written file ever carries the name.
bool createWholeFile(const std::string& name, const std::string& bytes) {
  if (platform::fileExists(name)) return false;
  platform::ReplacingFile f;
  return f.open(name) && f.write(bytes.data(), bytes.size()) && f.commit();
}

}  // namespace

std::string extraDateiName(int person) { return platform::strprintf("PRS%05d.dat", person); }

int extraDatei() { return ui::dateiDa(extraDateiName(database().currentPerson)); }

std::string extraHeading(const PersonRecord& person, int day, int month, int year) {
  std::string name = fieldText(person.NAME, sizeof person.NAME);
  std::string born = fieldText(person.GEBDAT, sizeof person.GEBDAT);
  return platform::toCrLf(
      platform::strprintf("     Daten zu %s, geb. am %s\n\nerstellt am %d.%d.%d\n\n", name.c_str(),
                          born.c_str(), day, month, year));
}

bool createExtraFile(int number, const PersonRecord& person, int day, int month, int year) {
  return createWholeFile(extraDateiName(number), extraHeading(person, day, month, year));
}

std::string editBatchText(std::string_view editor, int number) {
  std::string text(editor);
  text += ' ';
  text += extraDateiName(number);
  text += '\n';
  text += platform::strprintf("GQ %s %d", kRestartWord, number);
  return platform::toCrLf(text);
}

bool writeEditBatch(std::string_view editor, int number) {
  // A batch file left from before is replaced: the launcher carries out only the one that
  // this run wrote.
  platform::removeFile(kEditBatch);
  return createWholeFile(kEditBatch, editBatchText(editor, number));
}

}  // namespace db
