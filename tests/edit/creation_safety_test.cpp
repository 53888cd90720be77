// creation_safety_test.cpp — creating a relative never leaves a link without its way back:
// every write of the creation failing in turn, or the program dying before each of them,
// leaves the file as it was or whole; links to numbers beyond the file are not followed; a
// new child or partner goes into the first empty slot; the children that do not belong are
// marked by the slot the new person fills, with the mouse or the keyboard pointer.
#include <cstring>
#include <string>
#include <vector>

#include "edit/edit.h"
#include "edit_support.h"
#include "platform/files.h"

namespace {

using edittest::linkFaults;
using edittest::person;
using gqtest::FixturePerson;

constexpr int kKilled = 137;
[[noreturn]] void killed() { throw gqtest::ProgramEnded{kKilled}; }

class CreationSafetyTest : public edittest::EditTest {
 protected:
  // Karl, whose father Otto is known; the mother is created: Karl, Otto and Anna change.
  std::vector<FixturePerson> karlAndOtto() {
    return {person("Karl Meier", '1', 2), person("Otto Meier", '1', 0, 0, {}, {1})};
  }
  std::vector<FixturePerson> withAnna() {
    FixturePerson otto = person("Otto Meier", '1', 0, 0, {3}, {1});
    otto.marriageDates = {"01.02.1920"};
    otto.marriagePlaces = {"Berlin"};
    FixturePerson anna = person("Anna Meier", 'W', 0, 0, {2}, {1});
    anna.marriageDates = otto.marriageDates;
    anna.marriagePlaces = otto.marriagePlaces;
    return {person("Karl Meier", '1', 2, 3), otto, anna};
  }
  // The keys of creating the mother: the dialog, her name, the marriage with Otto, and
  // " ■ ja" to "Gehören alle Kinder zu dieser Person?".
  void createMother() {
    createIt();
    fields({nullptr, "Anna Meier", nullptr, nullptr});
    fields({"01021920", "Berlin"});
    term.key(tb::kKeyEnter);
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
    for (const std::string& f : linkFaults(readFile("GQ"))) ADD_FAILURE() << f;
  }
};

TEST_F(CreationSafetyTest, EveryFailingWriteOfTheCreationLeavesTheFileAsItWasAndSaysSo) {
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
  for (const Fault& fault : faults) {
    int failed = 0;
    for (long k = 1;; ++k) {
      SCOPED_TRACE(std::string(fault.what) + " " + std::to_string(k));
      // Once without a key for the message: a failure waits there, saying so.
      open(karlAndOtto());
      createMother();
      fault.arm(platform::ioFaults(), k);
      int rc = gqtest::runProgram([] { edit::goToRelative('M'); });
      platform::resetIoFaults();
      expectLinksWhole();
      if (rc == -2) {  // the creation went through
        expectRecords(withAnna());
        EXPECT_EQ(db::database().nextFree, 4);
        EXPECT_EQ(db::database().currentPerson, 3);
        break;
      }
      ASSERT_EQ(rc, -1);
      EXPECT_TRUE(screenContains(
          "Nichts wurde geändert: die Datenbank ist so, wie sie vor dem Befehl war."));
      expectUnchanged();
      db::closeDatabase();
      closeLeftWindows();
      // Once more with the key: the command ends with the file as it was.
      open(karlAndOtto());
      createMother();
      term.key(tb::kKeyEnter);
      fault.arm(platform::ioFaults(), k);
      run([] { edit::goToRelative('M'); });
      platform::resetIoFaults();
      ++failed;
      expectUnchanged();
      EXPECT_EQ(db::database().nextFree, 3);       // the status line counts what is in the file
      EXPECT_EQ(db::database().currentPerson, 1);  // back at Karl
      db::closeDatabase();
      ASSERT_LT(k, 30);
    }
    EXPECT_GE(failed, 2);  // at least the journal and one record, or their flushes
  }
}

TEST_F(CreationSafetyTest, AProgramKilledAtAnyMomentOfTheCreationLeavesEveryLinkMutual) {
  long step = 1;
  for (;; ++step) {
    SCOPED_TRACE(step);
    open(karlAndOtto());
    createMother();
    platform::ioFaults().crash = &killed;
    platform::ioFaults().crashAt = platform::ioFaults().changes + step;
    int rc = gqtest::runProgram([] { edit::goToRelative('M'); });
    platform::resetIoFaults();
    if (rc == -2) {
      expectRecords(withAnna());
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
    EXPECT_TRUE(file == before || file == fileWith(withAnna()));
    expectLinksWhole();
    db::closeDatabase();
    ASSERT_LT(step, 30);
  }
  EXPECT_GE(step, 4);
}

TEST_F(CreationSafetyTest, NothingReachesTheFileWhileTheNewPersonIsBeingEntered) {
  // A program killed during the field entry (or ended by a signal) leaves no trace.
  open(karlAndOtto());
  createIt();
  fields({nullptr, "Anna Meier", nullptr, nullptr});
  EXPECT_EQ(gqtest::runProgram([] { edit::goToRelative('M'); }), -1);  // waits at the marriage
  EXPECT_TRUE(screenContains("Person Nummer 3"));
  expectUnchanged();
  EXPECT_EQ(db::database().nextFree, 3);
}

// ---- links to numbers that no record holds ---------------------------------------------------

TEST_F(CreationSafetyTest, ALinkBeyondTheFileIsNotFollowedAndChangesNothing) {
  struct Case {
    const char* what;
    char kind;
    int slot;  // for a child
    void (*bad)(FixturePerson&, int n);
  };
  const Case cases[] = {
      {"VATER 32767", 'V', 0, [](FixturePerson& p, int) { p.vater = 32767; }},
      {"VATER = N", 'V', 0, [](FixturePerson& p, int n) { p.vater = n; }},
      {"MUTTER -3", 'M', 0, [](FixturePerson& p, int) { p.mutter = -3; }},
      {"partner N", 'A', 0, [](FixturePerson& p, int n) { p.partners = {n}; }},
      {"child N", 'K', 0, [](FixturePerson& p, int n) { p.children = {n}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<FixturePerson> persons = {person("Karl Meier", '1'), person("Eva Lang", 'W')};
    c.bad(persons[0], 3);
    open(persons);
    db::database().badReadNumber = 0;
    run([&] {
      edit::relativesState().childIndex = c.slot;
      edit::goToRelative(c.kind);
    });
    EXPECT_EQ(db::database().currentPerson, 1);
    EXPECT_NE(db::database().badReadNumber, 0);  // the main loop reports it
    view::personZeigen();
    EXPECT_TRUE(screenContains("Person Nummer 1"));
    expectUnchanged();
    db::closeDatabase();
  }
}

// ---- the first empty slot ---------------------------------------------------------------------

TEST_F(CreationSafetyTest, ANewChildOrPartnerGoesIntoTheFirstEmptySlot) {
  struct Case {
    const char* what;
    char kind;
    int childIndex;
    std::vector<int> partners, children;  // of Hans afterwards
  };
  const Case cases[] = {
      {"child slot 6 of two children", 'K', 6, {}, {2, 3, 4}},
      {"B without partners", 'B', -1, {4}, {2, 3}},
      {"C without partners", 'C', -1, {4}, {2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open({person("Hans Meier", '1', 0, 0, {}, {2, 3}), person("Kurt Meier", '1', 1),
          person("Lisa Meier", 'W', 1)});
    createIt();
    fields({nullptr, "Emil Meier", nullptr, nullptr});
    if (c.kind != 'K') {
      fields({nullptr});        // the marriage date
      term.key(tb::kKeyEnter);  // all children are the partner's
    }
    run([&] {
      edit::relativesState().childIndex = c.childIndex;
      edit::goToRelative(c.kind);
    });
    std::string file = readFile("GQ");
    for (std::size_t i = 0; i < 3; ++i) {
      int want = i < c.partners.size() ? c.partners[i] : 0;
      EXPECT_EQ(gqtest::numberAt(file, 1, gqtest::off::PARTNR + 2 * static_cast<int>(i)), want)
          << i;
    }
    for (std::size_t i = 0; i < 16; ++i) {
      int want = i < c.children.size() ? c.children[i] : 0;
      EXPECT_EQ(gqtest::numberAt(file, 1, gqtest::off::KINDER + 2 * static_cast<int>(i)), want)
          << i;
    }
    expectLinksWhole();
    db::closeDatabase();
  }
}

TEST_F(CreationSafetyTest, OnlyAChildLineOrTheLineAfterTheLastChildSelectsAChild) {
  // Two children: the window spans rows 14 to 17, its bottom frame is row 17.
  open({person("Hans Meier", '1', 0, 0, {}, {2, 3}), person("Kurt Meier", '1', 1),
        person("Lisa Meier", 'W', 1)});
  struct Case {
    int y;
    int id;     // 0: nothing
    int index;  // the child slot
  };
  for (Case c :
       {Case{15, 212, 0}, Case{16, 213, 1}, Case{17, 214, 2}, Case{18, 0, -1}, Case{22, 0, -1}}) {
    SCOPED_TRACE(c.y);
    int index = -1;
    EXPECT_EQ(view::linksKlick(20, c.y, index), c.id);
    EXPECT_EQ(index, c.index);
  }
  expectUnchanged();
}

// ---- marking the children that do not belong ------------------------------------------------

std::vector<FixturePerson> hansAndThreeChildren() {
  auto child = [](const char* name, char sex, const char* born) {
    FixturePerson p = person(name, sex, 1);
    p.gebdat = born;
    return p;
  };
  return {person("Hans Meier", '1', 0, 0, {}, {2, 3, 4}), child("Kurt Meier", '1', "01.01.1950"),
          child("Lisa Meier", 'W', "01.01.1952"), child("Paul Meier", '1', "01.01.1955")};
}

TEST_F(CreationSafetyTest, AMarkedChildLosesTheNewMotherWhateverHerName) {
  // Her NAME is left empty: no sex can be told from it, but she fills the MUTTER slot.
  open(hansAndThreeChildren());
  createIt();
  fields({nullptr, nullptr, nullptr, nullptr});
  fields({nullptr});                         // no marriage date
  term.keys({tb::kKeyDown, tb::kKeyEnter});  // " ■ nein"
  term.key(tb::kKeyEnter);                   // the message about the marking
  term.move(20, 16).click(20, 16);           // Lisa's line
  term.key(tb::kKeyEnter);
  run([] { edit::goToRelative('A'); });
  std::vector<FixturePerson> want = hansAndThreeChildren();
  want[0].partners = {5};
  want[1].mutter = 5;
  want[3].mutter = 5;
  want.push_back(person("", 0, 0, 0, {1}, {2, 0, 4}));
  expectRecords(want);
  expectLinksWhole();
}

TEST_F(CreationSafetyTest, WithoutAMouseTheKeyboardPointerMarksTheChildren) {
  term.mouse = false;
  open(hansAndThreeChildren());
  view::ViewState& v = view::viewState();
  v.keyboardPointer = true;
  v.pointerX = 40;
  v.pointerY = 4;
  createIt();
  fields({nullptr, "Eva Meier", nullptr, nullptr});
  fields({nullptr});
  term.keys({tb::kKeyDown, tb::kKeyEnter, tb::kKeyEnter});  // " ■ nein", the message
  for (int i = 0; i < 12; ++i) term.key(tb::kKeyDown);      // row 16: Lisa's line
  EXPECT_EQ(gqtest::runProgram([] { edit::goToRelative('A'); }), -1);
  EXPECT_EQ(screenAt(1, 24, 52), "Hier können Sie die Verbindung zum 2. Kind löschen! ");
  EXPECT_EQ(screenAt(40, 16, 1), "_");  // the pointer stands on her line
  db::closeDatabase();
  closeLeftWindows();

  open(hansAndThreeChildren());
  v.keyboardPointer = true;
  v.pointerX = 40;
  v.pointerY = 4;
  createIt();
  fields({nullptr, "Eva Meier", nullptr, nullptr});
  fields({nullptr});
  term.keys({tb::kKeyDown, tb::kKeyEnter, tb::kKeyEnter});
  for (int i = 0; i < 12; ++i) term.key(tb::kKeyDown);
  term.key(tb::kKeyEnter);                             // marks Lisa
  for (int i = 0; i < 4; ++i) term.key(tb::kKeyDown);  // row 20, below the children
  term.key(tb::kKeyEnter);                             // RETURN there ends the marking
  run([] { edit::goToRelative('A'); });
  std::vector<FixturePerson> want = hansAndThreeChildren();
  want[0].partners = {5};
  want[1].mutter = 5;
  want[3].mutter = 5;
  want.push_back(person("Eva Meier", 'W', 0, 0, {1}, {2, 0, 4}));
  expectRecords(want);
}

}  // namespace
