// gedcom_support.h — what the GEDCOM tests share: the fixture files in tests/gedcom/data, a
// reporter that answers the fault question as told and remembers what it was asked, and a
// test fixture with a fresh folder and database.
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "db/db.h"
#include "exchange/gedcom/gedcom.h"
#include "gq_test.h"
#include "platform/files.h"

namespace gedcomtest {

inline std::string dataPath(const std::string& name) {
  return std::string(GQ_SOURCE_DIR) + "/tests/gedcom/data/" + name;
}

inline std::string dataBytes(const std::string& name) {
  std::ifstream in(dataPath(name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class TestReporter : public gedcom::Reporter {
 public:
  bool skipFaults(const std::vector<gedcom::Fault>& faults) override {
    ++asked;
    seen = faults;
    return skip;
  }
  void progress(int) override { ++progressCalls; }
  bool skip = true;
  int asked = 0;
  int progressCalls = 0;
  std::vector<gedcom::Fault> seen;
};

// A fresh folder with a new, empty database open.
class GedcomTest : public gqtest::GqTest {
 protected:
  void SetUp() override {
    gqtest::GqTest::SetUp();
    ASSERT_TRUE(db::openDatabase());
  }
  void TearDown() override {
    db::closeDatabase();
    gqtest::GqTest::TearDown();
  }

  // Writes text as in.ged and imports it.
  gedcom::ImportResult importText(const std::string& text, const std::string& name = "in.ged") {
    writeFile(name, text);
    return gedcom::importGedcom(name, reporter);
  }
  gedcom::ImportResult importData(const std::string& dataName) {
    writeFile("in.ged", dataBytes(dataName));
    return gedcom::importGedcom("in.ged", reporter);
  }
  // Record n of the database file as read from the file itself.
  static std::string databaseFile() { return readFile("GQ"); }

  TestReporter reporter;
};

}  // namespace gedcomtest
