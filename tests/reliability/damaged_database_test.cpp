// damaged_database_test.cpp — every report, list and command of the program over databases
// damaged in every way (cycles of parent and child links, links beyond the file, all sixteen
// child slots on one person, texts without their terminating zero, a person who is its own
// parent): each one ends (the scripted user has a budget of keys, and a watchdog stops a
// command that computes forever), says in German what is wrong where it meets the damage,
// and changes nothing in the file (the person view may store a person's children in the
// order of birth and pack the partners; nothing else). Answers "nein" when the program
// offers to correct the database, as a user who only wants to look.
// A new report or command joins with one line in kCommands.
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "damaged_db.h"
#include "db/db.h"
#include "exchange/exchange.h"
#include "reliability_support.h"
#include "shell/dialogs/dialogs.h"
#include "shell/shell.h"

namespace {

using reliability::RecordingTerminal;

struct Command {
  const char* name;
  int id;             // the command id, as the dispatcher gets it
  const char* typed;  // what the user types first (a number, a name), "" for nothing
};

const Command kCommands[] = {
    {"the family charts (D)", 101, ""},
    {"a chart into the print queue (P)", 103, ""},
    {"the ancestor list (F8)", 104, ""},
    {"the descendant list (F9)", 105, ""},
    {"link maintenance (Z)", 106, "\r\x1b"},  // to assign, then Esc at the number
    {"the contacts file (O)", 108, ""},
    {"the Kekulé base (K)", 111, ""},
    {"the relatives (F7)", 112, ""},
    {"the extra data (F2)", 114, ""},
    {"the export", 115, ""},
    {"the conversion", 117, ""},
    {"the GEDCOM export", exchange::kGedcomExportCommand, ""},
    {"to the father (V)", 201, ""},
    {"to the mother (M)", 202, ""},
    {"to partner 1 (A)", 203, ""},
    {"to partner 2 (B)", 204, ""},
    {"to partner 3 (C)", 205, ""},
    {"to a child by its number", 206, "16\r"},
    {"to a number (N)", 207, "2\r"},
    {"the search (S)", 208, "MEIER\r"},
    {"the search on (W)", 209, ""},
    {"to the next number (+)", 210, ""},
    {"to the number before (-)", 211, ""},
    {"to child 1", 212, ""},
    {"to child 16", 227, ""},
    {"the calendar (F)", 401, "2000\r"},
    {"the statistics", 402, ""},
    {"the oldest person", 403, ""},
    {"the youngest person", 404, ""},
    {"the relationship (F5)", 405, "2\r"},
    {"the list of links", 406, ""},
    {"the list of surnames", 407, ""},
    {"the sorted lists", 408, ""},
    {"the unsorted list (L)", 409, ""},
    {"the genealogy book", 411, ""},
    {"the list of missing data", 412, ""},
    {"the tips", 31004, ""},
};

// What the program says when it meets damaged links.
const char* const kDamageTexts[] = {
    "bei SEEKREAD!",                     // a link to a number the file does not have
    "ist unter den eigenen Vorfahren",   // the ancestor list on a cycle
    "ist unter den eigenen Nachfahren",  // the descendant list on a cycle
    "Speicherüberlauf!",                 // the Kekulé search on a cycle
    "Zu viele Generationen",             // the help text of a walk too deep
};

// Stops the whole test when one case computes for longer than its budget.
class Watchdog {
 public:
  explicit Watchdog(std::string what) : what_(std::move(what)), thread_([this] { watch(); }) {}
  ~Watchdog() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }

 private:
  void watch() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!wake_.wait_for(lock, std::chrono::seconds(20), [this] { return done_; })) {
      std::fprintf(stderr, "\n%s did not end within 20 seconds\n", what_.c_str());
      std::abort();
    }
  }
  std::string what_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  std::thread thread_;
};

class DamagedDatabaseTest : public reliability::ReliabilityTest {
 protected:
  // Runs the command on the file as the main loop would: the command, then the redraw with
  // its check of a read outside the file. True when the program said what was wrong.
  void runOn(const gqtest::NamedDatabase& d, const Command& c) {
    SCOPED_TRACE(std::string(c.name) + " on " + d.name);
    freshFolder();
    setenv("GQ_LPT1", "drucker.txt", 1);  // the printer is a file here
    writeFile("GQ", d.bytes);
    writeFile("HELP", readFile(std::string(GQ_SOURCE_DIR) + "/data/HELP"));
    writeFile("NAMEN",
              "1 Hans\r\n1 Karl\r\n1 Otto\r\n1 Paul\r\nW Anna\r\nW Eva\r\nW Maria\r\n\x1A");
    RecordingTerminal& user = *screen;
    user.replies.push_back({"Soll ich eine Korrektur der Datenbank machen?",
                            {tb::kKeyDown, tb::kKeyEnter}});  // " ■ nein"
    for (const char* t = c.typed; *t != 0; ++t) user.key(static_cast<unsigned char>(*t));
    for (int i = 0; i < 120; ++i) user.key(tb::kKeyEnter);  // the budget of the session
    Watchdog watchdog(std::string(c.name) + " on " + d.name);
    int rc = gqtest::runProgram([&] {
      edit::loadFirstNames();
      openWithView(1);
      shell::befehlAusfuehren(c.id);
      for (int pass = 0; pass < 2; ++pass) {
        view::personZeigen();
        if (db::database().badReadNumber != 0) (void)shell::databaseCheck();
      }
    });
    EXPECT_TRUE(rc == -2 || rc == -1) << "the program ended with " << rc;
    ended = rc == -2;
    db::closeDatabase();
    unsetenv("GQ_LPT1");
    EXPECT_EQ(gqtest::inLinkOrderFile(readFile("GQ")), gqtest::inLinkOrderFile(d.bytes))
        << "the file was changed";
    told = false;
    for (const char* t : kDamageTexts) told = told || user.saw(t);
    if (const char* show = std::getenv("GQ_SHOW_SCREENS");
        show != nullptr && c.id == std::atoi(show)) {
      std::printf("==== %s on %s\n%s\n", c.name, d.name.c_str(), user.seen.c_str());
    }
  }
  bool told = false;
  bool ended = false;  // the command and the redraw after it ran through (not out of keys)
};

// Whether the command must tell about the damage: the redraw of person 1 after any command
// meets its links beyond the file; the lists meet the cycles.
bool mustTell(const std::string& database, int command, bool ended) {
  if (database == "beyond_file") return ended;
  if (database == "parent_cycle" || database == "ring_of_three" || database == "own_parent") {
    return command == 104 || command == 105 || command == 411;
  }
  return false;
}

TEST_F(DamagedDatabaseTest, EveryCommandEndsTellsAndChangesNothing) {
  for (const gqtest::NamedDatabase& d : gqtest::damagedDatabases()) {
    for (const Command& c : kCommands) {
      runOn(d, c);
      EXPECT_TRUE(ended) << "the session ran out of keys";
      if (mustTell(d.name, c.id, ended)) {
        EXPECT_TRUE(told) << c.name << " on " << d.name << " said nothing about the damage";
      }
      if (std::getenv("GQ_SHOW_TOLD") != nullptr) {
        std::printf("%-16s %-30s %-4s %s\n", d.name.c_str(), c.name, told ? "told" : "-",
                    ended ? "" : "(out of keys)");
      }
      if (HasFailure()) return;
    }
  }
}

// ---- the jobs of the command line ---------------------------------------------------------------

struct Job {
  const char* name;
  std::vector<const char*> args;  // after "gq"
};

const Job kJobs[] = {
    {"--vorfahren", {"--vorfahren", "1"}},
    {"--nachfahren", {"--nachfahren", "1"}},
    {"--verwandte", {"--verwandte", "1"}},
    {"--verbindung", {"--verbindung", "1", "--zu", "2"}},
    {"--statistik", {"--statistik"}},
    {"--fehlliste for one", {"--fehlliste", "1"}},
    {"--fehlliste alle", {"--fehlliste", "alle"}},
    {"--export", {"--export", "x.imp"}},
    {"--kontakte", {"--kontakte", "k.dat"}},
    {"--gedcom-export", {"--gedcom-export", "x.ged"}},
    {"--zuordnungsliste", {"--zuordnungsliste"}},
    {"--nachnamenliste", {"--nachnamenliste"}},
    {"--liste", {"--liste", "ABY"}},
    {"--sortiert", {"--sortiert", "AB"}},
    {"--stammbaum", {"--stammbaum", "1"}},
};

// What a job writes on a descriptor (standard output or error) while it runs.
class Caught {
 public:
  explicit Caught(int fd) : fd_(fd), saved_(::dup(fd)), mem_(::memfd_create("caught", 0)) {
    std::fflush(nullptr);
    ::dup2(mem_, fd_);
  }
  ~Caught() { (void)text(); }
  std::string text() {
    if (saved_ >= 0) {
      std::fflush(nullptr);
      ::dup2(saved_, fd_);
      ::close(saved_);
      saved_ = -1;
      text_.assign(static_cast<std::size_t>(std::max<off_t>(::lseek(mem_, 0, SEEK_END), 0)), '\0');
      if (!text_.empty()) (void)!::pread(mem_, text_.data(), text_.size(), 0);
      ::close(mem_);
    }
    return text_;
  }

 private:
  int fd_, saved_, mem_;
  std::string text_;
};

class DamagedDatabaseJobsTest : public reliability::ReliabilityTest {};

// Every job of the command line on every damaged database: it ends with 0 or 1, changes
// nothing in "GQ", and says on standard error in German what is wrong where it meets it: a
// cycle of the ancestor or descendant list, a link to a number the file does not have.
TEST_F(DamagedDatabaseJobsTest, EveryJobEndsTellsAndChangesNothing) {
  for (const gqtest::NamedDatabase& d : gqtest::damagedDatabases()) {
    for (const Job& j : kJobs) {
      SCOPED_TRACE(std::string(j.name) + " on " + d.name);
      freshFolder();
      writeFile("GQ", d.bytes);
      std::vector<std::string> words{"gq"};
      for (const char* a : j.args) words.emplace_back(a);
      std::vector<char*> argv;
      for (std::string& w : words) argv.push_back(w.data());
      argv.push_back(nullptr);
      const ui::Services saved = ui::services();
      int status = -100;
      std::string err;
      {
        Watchdog watchdog(std::string(j.name) + " on " + d.name);
        Caught out(1), errors(2);
        int rc = gqtest::runProgram(
            [&] { status = shell::runCommandLine(static_cast<int>(words.size()), argv.data()); });
        if (rc != -2) status = rc;
        err = errors.text();
      }
      ui::services() = saved;
      const int badRead = db::database().badReadNumber;
      db::closeDatabase();
      EXPECT_TRUE(status == 0 || status == 1) << "the job ended with " << status << "\n" << err;
      EXPECT_EQ(gqtest::inLinkOrderFile(readFile("GQ")), gqtest::inLinkOrderFile(d.bytes))
          << "the file was changed";
      bool told = false;
      for (const char* t : kDamageTexts) told = told || err.find(t) != std::string::npos;
      told = told || err.find("die es nicht gibt") != std::string::npos;
      const bool cycle =
          d.name == "parent_cycle" || d.name == "ring_of_three" || d.name == "own_parent";
      const std::string job = j.args[0];
      if (badRead != 0 || (cycle && (job == "--vorfahren" || job == "--nachfahren"))) {
        EXPECT_TRUE(told) << "said nothing about the damage:\n" << err;
      }
      if (std::getenv("GQ_SHOW_TOLD") != nullptr) {
        std::printf("%-16s %-22s %d %-4s %s\n", d.name.c_str(), j.name, status,
                    told ? "told" : "-", err.substr(0, err.find('\n')).c_str());
      }
      if (HasFailure()) return;
    }
  }
}

}  // namespace
