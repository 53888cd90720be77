// gq_test.h — the fixture of the command tests: a fresh temporary working folder, a fake
// clock (22.12.2026 10:00:00), all module state reset, and the Toolbox on a headless terminal.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "shell/toolbox/headless_terminal.h"

namespace gqtest {

// The program ended (through platform::endProgram) with this exit code.
struct ProgramEnded {
  int code;
};

// Runs body; returns the exit code if the program ended, -1 if the script ran out, -2 if
// body simply returned.
template <typename F>
int runProgram(F&& body) {
  try {
    body();
  } catch (const ProgramEnded& e) {
    return e.code;
  } catch (const tb::ScriptExhausted&) {
    return -1;
  }
  return -2;
}

class GqTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  tb::HeadlessTerminal term;
  std::string dir;  // the working folder of the test

 private:
  std::string oldDir_;

 public:
  // The virtual screen as the user sees it (UTF-8), read cell by cell.
  static std::string screenRow(int y);
  static std::string screenText();  // rows ended by "|\n"
  static std::string screenAt(int x, int y, int length);  // cells x .. x + length - 1 of row y
  static std::uint8_t attrAt(int x, int y);
  static bool screenContains(std::string_view utf8);

  // Files of the working folder.
  static std::string readFile(const std::string& name);
  static void writeFile(const std::string& name, const std::string& bytes);
  static bool fileThere(const std::string& name);

};

// Compares the screen with tests/golden/<name>.txt; UPDATE_GOLDEN=1 rewrites the file.
void expectGoldenScreen(const std::string& name);

// UTF-8 → CP437 for expected texts.
std::string cp(std::string_view utf8);

}  // namespace gqtest
