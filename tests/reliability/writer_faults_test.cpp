// writer_faults_test.cpp — every writer of the program under every fault of the file layer,
// in one table. For each writer and each kind of fault (the Nth read, write, write on a full
// disk, flush or rename failing, or the program killed before its Nth change to a file), for
// every N along the writer's path until the writer gets through unharmed: afterwards each of
// the user's files is as it was or complete (as a run without faults leaves it), nothing
// half-written is left beside them, and where a file stayed as it was the user was told. A
// writer that must reach the disk is seen to flush (its flush can fail).
// A new writer joins with one row in writers().
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include "../exchange/ahnen_support.h"
#include "damaged_db.h"
#include "db/db.h"
#include "db/upkeep/upkeep.h"
#include "edit/edit.h"
#include "edit/first_names.h"
#include "exchange/ahnen_conversion.h"
#include "exchange/contacts_file.h"
#include "exchange/exchange.h"
#include "exchange/gedcom/gedcom.h"
#include "fixture_db.h"
#include "help/help.h"
#include "output/lists.h"
#include "output/output.h"
#include "platform/process.h"
#include "reliability_support.h"
#include "reports/reports.h"
#include "settings/settings.h"
#include "shell/dialogs/dialogs.h"
#include "shell/extra_info_command.h"
#include "shell/shell.h"
#include "shell/view/view.h"

namespace {

using gqtest::cp;
using gqtest::FixturePerson;
using reliability::Files;
using reliability::kKilled;

// ---- the kinds of fault --------------------------------------------------------------------

enum class FaultKind { read, write, diskFull, flush, rename, kill };
constexpr FaultKind kAllFaults[] = {FaultKind::read,  FaultKind::write,  FaultKind::diskFull,
                                    FaultKind::flush, FaultKind::rename, FaultKind::kill};

const char* nameOf(FaultKind k) {
  switch (k) {
    case FaultKind::read:
      return "read";
    case FaultKind::write:
      return "write";
    case FaultKind::diskFull:
      return "disk full";
    case FaultKind::flush:
      return "flush";
    case FaultKind::rename:
      return "rename";
    case FaultKind::kill:
      return "kill";
  }
  return "?";
}

// ---- the writers ---------------------------------------------------------------------------

class WriterFaultsTest;

struct Writer {
  const char* name;
  std::vector<std::string> files;                  // the user's files it may change
  std::vector<std::string> told;                   // one of these is on the screen when it failed
  std::vector<std::string> leftovers;              // work files a killed program may leave
  std::function<void(WriterFaultsTest&)> prepare;  // the files and what the program has open
  std::function<void(WriterFaultsTest&)> run;      // the answers, then the writer itself
  int endCode = -2;     // how a run without faults ends (as gqtest::runProgram says)
  bool flushes = true;  // the writer flushes what it wrote to the disk
  bool reads = true;    // a failing read is part of its path
  std::function<void(WriterFaultsTest&)> restart;  // the next start after a kill
};

class WriterFaultsTest : public reliability::ReliabilityTest {
 public:
  using ReliabilityTest::openWithView;
  // The scripted user of the current run.
  reliability::RecordingTerminal& user() { return *screen; }

  void sweep(const Writer& w);
  // What a writer returns is checked only in the run without faults.
  template <typename T>
  void expectInBaseline(T got, T want) {
    if (baseline_) {
      EXPECT_EQ(got, want);
    }
  }

 private:
  void arm(FaultKind k, long n);
  bool hit(FaultKind k) const;
  void expectAsBeforeOrComplete(const Writer& w, const Files& before, const Files& complete,
                                const Files& now, bool afterKill);
  long armedAt_ = 0;
  bool baseline_ = false;
};

void WriterFaultsTest::arm(FaultKind k, long n) {
  platform::IoFaults& f = platform::ioFaults();
  switch (k) {
    case FaultKind::read:
      armedAt_ = f.failReadAt = f.reads + n;
      break;
    case FaultKind::write:
      armedAt_ = f.failWriteAt = f.writes + n;
      break;
    case FaultKind::diskFull:
      f.diskFull = true;
      armedAt_ = f.failWriteAt = f.writes + n;
      break;
    case FaultKind::flush:
      armedAt_ = f.failSyncAt = f.syncs + n;
      break;
    case FaultKind::rename:
      armedAt_ = f.failRenameAt = f.renames + n;
      break;
    case FaultKind::kill:
      killBeforeChange(n);
      break;
  }
}

bool WriterFaultsTest::hit(FaultKind k) const {
  const platform::IoFaults& f = platform::ioFaults();
  switch (k) {
    case FaultKind::read:
      return f.reads >= armedAt_;
    case FaultKind::write:
    case FaultKind::diskFull:
      return f.writes >= armedAt_;
    case FaultKind::flush:
      return f.syncs >= armedAt_;
    case FaultKind::rename:
      return f.renames >= armedAt_;
    case FaultKind::kill:
      return killed();
  }
  return false;
}

void WriterFaultsTest::expectAsBeforeOrComplete(const Writer& w, const Files& before,
                                                const Files& complete, const Files& now,
                                                bool afterKill) {
  std::set<std::string> allowed;
  for (const auto& [name, bytes] : before) allowed.insert(name);
  for (const auto& [name, bytes] : complete) allowed.insert(name);
  if (afterKill) allowed.insert(w.leftovers.begin(), w.leftovers.end());
  for (const auto& [name, bytes] : now) {
    EXPECT_TRUE(allowed.count(name) != 0) << "left behind: " << name;
  }
  for (const std::string& name : w.files) {
    auto find = [&](const Files& f) -> const std::string* {
      auto it = f.find(name);
      return it == f.end() ? nullptr : &it->second;
    };
    const std::string* was = find(before);
    const std::string* done = find(complete);
    const std::string* is = find(now);
    bool asBefore = (is == nullptr && was == nullptr) || (is && was && *is == *was);
    bool whole = (is == nullptr && done == nullptr) || (is && done && *is == *done);
    EXPECT_TRUE(asBefore || whole)
        << name << " is neither as before nor complete ("
        << (is ? std::to_string(is->size()) + " bytes" : "missing") << ")";
  }
}

void WriterFaultsTest::sweep(const Writer& w) {
  SCOPED_TRACE(w.name);
  // The run without faults: what the files hold when the writer got through.
  freshFolder();
  w.prepare(*this);
  const Files before = snapshot();
  baseline_ = true;
  ASSERT_EQ(gqtest::runProgram([&] { w.run(*this); }), w.endCode) << screen->text();
  baseline_ = false;
  const Files complete = snapshot();
  ASSERT_NE(before, complete) << "the writer changed nothing";
  // What tells the user of a failure: the writer's own messages and those of the database.
  std::vector<std::string> told = w.told;
  for (const char* common :
       {"Falsche Länge gelesen!", "Falsche Länge geschrieben!", "konnte nicht gelesen werden"}) {
    told.push_back(common);
  }

  for (FaultKind kind : kAllFaults) {
    if (kind == FaultKind::read && !w.reads) continue;
    int hits = 0;
    for (long n = 1;; ++n) {
      SCOPED_TRACE(std::string(nameOf(kind)) + " " + std::to_string(n));
      freshFolder();
      w.prepare(*this);
      for (const std::string& t : told) screen->replies.push_back({t});
      arm(kind, n);
      int rc = gqtest::runProgram([&] { w.run(*this); });
      const bool faulted = hit(kind);
      platform::resetIoFaults();
      if (kind == FaultKind::kill && faulted) {
        ASSERT_EQ(rc, kKilled);
        if (w.restart) {
          freshProgram();  // the dead program's state, windows and lock are gone
          w.restart(*this);
        }
      }
      const Files now = snapshot();
      expectAsBeforeOrComplete(w, before, complete, now, kind == FaultKind::kill);
      if (!faulted) {
        EXPECT_EQ(rc, w.endCode);
        EXPECT_EQ(now, complete) << "a run the fault missed did not get through";
        break;
      }
      ++hits;
      bool whole = true;
      for (const std::string& name : w.files) {
        auto a = now.find(name), b = complete.find(name);
        whole = whole && (a == now.end() ? b == complete.end()
                                         : b != complete.end() && a->second == b->second);
      }
      if (!whole && kind != FaultKind::kill) {
        bool wasTold = false;
        for (const std::string& t : told) wasTold = wasTold || screen->saw(t);
        EXPECT_TRUE(wasTold) << "the user was not told (run ended " << rc << "); the last screen:\n"
                             << screen->text();
      }
      if (testing::Test::HasFailure()) return;  // one broken case is enough to look at
      ASSERT_LT(n, 500);
    }
    if (std::getenv("GQ_SHOW_SWEEPS") != nullptr) {
      std::printf("%-24s %-9s %d faults\n", w.name, nameOf(kind), hits);
    }
    if (kind == FaultKind::flush && w.flushes) {
      EXPECT_GT(hits, 0) << "nothing was flushed";
    }
    if (kind == FaultKind::write || kind == FaultKind::kill) {
      EXPECT_GT(hits, 0);
    }
  }
}

// ---- the files the writers start from --------------------------------------------------------

const std::string kNamen = "1 Hans\r\n1 Karl\r\n1 Otto\r\nW Anna\r\nW Eva\r\nW Maria\r\n\x1A";

// A file of an older format: the header with its version and records of `size` bytes whose
// NAME (at 0) is all that is set.
std::string oldFormat(int version, int size, const std::vector<std::string>& names) {
  std::string f = std::string("221226\0", 7) + "000" + std::to_string(version) + '\0';
  f.push_back(static_cast<char>(names.size() + 1));
  f.push_back(0);
  for (const std::string& n : names) {
    std::string r(static_cast<std::size_t>(size), '\0');
    r.replace(0, n.size(), n);
    f += r;
  }
  return f;
}

using gqtest::fixture::person;

// A small GEDCOM family: three persons, a family, a burial (for an extra-information file)
// and a note of Eva (a second one).
const char* const kGedcom =
    "0 HEAD\n1 CHAR UTF-8\n"
    "0 @I1@ INDI\n1 NAME Ernst /Lang/\n1 SEX M\n1 FAMS @F1@\n1 BURI\n2 PLAC Ulm\n"
    "0 @I2@ INDI\n1 NAME Eva /Lang/\n1 SEX F\n1 FAMS @F1@\n1 NOTE Lehrerin in Ulm\n"
    "0 @I3@ INDI\n1 NAME Jonas /Lang/\n1 SEX M\n1 FAMC @F1@\n"
    "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n1 MARR\n2 DATE 1 MAY 1950\n"
    "0 TRLR\n";

// The AHNEN table of three persons.
std::string ahnenTable() {
  ahnentest::Table t;
  t.records = {ahnentest::person("Meier", "Johann").date(ahnentest::kGebdat, "03", "07", "1851").bytes,
               ahnentest::person("Schulz", "Anna").bytes, ahnentest::person("Weber", "Otto").bytes};
  return ahnentest::tableBytes(t);
}

// A list or chart written as the menu's file output writes it, through the output layer.
void intoAFile(const std::function<void()>& write) {
  output::OutputRequest request;
  request.fileName = "Ausgabe.txt";
  if (output::openOutputTo(request) != '0') return;
  write();
  (void)output::closeOutputFile();
}

// Runs body with standard error caught; what it wrote is added to what the user saw.
void withStandardError(WriterFaultsTest& t, const std::function<void()>& body) {
  std::fflush(stderr);
  const int saved = ::dup(2);
  const int caught = ::memfd_create("stderr", 0);
  ::dup2(caught, 2);
  auto restore = [&] {
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    std::string text(static_cast<std::size_t>(std::max<off_t>(::lseek(caught, 0, SEEK_END), 0)),
                     '\0');
    if (!text.empty()) (void)!::pread(caught, text.data(), text.size(), 0);
    ::close(caught);
    t.user().seen += text;
  };
  try {
    body();
  } catch (...) {
    restore();
    throw;
  }
  restore();
}

void reopenDatabase(WriterFaultsTest& t) {
  t.user().keys({tb::kKeyEnter, tb::kKeyEnter});  // a message that a change was undone
  EXPECT_EQ(gqtest::runProgram([] { db::openDatabase(); }), -2);
  db::closeDatabase();
}

// ---- the table -------------------------------------------------------------------------------

std::vector<Writer> writers() {
  std::vector<Writer> w;
  w.push_back({"learning a first name",
               {"NAMEN"},
               {"konnte nicht in die Datei NAMEN"},
               {"NAMNEU.$"},
               [](WriterFaultsTest&) {
                 gqtest::GqTest::writeFile("NAMEN", kNamen);
                 edit::loadFirstNames();
               },
               [](WriterFaultsTest& t) {
                 // a woman's name, to be learnt, for her sex only
                 t.user().keys({tb::kKeyDown, 13, 13, tb::kKeyUp, 13});
                 char name[36] = "Qwzyx Meier";
                 t.expectInBaseline(edit::sexFromFirstName(name), 'W');
               }});
  w.push_back({"saving the settings",
               {"GQCONFIG"},
               {"Die Einstellungen konnten nicht gesichert werden!"},
               {".GQCONFIG.neu"},
               [](WriterFaultsTest&) {
                 gqtest::GqTest::writeFile("GQCONFIG", "EDITOR: vi\n");
                 settings::readSettings();
                 std::strcpy(settings::settings().editor, "nano -w");
               },
               [](WriterFaultsTest& t) {
                 t.user().key(13);  // " ■ ja" to saving
                 t.expectInBaseline(settings::saveSettings(), 1);
               },
               -2,
               true,
               false});
  w.push_back({"upgrading format 5",
               {"GQ", "gq_V5", "gq_V6", "gq_v7"},
               {"Sorry, das Anpassen an Version"},
               {"GQNEU"},
               [](WriterFaultsTest&) {
                 gqtest::GqTest::writeFile("GQ", oldFormat(5, 433, {"Hans Meier", "Eva Meier"}));
               },
               [](WriterFaultsTest& t) { t.expectInBaseline(db::formatAnpassen(5), true); }});
  w.push_back({"upgrading format 1 (seven steps)",
               {"GQ", "gq_V1", "gq_V2", "gq_V3", "gq_V4", "gq_V5", "gq_V6", "gq_v7"},
               {"Sorry, das Anpassen an Version"},
               {"GQNEU"},
               [](WriterFaultsTest&) {
                 gqtest::GqTest::writeFile("GQ", oldFormat(1, 184, {"Hans Meier", "Eva Meier"}));
               },
               [](WriterFaultsTest& t) { t.expectInBaseline(db::formatAnpassen(1), true); }});
  w.push_back(
      {"the database check of forty damaged persons",
       {"GQ", "GQSAV"},
       {"Die Sicherungskopie GQSAV konnte nicht geschrieben werden", "Nichts wurde geändert"},
       {".GQSAV.neu"},
       [](WriterFaultsTest& t) {
         // Every person links to itself and beyond the file.
         std::vector<FixturePerson> many;
         for (int n = 1; n <= 40; ++n) {
           many.push_back(person(n % 2 ? "Hans Meier" : "Eva Meier", n % 2 ? '1' : 'W', n, 0,
                                 {n, 999}, {n + 40}));
         }
         gqtest::writeDatabase(many);
         gqtest::GqTest::writeFile("NAMEN", kNamen);
         edit::loadFirstNames();
         t.openWithView();
       },
       [](WriterFaultsTest& t) {
         t.user().keys({tb::kKeyUp, tb::kKeyUp, 13});
         for (int i = 0; i < 45; ++i) t.user().key(13);
         (void)upkeep::datenbankPruefen(upkeep::CheckStart::menu);
       },
       -2,
       true,
       true,
       reopenDatabase});
  w.push_back({"the database check",
               {"GQ", "GQSAV"},
               {"Die Sicherungskopie GQSAV konnte nicht geschrieben werden",
                "Nichts wurde geändert", "Falsche Länge gelesen!"},
               {".GQSAV.neu"},
               [](WriterFaultsTest& t) {
                 for (const auto& d : gqtest::damagedDatabases()) {
                   if (d.name == "beyond_file") gqtest::GqTest::writeFile("GQ", d.bytes);
                 }
                 gqtest::GqTest::writeFile("NAMEN", kNamen);
                 edit::loadFirstNames();
                 t.openWithView();
               },
               [](WriterFaultsTest& t) {
                 t.user().keys({tb::kKeyUp, tb::kKeyUp, 13});   // " ■ ja"
                 for (int i = 0; i < 6; ++i) t.user().key(13);  // the notes and the end
                 (void)upkeep::datenbankPruefen(upkeep::CheckStart::menu);
               },
               -2,
               true,
               true,
               reopenDatabase});
  w.push_back({"a report into a file",
               {"Ausgabe.txt"},
               {"Platte / Diskette voll!"},
               {".Ausgabe.txt.neu"},
               [](WriterFaultsTest& t) {
                 gqtest::GqTest::writeFile("GQ", gqtest::soundFamily());
                 gqtest::GqTest::writeFile("Ausgabe.txt", "die alte Liste\r\n");
                 t.openWithView();
               },
               [](WriterFaultsTest& t) {
                 output::OutputRequest request;
                 request.fileName = "Ausgabe.txt";
                 t.expectInBaseline(output::openOutputTo(request), '0');
                 t.expectInBaseline(reports::writeAncestorList(1), reports::AncestorStatus::listed);
                 output::finishOutput();
               },
               -2,
               true,
               true});
  w.push_back({"creating a mother",
               {"GQ"},
               {"Nichts wurde geändert: die Datenbank ist so, wie sie vor dem Befehl war."},
               {},
               [](WriterFaultsTest& t) {
                 gqtest::writeDatabase(
                     {person("Karl Meier", '1', 2), person("Otto Meier", '1', 0, 0, {}, {1})});
                 gqtest::GqTest::writeFile("NAMEN", kNamen);
                 edit::loadFirstNames();
                 t.openWithView();
               },
               [](WriterFaultsTest& t) {
                 reliability::RecordingTerminal& k = t.user();
                 k.keys({tb::kKeyUp, tb::kKeyUp, tb::kKeyUp, 13});  // create her
                 k.key(tb::kKeyEsc).type("Anna Meier").key(13).key(tb::kKeyEsc).key(tb::kKeyEsc);
                 k.type("01021920").key(13).type("Berlin").key(13);  // the marriage with Otto
                 k.key(13);                                          // all children are hers
                 edit::goToRelative('M');
               },
               -2,
               true,
               true,
               reopenDatabase});
  w.push_back({"deleting a link (Z)",
               {"GQ"},
               {"Nichts wurde geändert: die Datenbank ist so, wie sie vor dem Befehl war."},
               {},
               [](WriterFaultsTest& t) {
                 gqtest::GqTest::writeFile("GQ", gqtest::soundFamily());
                 t.openWithView(1);
               },
               [](WriterFaultsTest& t) {
                 t.user().keys({tb::kKeyUp, 13});  // " ■ ja": delete, the link to Eva (2)
                 t.user().type("2").key(13);
                 edit::maintainLinks();
               },
               -2,
               true,
               true,
               reopenDatabase});
  w.push_back({"assigning a partner (Z)",
               {"GQ"},
               {"Nichts wurde geändert: die Datenbank ist so, wie sie vor dem Befehl war."},
               {},
               [](WriterFaultsTest& t) {
                 gqtest::GqTest::writeFile("GQ", gqtest::soundFamily());
                 gqtest::GqTest::writeFile("NAMEN", kNamen);
                 edit::loadFirstNames();
                 t.openWithView(3);
               },
               [](WriterFaultsTest& t) {
                 t.user().key(13);  // " ■ nein": assign; Maria (6) becomes Karl's partner 1
                 t.user().type("6").key(13).keys({tb::kKeyDown, tb::kKeyDown, 13});
                 edit::maintainLinks();
               },
               -2,
               true,
               true,
               reopenDatabase});
  w.push_back(
      {"more information (F6)",
       {"GQ", "PRS00001.dat", "EDITGQ.BAT"},
       {"Platte / Diskette voll!", "Der Kopf der Datenbank 'GQ' konnte nicht",
        "nicht vollständig auf die Platte"},
       {".PRS00001.dat.neu", ".EDITGQ.BAT.neu"},
       [](WriterFaultsTest& t) {
         gqtest::GqTest::writeFile("GQ", gqtest::soundFamily());
         std::strcpy(settings::settings().editor, "vi");
         t.openWithView(1);
       },
       [](WriterFaultsTest& t) {
         t.user().keys({tb::kKeyUp, 13});  // " ■ Die Daten für diese Person sollen angelegt werden"
         shell::mehrInfo();
       },
       platform::kExitEdit,
       true,
       false});
  w.push_back({"the end with a backup",
               {"GQ", "SAVEBAT.BAT"},
               {"Platte / Diskette voll!", "Der Kopf der Datenbank 'GQ' konnte nicht",
                "nicht vollständig auf die Platte"},
               {".SAVEBAT.BAT.neu"},
               [](WriterFaultsTest& t) {
                 std::string file = gqtest::soundFamily();
                 file.replace(7, 5, std::string("11,08\0", 5));  // the twelfth run
                 gqtest::GqTest::writeFile("GQ", file);
                 t.openWithView();
               },
               [](WriterFaultsTest& t) {
                 t.user().keys({13, 13});  // " ■ ja" to the backup, drive A:
                 db::sicherungAnbieten();
               },
               platform::kExitBackup,
               true,
               false});
  w.push_back({"the exchange-file export",
               {"IMPORT00.IMP"},
               {"Platte / Diskette voll!"},
               {".IMPORT00.IMP.neu"},
               [](WriterFaultsTest& t) {
                 gqtest::GqTest::writeFile("GQ", gqtest::soundFamily());
                 gqtest::GqTest::writeFile("IMPORT00.IMP", "alte Zeile\r\n");
                 t.openWithView();
               },
               [](WriterFaultsTest& t) {
                 // The explanation, the name, " ■ ja" to replacing, the notice, no range.
                 t.user().keys({13, 13, 13, 13, 13});
                 exchange::exportPersons();
               },
               -2,
               true,
               true});
  w.push_back({"the AHNEN conversion",
               {"AHNEN.IMP", "AHNEN.DBF"},
               {"Platte / Diskette voll!", "konnte nicht bis zum Ende gelesen werden",
                "Die Datei ist nicht lesbar!", "kann nicht eröffnet werden"},
               {".AHNEN.IMP.neu"},
               [](WriterFaultsTest& t) {
                 gqtest::GqTest::writeFile("GQ", gqtest::soundFamily());
                 gqtest::GqTest::writeFile("AHNEN.DBF", ahnenTable());
                 gqtest::GqTest::writeFile("AHNEN.IMP", "alte Zeile\r\n");
                 t.openWithView();
               },
               [](WriterFaultsTest& t) {
                 t.user().keys({13, 13});  // the name AHNEN.DBF, " ■ ja" to replacing
                 exchange::convertAhnen();
                 t.expectInBaseline(exchange::importFileName(), std::string("AHNEN.IMP"));
               },
               -2,
               true,
               true});
  w.push_back({"the GEDCOM import",
               {"GQ", "PRS00007.dat", "PRS00008.dat", gedcom::kReportName},
               {"Die Personen konnten nicht gespeichert werden",
                "Der Bericht konnte nicht geschrieben werden", "kann nicht eröffnet werden"},
               {std::string(gedcom::kReportName) + ".NEU"},
               [](WriterFaultsTest& t) {
                 gqtest::GqTest::writeFile("GQ", gqtest::soundFamily());
                 gqtest::GqTest::writeFile("FAMILIE.GED", kGedcom);
                 gqtest::GqTest::writeFile("PRS00008.dat", "Alte Notizen\r\n");
                 t.openWithView();
               },
               [](WriterFaultsTest& t) {
                 t.user().keys({13, 13});  // the name FAMILIE.GED, the closing message
                 exchange::gedcomImportCommand();
                 t.expectInBaseline(db::database().nextFree, 10);
               },
               -2,
               true,
               true,
               reopenDatabase});
  w.push_back({"the GEDCOM export",
               {"GQ.GED"},
               {"konnte nicht geschrieben werden"},
               {"GQ.GED.gq-neu"},
               [](WriterFaultsTest& t) {
                 gqtest::GqTest::writeFile("GQ", gqtest::soundFamily());
                 gqtest::GqTest::writeFile("GQ.GED", "0 HEAD\n0 TRLR\n");
                 t.openWithView();
               },
               [](WriterFaultsTest& t) {
                 // The name GQ.GED, " ■ ja" to replacing it, the closing message.
                 t.user().keys({13, tb::kKeyUp, 13, 13});
                 exchange::gedcomExportCommand();
               },
               -2,
               true,
               true});
  w.push_back({"the contacts file",
               {"KONTAKTE.DAT"},
               {"Platte / Diskette voll!", "Kein Platz mehr auf der Platte!"},
               {".KONTAKTE.DAT.neu"},
               [](WriterFaultsTest& t) {
                 gqtest::GqTest::writeFile("GQ", gqtest::soundFamily());
                 gqtest::GqTest::writeFile("KONTAKTE.DAT", "alte Kontakte\r\n");
                 t.openWithView();
               },
               [](WriterFaultsTest& t) {
                 // The name, " ■ ja" to replacing, the society, the number, "Datei erstellt!".
                 t.user().keys({13, 13, 13}).type("123").keys({13, 13});
                 exchange::writeContactsFile();
               },
               -2,
               true,
               true});
  w.push_back({"the genealogy book into a file",
               {"Ausgabe.txt"},
               {"Platte / Diskette voll!"},
               {".Ausgabe.txt.neu"},
               [](WriterFaultsTest& t) {
                 gqtest::GqTest::writeFile("GQ", gqtest::soundFamily());
                 gqtest::GqTest::writeFile("HELP", gqtest::GqTest::readFile(
                                                       std::string(GQ_SOURCE_DIR) + "/data/HELP"));
                 gqtest::GqTest::writeFile("Ausgabe.txt", "das alte Buch\r\n");
                 help::buildHelpIndex();
                 t.openWithView(1);
               },
               [](WriterFaultsTest& t) {
                 // The author typed over the preset, " ■ In eine Datei", no control
                 // characters, the name, " ■ ja" to replacing, no plans.
                 t.user().type("Ilse Berg").keys({13, tb::kKeyDown, 13, 13, 13, 13, tb::kKeyDown, 13});
                 reports::writeBookCommand(output::ChartServices{});
               },
               -2,
               true,
               true});
  w.push_back({"a sorted list into a file",
               {"Ausgabe.txt"},
               {"Platte / Diskette voll!"},
               {".Ausgabe.txt.neu"},
               [](WriterFaultsTest& t) {
                 gqtest::GqTest::writeFile("GQ", gqtest::soundFamily());
                 gqtest::GqTest::writeFile("Ausgabe.txt", "die alte Liste\r\n");
                 t.openWithView();
               },
               [](WriterFaultsTest&) {
                 intoAFile([] {
                   output::ListJob job;
                   job.fields.add(output::kSurnameFirstField);
                   job.mode = output::kSurnameFirstField;
                   output::PersonScan scan = output::scanForList(job);
                   scan.sort(false);
                   output::writeList(job, scan);
                 });
               },
               -2,
               true,
               true});
  w.push_back({"a family chart into a file",
               {"Ausgabe.txt"},
               {"Platte / Diskette voll!"},
               {".Ausgabe.txt.neu"},
               [](WriterFaultsTest& t) {
                 gqtest::GqTest::writeFile("GQ", gqtest::soundFamily());
                 gqtest::GqTest::writeFile("Ausgabe.txt", "der alte Plan\r\n");
                 t.openWithView();
               },
               [](WriterFaultsTest&) {
                 intoAFile([] {
                   output::ChartOptions options;
                   options.fields.add(output::kSurnameFirstField);
                   output::ListPersons persons;
                   output::writeChart(3, persons, options);
                 });
               },
               -2,
               true,
               true});
  w.push_back({"the command line's --ausgabe",
               {"s.txt"},
               {"Platte / Diskette voll!", "kann nicht angelegt werden",
                "kann nicht geöffnet werden", "konnte nicht gelesen werden",
                "ist keine GQ-Datenbank"},
               {".s.txt.neu"},
               [](WriterFaultsTest&) {
                 gqtest::GqTest::writeFile("GQ", gqtest::soundFamily());
                 gqtest::GqTest::writeFile("s.txt", "die alte Statistik\n");
               },
               [](WriterFaultsTest& t) {
                 static char arg0[] = "gq", arg1[] = "--statistik", arg2[] = "--ausgabe",
                             arg3[] = "s.txt";
                 char* argv[] = {arg0, arg1, arg2, arg3, nullptr};
                 const ui::Services saved = ui::services();
                 withStandardError(t, [&] {
                   try {
                     t.expectInBaseline(shell::runCommandLine(4, argv), 0);
                   } catch (...) {
                     ui::services() = saved;
                     throw;
                   }
                 });
                 ui::services() = saved;
                 db::closeDatabase();
               },
               -2,
               true,
               true});
  return w;
}

TEST_F(WriterFaultsTest, EveryWriterUnderEveryFaultLeavesTheFilesAsBeforeOrCompleteAndTells) {
  for (const Writer& w : writers()) sweep(w);
}

}  // namespace
