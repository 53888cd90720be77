// kin_support.h — what the kinship tests share: family files built byte by byte, a report
// written to a file without dialogs, its text as readable lines (report_text.h), and golden
// files.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/db.h"
#include "fixture_db.h"
#include "gq_test.h"
#include "output/output.h"
#include "report_text.h"

namespace kintest {

using gqtest::FixturePerson;
using gqtest::expectGolden;
using gqtest::fixture::person;

class KinTest : public gqtest::GqTest {
 protected:
  void openFamily(const std::vector<FixturePerson>& persons, int current = 1) {
    gqtest::writeDatabase(persons);
    ASSERT_EQ(gqtest::runProgram([] { db::openDatabase(); }), -2);
    db::database().currentPerson = current;
    db::readCurrent();
  }

  // Opens "bericht.txt" without dialogs, as a file "breit" without control characters.
  static void openReportFile() {
    output::OutputRequest request;
    request.fileName = "bericht.txt";
    ASSERT_EQ(output::openOutputTo(request), '0');
  }

  // The lines of a file written in DOS text mode (UTF-8, without the line ends); a form feed
  // at the very end is left out.
  static std::vector<std::string> lines(std::string bytes) {
    if (!bytes.empty() && bytes.back() == '\f') bytes.pop_back();
    return gqtest::textLines(bytes);
  }

  // The bytes as readable text: UTF-8, "|" before each line end, a form feed as <FF>.
  static std::string readable(const std::string& bytes) { return gqtest::readableText(bytes); }
};

}  // namespace kintest
