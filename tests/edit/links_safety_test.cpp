// links_safety_test.cpp — link maintenance (Z) changes its records together or not at all:
// every write and flush of the command failing in turn leaves the file as it was and says
// so, and a program killed before any change to the files leaves, after the next start,
// either the old file or the finished one, with every link mutual.
#include <functional>
#include <string>
#include <vector>

#include "edit/edit.h"
#include "edit_support.h"
#include "platform/files.h"

namespace {

using edittest::person;
using gqtest::FixturePerson;

constexpr int kKilled = 137;
[[noreturn]] void killed() { throw gqtest::ProgramEnded{kKilled}; }

// One command of link maintenance: the family before, the answers, the family after.
struct Journey {
  const char* what;
  std::vector<FixturePerson> before;
  std::function<void()> answers;  // queues the keys
  std::vector<FixturePerson> after;
};

class LinksSafetyTest : public edittest::EditTest {
 protected:
  // The answers the command asks for, as the user gives them.
  void deleting() { choose(1, 0); }
  void assigning() { choose(1, 1); }
  void number(const char* n) { term.type(n).key(tb::kKeyEnter); }
  void as(int option) { choose(0, option); }  // 1 Vater, 2 Partner 1, 5 Kind
  void yes() { choose(2, 0); }
  void message() { term.key(tb::kKeyEnter); }

  // Each journey changes three records (the current person, the other, and the old
  // counterpart of a replaced link) or two (a deletion).
  std::vector<Journey> journeys() {
    return {
        {"a replaced father",
         {person("Kurt Meier", '1', 2), person("Otto Meier", '1', 0, 0, {}, {4, 1, 5}),
          person("Hans Lang", '1'), person("Eva Meier", 'W', 2), person("Paul Meier", '1', 2)},
         [this] {
           assigning();
           number("3");
           as(1);
           message();
           yes();
         },
         {person("Kurt Meier", '1', 3), person("Otto Meier", '1', 0, 0, {}, {4, 5}),
          person("Hans Lang", '1', 0, 0, {}, {1}), person("Eva Meier", 'W', 2),
          person("Paul Meier", '1', 2)}},
        {"a replaced partner",
         {person("Hans Meier", '1', 0, 0, {2}), person("Anna Meier", 'W', 0, 0, {1}),
          person("Eva Lang", 'W')},
         [this] {
           assigning();
           number("3");
           as(2);
           message();
           yes();
         },
         {person("Hans Meier", '1', 0, 0, {3}), person("Anna Meier", 'W'),
          person("Eva Lang", 'W', 0, 0, {1})}},
        {"a child taken from another father",
         {person("Hans Meier", '1'), person("Otto Lang", '1', 0, 0, {}, {3}),
          person("Lisa Lang", 'W', 2)},
         [this] {
           assigning();
           number("3");
           as(5);
           message();
           yes();
         },
         {person("Hans Meier", '1', 0, 0, {}, {3}), person("Otto Lang", '1'),
          person("Lisa Lang", 'W', 1)}},
        {"a deleted partner",
         {person("Hans Meier", '1', 0, 0, {2, 3}), person("Anna Meier", 'W', 0, 0, {1}),
          person("Eva Lang", 'W', 0, 0, {1})},
         [this] {
           deleting();
           number("2");
         },
         {person("Hans Meier", '1', 0, 0, {3}), person("Anna Meier", 'W'),
          person("Eva Lang", 'W', 0, 0, {1})}},
    };
  }

  void start(const Journey& j) {
    open(j.before);
    j.answers();
  }
  void dropScript() {
    while (!term.scriptDone()) (void)term.poll(0);
  }
  // The windows a run left open when it stopped waiting for a key.
  void closeLeftWindows() {
    view::closeMainWindows();
    for (int h = 1; h <= tb::kMaxWindows; ++h) tb::WinEntfernen(h);
  }
  std::string fileWith(const std::vector<FixturePerson>& persons) {
    std::string f = before.substr(0, 14);
    for (const FixturePerson& p : persons) f += gqtest::recordBytes(p);
    return f;
  }
  void expectLinksWhole() {
    for (const std::string& f : gqtest::linkFaults(readFile("GQ"))) ADD_FAILURE() << f;
  }
};

TEST_F(LinksSafetyTest, EveryFailingWriteLeavesTheFileAsItWasAndSaysSo) {
  struct Fault {
    const char* what;
    void (*arm)(platform::IoFaults&, long);
  };
  const Fault faults[] = {
      {"write", [](platform::IoFaults& f, long k) { f.failWriteAt = f.writes + k; }},
      {"disk full",
       [](platform::IoFaults& f, long k) {
         f.diskFull = true;
         f.failWriteAt = f.writes + k;
       }},
      {"flush", [](platform::IoFaults& f, long k) { f.failSyncAt = f.syncs + k; }},
  };
  for (const Journey& j : journeys()) {
    for (const Fault& fault : faults) {
      int failed = 0;
      for (long k = 1;; ++k) {
        SCOPED_TRACE(std::string(j.what) + ", " + fault.what + " " + std::to_string(k));
        // Once without a key for the message: a failure waits there, saying so.
        start(j);
        fault.arm(platform::ioFaults(), k);
        int rc = gqtest::runProgram([] { edit::maintainLinks(); });
        platform::resetIoFaults();
        expectLinksWhole();
        if (rc == -2) {  // nothing failed any more: the command went through
          expectRecords(j.after);
          db::closeDatabase();
          break;
        }
        ASSERT_EQ(rc, -1);
        EXPECT_TRUE(screenContains(
            "Nichts wurde geändert: die Datenbank ist so, wie sie vor dem Befehl war."))
            << screenText();
        expectUnchanged();
        db::closeDatabase();
        closeLeftWindows();
        // Once more with the key: the command ends, and the current person is as in the file.
        start(j);
        term.key(tb::kKeyEnter);
        fault.arm(platform::ioFaults(), k);
        run([] { edit::maintainLinks(); });
        platform::resetIoFaults();
        ++failed;
        expectUnchanged();
        EXPECT_EQ(gqtest::recordBytes(j.before[0]),
                  std::string(reinterpret_cast<const char*>(&db::database().current), 582));
        db::closeDatabase();
        ASSERT_LT(k, 30);
      }
      EXPECT_GE(failed, 2);  // at least the journal and one record, or their flushes
    }
  }
}

TEST_F(LinksSafetyTest, AProgramKilledAtAnyMomentLeavesEveryLinkMutual) {
  for (const Journey& j : journeys()) {
    long step = 1;
    for (;; ++step) {
      SCOPED_TRACE(std::string(j.what) + ", killed before change " + std::to_string(step));
      start(j);
      platform::ioFaults().crash = &killed;
      platform::ioFaults().crashAt = platform::ioFaults().changes + step;
      int rc = gqtest::runProgram([] { edit::maintainLinks(); });
      platform::resetIoFaults();
      if (rc == -2) {
        expectRecords(j.after);
        db::closeDatabase();
        break;
      }
      ASSERT_EQ(rc, kKilled);
      // The next start, as a new program: the lock is gone with the dead one.
      db::closeDatabase();
      closeLeftWindows();
      dropScript();
      term.key(tb::kKeyEnter);  // a message that the last change was undone, if it comes
      ASSERT_EQ(gqtest::runProgram([] { db::openDatabase(); }), -2);
      dropScript();
      std::string file = readFile("GQ");
      EXPECT_TRUE(file == before || file == fileWith(j.after));
      EXPECT_FALSE(fileThere("GQ.JRN"));
      expectLinksWhole();
      db::closeDatabase();
      ASSERT_LT(step, 30);
    }
    EXPECT_GE(step, 5);  // the journal, its flush, the records, their flush, its removal
  }
}

}  // namespace
