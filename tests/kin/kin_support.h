// kin_support.h — what the kinship tests share: family files built byte by byte, a report
// written to a file without dialogs, its text as readable lines, and golden files.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "db/db.h"
#include "fixture_db.h"
#include "gq_test.h"
#include "output/output.h"
#include "platform/cp437.h"

namespace kintest {

using gqtest::FixturePerson;

inline FixturePerson person(const std::string& name, char sex, int vater = 0, int mutter = 0,
                            std::vector<int> partners = {}, std::vector<int> children = {},
                            const std::string& born = "") {
  FixturePerson p;
  p.name = name;
  p.sex = sex;
  p.vater = vater;
  p.mutter = mutter;
  p.partners = std::move(partners);
  p.children = std::move(children);
  p.gebdat = born;
  return p;
}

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
    output::OutputSpec spec;
    spec.fileName = "bericht.txt";
    ASSERT_EQ(output::openOutputTo(spec), '0');
  }

  // The lines of a file written in DOS text mode (UTF-8, without the line ends); a form feed
  // at the very end is left out.
  static std::vector<std::string> lines(std::string bytes) {
    if (!bytes.empty() && bytes.back() == '\f') bytes.pop_back();
    std::vector<std::string> out;
    std::string text = platform::cp437ToUtf8(bytes);
    std::size_t start = 0;
    for (std::size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2) {
      out.push_back(text.substr(start, at - start));
    }
    if (start < text.size()) out.push_back(text.substr(start));
    return out;
  }

  // The bytes as readable text: UTF-8, "|" before each line end, a form feed as <FF>.
  static std::string readable(const std::string& bytes) {
    std::string utf8 = platform::cp437ToUtf8(bytes);
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
      if (utf8[i] == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') {
        out += "|\n";
        ++i;
      } else if (utf8[i] == '\f') {
        out += "<FF>";
      } else {
        out.push_back(utf8[i]);
      }
    }
    return out;
  }
};

// Compares text with tests/golden/<name>.txt; UPDATE_GOLDEN=1 rewrites the file.
inline void expectGolden(const std::string& name, const std::string& text) {
  std::string path = std::string(GQ_SOURCE_DIR) + "/tests/golden/" + name + ".txt";
  const char* update = std::getenv("UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    std::ofstream(path, std::ios::binary) << text;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(expected.str(), text) << "output differs from " << path
                                  << " (rerun with UPDATE_GOLDEN=1 after review)";
}

}  // namespace kintest
