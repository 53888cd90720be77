// cli_support.h — what the command-line tests share: a small family built byte by byte, the
// real program run in the test's folder with standard input, output and error redirected, and
// the lines of a report file.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "db/db.h"
#include "fixture_db.h"
#include "gq_test.h"
#include "platform/cp437.h"

namespace clitest {

using gqtest::FixturePerson;

inline FixturePerson person(const std::string& name, char sex, const std::string& born, int vater,
                            int mutter, std::vector<int> partners, std::vector<int> children) {
  return gqtest::fixture::person(name, sex, vater, mutter, std::move(partners),
                                 std::move(children), born);
}

// Three generations: Karl Stamm and Anna Müller with their parents' side, two children, a
// son-in-law and a grandson; names with umlauts and an ß.
inline std::vector<FixturePerson> family() {
  std::vector<FixturePerson> f = {
      person("Karl Stamm", '1', "01.02.1900", 3, 4, {2}, {5, 6}),
      person("Anna Müller", 'W', "03.04.1902", 0, 0, {1}, {5, 6}),
      person("Otto Stamm", '1', "12.06.1870", 0, 0, {4}, {1}),
      person("Eva Berg", 'W', "??.??.1872", 0, 0, {3}, {1}),
      person("Paul Stamm", '1', "24.12.1925", 1, 2, {}, {}),
      person("Grete Stamm", 'W', "07.07.1927", 1, 2, {7}, {8}),
      person("Hans Weiß", '1', "15.03.1924", 0, 0, {6}, {8}),
      person("Jörg Weiß", '1', "30.09.1950", 7, 6, {}, {}),
  };
  f[0].marriageDates = {"20.05.1924"};
  f[1].marriageDates = {"20.05.1924"};
  f[0].ortgeb = "Köln";
  f[2].stedat = "01.01.1940";
  f[7].ortgeb = "Düsseldorf";
  return f;
}

struct Outcome {
  int status = -1;
  std::string out, err;
};

class CliTest : public gqtest::GqTest {
 public:
  // Runs the program (arguments already quoted for the shell) in the test's folder, or in
  // the folder given, without a terminal: no TERM, standard input from /dev/null.
  Outcome gq(const std::string& args, const std::string& folder = "") {
    std::string cmd = "cd '" + (folder.empty() ? dir : folder) +
                      "' && env -u GQ -u TERM -u GQ_TEXT '" + std::string(GQ_BINARY_DIR) +
                      "/gqprog' " + args + " >'" + dir + "/.out' 2>'" + dir + "/.err' </dev/null";
    int rc = std::system(cmd.c_str());
    Outcome r;
    r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    r.out = readFile(".out");
    r.err = readFile(".err");
    std::remove((dir + "/.out").c_str());
    std::remove((dir + "/.err").c_str());
    return r;
  }

  // The family in "GQ", opened in this process (for the menu commands), current person p.
  void openFamily(int current = 1) {
    gqtest::writeDatabase(family());
    ASSERT_EQ(gqtest::runProgram([] { db::openDatabase(); }), -2);
    db::database().currentPerson = current;
    db::readCurrent();
  }
  void setCurrent(int p) {
    db::database().currentPerson = p;
    db::readCurrent();
  }

  // A report file of the menu (CP437, CR LF) as the command line writes it by default:
  // UTF-8 with LF.
  static std::string asUtf8Lines(const std::string& cp437) {
    std::string text = platform::cp437ToUtf8(cp437);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
      out.push_back(text[i]);
    }
    return out;
  }
};

}  // namespace clitest
