// launcher_e2e_test.cpp — the launcher bin/gq as installed (bin/gq, bin/gqprog,
// share/gq/HELP and NAMEN), with a stand-in program that records what it was given:
// the variable, the arguments, the exit code, and the data files it puts in place.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tmux_session.h"

namespace {

namespace fs = std::filesystem;
using e2e::shellQuote;
using e2e::TempFolder;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

void setAge(const fs::path& path, std::chrono::hours age) {
  fs::last_write_time(path, fs::file_time_type::clock::now() - age);
}

// An installed launcher with a stand-in program; runs it in a working folder of its own.
class LauncherE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::path root = install.path();
    fs::create_directories(root / "bin");
    fs::create_directories(root / "share/gq");
    fs::copy_file(GQ_SOURCE_DIR "/bin/gq", root / "bin/gq");
    writeFile(root / "bin/gqprog",
              "#!/bin/sh\n"
              "{ printf 'GQ=%s\\n' \"${GQ-unset}\"; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; "
              "done; } > program.out\n"
              "exit \"${FAKE_EXIT:-0}\"\n");
    fs::permissions(root / "bin/gqprog", fs::perms::owner_all, fs::perm_options::add);
    writeFile(shippedHelp(), "shipped help\r\n");
    writeFile(shippedNames(), "shipped names\r\n");
    setAge(shippedHelp(), std::chrono::hours(24));
    setAge(shippedNames(), std::chrono::hours(24));
  }

  fs::path shippedHelp() const { return fs::path(install.path()) / "share/gq/HELP"; }
  fs::path shippedNames() const { return fs::path(install.path()) / "share/gq/NAMEN"; }

  // Runs the launcher with the arguments; its exit code.
  int run(const std::vector<std::string>& args, int programExit = 0) {
    std::string command = "cd " + shellQuote(work.path()) +
                          " && env -u GQ -u GQ_PROGRAM FAKE_EXIT=" + std::to_string(programExit) +
                          " " + shellQuote(install.path() + "/bin/gq");
    for (const std::string& a : args) command += " " + shellQuote(a);
    command += " >launcher.out 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string workFile(const std::string& name) const { return readFile(work.file(name)); }

  TempFolder install;
  TempFolder work;
};

TEST_F(LauncherE2E, SetsTheVariablePassesArgumentsAndExitCodes) {
  struct Case {
    std::vector<std::string> args;
    int programExit;
    std::string seen;
  };
  const Case cases[] = {
      {{}, 0, "GQ=XPBR\n"},
      {{"WORT", "7"}, 0, "GQ=XPBR\n[WORT]\n[7]\n"},
      {{"a b", "$HOME", "*", "x'y"}, 0, "GQ=XPBR\n[a b]\n[$HOME]\n[*]\n[x'y]\n"},
      {{}, 1, "GQ=XPBR\n"},
      {{}, 2, "GQ=XPBR\n"},
      {{}, 3, "GQ=XPBR\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seen + " exit " + std::to_string(c.programExit));
    EXPECT_EQ(run(c.args, c.programExit), c.programExit) << workFile("launcher.out");
    EXPECT_EQ(workFile("program.out"), c.seen);
  }
}

TEST_F(LauncherE2E, OptionsAreABatchJobOfTheProgramItself) {
  for (int code : {0, 1, 2}) {
    EXPECT_EQ(run({"--statistik", "--db", "x"}, code), code);
    EXPECT_EQ(workFile("program.out"), "GQ=unset\n[--statistik]\n[--db]\n[x]\n");
    EXPECT_EQ(workFile("launcher.out"), "");  // no batch file looked for after 1 or 2
  }
  EXPECT_FALSE(fs::exists(work.file("HELP")));
  EXPECT_FALSE(fs::exists(work.file("NAMEN")));
}

TEST_F(LauncherE2E, DbAloneStartsTheScreenInThatFolder) {
  fs::create_directory(work.file("ahnen"));
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--db", "ahnen"}, std::vector<std::string>{"--db=ahnen"}}) {
    fs::remove(work.file("ahnen/program.out"));
    ASSERT_EQ(run(args), 0) << workFile("launcher.out");
    EXPECT_EQ(workFile("ahnen/program.out"), "GQ=XPBR\n");
    EXPECT_EQ(workFile("ahnen/HELP"), "shipped help\r\n");
  }
  EXPECT_FALSE(fs::exists(work.file("HELP")));
  EXPECT_EQ(run({"--db", "fehlt"}), 1);
  EXPECT_EQ(workFile("launcher.out"), "gq: Den Ordner 'fehlt' gibt es nicht.\n");
}

TEST_F(LauncherE2E, PutsTheShippedDataFilesInAnEmptyFolder) {
  ASSERT_EQ(run({}), 0) << workFile("launcher.out");
  EXPECT_EQ(workFile("HELP"), "shipped help\r\n");
  EXPECT_EQ(workFile("NAMEN"), "shipped names\r\n");
}

TEST_F(LauncherE2E, RefreshesAnOlderHelpButNeverTheNames) {
  writeFile(work.file("HELP"), "old help\r\n");
  writeFile(work.file("NAMEN"), "the user's names\r\n");
  setAge(work.file("HELP"), std::chrono::hours(48));
  setAge(work.file("NAMEN"), std::chrono::hours(48));
  ASSERT_EQ(run({}), 0) << workFile("launcher.out");
  EXPECT_EQ(workFile("HELP"), "shipped help\r\n");
  EXPECT_EQ(workFile("NAMEN"), "the user's names\r\n");
}

TEST_F(LauncherE2E, KeepsANewerHelpAndMatchesNamesIgnoringCase) {
  writeFile(work.file("help"), "newer help\r\n");
  writeFile(work.file("namen"), "lower-case names\r\n");
  ASSERT_EQ(run({}), 0) << workFile("launcher.out");
  EXPECT_EQ(workFile("help"), "newer help\r\n");
  EXPECT_EQ(workFile("namen"), "lower-case names\r\n");
  EXPECT_EQ(work.names(), (std::vector<std::string>{"help", "launcher.out", "namen",
                                                    "program.out"}));

  setAge(work.file("help"), std::chrono::hours(48));
  ASSERT_EQ(run({}), 0) << workFile("launcher.out");
  EXPECT_EQ(workFile("help"), "shipped help\r\n");  // refreshed under its own spelling
}

}  // namespace
