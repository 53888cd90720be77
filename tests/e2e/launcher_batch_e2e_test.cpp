// launcher_batch_e2e_test.cpp — the launcher carrying out the batch files the program leaves:
// EDITGQ.BAT (the editor, its fall-backs, the restart at the same person) and SAVEBAT.BAT
// (echo, pause, the copies to a mapped drive), with every name taken literally, and only a
// batch file that this run of the program wrote. A stand-in program writes hand-made batch
// files (code page 437, CR LF, as the program does); the working folder's own name holds
// blanks and shell characters.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tmux_session.h"

namespace {

namespace fs = std::filesystem;
using e2e::readFile;
using e2e::shellQuote;
using e2e::TempFolder;

void writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

void writeScript(const fs::path& path, const std::string& body) {
  writeFile(path, "#!/bin/sh\n" + body);
  fs::permissions(path, fs::perms::owner_all);
}

// The names of the files in a folder (and below it), relative and sorted.
std::vector<std::string> filesIn(const fs::path& dir) {
  std::vector<std::string> out;
  if (!fs::is_directory(dir)) return out;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    if (e.is_regular_file()) out.push_back(fs::relative(e.path(), dir).string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

// A stand-in editor: notes its name and arguments in editor.out of the current folder.
std::string editorScript(const std::string& name) {
  return "{ printf '%s:' " + shellQuote(name) +
         "; for a in \"$@\"; do printf ' [%s]' \"$a\"; done; printf '\\n'; } >> editor.out\n";
}

// What SAVEBAT.BAT holds for a target, byte for byte as the program writes it.
std::string saveBatch(const std::string& target) {
  std::string b = "@echo Legen Sie bitte eine leere formatierte Diskette ein!\r\n@Pause\r\n"
                  "@echo Jetzt wird die Datenbank kopiert\r\n@copy gq " + target + "\r\n";
  char drive = static_cast<char>(target.empty() ? ' ' : target[0] & ~0x20);
  if (drive == 'A' || drive == 'B') {
    b += "@echo F\x81r die pers\x94nlichen Daten wechseln Sie bitte \r\n"
         "@echo eventuell die Diskette!\r\n@pause\r\n";
  }
  return b + "@echo Jetzt werden die pers\x94nlichen Daten kopiert\r\n@copy prs*.dat " +
         target + "\r\n";
}

class LauncherBatchE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::path root = install.path();
    fs::create_directories(root / "bin");
    fs::create_directories(root / "share/gq");
    fs::copy_file(GQ_SOURCE_DIR "/bin/gq", root / "bin/gq");
    // The stand-in program: notes every run's arguments; its first run writes the batch
    // files it is given (deleted and created anew, as the program does) and ends with
    // FAKE_EXIT, every later run ends with 0.
    writeScript(root / "bin/gqprog",
                "n=$(cat runs 2>/dev/null || echo 0); n=$((n + 1)); echo $n > runs\n"
                "{ printf 'run %s:' $n; for a in \"$@\"; do printf ' [%s]' \"$a\"; done; "
                "printf '\\n'; } >> program.out\n"
                "[ $n = 1 ] || exit 0\n"
                "if [ -n \"${FAKE_EDITGQ:-}\" ]; then rm -f EDITGQ.BAT; "
                "cat \"$FAKE_EDITGQ\" > EDITGQ.BAT; fi\n"
                "if [ -n \"${FAKE_SAVEBAT:-}\" ]; then rm -f SAVEBAT.BAT; "
                "cat \"$FAKE_SAVEBAT\" > SAVEBAT.BAT; fi\n"
                "exit \"${FAKE_EXIT:-0}\"\n");
    writeFile(root / "share/gq/HELP", "help\r\n");
    writeFile(root / "share/gq/NAMEN", "names\r\n");
    // The system's tools the launcher and the stand-ins use, and nothing else: which editors
    // exist is up to each test (bin/ comes first in PATH).
    fs::create_directories(tools.file("bin"));
    fs::create_directories(tools.file("system"));
    for (const char* tool : {"bash", "sh", "env", "readlink", "dirname", "mktemp", "cp", "stat",
                             "tr", "wc", "iconv", "mv", "rm", "sync", "cat", "chmod", "touch", "id"}) {
      for (const char* place : {"/usr/bin/", "/bin/"}) {
        if (fs::exists(std::string(place) + tool)) {
          fs::create_symlink(std::string(place) + tool, tools.file("system/") + tool);
          break;
        }
      }
    }
    dir = fs::path(work.path()) / "Familie Müller; $(touch HACKED) `touch HACKED` 'x' *";
    fs::create_directories(dir);
    writeFile(dir / "GQ", database);
  }

  // An editor stand-in in tools/bin (or at a path of its own).
  void editor(const std::string& name, const fs::path& at = {}) {
    fs::path path = at.empty() ? fs::path(tools.file("bin/" + name)) : at;
    fs::create_directories(path.parent_path());
    writeScript(path, editorScript(name));
  }

  // Runs the launcher in the working folder; the first run of the program leaves the given
  // batch file and ends with exit. env: further variables ("VISUAL=…"); input: its stdin.
  int run(int exit, const std::string& editBatch, const std::string& saveBatch,
          const std::vector<std::string>& env = {}, const std::string& input = "",
          const std::string& before = "") {
    std::string vars = "env -u GQ -u GQ_PROGRAM -u VISUAL -u EDITOR";
    for (char d = 'A'; d <= 'Z'; ++d) vars += std::string(" -u GQ_DRIVE_") + d;
    vars += " PATH=" + shellQuote(tools.file("bin") + ":" + tools.file("system"));
    vars += " FAKE_EXIT=" + std::to_string(exit);
    if (!editBatch.empty()) {
      writeFile(batches.file("edit"), editBatch);
      vars += " FAKE_EDITGQ=" + shellQuote(batches.file("edit"));
    }
    if (!saveBatch.empty()) {
      writeFile(batches.file("save"), saveBatch);
      vars += " FAKE_SAVEBAT=" + shellQuote(batches.file("save"));
    }
    for (const std::string& e : env) vars += " " + shellQuote(e);
    writeFile(batches.file("input"), input);
    std::string command = before + "cd " + shellQuote(dir.string()) + " && " + vars + " " +
                          shellQuote(install.path() + "/bin/gq") + " <" +
                          shellQuote(batches.file("input")) + " >" +
                          shellQuote(batches.file("out")) + " 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string output() const { return readFile(batches.file("out")); }
  std::string inDir(const std::string& name) const { return readFile((dir / name).string()); }

  void expectNothingRanAShell() {
    for (const auto& e : fs::recursive_directory_iterator(work.path())) {
      EXPECT_NE(e.path().filename(), "HACKED") << e.path();
    }
    for (const auto& e : fs::recursive_directory_iterator(drives.path())) {
      EXPECT_NE(e.path().filename(), "HACKED") << e.path();
    }
  }

  const std::string database = std::string("241226\0" "00,08\x02\0", 14) + std::string(582, 'p');
  TempFolder install, tools, work, batches, drives;
  fs::path dir;  // the working folder
};

const std::string kEditLine = "EDIT.COM PRS00007.dat\r\nGQ WORT 7";

TEST_F(LauncherBatchE2E, EditorFallsBackToVisualEditorThenVi) {
  struct Case {
    std::string configured;
    std::vector<std::string> env;
    std::vector<std::string> editors;  // stand-ins in PATH
    std::string ran;                   // editor.out
  };
  const Case cases[] = {
      {"EDIT.COM", {"VISUAL=visual-ed", "EDITOR=editor-ed"}, {"visual-ed", "editor-ed", "vi"},
       "visual-ed: [PRS00007.dat]\n"},
      {"EDIT.COM", {"EDITOR=editor-ed -x"}, {"editor-ed", "vi"},
       "editor-ed: [-x] [PRS00007.dat]\n"},
      {"EDIT.COM", {"VISUAL=gibt-es-nicht", "EDITOR=editor-ed"}, {"editor-ed", "vi"},
       "editor-ed: [PRS00007.dat]\n"},
      {"EDIT.COM", {}, {"vi"}, "vi: [PRS00007.dat]\n"},
      {"C:\\DOS\\EDIT.COM", {}, {"vi"}, "vi: [PRS00007.dat]\n"},
      {"nano -w", {"VISUAL=visual-ed"}, {"nano", "visual-ed"}, "nano: [-w] [PRS00007.dat]\n"},
      {"echo", {}, {"vi"}, "vi: [PRS00007.dat]\n"},  // a shell builtin is no editor
      {"", {"EDITOR=editor-ed"}, {"editor-ed"}, "editor-ed: [PRS00007.dat]\n"},  // none set
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.configured + " " + testing::PrintToString(c.env));
    fs::remove_all(tools.file("bin"));
    fs::remove(dir / "runs");
    fs::remove(dir / "program.out");
    fs::remove(dir / "editor.out");
    for (const std::string& e : c.editors) editor(e);
    EXPECT_EQ(run(1, c.configured + " PRS00007.dat\r\nGQ WORT 7", "", c.env), 0) << output();
    EXPECT_EQ(inDir("editor.out"), c.ran) << output();
    EXPECT_EQ(inDir("program.out"), "run 1:\nrun 2: [WORT] [7]\n");
  }
  expectNothingRanAShell();
}

TEST_F(LauncherBatchE2E, WithoutAnyEditorTheRestartStillComes) {
  EXPECT_EQ(run(1, kEditLine, ""), 0);
  EXPECT_NE(output().find("Setzen Sie bitte VISUAL oder EDITOR"), std::string::npos) << output();
  EXPECT_EQ(inDir("program.out"), "run 1:\nrun 2: [WORT] [7]\n");
}

// An editor whose path holds blanks, shell characters and an umlaut (code page 437 in the
// batch file), with arguments: one program, each word one literal argument; the extra file
// is passed as it is spelt in the folder.
TEST_F(LauncherBatchE2E, EditorPathWithBlanksAndShellCharactersIsTakenLiterally) {
  fs::path path = fs::path(tools.file("Mein Editör $(touch HACKED) `id` 'q';|&")) / "ed it";
  editor("ed it", path);
  writeFile(dir / "prs00007.DAT", "old notes\r\n");
  std::string cp437Path = path.string();
  cp437Path.replace(cp437Path.find("ö"), std::string("ö").size(), "\x94");
  EXPECT_EQ(run(1, cp437Path + " -w $HOME PRS00007.dat\r\nGQ WORT 7", ""), 0) << output();
  EXPECT_EQ(inDir("editor.out"), "ed it: [-w] [$HOME] [prs00007.DAT]\n") << output();
  EXPECT_EQ(inDir("program.out"), "run 1:\nrun 2: [WORT] [7]\n");
  expectNothingRanAShell();
}

// The colour command leaves only the restart line, without a line end.
TEST_F(LauncherBatchE2E, RestartLineAloneStartsAtThePerson) {
  EXPECT_EQ(run(1, "GQ FARBE 12", ""), 0) << output();
  EXPECT_EQ(inDir("program.out"), "run 1:\nrun 2: [FARBE] [12]\n");
  EXPECT_FALSE(fs::exists(dir / "editor.out"));
}

// Lines the program never writes make the whole file refused: nothing of it runs.
TEST_F(LauncherBatchE2E, UnknownEditLinesRunNothing) {
  editor("vi");
  const std::string files[] = {
      "vi PRS00007.dat; touch HACKED\r\nGQ WORT 7",
      "vi $(touch HACKED)\r\nGQ WORT 7",
      "GQ WORT 7\r\nvi PRS00007.dat",
      "vi PRS00007.dat\r\nvi PRS00008.dat\r\nGQ WORT 7",
      "vi PRS00007.dat\r\nGQ WORT sieben",
      "vi PRS00007.dat\r\nGQ WORT 7; touch HACKED",
      std::string("vi PRS00007.dat\x00\r\nGQ WORT 7", 25),
      "",
  };
  for (const std::string& b : files) {
    SCOPED_TRACE(b);
    fs::remove(dir / "runs");
    fs::remove(dir / "program.out");
    EXPECT_EQ(run(1, b.empty() ? "\r\n" : b, ""), 4) << output();
    EXPECT_EQ(inDir("program.out"), "run 1:\n");
    EXPECT_FALSE(fs::exists(dir / "editor.out"));
  }
  expectNothingRanAShell();
}

// A backup to drive A: (a folder given by GQ_DRIVE_A): the texts in UTF-8, two pauses, the
// database and every extra-information file in any case, nothing else; the folder is found
// ignoring case, the database is never written.
TEST_F(LauncherBatchE2E, BackupToAMappedDrive) {
  fs::create_directories(fs::path(drives.path()) / "a/SICH");
  writeFile(dir / "PRS00001.dat", "eins\r\n");
  writeFile(dir / "prs00002.DAT", "zwei\r\n");
  writeFile(dir / "Prs00003.Dat", "drei\r\n");
  writeFile(dir / "notizen.txt", "nicht\r\n");
  writeFile(dir / "PRS00004.dat.alt", "nicht\r\n");
  fs::file_time_type dbTime = fs::last_write_time(dir / "GQ");
  EXPECT_EQ(run(2, "", saveBatch("a:\\sich"), {"GQ_DRIVE_A=" + drives.file("a")}, "\n\n"), 0)
      << output();
  std::string out = output();
  EXPECT_NE(out.find("Legen Sie bitte eine leere formatierte Diskette ein!\n"), std::string::npos)
      << out;
  EXPECT_NE(out.find("Für die persönlichen Daten wechseln Sie bitte \n"), std::string::npos);
  EXPECT_NE(out.find("Jetzt werden die persönlichen Daten kopiert\n"), std::string::npos);
  EXPECT_EQ(out.find("F\x81r"), std::string::npos) << "code page 437 shown as it is";
  std::string pause = "Weiter mit der Eingabetaste";
  EXPECT_NE(out.find(pause, out.find(pause) + 1), std::string::npos) << "two pauses: " << out;
  fs::path target = fs::path(drives.path()) / "a/SICH";
  EXPECT_EQ(filesIn(target), (std::vector<std::string>{"GQ", "PRS00001.dat", "Prs00003.Dat",
                                                       "prs00002.DAT"}));
  EXPECT_EQ(readFile((target / "GQ").string()), database);
  EXPECT_EQ(readFile((target / "prs00002.DAT").string()), "zwei\r\n");
  EXPECT_EQ(fs::status(target / "GQ").permissions(), fs::status(dir / "GQ").permissions());
  EXPECT_EQ(inDir("GQ"), database);
  EXPECT_EQ(fs::last_write_time(dir / "GQ"), dbTime);
  EXPECT_EQ(inDir("program.out"), "run 1:\n");  // no restart after a backup
  expectNothingRanAShell();
}

// Drive C: (no diskette change): an older backup there is replaced under its own spelling.
TEST_F(LauncherBatchE2E, BackupReplacesAnOlderOneInAnyCase) {
  fs::path target = fs::path(drives.path()) / "c/sich";
  fs::create_directories(target);
  writeFile(target / "gq", "old backup");
  EXPECT_EQ(run(2, "", saveBatch("C:\\SICH\\"), {"GQ_DRIVE_C=" + drives.file("c") + "/"}), 0)
      << output();
  EXPECT_EQ(output().find("Weiter mit"), output().rfind("Weiter mit")) << "one pause only";
  EXPECT_EQ(filesIn(target), std::vector<std::string>{"gq"});
  EXPECT_EQ(readFile((target / "gq").string()), database);
  EXPECT_NE(output().find("keine persönlichen Daten"), std::string::npos) << output();
}

// A target folder named with shell characters is one literal path.
TEST_F(LauncherBatchE2E, TargetWithShellCharactersIsOneLiteralPath) {
  std::string name = "$(touch HACKED);`id`|x * 'y' &z";
  fs::create_directories(fs::path(drives.path()) / name);
  writeFile(dir / "PRS00001.dat", "eins\r\n");
  EXPECT_EQ(run(2, "", saveBatch("D:\\" + name), {"GQ_DRIVE_D=" + drives.path()}, "\n"), 0)
      << output();
  EXPECT_EQ(filesIn(fs::path(drives.path()) / name),
            (std::vector<std::string>{"GQ", "PRS00001.dat"}));
  expectNothingRanAShell();
}

// An unmapped drive, a ".." out of the mapped folder, a target without a drive: a clear
// message, nothing carried out, nothing copied anywhere.
TEST_F(LauncherBatchE2E, RefusedTargetsCopyNothing) {
  fs::create_directories(fs::path(drives.path()) / "a/sub");
  struct Case {
    std::string target;
    std::string message;
  };
  const Case cases[] = {
      {"B:\\SICH", "Setzen Sie bitte die Umgebungsvariable GQ_DRIVE_B"},
      {"a:\\..\\aussen", "mit „..“ aus dem Ordner von Laufwerk A: heraus"},
      {"A:sub\\..\\..\\aussen", "mit „..“ aus dem Ordner von Laufwerk A: heraus"},
      {"A:/sub/../../aussen", "mit „..“ aus dem Ordner von Laufwerk A: heraus"},
      {"\\SICH", "nennt kein Laufwerk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    EXPECT_EQ(run(2, "", saveBatch(c.target), {"GQ_DRIVE_A=" + drives.file("a/sub")}, "\n\n"),
              4);
    EXPECT_NE(output().find(c.message), std::string::npos) << output();
    EXPECT_EQ(output().find("Legen Sie bitte"), std::string::npos) << "a line was carried out";
    EXPECT_TRUE(filesIn(drives.path()).empty()) << testing::PrintToString(filesIn(drives.path()));
    fs::remove(dir / "runs");
  }
  EXPECT_EQ(inDir("GQ"), database);
}

// Lines the program never writes in SAVEBAT.BAT: refused as a whole.
TEST_F(LauncherBatchE2E, UnknownSaveLinesRunNothing) {
  fs::create_directories(fs::path(drives.path()) / "a");
  const std::string files[] = {
      "@copy gq a:\r\n@del gq\r\n",
      "@copy gq.exe a:\r\n",
      "@copy *.* a:\r\n",
      "copy gq a:\r\n",
      "@copy gq\r\n",
      "@echo x\r\n@gq\r\n",
  };
  for (const std::string& b : files) {
    SCOPED_TRACE(b);
    EXPECT_EQ(run(2, "", b, {"GQ_DRIVE_A=" + drives.file("a")}), 4) << output();
    EXPECT_NE(output().find("nicht kenne"), std::string::npos) << output();
    EXPECT_TRUE(filesIn(drives.path()).empty());
    fs::remove(dir / "runs");
  }
  EXPECT_EQ(inDir("GQ"), database);
}

TEST_F(LauncherBatchE2E, MissingTargetIsReported) {
  struct Case {
    std::string drive, target;
  };
  const Case cases[] = {
      {drives.file("fehlt"), "A:\\"},       // the mapped folder is not there (not mounted)
      {drives.path(), "A:\\SICHERUNG"},     // its folder below is not there
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    EXPECT_EQ(run(2, "", saveBatch(c.target), {"GQ_DRIVE_A=" + c.drive}, "\n\n"), 4);
    EXPECT_NE(output().find("gibt es nicht; es wird nichts kopiert"), std::string::npos)
        << output();
    EXPECT_TRUE(filesIn(drives.path()).empty());
    fs::remove(dir / "runs");
  }
}

// A drive mapped onto the working folder itself: the database is not copied onto itself.
TEST_F(LauncherBatchE2E, BackupOntoTheDatabaseItselfIsRefused) {
  EXPECT_EQ(run(2, "", saveBatch("C:"), {"GQ_DRIVE_C=."}), 4) << output();
  EXPECT_NE(output().find("sind dieselbe Datei"), std::string::npos) << output();
  EXPECT_EQ(inDir("GQ"), database);
  for (const std::string& name : filesIn(dir)) EXPECT_EQ(name.find(".gq-kopie"), std::string::npos);
}

// A target that fills up (here: a file size limit): the failure is reported, no half copy
// or temporary file stays, the database is as it was.
TEST_F(LauncherBatchE2E, FullTargetIsReported) {
  std::string big = database + std::string(20000, 'q');
  writeFile(dir / "GQ", big);
  fs::create_directories(fs::path(drives.path()) / "voll");
  EXPECT_EQ(run(2, "", saveBatch("C:\\voll"), {"GQ_DRIVE_C=" + drives.path()}, "\n", "ulimit -f 8; "),
            4);
  EXPECT_NE(output().find("Das Kopieren von „GQ“"), std::string::npos) << output();
  EXPECT_NE(output().find("ist fehlgeschlagen"), std::string::npos) << output();
  EXPECT_TRUE(filesIn(drives.path()).empty()) << testing::PrintToString(filesIn(drives.path()));
  EXPECT_EQ(inDir("GQ"), big);
}

// Only a batch file that this run of the program wrote is carried out: one left from an
// earlier run, or one of the other kind, runs nothing, whatever the exit code says.
TEST_F(LauncherBatchE2E, StaleBatchFilesRunNothing) {
  editor("vi");
  fs::create_directories(fs::path(drives.path()) / "a");
  struct Case {
    const char* what;
    int exit;
    std::string leftEdit, leftSave;   // in the folder before the start
    std::string writtenEdit, writtenSave;  // written by the program's run
  };
  const Case cases[] = {
      {"EDITGQ.BAT from before, exit 1", 1, "vi PRS00007.dat\r\nGQ WORT 7", "", "", ""},
      {"editgq.bat from before, exit 1", 1, "vi PRS00007.dat\r\nGQ WORT 7", "", "", ""},
      {"SAVEBAT.BAT from before, exit 2", 2, "", saveBatch("A:"), "", ""},
      {"exit 2, only EDITGQ.BAT written", 2, "", "", "vi PRS00007.dat\r\nGQ WORT 7", ""},
      {"exit 1, only SAVEBAT.BAT written", 1, "", "", "", saveBatch("A:")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* name : {"runs", "program.out", "EDITGQ.BAT", "editgq.bat", "SAVEBAT.BAT"}) {
      fs::remove(dir / name);
    }
    if (!c.leftEdit.empty()) {
      writeFile(dir / (std::string(c.what).rfind("editgq", 0) == 0 ? "editgq.bat" : "EDITGQ.BAT"),
                c.leftEdit);
    }
    if (!c.leftSave.empty()) writeFile(dir / "SAVEBAT.BAT", c.leftSave);
    EXPECT_EQ(run(c.exit, c.writtenEdit, c.writtenSave, {"GQ_DRIVE_A=" + drives.file("a")}, "\n\n"),
              c.exit);
    EXPECT_NE(output().find("in diesem Lauf aber kein"), std::string::npos) << output();
    EXPECT_EQ(inDir("program.out"), "run 1:\n");
    EXPECT_FALSE(fs::exists(dir / "editor.out"));
    EXPECT_TRUE(filesIn(drives.path()).empty());
  }
  // The same file written again by this run counts.
  writeFile(dir / "EDITGQ.BAT", "vi PRS00001.dat\r\nGQ ALT 1");
  fs::remove(dir / "runs");
  fs::remove(dir / "program.out");
  EXPECT_EQ(run(1, kEditLine, ""), 0) << output();
  EXPECT_EQ(inDir("program.out"), "run 1:\nrun 2: [WORT] [7]\n");
  EXPECT_EQ(inDir("editor.out"), "vi: [PRS00007.dat]\n");
}

// "@pause" waits until Enter is pressed.
TEST_F(LauncherBatchE2E, PauseWaitsForEnter) {
  fs::path target = fs::path(drives.path()) / "a";
  fs::create_directories(target);
  writeFile(dir / "PRS00001.dat", "eins\r\n");
  writeFile(batches.file("save"), saveBatch("A:"));
  std::string command = "cd " + shellQuote(dir.string()) + " && env -u GQ -u GQ_PROGRAM" +
                        " FAKE_EXIT=2 FAKE_SAVEBAT=" + shellQuote(batches.file("save")) +
                        " GQ_DRIVE_A=" + shellQuote(target.string()) + " " +
                        shellQuote(install.path() + "/bin/gq") + " >" +
                        shellQuote(batches.file("out")) + " 2>&1";
  FILE* launcher = popen(command.c_str(), "w");
  ASSERT_NE(launcher, nullptr);
  auto waitForPauses = [&](int n) {
    for (int i = 0; i < 500; ++i) {
      std::string out = output();
      std::size_t at = 0;
      int seen = 0;
      while ((at = out.find("Weiter mit der Eingabetaste", at)) != std::string::npos) {
        ++seen;
        ++at;
      }
      if (seen >= n) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  };
  ASSERT_TRUE(waitForPauses(1)) << output();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_TRUE(filesIn(target).empty()) << "copied before Enter";
  std::fputs("\n", launcher);
  std::fflush(launcher);
  ASSERT_TRUE(waitForPauses(2)) << output();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(filesIn(target), std::vector<std::string>{"GQ"});  // waits for the diskette
  std::fputs("\n", launcher);
  int status = pclose(launcher);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output();
  EXPECT_EQ(filesIn(target), (std::vector<std::string>{"GQ", "PRS00001.dat"}));
}

}  // namespace
