// family_chart.cpp — the family chart on paper: the title line, the drawn canvas and the table
// of the chart's persons (writeChart), the choice of the table's fields at the first chart of a
// run, and command 101, which prints one chart for every queued person or for the current one.
// Every person of the chart is in its table, however many grandchildren there are.
#include <cstring>
#include <string>

#include "output/lists.h"
#include "output/output.h"
#include "platform/cp437.h"
#include "platform/text.h"
#include "settings/settings.h"
#include "shell/dialogs/dialogs.h"

namespace output {

namespace {

constexpr int kLastCountedColumn = 97;  // the canvas ends after its last row with text up to here

struct SheetGeometry {
  int lineFeeds;   // before the title
  int sheetLimit;  // the most persons whose table still goes on the first sheet
};

SheetGeometry sheetGeometry() {
  return outputState().printerType == kKyocera1200 ? SheetGeometry{0, 16} : SheetGeometry{2, 20};
}

void chartTitle(const db::PersonRecord& r, std::int32_t kekule, int lineFeeds) {
  writeText(std::string(static_cast<std::size_t>(lineFeeds), '\n'));
  sendPrinterControl(kSeventeenPerInch);
  writeText("Verwandtschafts-Umgebung von: ");
  sendPrinterControl(kBoldOn);
  writeText(listName(r));
  sendPrinterControl(kBoldOff);
  sendPrinterControl(kSeventeenPerInch);
  std::string born(r.GEBDAT, strnlen(r.GEBDAT, sizeof r.GEBDAT - 1));
  if (!born.empty()) writeText(", geb. " + born);
  if (kekule != 0)
    writeText(platform::strprintf(" (Kekulé-Nr. %ld) "_cp, static_cast<long>(kekule)));
}

void writeCanvas(const ChartCanvas& canvas) {
  int last = -1;
  for (int r = canvas.rows() - 1; r >= 0 && last < 0; --r) {
    std::string row = canvas.row(r);
    if (row.substr(0, kLastCountedColumn + 1).find_first_not_of(' ') != std::string::npos) last = r;
  }
  std::string text;
  for (int r = 0; r <= last + 1; ++r) {
    text += "\n";
    text += canvas.row(r);  // a row below the canvas is an empty one
  }
  writeText(text);
}

void writeTable(const ChartDrawing& drawing, ListPersons& persons, const ChartOptions& options) {
  if (options.fields.count == 0) {
    // Without any field there is no table; the sheet still ends.
    writeText("\f");
    return;
  }
  ListJob job;
  job.mode = kChartPersons;
  job.fields = options.fields;
  job.bookPage = options.bookPage;
  job.feedback = options.feedback;
  PersonScan scan = scanForList(job, persons, drawing.persons);
  scan.sort();
  (void)writeList(job, scan);
}

}  // namespace

void writeChart(int person, ListPersons& persons, const ChartOptions& options) {
  const ChartDrawing drawing = drawChartCanvas(person, persons);
  const db::PersonRecord& r = persons.get(person);
  const SheetGeometry sheet = sheetGeometry();
  const bool book = bookMode();
  const bool twoSheets = static_cast<int>(drawing.persons.size()) > sheet.sheetLimit;
  if (book && options.bookPageMark) {
    options.bookPageMark();
    writeText("\n");
  }
  chartTitle(r, options.kekule, sheet.lineFeeds);
  if (!book && twoSheets) writeText("  Blatt 1 von 2");
  writeText("\n\n");
  sendPrinterControl(kNormalLines);
  writeCanvas(drawing.canvas);
  if (twoSheets) {
    writeText("\f");
    chartTitle(r, options.kekule, sheet.lineFeeds);
    if (!book) {
      writeText("  Blatt 2 von 2");
    } else if (options.bookPageMark) {
      options.bookPageMark();
    }
  }
  writeTable(drawing, persons, options);
}

FieldSet chooseChartFields(const ChartServices& services) {
  settings::Settings& s = settings::settings();
  for (int i = 0; i < settings::kMaxChartFields && s.chartFields[i] != 0; ++i) {
    if (listField(s.chartFields[i]) == nullptr) {
      ui::meldung(platform::strprintf("Feld %d unbekannt!", s.chartFields[i]));
    }
  }
  const FieldSet stored = FieldSet::fromIds(s.chartFields, settings::kMaxChartFields);
  ui::zeigeHilfe("DRUCKFELD_AUSWAHL");
  FieldSet chosen = stored;
  if (selectListFields(chosen, listFieldMaximum(outputTarget())) == 9) return stored;
  if (chosen.letters() != stored.letters()) {
    for (int i = 0; i <= settings::kMaxChartFields; ++i) {
      s.chartFields[i] = i < chosen.count ? chosen.ids[i] : 0;
    }
    if (services.saveSettings != nullptr) services.saveSettings();
  }
  return chosen;
}

void printCharts(const ChartServices& services) {
  if (chooseOutputTarget(ui::druckerAusgabe) == kCancelled) return;
  ui::status("Moment bitte!\n");
  if (openOutput("DRUCKEN") != '0') {
    ui::statusSchliessen();
    return;
  }
  ChartOptions options;
  options.fields = chooseChartFields(services);
  const std::vector<int> queue = printQueue();
  auto chart = [&](int person) {
    // Read afresh for every chart: redrawing the person view may have rewritten a record.
    ListPersons persons;
    StatusBoxFeedback feedback(!bookMode());
    options.feedback = &feedback;
    options.kekule = services.kekuleNumber != nullptr ? services.kekuleNumber(person) : 0;
    writeChart(person, persons, options);
    options.feedback = nullptr;
  };
  if (queue.empty()) {
    chart(db::database().currentPerson);
  } else {
    for (int person : queue) {
      if (outputFailed()) break;
      db::database().currentPerson = person;
      db::readCurrent();
      if (services.showPerson != nullptr) services.showPerson();
      chart(person);
    }
  }
  clearPrintQueue();
  (void)closeOutputFile();
  ui::statusSchliessen();
}

}  // namespace output
