// gq_test.cpp — the test fixture and screen helpers.
#include "gq_test.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/state_registry.h"
#include "report_text.h"

namespace gqtest {

namespace {
[[noreturn]] void throwOnEnd(int code) { throw ProgramEnded{code}; }
}  // namespace

void GqTest::SetUp() {
  char buf[4096];
  oldDir_ = getcwd(buf, sizeof buf) != nullptr ? buf : ".";
  std::string templ = (std::filesystem::temp_directory_path() / "gqtest.XXXXXX").string();
  char* made = mkdtemp(templ.data());
  ASSERT_NE(made, nullptr);
  dir = made;
  ASSERT_EQ(chdir(dir.c_str()), 0);
  platform::resetAllState();
  platform::resetIoFaults();
  platform::DateTime t;
  t.day = 22;
  t.month = 12;
  t.year = 2026;
  t.hour = 10;
  platform::useFakeClock(t);
  platform::setEndHook(&throwOnEnd);
  unsetenv("GQ_NOMOUSE");
  ASSERT_TRUE(tb::ToolboxStart(&term));
}

void GqTest::TearDown() {
  tb::ToolboxStop();
  tb::ToolboxReset();
  platform::setCleanupHook(nullptr);
  platform::resetIoFaults();
  platform::useRealClock();
  if (chdir(oldDir_.c_str()) != 0) {
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

std::string GqTest::screenRow(int y) {
  std::string bytes;
  for (int x = 0; x < tb::kCols; ++x) bytes.push_back(static_cast<char>(tb::ScrLesen(x, y).ch));
  return platform::cp437ToUtf8(bytes, true);
}

std::string GqTest::screenAt(int x, int y, int length) {
  std::string bytes;
  for (int i = x; i < x + length && i < tb::kCols; ++i) {
    bytes.push_back(static_cast<char>(tb::ScrLesen(i, y).ch));
  }
  return platform::cp437ToUtf8(bytes, true);
}

std::string GqTest::screenText() {
  std::string out;
  for (int y = 0; y < tb::kRows; ++y) out += screenRow(y) + "|\n";
  return out;
}

std::uint8_t GqTest::attrAt(int x, int y) { return tb::ScrLesen(x, y).attr; }

bool GqTest::screenContains(std::string_view utf8) {
  return screenText().find(std::string(utf8)) != std::string::npos;
}

std::string GqTest::readFile(const std::string& name) {
  std::string out;
  platform::readWholeFile(name, out);
  return out;
}

void GqTest::writeFile(const std::string& name, const std::string& bytes) {
  ASSERT_TRUE(platform::writeWholeFile(name, bytes));
}

bool GqTest::fileThere(const std::string& name) { return platform::fileExists(name); }

std::string cp(std::string_view utf8) { return platform::utf8ToCp437(utf8); }

void expectGoldenScreen(const std::string& name) { expectGolden(name, GqTest::screenText()); }

}  // namespace gqtest
