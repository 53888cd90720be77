// durability_test.cpp — "GQ" reaches the disk: it is flushed at every end of the program
// (the end command, the restart of the colour command, a signal, a start that gives up)
// and after the commands that write many records (an upgrade, the database check, a new
// relative, a link), each time after the last record it wrote. Seen through the file layer:
// every change to a file is watched, and the flush must come after the last write.
#include <string>
#include <vector>

#include "damaged_db.h"
#include "db/db.h"
#include "db/upkeep/upkeep.h"
#include "edit/edit.h"
#include "edit/first_names.h"
#include "exchange/exchange.h"
#include "platform/process.h"
#include "reliability_support.h"
#include "shell/shell.h"

namespace {

// The changes to files one run made, each as what it was: a write, a flush or another change.
struct Watch {
  std::vector<char> kinds;
  long writes = 0, syncs = 0;
};
Watch gWatch;

void noteChange() {
  // The counters still stand before this change: the change before it is told by them.
  const platform::IoFaults& f = platform::ioFaults();
  if (!gWatch.kinds.empty()) {
    char& last = gWatch.kinds.back();
    last = f.writes > gWatch.writes ? 'w' : f.syncs > gWatch.syncs ? 's' : last;
  }
  gWatch.writes = f.writes;
  gWatch.syncs = f.syncs;
  gWatch.kinds.push_back('o');
  platform::ioFaults().crashAt = platform::ioFaults().changes + 1;  // watch the next one too
}

// Starts watching every change to a file from now on.
void watch() {
  gWatch = Watch{};
  platform::ioFaults().crash = &noteChange;
  platform::ioFaults().crashAt = platform::ioFaults().changes + 1;
}

// The kinds of the changes watched, in order ("w" write, "s" flush, "o" other).
std::string watched() {
  const platform::IoFaults& f = platform::ioFaults();
  if (!gWatch.kinds.empty()) {
    char& last = gWatch.kinds.back();
    last = f.writes > gWatch.writes ? 'w' : f.syncs > gWatch.syncs ? 's' : last;
  }
  platform::ioFaults().crash = nullptr;
  return std::string(gWatch.kinds.begin(), gWatch.kinds.end());
}

class DurabilityTest : public reliability::ReliabilityTest {
 protected:
  void expectFlushedAfterLastWrite(const std::string& kinds, const char* what) {
    std::size_t lastWrite = kinds.rfind('w');
    std::size_t lastFlush = kinds.rfind('s');
    EXPECT_NE(lastFlush, std::string::npos) << what << ": nothing was flushed (" << kinds << ")";
    if (lastWrite != std::string::npos && lastFlush != std::string::npos) {
      EXPECT_GT(lastFlush, lastWrite) << what << ": written after the last flush (" << kinds << ")";
    }
  }
  // Opens the family with one record written by the run, as any run that changed something.
  void openAfterAChange() {
    writeFile("GQ", gqtest::soundFamily());
    openWithView(1);
    db::PersonRecord r{};
    db::readPerson(3, r);
    r.BERUFK[0] = 'X';
    db::writePerson(3, r);
  }
};

TEST_F(DurabilityTest, EveryEndOfTheProgramFlushesGQAfterItsLastWrite) {
  struct End {
    const char* what;
    void (*end)();
    std::vector<int> keys;
  };
  const End ends[] = {
      {"the end command", [] { shell::programmBeenden(0); }, {}},
      {"the restart of the colour command", [] { shell::programmBeenden(1); }, {}},
      {"a signal (SIGTERM)", [] { platform::endProgram(128 + 15); }, {}},
      {"a start that gives up", [] { platform::endProgram(platform::kExitCannotStart); }, {}},
  };
  for (const End& e : ends) {
    SCOPED_TRACE(e.what);
    freshFolder();
    openAfterAChange();
    watch();
    EXPECT_GE(gqtest::runProgram(e.end), 0);
    expectFlushedAfterLastWrite(watched(), e.what);
    db::closeDatabase();
  }
}

TEST_F(DurabilityTest, CommandsThatWriteManyRecordsFlushAfterTheirLastWrite) {
  struct Command {
    const char* what;
    void (*prepare)(DurabilityTest&);
    void (*run)(reliability::RecordingTerminal&);
  };
  const Command commands[] = {
      {"an upgrade",
       [](DurabilityTest&) {
         std::string old = std::string(
                               "221226\0"
                               "0007\0\x02\0",
                               14) +
                           std::string(443, '\0');
         old.replace(14, 10, "Hans Meier");
         writeFile("GQ", old);
       },
       [](reliability::RecordingTerminal&) { EXPECT_TRUE(db::formatAnpassen(7)); }},
      {"the database check",
       [](DurabilityTest& t) {
         for (const auto& d : gqtest::damagedDatabases()) {
           if (d.name == "beyond_file") writeFile("GQ", d.bytes);
         }
         writeFile("NAMEN", "1 Hans\r\nW Eva\r\n\x1A");
         edit::loadFirstNames();
         t.openWithView(1);
       },
       [](reliability::RecordingTerminal& user) {
         user.keys({tb::kKeyUp, tb::kKeyUp, 13});   // " ■ ja"
         for (int i = 0; i < 8; ++i) user.key(13);  // the notes and the end
         EXPECT_TRUE(upkeep::datenbankPruefen(upkeep::CheckStart::menu));
       }},
      {"deleting a link",
       [](DurabilityTest& t) {
         writeFile("GQ", gqtest::soundFamily());
         t.openWithView(1);
       },
       [](reliability::RecordingTerminal& user) {
         user.keys({tb::kKeyUp, 13, '2', 13});
         edit::maintainLinks();
       }},
      {"a GEDCOM import",
       [](DurabilityTest& t) {
         writeFile("GQ", gqtest::soundFamily());
         writeFile("FAMILIE.GED",
                   "0 HEAD\n1 CHAR UTF-8\n"
                   "0 @I1@ INDI\n1 NAME Ernst /Lang/\n1 SEX M\n1 FAMS @F1@\n"
                   "0 @I2@ INDI\n1 NAME Eva /Lang/\n1 SEX F\n1 FAMS @F1@\n"
                   "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n0 TRLR\n");
         t.openWithView(1);
       },
       [](reliability::RecordingTerminal& user) {
         user.keys({13, 13});  // the name FAMILIE.GED, the closing message
         exchange::gedcomImportCommand();
         EXPECT_GT(db::database().nextFree, 8);
       }},
  };
  for (const Command& c : commands) {
    SCOPED_TRACE(c.what);
    freshFolder();
    c.prepare(*this);
    watch();
    EXPECT_EQ(gqtest::runProgram([&] { c.run(*screen); }), -2);
    expectFlushedAfterLastWrite(watched(), c.what);
    db::closeDatabase();
  }
}

}  // namespace
