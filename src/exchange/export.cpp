// export.cpp — command 115: the persons of the database, all or a range of names, sorted by
// surname and birth date, written into an exchange file. The export is a list of the list
// engine: one pass over the file in blocks keeps each person's key and line, the keys are
// sorted in memory (no comparison reads the file), and the lines in range are written in that
// order. The writer itself needs no screen: the command asks the dialogs around it.
#include <cstring>
#include <string>
#include <vector>

#include "db/db.h"
#include "exchange/exchange.h"
#include "output/lists.h"
#include "output/output.h"
#include "shell/dialogs/dialogs.h"

namespace exchange {

namespace {

constexpr long kComparisonsPerDot = 150;  // progress while sorting

// The key and the line of a person: "surname, first names" (what the range looks at) and the
// birth date as stored; the exchange line with its line end.
void collect(const db::PersonRecord& r, int /*person*/, output::ScanItem& item) {
  if (r.NAME[0] == 0) {  // an empty record is no person
    item.keep = false;
    return;
  }
  const output::NameParts name =
      output::namePartsOf(std::string_view(r.NAME, strnlen(r.NAME, sizeof r.NAME)));
  if (!name.surname.empty()) {
    item.key.append(name.surname);
    item.key.append(", ");
    item.key.append(name.firstNames);
  }
  item.head = item.key.size();
  item.key.append(r.GEBDAT, strnlen(r.GEBDAT, sizeof r.GEBDAT));
  item.text.resize(kLineLength + 1);
  if (item.head == 0) {
    formatImportLine(r, item.text.data());  // a name of one word
  } else {
    formatImportLine(r, std::string_view(item.key.data(), item.head), item.text.data());
  }
  item.text[kLineLength] = '\n';  // CR LF in the file
}

}  // namespace

output::PersonScan scanForExport() { return output::PersonScan::everyone(collect); }

output::PersonScan scanForExport(const std::vector<db::PersonRecord>& persons) {
  return output::PersonScan::ofRecords(persons, collect);
}

ExportList sortForExport(const std::vector<db::PersonRecord>& persons, void (*progress)()) {
  output::PersonScan scan = scanForExport(persons);
  const long comparisons = scan.sort();
  if (progress != nullptr) {
    for (long c = kComparisonsPerDot; c <= comparisons; c += kComparisonsPerDot) progress();
  }
  ExportList list;
  list.order.reserve(scan.size());
  for (std::size_t i = 0; i < scan.size(); ++i) list.order.push_back(scan.person(i));
  return list;
}

output::ListEnd writeExchangeFile(const output::PersonScan& scan, const ExportRange& range,
                                  output::ListFeedback* feedback) {
  output::ListJob job;
  job.mode = output::kExportList;
  job.range = range;
  job.feedback = feedback;
  return output::writeList(job, scan);
}

output::ListEnd writeExport(const ExportRange& range, output::ListFeedback* feedback) {
  output::PersonScan scan = scanForExport();
  scan.sort();
  return writeExchangeFile(scan, range, feedback);
}

void exportPersons() {
  output::setOutputTarget(output::kFile);
  if (output::openOutput("", output::OutputPurpose::exportFile) != '0') return;
  ui::meldung("Ihre Export-Datei wird jetzt nach Nachnamen sortiert ausgegeben!");
  const ExportRange range = output::askListRange();
  const output::PersonScan scan =
      output::sortWithStatus("Jetzt wird die Datenbank nach Nachnamen und Geburtstag sortiert!\n",
                             [] { return scanForExport(); });
  // "Die Ausgabe können Sie mit einer beliebigen Taste abbrechen!", closed after the file.
  output::StatusBoxFeedback feedback(true);
  (void)writeExchangeFile(scan, range, &feedback);
  (void)output::closeOutputFile();
}

}  // namespace exchange
