// book_command.cpp — command 411 "BUCH SCHREIBEN": the opening questions (a book for one
// person only, very many pages, the author, where it goes, the five-generation plans), then
// the book of the current person with the status box of the page being written and the stop
// by a key. Every way of giving up leaves no output open and no file made or replaced.
#include <cstring>
#include <string>

#include "db/db.h"
#include "output/lists.h"
#include "output/output.h"
#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/text.h"
#include "reports/reports.h"
#include "settings/settings.h"
#include "shell/dialogs/dialogs.h"
#include "shell/toolbox/toolbox.h"

namespace reports {

namespace {

constexpr int kFewPages = 7;
constexpr int kManyPages = 40;

// What the book written from the menu shows: the page in the status box, the person being
// printed in the person view, the chart's field selection; and a key pressed stops it.
class CommandFeedback : public BookFeedback {
 public:
  CommandFeedback(const output::ChartServices& services, bool printer)
      : services_(services), printer_(printer) {}

  void chapterStarted(int person) override {
    if (!printer_ || services_.showPerson == nullptr) return;
    db::DatabaseState& d = db::database();
    d.currentPerson = person;
    db::readCurrent();
    services_.showPerson();
  }

  void pageShown(int page) override {
    if (page == shown_) return;
    shown_ = page;
    ui::status(platform::strprintf("Seite %d", page));
  }

  // Looking costs a short wait for input, so the terminal is asked at most once a timer tick.
  bool stopRequested() override {
    const std::uint32_t now = platform::ticks();
    if (looked_ && now == lastLook_) return false;
    looked_ = true;
    lastLook_ = now;
    for (;;) {
      tb::ToolboxEvent e;
      tb::EvtHolen(e);
      if (e.kind == tb::kEvtNone) return false;
      if (e.kind == tb::kEvtKey) return true;
    }
  }

  void firstChart(output::FieldSet& fields) override {
    fields = output::chooseChartFields(services_);
    shown_ = 0;  // the selection took the status box's place
  }

 private:
  const output::ChartServices& services_;
  const bool printer_;
  int shown_ = 0;
  bool looked_ = false;
  std::uint32_t lastLook_ = 0;
};

// The questions about the size of the book; false when the user does not want it.
bool askPageCount(int pages) {
  if (pages <= kFewPages) {
    return ui::auswahl(ui::jaNein, 2,
                       "Wollen Sie wirklich nur für eine Person ein Buch schreiben?"_cp,
                       "WENIGE SEITEN") == 1;
  }
  if (pages > kManyPages) {
    const int rounded = (pages + 5) / 10 * 10;
    ui::meldung(
        " Sie sind im  Begriff, sehr viele  Seiten  auszugeben!  Wenn\n"
        " Sie das wirklich wollen, dann antworten Sie auf die nächste\n"
        " Frage mit JA!"_cp);
    return ui::auswahl(
               ui::jaNein, 1,
               platform::strprintf("Wollen Sie wirklich %d oder mehr Seiten ausgeben?", rounded),
               "VIELE SEITEN") == 1;
  }
  return true;
}

// A person among his own ancestors or descendants makes the book smaller than the family:
// said before the questions about its size, with the words of the ancestor and descendant
// lists.
void tellCycles(int person, const BookSize& size) {
  if (size.ancestorCycle == 0 && size.descendantCycle == 0) return;
  auto nameOf = [](int n) {
    db::PersonRecord r{};
    db::readPerson(n, r);
    return std::string(r.NAME, strnlen(r.NAME, sizeof r.NAME));
  };
  std::string text = platform::strprintf(
      "Das Buch von %s\nkann nicht alle Personen enthalten, denn\n"_cp, nameOf(person).c_str());
  if (size.ancestorCycle != 0) {
    text += platform::strprintf("%s (Nr. %d)\nist unter den eigenen Vorfahren eingetragen.\n",
                                nameOf(size.ancestorCycle).c_str(), size.ancestorCycle);
  }
  if (size.descendantCycle != 0) {
    text += platform::strprintf("%s (Nr. %d)\nist unter den eigenen Nachfahren eingetragen.\n",
                                nameOf(size.descendantCycle).c_str(), size.descendantCycle);
  }
  ui::meldung(text + "Bitte prüfen Sie die Zuordnungen (DATENBANK CHECK)!"_cp);
}

// The author, preset with the name of person 1; false on Esc.
bool askAuthor(std::string& author) {
  db::PersonRecord first{};
  db::readPerson(1, first);
  ui::eingabePufferLeeren();
  std::memcpy(ui::eingabePuffer(), first.NAME, strnlen(first.NAME, kMaxAuthorLength));
  if (ui::eingabe("Wer soll als Verfasser dieses Buches eingetragen werden?", kMaxAuthorLength,
                  "VERFASSER") == tb::kKeyEsc) {
    return false;
  }
  author = ui::eingabeText().substr(0, kMaxAuthorLength);
  return true;
}

}  // namespace

void writeBookCommand(const output::ChartServices& services) {
  db::DatabaseState& d = db::database();
  const int person = d.currentPerson;
  if (person < 1 || person >= d.nextFree) return;
  ui::status("Einen Augenblick bitte!");
  const BookSize size = estimateBook(person);
  ui::statusSchliessen();
  tellCycles(person, size);
  BookOptions options;
  if (!askPageCount(size.pages) || !askAuthor(options.author)) return;
  if (output::chooseOutputTarget(ui::druckerAusgabe) == output::kCancelled) return;
  if (output::openOutput("") != '0') return;
  const int plans =
      ui::auswahl(ui::jaNein, 1, "Möchten Sie 5-Generationspläne im Buch haben?"_cp, "PLAENE");
  if (plans != 1 && plans != 0) {
    output::abandonOutput();  // nothing is written: no empty file, no print job
    return;
  }
  options.charts = plans == 1;
  const settings::Settings& s = settings::settings();
  options.chartFields = output::FieldSet::fromIds(s.chartFields, settings::kMaxChartFields);
  const bool file = output::outputTarget() == output::kFile;
  CommandFeedback feedback(services, !file);
  options.feedback = &feedback;
  if (file) ui::status(" Moment bitte, ich erstelle Ihr Buch!\n");
  const BookEnd end = writeBook(person, options);
  if (end == BookEnd::stopped) {
    ui::statusSchliessen();
    ui::meldung("Ausgabe abgebrochen!");
  }
  d.currentPerson = person;
  db::readCurrent();
  if (end == BookEnd::failed && !output::outputFailed()) {
    // A file the book takes in could not be read (said so): no incomplete book replaces an
    // older file or goes to the printer.
    output::abandonOutput();
    ui::statusSchliessen();
    ui::meldung("Das Buch ist nicht vollständig und wurde nicht ausgegeben."_cp);
    return;
  }
  (void)output::closeOutputFile();
  ui::statusSchliessen();
}

}  // namespace reports
