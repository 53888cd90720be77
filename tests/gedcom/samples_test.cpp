// samples_test.cpp — the GEDCOM files of other programs (tests/gedcom/data/samples) each
// import into a new database without a crash, with the persons and links they hold, an
// extra-information file for what does not fit, and a report.
#include <gtest/gtest.h>

#include "fixture_db.h"
#include "gedcom_support.h"
#include "platform/cp437.h"

namespace {

using gedcomtest::GedcomTest;
using gqtest::numberAt;
using gqtest::textAt;
namespace off = gqtest::off;

struct Sample {
  const char* file;
  int persons;
  int families;
};

constexpr Sample kSamples[] = {
    {"samples/ansel-lf.ged", 35, 1},       {"samples/ansi-cp1252-ftm17.ged", 178, 113},
    {"samples/calendar-dates.ged", 11, 0}, {"samples/comprehensive.ged", 7, 3},
    {"samples/cont-conc.ged", 2, 0},       {"samples/family-structure-variants.ged", 5, 5},
    {"samples/minimal.ged", 1, 0},         {"samples/utf16le.ged", 3, 2},
    {"samples/utf8-bom.ged", 3, 2},        {"samples/utf8-unicode.ged", 10, 0},
    {"samples/vendor-gramps.ged", 5, 2},   {"samples/vendor-paf5.ged", 33, 14},
};

class Samples : public GedcomTest, public ::testing::WithParamInterface<Sample> {};

TEST_P(Samples, ImportWithTheirPersonsAndAReport) {
  const Sample& s = GetParam();
  gedcom::ImportResult r = importData(s.file);
  ASSERT_EQ(r.status, gedcom::Status::ok) << platform::cp437ToUtf8(r.message);
  EXPECT_EQ(r.persons, s.persons);
  EXPECT_EQ(r.families, s.families);
  EXPECT_EQ(r.firstPerson, 1);
  EXPECT_EQ(db::database().nextFree, r.persons + 1);
  std::string file = databaseFile();
  EXPECT_EQ(file.size(), 14u + 582u * static_cast<std::size_t>(r.persons));
  for (int n = 1; n <= r.persons; ++n) EXPECT_NE(textAt(file, n, off::NAME, 35), "") << n;
  EXPECT_TRUE(fileThere(gedcom::kReportName));
}

INSTANTIATE_TEST_SUITE_P(AllSamples, Samples, ::testing::ValuesIn(kSamples));

}  // namespace
