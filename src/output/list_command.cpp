// list_command.cpp — the list commands from the menu: where the list goes, which fields, the
// order, the rules and the range; then the sort with its status box and the list itself.
// Every list starts from its own settings: nothing of an earlier list (fields, rules, range,
// order) carries over into the next. A list given up before it is written leaves no file.
#include <algorithm>
#include <string>

#include "output/lists.h"
#include "output/output.h"
#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/text.h"
#include "shell/dialogs/dialogs.h"
#include "shell/toolbox/toolbox.h"

namespace output {

namespace {

constexpr const char* kStopNotice =
    "Die Ausgabe können Sie mit einer beliebigen Taste abbrechen!\n"_cp;
constexpr std::uint32_t kPollTicks = 5;  // a key is looked for about four times a second
constexpr long kComparisonsPerDot = 150;

int compareBounds(const std::string& a, const std::string& b) { return a.compare(b); }

// Ends the output of a list: the screen window is closed, a stream closed (outside the book).
void closeList() {
  if (outputTarget() == kScreen) {
    closeOutputWindow();
  } else if (!bookMode()) {
    (void)closeOutputFile();
  }
}

ListEnd runJob(ListJob& job, const PersonScan& scan) {
  StatusBoxFeedback feedback(outputTarget() != kScreen && !bookMode());
  job.feedback = &feedback;
  ListEnd end = writeList(job, scan);
  job.feedback = nullptr;
  return end;
}

// The sort direction question; 0, 1, or 9 for Abbruch.
int askDirection() {
  return ui::auswahl(ui::reihenfolge, 1, "Wie soll sortiert werden?", "REIHENFOLGE");
}

// The rules question on paper; 1, 0, or 9 for Abbruch.
int askRules() {
  return ui::auswahl(ui::jaNein, 1, "Wünschen Sie horizontale Trennlinien?"_cp, "TRENNLINIEN");
}

}  // namespace

// ---- the feedback of a list on paper ------------------------------------------------------------

StatusBoxFeedback::StatusBoxFeedback(bool showBox) : box_(showBox) {
  if (box_) show();
}

StatusBoxFeedback::~StatusBoxFeedback() {
  if (box_) ui::statusSchliessen();
}

void StatusBoxFeedback::show() {
  ui::status(kStopNotice);
  if (page_ > 0) tb::WinText(0, 1, platform::strprintf("Seite %d wird ausgegeben", page_));
  if (stopped_) tb::WinSchreiben("\nAusgabe abgebrochen!");
}

bool StatusBoxFeedback::stopRequested() {
  // Looking for a key costs a short wait, so it is done only every few timer ticks.
  std::uint32_t now = platform::ticks();
  if (polled_ && now - lastPoll_ < kPollTicks) return false;
  polled_ = true;
  lastPoll_ = now;
  for (;;) {
    tb::ToolboxEvent e;
    tb::EvtHolen(e);
    if (e.kind == tb::kEvtNone) return false;
    if (e.kind == tb::kEvtKey) return true;
  }
}

void StatusBoxFeedback::stopped() {
  stopped_ = true;
  if (box_) show();
}

void StatusBoxFeedback::pageStarted(int page) {
  page_ = page;
  if (box_) show();
}

void StatusBoxFeedback::nameTooLong(std::string_view name, int person) {
  ui::meldung(platform::strprintf("!!! Fehler!!! Zu langer Name \"%s\"\nbei Nr. %d",
                                  std::string(name).c_str(), person));
  if (box_) show();
}

PersonScan sortWithStatus(const ListJob& job, bool descending) {
  return sortWithStatus(sortMessage(job.fields), [&job] { return scanForList(job); }, descending);
}

PersonScan sortWithStatus(std::string_view message, const std::function<PersonScan()>& pass,
                          bool descending) {
  tb::WindowHandle before = tb::WinAktiv();
  ui::status(message);
  const bool boxShown = tb::WinAktiv() != before;
  PersonScan scan = pass();
  const long comparisons = scan.sort(descending);
  // The dots the box gains while the persons are compared, as many as fit below the message
  // (more would push the message out of the box).
  const std::size_t dots =
      std::min(static_cast<std::size_t>(comparisons / kComparisonsPerDot), message.size() - 1);
  if (boxShown) tb::WinSchreiben(std::string(dots, '.'));
  ui::statusSchliessen();
  return scan;
}

// ---- the range ----------------------------------------------------------------------------------

ListRange askListRange() {
  ListRange range;
  // The range question and its prompts share their help text with the export.
  if (ui::auswahl(ui::jaNein, 2, "Wollen Sie nur einen Bereich der Liste haben?",
                  "EINSCHRAENKUNG") != 1) {
    return range;
  }
  for (;;) {
    ui::eingabePufferLeeren();
    if (ui::eingabe("Ab wo soll ausgegeben werden?", 35, "EINSCHRAENKUNG") == tb::kKeyEsc)
      return ListRange{};
    std::string lower = ui::eingabeText();
    // The second prompt starts with the first bound, which the buffer still holds.
    if (ui::eingabe("Bis wohin soll ausgegeben werden?", 35, "EINSCHRAENKUNG") == tb::kKeyEsc) {
      return ListRange{};
    }
    std::string upper = ui::eingabeText();
    if (compareBounds(lower, upper) > 0) {
      ui::meldung("Ihre erste Einschränkung ist größer als die zweite!"_cp);
      continue;
    }
    range.set = true;
    range.lower = lower;
    range.upper = upper;
    return range;
  }
}

// ---- the command
// ----------------------------------------------------------------------------------

int listFieldMaximum(int target) { return target == kScreen ? 79 : target == kPrinter ? 130 : 999; }

void listCommand(int command) {
  const int target = chooseOutputTarget(ui::ausgabeWahl, "Wohin soll die Liste ausgegeben werden?");
  if (target == kCancelled) return;
  if (openOutput("") != '0') return;
  ListJob job;
  if (command == kAssignmentList) {
    job.mode = kAssignmentList;
    runJob(job, scanForList(job));
    closeList();
    return;
  }
  if (command == kSurnameList) {
    job.fields.add(kSurnameField);
  } else if (selectListFields(job.fields, listFieldMaximum(target),
                              target == kScreen ? kScreenListLine : 0) == 9) {
    abandonOutput();
    return;
  } else if (job.fields.count == 0) {
    abandonOutput();
    ui::meldung("Sie haben kein Feld gewählt, die Liste entfällt."_cp);
    return;
  }
  setSortDescending(false);
  if (command == kUnsortedList) {
    job.mode = kUnsortedList;
    runJob(job, scanForList(job));
    closeList();
    return;
  }
  bool descending = false;
  if (command != kSurnameList) {
    int direction = askDirection();
    if (direction == 9) {
      abandonOutput();
      return;
    }
    descending = direction == 1;
    setSortDescending(descending);
    if (target != kScreen) {
      int rules = askRules();
      if (rules == 9) {
        abandonOutput();
        return;
      }
      job.rules = rules == 1;
    }
  }
  job.range = askListRange();
  job.mode = command == kSurnameList ? static_cast<int>(kSurnameList) : job.fields.ids[0];
  runJob(job, sortWithStatus(job, descending));
  closeList();
}

}  // namespace output
