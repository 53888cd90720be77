// format_upgrade.cpp — converts a database of an older format (1 to 7) into the current
// format 8, one format after the other, keeping each earlier file under its backup name
// ("gq_V1" … "gq_V6", "gq_v7"). Works on the files only; the caller opens "GQ" afterwards.
//
// The user's "GQ" is never changed in place. All steps are converted in memory; each
// earlier format, and a copy of the old "GQ", is written whole under "GQNEU", flushed and
// renamed to its backup name; the final file is written whole under "GQNEU", flushed and
// renamed over "GQ", so that "GQ" is never missing. On any failure "GQNEU" is removed and
// "GQ" is exactly the file it was before.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

#include "db/db.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/text.h"
#include "shell/dialogs/dialogs.h"
#include "shell/toolbox/toolbox.h"

namespace db {

namespace {

// ---- the record layouts of formats 1 to 8 ------------------------------------------------

constexpr int kFormats = 8;
constexpr int kRecordSizes[kFormats] = {184, 316, 320, 321, 433, 477, 443, 582};

struct Place {
  short offset;
  short size;  // 0: the field does not exist in this format
};
constexpr Place kNone{0, 0};

// Where each text field lies in formats 1 .. 8.
struct TextRow {
  Place at[kFormats];
};
constexpr TextRow kTexts[] = {
    // NAME, HEINAME
    {{{0, 35}, {0, 35}, {0, 35}, {0, 35}, {0, 35}, {0, 35}, {0, 35}, {0, 35}}},
    {{{35, 20}, {35, 20}, {35, 20}, {35, 20}, {35, 20}, {35, 20}, {35, 20}, {35, 20}}},
    // GEBDAT, PLZGEB, ORTGEB
    {{{56, 11}, {56, 11}, {56, 11}, {56, 11}, {56, 11}, {56, 11}, {56, 11}, {56, 11}}},
    {{{67, 7}, {67, 7}, {67, 7}, {67, 7}, {67, 7}, {67, 7}, {67, 7}, {67, 7}}},
    {{{74, 15}, {74, 25}, {74, 25}, {74, 25}, {74, 25}, {74, 25}, {74, 25}, {74, 25}}},
    // STEDAT, PLZSTE, ORTSTE, BERUFK
    {{{89, 11}, {99, 11}, {99, 11}, {99, 11}, {99, 11}, {99, 11}, {99, 11}, {99, 11}}},
    {{{100, 7}, {110, 7}, {110, 7}, {110, 7}, {110, 7}, {110, 7}, {110, 7}, {110, 7}}},
    {{{107, 15}, {117, 25}, {117, 25}, {117, 25}, {117, 25}, {117, 25}, {117, 25}, {117, 25}}},
    {{{122, 20}, {142, 20}, {142, 20}, {142, 20}, {142, 20}, {142, 20}, {142, 20}, {142, 20}}},
    // marriage dates of partner slots 1, 2, 3
    {{{148, 11}, {168, 11}, {168, 11}, {168, 11}, {168, 11}, {172, 11}, {172, 11}, {172, 11}}},
    {{{161, 11}, {181, 11}, {181, 11}, {181, 11}, {212, 11}, {183, 11}, {183, 11}, {183, 11}}},
    {{kNone, kNone, kNone, kNone, kNone, {194, 11}, {194, 11}, {194, 11}}},
    // marriage places of partner slots 1, 2, 3
    {{kNone, kNone, kNone, kNone, {179, 31}, {205, 31}, {205, 31}, {205, 31}}},
    {{kNone, kNone, kNone, kNone, {223, 31}, {236, 31}, {236, 31}, {236, 31}}},
    {{kNone, kNone, kNone, kNone, kNone, {267, 31}, {267, 31}, {267, 31}}},
    // ANREDE, STRASSE, PLZWOHN, WOHNORT, TELEFON, QUELLE, RELIG
    {{kNone, kNone, {208, 10}, {208, 11}, {270, 11}, {314, 11}, {330, 11}, {330, 11}}},
    {{kNone, kNone, {218, 20}, {219, 20}, {281, 20}, {325, 20}, {341, 20}, {341, 20}}},
    {{kNone, kNone, {238, 7}, {239, 7}, {301, 7}, {345, 7}, {361, 7}, {361, 7}}},
    {{kNone, kNone, {245, 25}, {246, 25}, {308, 25}, {352, 25}, {368, 25}, {368, 25}}},
    {{kNone, kNone, {270, 20}, {271, 20}, {333, 20}, {377, 20}, {393, 20}, {393, 20}}},
    {{kNone, kNone, {290, 20}, {291, 20}, {353, 20}, {397, 20}, {413, 20}, {413, 20}}},
    {{kNone, kNone, {310, 10}, {311, 10}, {373, 10}, {417, 10}, {433, 10}, {433, 10}}},
    // TAUFDT, TAUFORT, SPEZIAL and the divorce dates exist only in format 8
};

// Where each person number lies (-1: not in this format): MUTTER, VATER, partners 1..3.
struct NumberRow {
  short at[kFormats];
};
constexpr NumberRow kNumbers[] = {
    {{142, 162, 162, 162, 162, 162, 162, 162}},
    {{144, 164, 164, 164, 164, 164, 164, 164}},
    {{146, 166, 166, 166, 166, 166, 166, 166}},
    {{159, 179, 179, 179, 210, 168, 168, 168}},
    {{-1, -1, -1, -1, -1, 170, 170, 170}},
};

constexpr int kSexOffset = 55;
constexpr short kChildrenAt[kFormats] = {172, 192, 192, 192, 254, 298, 298, 298};
constexpr short kChildSlots[kFormats] = {6, 6, 8, 8, 8, 8, 16, 16};

// Backup of the file as it was before the step from format k (index k - 1).
constexpr const char* kBackupNames[7] = {"gq_V1", "gq_V2", "gq_V3", "gq_V4",
                                         "gq_V5", "gq_V6", "gq_v7"};
constexpr const char* kDatabase = "GQ";
constexpr const char* kWorkFile = "GQNEU";

static_assert(kRecordSizes[kFormats - 1] == kRecordSize);

// ---- one record --------------------------------------------------------------------------

// The text of a field: up to its terminator, at most the field's size.
std::string textOf(const char* record, Place p) {
  const char* t = record + p.offset;
  return std::string(t, strnlen(t, static_cast<std::size_t>(p.size)));
}

// Puts text into a zeroed field, cut so that the terminator still fits.
void putText(char* record, Place p, const std::string& text) {
  std::size_t n = std::min(text.size(), static_cast<std::size_t>(p.size - 1));
  std::memcpy(record + p.offset, text.data(), n);
}

std::string withoutTrailingBlanks(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// From format 2 to 3 NAME changes from "first names, current surname" with the birth surname
// in HEINAME to "first names, birth surname" with the current surname in HEINAME. A name of
// one word keeps that word in NAME, and no blank is left over when a part is empty.
void swapSurnames(const char* oldRecord, char* newRecord, int oldFormat, int newFormat) {
  std::string name = withoutTrailingBlanks(textOf(oldRecord, kTexts[0].at[oldFormat - 1]));
  std::string birthName = withoutTrailingBlanks(textOf(oldRecord, kTexts[1].at[oldFormat - 1]));
  std::string rest = name;
  std::string currentName;
  std::size_t p = name.find_last_of(' ');
  if (p != std::string::npos && p > 0) {
    rest = withoutTrailingBlanks(name.substr(0, p));
    currentName = name.substr(p + 1);
  } else {
    rest.erase(0, rest.find_first_not_of(' ') == std::string::npos ? rest.size()
                                                                    : rest.find_first_not_of(' '));
  }
  std::string newName = rest;
  if (!birthName.empty()) newName = rest.empty() ? birthName : rest + " " + birthName;
  Place namePlace = kTexts[0].at[newFormat - 1];
  Place heiPlace = kTexts[1].at[newFormat - 1];
  std::memset(newRecord + namePlace.offset, 0, static_cast<std::size_t>(namePlace.size));
  std::memset(newRecord + heiPlace.offset, 0, static_cast<std::size_t>(heiPlace.size));
  newName = withoutTrailingBlanks(newName.substr(0, static_cast<std::size_t>(namePlace.size - 1)));
  putText(newRecord, namePlace, newName);
  putText(newRecord, heiPlace, currentName);
}

// Converts one record of format k into the zeroed record of format k + 1.
void convertRecord(int k, const char* oldRecord, char* newRecord) {
  const int from = k - 1;
  const int to = k;
  for (const TextRow& row : kTexts) {
    Place a = row.at[from];
    Place b = row.at[to];
    if (a.size == 0 || b.size == 0) continue;
    std::size_t n = strnlen(oldRecord + a.offset, static_cast<std::size_t>(a.size));
    n = std::min(n, static_cast<std::size_t>(b.size - 1));
    std::memcpy(newRecord + b.offset, oldRecord + a.offset, n);
  }
  newRecord[kSexOffset] = oldRecord[kSexOffset];
  for (const NumberRow& row : kNumbers) {
    if (row.at[from] < 0 || row.at[to] < 0) continue;
    std::memcpy(newRecord + row.at[to], oldRecord + row.at[from], 2);
  }
  int slots = std::min(kChildSlots[from], kChildSlots[to]);
  std::memcpy(newRecord + kChildrenAt[to], oldRecord + kChildrenAt[from],
              static_cast<std::size_t>(2 * slots));
  if (k == 2) swapSurnames(oldRecord, newRecord, k, k + 1);
}

// ---- the chain on the files -------------------------------------------------------------

void progressLine(int k) {
  if (k == 2) return;
  std::string text = k == 7 ? std::string("Moment bitte!")
                            : platform::strprintf("Moment bitte, Umstellung auf Version %d!", k + 1);
  text.resize(tb::kCols, ' ');
  tb::ScrTextAttr(0, tb::kRows - 1, text, 0x07);
  tb::ScrAktualisieren();
}

void failed(int targetVersion) {
  ui::meldung(platform::strprintf(
      "Sorry, das Anpassen an Version %d hat nicht geklappt!\n"
      "Eine Datei konnte nicht vollständig gelesen oder geschrieben\n"
      "werden (Platte voll?). Ihre Datenbank 'GQ' ist unverändert."_cp,
      targetVersion));
}

// Writes bytes whole as "GQNEU" and flushes them to the disk; removes it on any failure.
bool writeWorkFile(const std::string& bytes) {
  platform::File f;
  if (!f.open(kWorkFile, platform::OpenMode::CreateTruncate)) return false;
  // A short write means a full disk: the file is given up rather than continued.
  bool ok = f.write(bytes.data(), bytes.size()) == static_cast<long>(bytes.size()) && f.sync();
  f.close();
  if (!ok) platform::removeFile(kWorkFile);
  return ok;
}

// Keeps bytes (the file in format k) under the backup name of the step from format k.
bool writeBackup(int k, const std::string& bytes) {
  if (!writeWorkFile(bytes)) return false;
  platform::removeFile(kBackupNames[k - 1]);
  if (!platform::renameFile(kWorkFile, kBackupNames[k - 1])) {
    platform::removeFile(kWorkFile);
    return false;
  }
  return true;
}

// The old "GQ" is kept whole under the backup name of the first step (a copy written beside
// it), then the converted file is written as "GQNEU" and renamed over "GQ" in one step, so
// that at every moment "GQ" is the old file or the converted one. On a failure the copy and
// the work file are removed and "GQ" is as it was.
// A "GQ" spelt in another case ("gq") gives way to the new "GQ" once that is in place.
bool replaceDatabase(int firstStep, const std::string& original, const std::string& converted) {
  const std::string spelling = platform::dosName(kDatabase);
  if (writeBackup(firstStep, original) && writeWorkFile(converted) &&
      platform::renameFileAs(kWorkFile, kDatabase)) {
    if (spelling != kDatabase) platform::removeFile(spelling);
    (void)platform::syncFolder();
    return true;
  }
  platform::removeFile(kWorkFile);
  platform::removeFile(kBackupNames[firstStep - 1]);
  return false;
}

// The converted file must open; otherwise the kept copy goes back over "GQ".
bool reopens(int firstStep) {
  platform::File f;
  if (f.open(kDatabase, platform::OpenMode::ReadWrite)) return true;
  (void)platform::renameFile(kBackupNames[firstStep - 1], kDatabase);
  return false;
}

}  // namespace

std::string umstellen(int k, std::string_view file) {
  if (k < 1 || k > 7 || file.size() < static_cast<std::size_t>(kHeaderSize)) return {};
  const std::size_t oldSize = static_cast<std::size_t>(kRecordSizes[k - 1]);
  const std::size_t newSize = static_cast<std::size_t>(kRecordSizes[k]);
  const std::size_t records = (file.size() - kHeaderSize) / oldSize;
  std::string out(kHeaderSize + records * newSize, '\0');
  std::memcpy(out.data(), file.data(), kHeaderSize);
  std::string version = platform::strprintf("%04d", k + 1);
  std::memcpy(out.data() + offsetof(DatabaseHeader, version), version.data(), 4);
  out[offsetof(DatabaseHeader, version) + 4] = 0;
  for (std::size_t i = 0; i < records; ++i) {
    convertRecord(k, file.data() + kHeaderSize + i * oldSize,
                  out.data() + kHeaderSize + i * newSize);
  }
  return out;
}

bool formatAnpassen(int storedVersion) {
  if (storedVersion < 1 || storedVersion >= kFormatVersion) return false;
  std::string file;
  if (!platform::readWholeFile(kDatabase, file) ||
      file.size() < static_cast<std::size_t>(kHeaderSize)) {
    failed(storedVersion + 1);
    return false;
  }
  const std::string original = file;
  for (int k = storedVersion; k < kFormatVersion; ++k) {
    progressLine(k);
    std::string next = umstellen(k, file);
    if (k > storedVersion && !writeBackup(k, file)) {
      failed(k + 1);
      return false;
    }
    file = std::move(next);
  }
  if (!replaceDatabase(storedVersion, original, file)) {
    failed(kFormatVersion);
    return false;
  }
  if (!reopens(storedVersion)) {
    failed(kFormatVersion);
    return false;
  }
  return true;
}

}  // namespace db
