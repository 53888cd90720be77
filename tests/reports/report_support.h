// report_support.h — what the report tests share: a family file built byte by byte, a report
// written to a file without dialogs, and its text (report_text.h) compared with a golden file.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "db/db.h"
#include "fixture_db.h"
#include "gq_test.h"
#include "output/output.h"
#include "report_text.h"

namespace reporttest {

using gqtest::expectGolden;
using gqtest::FixturePerson;
using gqtest::fixture::person;

class ReportTest : public gqtest::GqTest {
 protected:
  void SetUp() override {
    GqTest::SetUp();
    unsetenv("GQ_LPT1");
    helpAsked().clear();
    ui::services().showHelp = [](std::string_view k) { helpAsked().emplace_back(k); };
  }
  void TearDown() override {
    unsetenv("GQ_LPT1");
    ui::services().showHelp = nullptr;
    GqTest::TearDown();
  }
  static std::vector<std::string>& helpAsked() {
    static std::vector<std::string> asked;
    return asked;
  }
  void openFamily(const std::vector<FixturePerson>& persons, int current = 1) {
    gqtest::writeDatabase(persons);
    ASSERT_EQ(gqtest::runProgram([] { db::openDatabase(); }), -2);
    db::database().currentPerson = current;
    db::readCurrent();
  }

  // Opens "bericht.txt" without dialogs, as a file "breit" without control characters.
  static void openReportFile(int width = output::kWide) {
    output::OutputRequest request;
    request.fileName = "bericht.txt";
    request.printWidth = width;
    ASSERT_EQ(output::openOutputTo(request), '0');
  }

  // The bytes of a finished report as readable text: UTF-8, one "|" before each line end,
  // a form feed shown as <FF>.
  static std::string readable(const std::string& bytes) { return gqtest::readableText(bytes); }

  // The lines of a report file without the line ends.
  static std::vector<std::string> lines(const std::string& bytes) {
    return gqtest::textLines(bytes);
  }
};

}  // namespace reporttest
