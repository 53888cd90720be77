// roundtrip_test.cpp — the export of a family built byte by byte, compared line by line with
// the reference file; its import into an empty folder gives the same records and the same
// extra-information files; and the file GRAMPS wrote from that export (a real peer program)
// imports into the same database again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <set>
#include <string>

#include "gedcom_support.h"
#include "platform/cp437.h"

namespace {

using gedcomtest::dataBytes;
using gedcomtest::roundTripExtraFiles;
using gedcomtest::roundTripFamily;

class RoundTrip : public gqtest::GqTest {
 protected:
  void SetUp() override {
    gqtest::GqTest::SetUp();
    original = gedcomtest::databaseOf(roundTripFamily());
    writeFile("GQ", original);
    for (const auto& [name, bytes] : roundTripExtraFiles()) writeFile(name, bytes);
    ASSERT_TRUE(db::openDatabase());
  }
  void TearDown() override {
    db::closeDatabase();
    gqtest::GqTest::TearDown();
  }

  gedcom::ExportResult exportFamily() { return gedcom::exportGedcom("family.ged", reporter); }

  // Imports bytes as a GEDCOM file into a new database in the folder "neu"; the database bytes.
  std::string importIntoEmptyFolder(const std::string& gedcomBytes) {
    db::closeDatabase();
    EXPECT_EQ(mkdir("neu", 0755), 0);
    EXPECT_EQ(chdir("neu"), 0);
    writeFile("in.ged", gedcomBytes);
    EXPECT_TRUE(db::openDatabase());
    gedcom::ImportResult r = gedcom::importGedcom("in.ged", reporter);
    EXPECT_EQ(r.status, gedcom::Status::ok) << platform::cp437ToUtf8(r.message);
    EXPECT_EQ(r.persons, 11);
    return readFile("GQ");
  }

  // The extra-information files in the current folder.
  static std::set<std::string> extraFiles() {
    std::set<std::string> prs;
    for (const std::string& f : platform::fileNames()) {
      if (f.rfind("PRS", 0) == 0) prs.insert(f);
    }
    return prs;
  }

  gedcomtest::TestReporter reporter;
  std::string original;
};

TEST_F(RoundTrip, TheExportIsTheReferenceFile) {
  gedcom::ExportResult r = exportFamily();
  ASSERT_EQ(r.status, gedcom::Status::ok);
  EXPECT_EQ(r.persons, 11);
  EXPECT_EQ(r.families, 5);
  EXPECT_EQ(
      r.message,
      gqtest::cp("11 Personen und 5 Familien wurden in die Datei\n'family.ged' geschrieben."));
  std::string got = readFile("family.ged");
  EXPECT_EQ(got, dataBytes("family-export.ged"));
  // The rules a validator checks: lines end with CR LF, no line is longer than 255
  // characters, every cross-reference is defined once and every pointer has its record.
  std::set<std::string> defined, used;
  std::size_t start = 0;
  while (start < got.size()) {
    std::size_t end = got.find("\r\n", start);
    ASSERT_NE(end, std::string::npos);
    std::string line = got.substr(start, end - start);
    EXPECT_LE(line.size(), 255u) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos);
    if (line.size() > 2 && line[2] == '@') {
      EXPECT_TRUE(defined.insert(line.substr(2, line.find('@', 3) - 1)).second) << line;
    }
    std::size_t at = line.find(" @", 2);
    if (line[0] != '0' && at != std::string::npos && line.back() == '@')
      used.insert(line.substr(at + 1));
    start = end + 2;
  }
  for (const std::string& x : used) EXPECT_TRUE(defined.count(x)) << x;
  EXPECT_FALSE(fileThere("family.ged.gq-neu"));
}

TEST_F(RoundTrip, AFailedExportKeepsTheOldFileAndLeavesNothingBehind) {
  for (int kind = 0; kind < 2; ++kind) {
    SCOPED_TRACE(kind == 0 ? "disk full" : "flush fails");
    writeFile("family.ged", "the old export");
    platform::resetIoFaults();
    if (kind == 0) {
      platform::ioFaults().diskFull = true;
      platform::ioFaults().failWriteAt = 1;
    } else {
      platform::ioFaults().failSyncAt = 1;
    }
    gedcom::ExportResult r = exportFamily();
    platform::resetIoFaults();
    EXPECT_EQ(r.status, gedcom::Status::writeFailed);
    EXPECT_EQ(r.message,
              gqtest::cp("Die Datei 'family.ged' konnte nicht geschrieben werden (Platte voll?)!"));
    EXPECT_EQ(readFile("family.ged"), "the old export");
    EXPECT_FALSE(fileThere("family.ged.gq-neu"));
  }
}

TEST_F(RoundTrip, ImportOfTheExportGivesTheSameRecordsAndFiles) {
  ASSERT_EQ(exportFamily().status, gedcom::Status::ok);
  std::string exported = readFile("family.ged");
  std::string copy = importIntoEmptyFolder(exported);
  ASSERT_EQ(copy.size(), original.size());
  for (int n = 1; n <= 11; ++n) {
    EXPECT_EQ(copy.substr(14 + (n - 1) * 582, 582), original.substr(14 + (n - 1) * 582, 582))
        << "person " << n;
  }
  for (const auto& [name, bytes] : roundTripExtraFiles()) EXPECT_EQ(readFile(name), bytes) << name;
  EXPECT_EQ(extraFiles(), (std::set<std::string>{"PRS00001.dat", "PRS00007.dat"}));
  EXPECT_EQ(reporter.asked, 0);
}

// GRAMPS moves the notes into records of their own, the address into a place, writes "DIV Y"
// as a TYPE, our mark for parents who are not partners as an event, and adds change dates.
TEST_F(RoundTrip, TheFileGrampsWroteGivesTheSameRecordsAgain) {
  std::string copy = importIntoEmptyFolder(dataBytes("gramps-family.ged"));
  ASSERT_EQ(copy.size(), original.size());
  for (int n = 1; n <= 11; ++n) {
    EXPECT_EQ(copy.substr(14 + (n - 1) * 582, 582), original.substr(14 + (n - 1) * 582, 582))
        << "person " << n;
  }
  for (const auto& [name, bytes] : roundTripExtraFiles()) EXPECT_EQ(readFile(name), bytes) << name;
  EXPECT_EQ(extraFiles(), (std::set<std::string>{"PRS00001.dat", "PRS00007.dat"}));
  EXPECT_EQ(reporter.asked, 0);
}

}  // namespace
