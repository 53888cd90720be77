// install_e2e_test.cpp — "make install DESTDIR=…" into a temporary folder: the files in their
// places, the installed gq working from another folder without the source tree (its version,
// a batch report, the shipped HELP and NAMEN copied into a database's folder), the manual
// page rendered without a warning, and "make uninstall" leaving the folder empty.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "fixture_db.h"
#include "tmux_session.h"

namespace {

namespace fs = std::filesystem;
using e2e::readFile;
using e2e::shellQuote;
using e2e::TempFolder;

struct Outcome {
  int status = -1;
  std::string out, err;
};

// Runs a shell command line in folder; its output and errors are kept.
Outcome run(const std::string& folder, const std::string& command, const TempFolder& scratch) {
  std::string cmd = "cd " + shellQuote(folder) + " && ( " + command + " ) >" +
                    shellQuote(scratch.file("out")) + " 2>" + shellQuote(scratch.file("err")) +
                    " </dev/null";
  int rc = std::system(cmd.c_str());
  Outcome r;
  r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  r.out = readFile(scratch.file("out"));
  r.err = readFile(scratch.file("err"));
  return r;
}

std::string make(const std::string& target, const TempFolder& destdir) {
  return "make -s -C " + shellQuote(GQ_SOURCE_DIR) + " " + target +
         " BUILD=" + shellQuote(GQ_BINARY_DIR) + " DESTDIR=" + shellQuote(destdir.path()) +
         " PREFIX=/opt/gq GQ_SKIP_PACKAGES=1";
}

TEST(InstallE2E, InstallsRunsFromAnywhereAndUninstallsWithoutATrace) {
  TempFolder dest, family, scratch;
  Outcome r = run(scratch.path(), make("install", dest), scratch);
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  const fs::path root = fs::path(dest.path()) / "opt/gq";
  for (const char* file :
       {"bin/gq", "lib/gq/gqprog", "share/gq/HELP", "share/gq/NAMEN", "share/man/man1/gq.1"}) {
    EXPECT_TRUE(fs::is_regular_file(root / file)) << file;
  }
  EXPECT_EQ(readFile((root / "share/gq/HELP").string()), readFile(GQ_SOURCE_DIR "/data/HELP"));
  EXPECT_EQ(readFile((root / "share/gq/NAMEN").string()), readFile(GQ_SOURCE_DIR "/data/NAMEN"));
  EXPECT_NE(fs::status(root / "bin/gq").permissions() & fs::perms::others_exec, fs::perms::none);
  int files = 0;
  for (const auto& e : fs::recursive_directory_iterator(dest.path())) files += e.is_regular_file();
  EXPECT_EQ(files, 5);

  // From a folder of its own, with a PATH that leads nowhere near the source tree.
  const std::string gq = shellQuote((root / "bin/gq").string());
  const std::string env = "env -i PATH=/usr/bin:/bin HOME=" + shellQuote(scratch.path()) + " ";
  r = run(family.path(), env + gq + " --version", scratch);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.rfind("gq (GQ) ", 0), 0u) << r.out;
  gqtest::FixturePerson karl, anna;
  karl.name = "Karl Stamm";
  karl.sex = '1';
  karl.partners = {2};
  anna.name = "Anna Müller";
  anna.sex = 'W';
  anna.partners = {1};
  fs::create_directory(family.file("ahnen"));
  {
    std::string bytes = gqtest::databaseBytes({karl, anna});
    FILE* f = std::fopen(family.file("ahnen/GQ").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  r = run(family.path(), env + gq + " --db ahnen --statistik --ausgabe statistik.txt", scratch);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(
      readFile(family.file("statistik.txt")).find("Es sind 1 weibliche und 1 männliche Personen"),
      std::string::npos)
      << readFile(family.file("statistik.txt"));
  EXPECT_FALSE(fs::exists(family.file("ahnen/HELP")));  // a batch job copies nothing
  // The screen start copies the shipped files first (a stand-in program ends at once).
  r = run(family.file("ahnen"), env + "GQ_PROGRAM=/bin/true " + gq, scratch);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(readFile(family.file("ahnen/HELP")), readFile(GQ_SOURCE_DIR "/data/HELP"));
  EXPECT_EQ(readFile(family.file("ahnen/NAMEN")), readFile(GQ_SOURCE_DIR "/data/NAMEN"));

  // The manual page renders without a single warning.
  const std::string page = shellQuote((root / "share/man/man1/gq.1").string());
  r = run(scratch.path(), "groff -ww -man -Tutf8 -P-cbou " + page, scratch);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_NE(r.out.find("GQ_TEXT"), std::string::npos);
  if (std::system("command -v man >/dev/null 2>&1") == 0) {
    r = run(scratch.path(), "MANWIDTH=80 man -l " + page, scratch);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("BEISPIELE"), std::string::npos);
  }

  r = run(scratch.path(), make("uninstall", dest), scratch);
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_TRUE(fs::is_empty(dest.path())) << "something is left in " << dest.path();
}

TEST(InstallE2E, EveryOptionIsInTheManualPage) {
  TempFolder scratch;
  Outcome help = run(scratch.path(), shellQuote(e2e::kProgram) + " --hilfe", scratch);
  Outcome page =
      run(scratch.path(), "groff -man -Tascii -P-cbou " GQ_SOURCE_DIR "/doc/gq.1", scratch);
  ASSERT_EQ(help.status, 0);
  // Every long option of the help text is explained in the manual page too.
  std::size_t at = 0;
  int options = 0;
  while ((at = help.out.find("--", at)) != std::string::npos) {
    std::size_t end = help.out.find_first_of(" ,=|:)\n", at);
    std::string option = help.out.substr(at, end - at);
    at = end;
    if (option == "--") continue;
    ++options;
    EXPECT_NE(page.out.find(option), std::string::npos) << option;
  }
  EXPECT_GT(options, 20);
  for (const char* variable :
       {"GQ_LPT1", "GQ_DRIVE_A", "GQ_NOMOUSE", "VISUAL", "EDITOR", "GQ_TEXT"}) {
    EXPECT_NE(page.out.find(variable), std::string::npos) << variable;
  }
}

}  // namespace
