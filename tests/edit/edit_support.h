// edit_support.h — the set-up shared by the command tests of field entry and relatives: a
// database built byte by byte, opened as the program opens it, a small first-name table for
// the sex, the keys that answer the dialogs and fields, and a record-by-record file check.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <utility>
#include <string>
#include <vector>

#include "db/db.h"
#include "fixture_db.h"
#include "gq_test.h"
#include "platform/cp437.h"
#include "shell/view/view.h"

namespace edittest {

using gqtest::FixturePerson;

// Offsets the shared fixture does not name.
namespace offx {
constexpr int PLZGEB = 67, PLZSTE = 110, ORTSTE = 117, HEIORT2 = 236, HEIORT3 = 267;
}

// The sex by the first name, as the dictionary would give it for these test names.
inline char sexByFirstName(char* name) {
  static const char* const kWomen[] = {"Anna", "Eva", "Lisa", "Maria", "Emma", "Rosa"};
  std::string first(name, strnlen(name, 35));
  first = first.substr(0, first.find(' '));
  if (first.empty()) return 0;
  for (const char* w : kWomen) {
    if (first == w) return 'W';
  }
  return '1';
}

// A record of the fixture with a text written at an offset (UTF-8 in, CP437 stored).
inline std::string withText(std::string record, int offset, int size, const std::string& utf8) {
  std::string t = gqtest::cp(utf8);
  std::memset(record.data() + offset, 0, static_cast<std::size_t>(size));
  for (int i = 0; i < size - 1 && i < static_cast<int>(t.size()); ++i) record[offset + i] = t[i];
  return record;
}

class EditTest : public gqtest::GqTest {
 protected:
  // Writes "GQ" from the persons and opens it with `current` shown, as the program starts;
  // a test may open a new file after a finished command.
  void open(const std::vector<FixturePerson>& persons, int current = 1) {
    tb::MausInit();  // the mouse, as at start-up
    gqtest::writeDatabase(persons);
    before = readFile("GQ");
    ASSERT_TRUE(db::openDatabase());
    db::database().currentPerson = current;
    db::readCurrent();
    view::hooks().sexFromName = &sexByFirstName;
    if (view::viewState().person != tb::kNoWindow) view::closeMainWindows();  // opened again
    ASSERT_TRUE(view::createMainWindows());
    view::personZeigen();
  }

  // Queues the answers to fields in place: a text is typed and ended with Enter, nullptr
  // is Esc.
  void fields(std::initializer_list<const char*> answers) {
    for (const char* a : answers) {
      if (a == nullptr) {
        term.key(tb::kKeyEsc);
      } else {
        term.type(a).key(tb::kKeyEnter);
      }
    }
  }
  // The first option of the creation dialog, which starts on " ■ Abbruch".
  void createIt() { term.keys({tb::kKeyUp, tb::kKeyUp, tb::kKeyUp, tb::kKeyEnter}); }
  // A choice dialog answered with the option `index` (0-based) from option `start`.
  void choose(int start, int index) {
    for (int i = start; i < index; ++i) term.key(tb::kKeyDown);
    for (int i = start; i > index; --i) term.key(tb::kKeyUp);
    term.key(tb::kKeyEnter);
  }

  // Runs a command to its end; fails when it waited for more or left keys unused.
  template <typename F>
  void run(F&& command) {
    EXPECT_EQ(gqtest::runProgram(command), -2) << "the command waited for more input";
    EXPECT_TRUE(term.scriptDone()) << term.scriptLeft() << " inputs were not used";
  }

  // The file must hold the unchanged header and exactly these records, byte for byte.
  void expectRecords(const std::vector<std::string>& records) {
    std::string file = readFile("GQ");
    ASSERT_EQ(file.size(), 14u + 582u * records.size());
    EXPECT_EQ(file.substr(0, 14), before.substr(0, 14));
    for (std::size_t n = 0; n < records.size(); ++n) {
      std::string got = file.substr(14 + 582 * n, 582);
      if (got == records[n]) continue;
      std::size_t at = 0;
      while (got[at] == records[n][at]) ++at;
      ADD_FAILURE() << "record " << n + 1 << " differs first at offset " << at << ": got byte "
                    << int(static_cast<unsigned char>(got[at])) << ", want "
                    << int(static_cast<unsigned char>(records[n][at]));
    }
  }
  void expectRecords(const std::vector<FixturePerson>& persons) {
    std::vector<std::string> r;
    for (const FixturePerson& p : persons) r.push_back(gqtest::recordBytes(p));
    expectRecords(r);
  }
  void expectUnchanged() { EXPECT_EQ(readFile("GQ"), before); }

  std::string statusRow() { return screenAt(2, 24, 78); }

  std::string before;  // the file as written by the test
};

using gqtest::linkFaults;

using gqtest::fixture::person;  // a person of the fixture in one line

}  // namespace edittest
