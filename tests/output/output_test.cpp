// output_test.cpp — the output layer under the headless terminal: paging on the screen and on
// paper, the questions of openOutput, the printer control sequences, the file that is replaced
// only when complete, write errors, program files refused, and opening without dialogs.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "gq_test.h"
#include "output/output.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "settings/settings.h"

namespace {

using gqtest::cp;
using gqtest::runProgram;

constexpr int kEnter = 13, kEsc = 27, kDown = tb::kKeyDown;
const std::string kNotReady = "Der Drucker ist nicht klar oder";

std::vector<std::string> gHelpAsked;

class OutputTest : public gqtest::GqTest {
 protected:
  void SetUp() override {
    GqTest::SetUp();
    unsetenv("GQ_LPT1");
    gHelpAsked.clear();
    ui::services().showHelp = [](std::string_view k) { gHelpAsked.emplace_back(k); };
  }
  void TearDown() override {
    unsetenv("GQ_LPT1");
    ui::services().showHelp = nullptr;
    GqTest::TearDown();
  }
  void printTo(const std::string& name) { setenv("GQ_LPT1", (dir + "/" + name).c_str(), 1); }

  // Opens with the given target and the scripted answers; the result, or 0 when it still waits.
  char open(int target, output::OutputPurpose purpose = output::OutputPurpose::report) {
    output::setOutputTarget(target);
    char result = 0;
    runProgram([&] { result = output::openOutput("Titel", purpose); });
    return result;
  }
  // The names in the working folder.
  std::vector<std::string> folderNames() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
};

std::string numberedLines(int from, int to) {
  std::string s;
  for (int i = from; i <= to; ++i) s += "Zeile " + std::to_string(i) + "\r\n";
  return s;
}

TEST_F(OutputTest, ScreenPausesBeforeLines21And41AndWaitsAtTheEnd) {
  output::setOutputTarget(output::kScreen);
  ASSERT_EQ(output::openOutput("Vorfahrenliste"), '0');
  EXPECT_TRUE(screenContains("─ Vorfahrenliste ─"));
  std::vector<int> pausedBefore;
  for (int i = 1; i <= 45;) {
    int rc = runProgram([&] { output::writeLine("Zeile " + std::to_string(i)); });
    if (rc == -1) {  // waiting for a key
      pausedBefore.push_back(i);
      EXPECT_TRUE(screenContains("Drücken Sie jetzt RETURN!")) << screenText();
      EXPECT_TRUE(screenContains("Zeile " + std::to_string(i - 1) + " ")) << screenText();
      term.key(kEsc);  // Esc does not stop the report here
      continue;
    }
    ++i;
  }
  EXPECT_EQ(pausedBefore, (std::vector<int>{21, 41}));
  EXPECT_EQ(screenAt(0, 2, 9), "│Zeile 41");  // the window was cleared for the page
  EXPECT_EQ(runProgram([] { output::finishOutput(); }), -1);
  EXPECT_TRUE(screenContains("Zeile 45")) << screenText();
  term.key(kEnter);
  EXPECT_EQ(runProgram([] { output::finishOutput(); }), -2);
  EXPECT_FALSE(screenContains("Zeile 45"));
  EXPECT_FALSE(output::outputOpen());
}

TEST_F(OutputTest, PrinterGetsAFormFeedEvery59LinesAndOneAtTheEnd) {
  printTo("lpt1.out");
  term.keys({kEnter, kEnter});  // Canon Bubblejet 300, "breit"
  ASSERT_EQ(open(output::kPrinter), '0');
  for (int i = 1; i <= 120; ++i) output::writeLine("Zeile " + std::to_string(i));
  output::finishOutput();
  std::string expected = "\x12" + numberedLines(1, 59) + "\f" + numberedLines(60, 118) + "\f" +
                         numberedLines(119, 120) + "\f";
  EXPECT_EQ(readFile("lpt1.out"), expected);
  EXPECT_FALSE(output::outputOpen());
  EXPECT_EQ(output::outputState().lineCounter, 0);
}

TEST_F(OutputTest, PagingGoesOnBeyond32767Lines) {
  output::OutputRequest request;
  request.fileName = "lang.txt";
  ASSERT_EQ(output::openOutputTo(request), '0');
  const int lines = 59 * 600;
  for (int i = 0; i < lines; ++i) output::writeLine("x");
  output::finishOutput();
  std::string bytes = readFile("lang.txt");
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\f'), 600);
  EXPECT_EQ(bytes.substr(bytes.size() - 4), "x\r\n\f");
}

TEST_F(OutputTest, ScreenPagesFromTheTopAfterAListClosedWithoutFinishing) {
  output::OutputRequest request;
  request.fileName = "liste.txt";
  ASSERT_EQ(output::openOutputTo(request), '0');
  for (int i = 0; i < 37; ++i) output::writeLine("x");
  EXPECT_TRUE(output::closeOutputFile());
  output::setOutputTarget(output::kScreen);
  ASSERT_EQ(output::openOutput("Liste"), '0');
  for (int i = 1; i <= 20; ++i) output::writeLine("Zeile " + std::to_string(i));  // no pause
  EXPECT_EQ(runProgram([] { output::writeLine("Zeile 21"); }), -1);
  EXPECT_TRUE(screenContains("Drücken Sie jetzt RETURN!"));
}

TEST_F(OutputTest, OwnFormFeedLineStartsAPageOf57FurtherLines) {
  printTo("lpt1.out");
  term.keys({kEnter, kEnter});
  ASSERT_EQ(open(output::kPrinter), '0');
  output::writeLine("Kopf");
  output::writeLine("\f");
  for (int i = 1; i <= 58; ++i) output::writeLine("Zeile " + std::to_string(i));
  output::finishOutput();
  std::string expected =
      "\x12Kopf\r\n\f\r\n" + numberedLines(1, 57) + "\f" + numberedLines(58, 58) + "\f";
  EXPECT_EQ(readFile("lpt1.out"), expected);
}

TEST_F(OutputTest, PrinterJobWithoutControlsIsUtf8AndWithControlsRaw) {
  // "Benutzerdefinition" with empty codes sends nothing: the job is UTF-8 text.
  printTo("text.out");
  term.keys({kDown, kDown, kDown, kDown, kDown, kEnter, kEnter});
  ASSERT_EQ(open(output::kPrinter), '0');
  output::writeLine(cp("Müller ╚══ Straße"));
  output::finishOutput();
  EXPECT_EQ(readFile("text.out"), "Müller ╚══ Straße\r\n\f");

  printTo("raw.out");
  term.keys({kDown, kDown, kDown, kEnter, kDown, kEnter});  // LaserJet, "schmal"
  ASSERT_EQ(open(output::kPrinter), '0');
  output::writeLine(cp("Müller"));
  output::finishOutput();
  EXPECT_EQ(readFile("raw.out"), "\x1b&k2S" + cp("Müller") + "\r\n\f");
  EXPECT_EQ(output::outputState().printWidth, output::kNarrow);
}

TEST_F(OutputTest, EmptyUserCodesOfTheNarrowLinesLeaveTheJobText) {
  // Code B goes out with all six bytes; while it is not set, those are six zero bytes, which
  // are no control for any printer: the job stays UTF-8 text, without them.
  printTo("text.out");
  term.keys({kDown, kDown, kDown, kDown, kDown, kEnter, kEnter});  // empty user codes, "breit"
  ASSERT_EQ(open(output::kPrinter), '0');
  output::sendPrinterControl(output::kNarrowLines);
  output::writeLine(cp("Müller ╚══ Straße"));
  output::sendPrinterControl(output::kNormalLines);
  output::finishOutput();
  EXPECT_EQ(readFile("text.out"), "Müller ╚══ Straße\r\n\f");
}

TEST_F(OutputTest, PrinterJobsAreAppendedToTheGqLpt1File) {
  printTo("lpt1.out");
  for (const char* text : {"erster", "zweiter"}) {
    term.keys({kEnter, kEnter});
    ASSERT_EQ(open(output::kPrinter), '0');
    output::writeLine(text);
    output::finishOutput();
  }
  EXPECT_EQ(readFile("lpt1.out"), "\x12" "erster\r\n\f\x12" "zweiter\r\n\f");
}

TEST_F(OutputTest, PrinterThatCannotBeReachedGivesTheMessage) {
  setenv("GQ_LPT1", (dir + "/kein/ordner/lpt1").c_str(), 1);
  term.key(kEnter);  // the printer type; the message then waits
  EXPECT_EQ(open(output::kPrinter), 0);
  EXPECT_TRUE(screenContains(kNotReady)) << screenText();
  term.key(kEnter);
  term.key(kEnter);
  EXPECT_EQ(open(output::kPrinter), 'N');
  EXPECT_FALSE(output::outputOpen());

  // A command that fails is reported when the job is handed over.
  setenv("GQ_LPT1", "|cat > /dev/null; exit 3", 1);
  term.keys({kEnter, kEnter});
  ASSERT_EQ(open(output::kPrinter), '0');
  output::writeLine("Zeile");
  EXPECT_EQ(runProgram([] { output::finishOutput(); }), -1);
  EXPECT_TRUE(screenContains(kNotReady)) << screenText();
  EXPECT_FALSE(output::outputOpen());
}

TEST_F(OutputTest, SpoolerLpIsRawOnlyWhenControlsWereSent) {
  // A stand-in for lp in PATH records its arguments and the job.
  std::string bin = dir + "/bin";
  std::filesystem::create_directory(bin);
  writeFile("bin/lp", "#!/bin/sh\necho \"$@\" > \"" + dir + "/lp.args\"\ncat > \"" + dir + "/lp.job\"\n");
  std::filesystem::permissions(bin + "/lp", std::filesystem::perms::owner_all);
  std::string oldPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
  setenv("PATH", (bin + ":" + oldPath).c_str(), 1);

  term.keys({kDown, kDown, kEnter, kEnter});  // Epson
  ASSERT_EQ(open(output::kPrinter), '0');
  output::writeLine(cp("Jörg"));
  output::finishOutput();
  EXPECT_EQ(readFile("lp.args"), "-s -o raw\n");
  EXPECT_EQ(readFile("lp.job"), "\x1bP" + cp("Jörg") + "\r\n\f");

  term.keys({kDown, kDown, kDown, kDown, kDown, kEnter, kEnter});  // empty user codes
  ASSERT_EQ(open(output::kPrinter), '0');
  output::writeLine(cp("Jörg"));
  output::finishOutput();
  EXPECT_EQ(readFile("lp.args"), "-s\n");
  EXPECT_EQ(readFile("lp.job"), "Jörg\r\n\f");

  setenv("PATH", dir.c_str(), 1);  // no lp at all
  term.key(kEnter);
  EXPECT_EQ(open(output::kPrinter), 0);
  EXPECT_TRUE(screenContains(kNotReady)) << screenText();
  setenv("PATH", oldPath.c_str(), 1);
}

TEST_F(OutputTest, FileReportAsksAndWritesCrLfText) {
  term.keys({kEnter, kEnter});  // control characters: "nein"; the name "Ausgabe.txt"
  ASSERT_EQ(open(output::kFile), '0');
  EXPECT_STREQ(output::outputState().fileName, "Ausgabe.txt");
  EXPECT_EQ(output::outputState().sendControls, 0);
  EXPECT_EQ(output::outputState().printWidth, output::kNarrow);
  output::writeTitle("Nachfahren");
  output::writeLine(cp("Größe\nzwei"));
  output::finishOutput();
  std::string expected = std::string(58, ' ') + "Nachfahren\r\n" + std::string(126, '=') +
                         "\r\n" + cp("Größe\r\nzwei\r\n") + "\f";
  EXPECT_EQ(readFile("Ausgabe.txt"), expected);
  EXPECT_EQ(folderNames(), (std::vector<std::string>{"Ausgabe.txt"}));
}

TEST_F(OutputTest, FileThatCannotBeCreatedGivesTheMessage) {
  std::filesystem::create_directory(dir + "/Ordner");
  for (const char* name : {"kein/ordner/x.txt", "Ordner"}) {
    term.key(kEnter);
    term.type(name).key(kEnter);
    EXPECT_EQ(open(output::kFile), 0) << name;
    EXPECT_TRUE(screenContains(kNotReady)) << screenText();
    EXPECT_FALSE(output::outputOpen());
  }
  EXPECT_EQ(folderNames(), (std::vector<std::string>{"Ordner"}));
}

TEST_F(OutputTest, FileWithControlCharactersAsksPrinterAndWidth) {
  // "ja", Enter at the name prompt (Esc would keep the name as well), Epson, "breit"
  term.keys({tb::kKeyUp, kEnter});
  term.type("bericht.prn").key(kEsc);
  term.keys({kDown, kDown, kEnter, kEnter});
  ASSERT_EQ(open(output::kFile), '0');
  output::sendPrinterControl(output::kBoldOn);
  output::writeLine("fett");
  output::finishOutput();
  EXPECT_EQ(readFile("bericht.prn"), "\x1bP\x1b" "Efett\r\n\f");
}

TEST_F(OutputTest, ExportNeverAsksAboutControlsAndWritesNoControlByte) {
  term.keys({kEnter, kEnter});  // the explanation, the preset name
  ASSERT_EQ(open(output::kFile, output::OutputPurpose::exportFile), '0');
  EXPECT_STREQ(output::outputState().fileName, "IMPORT00.IMP");
  EXPECT_EQ(output::outputState().sendControls, 0);
  EXPECT_EQ(output::outputState().printWidth, output::kNarrow);
  output::sendPrinterControl(output::kBoldOn);
  output::writeLine("Zeile");
  EXPECT_TRUE(output::closeOutputFile());
  EXPECT_EQ(readFile("IMPORT00.IMP"), "Zeile\r\n");
  EXPECT_EQ(gHelpAsked, std::vector<std::string>{});

  // Esc at the export name cancels.
  term.keys({kEnter, kEsc});
  EXPECT_EQ(open(output::kFile, output::OutputPurpose::exportFile), 'N');
}

TEST_F(OutputTest, NeinOrAbbruchLeaveTheExistingFileByteForByte) {
  const std::string old = "alte Daten\r\n\x1a";
  writeFile("Ausgabe.txt", old);
  term.keys({kEnter, kEnter, kDown, kEnter});  // "nein" to the question
  EXPECT_EQ(open(output::kFile), 'N');
  EXPECT_EQ(readFile("Ausgabe.txt"), old);

  // "ja", then "Abbruch" at the printer: the old file is still there.
  term.keys({tb::kKeyUp, kEnter, kEnter, kEnter});
  for (int i = 0; i < 7; ++i) term.key(kDown);
  term.key(kEnter);
  EXPECT_EQ(open(output::kFile), 'N');
  EXPECT_EQ(readFile("Ausgabe.txt"), old);
  EXPECT_EQ(folderNames(), (std::vector<std::string>{"Ausgabe.txt"}));
  EXPECT_FALSE(output::outputOpen());
}

TEST_F(OutputTest, ExistingFileIsReplacedOnlyWhenTheNewOneIsComplete) {
  writeFile("ausgabe.TXT", "alt\r\n");
  term.keys({kEnter, kEnter, kEnter});  // "nein", the name, "ja"
  ASSERT_EQ(open(output::kFile), '0');
  EXPECT_TRUE(gHelpAsked.empty());
  output::writeLine("neu");
  EXPECT_EQ(readFile("ausgabe.TXT"), "alt\r\n");  // still the old one while the report runs
  output::finishOutput();
  EXPECT_EQ(readFile("ausgabe.TXT"), "neu\r\n\f");
  EXPECT_EQ(folderNames(), (std::vector<std::string>{"ausgabe.TXT"}));
}

TEST_F(OutputTest, WriteErrorIsReportedAndKeepsTheOldFile) {
  writeFile("Ausgabe.txt", "alt\r\n");
  term.keys({kEnter, kEnter, kEnter});
  ASSERT_EQ(open(output::kFile), '0');
  platform::ioFaults().writes = 0;
  platform::ioFaults().failWriteAt = 1;
  for (int i = 1; i <= 100; ++i) output::writeLine("Zeile " + std::to_string(i));
  EXPECT_EQ(runProgram([] { output::finishOutput(); }), -1);
  EXPECT_TRUE(screenContains("Platte / Diskette voll!")) << screenText();
  EXPECT_TRUE(screenContains("Ausgabe.txt")) << screenText();
  EXPECT_EQ(readFile("Ausgabe.txt"), "alt\r\n");
  EXPECT_EQ(folderNames(), (std::vector<std::string>{"Ausgabe.txt"}));
  EXPECT_FALSE(output::outputOpen());
}

TEST_F(OutputTest, ProgramFilesAreRefusedBeforeTheExistingFileQuestion) {
  writeFile("GQ", "Datenbank");
  writeFile("PRS00042.dat", "Notizen");
  // "gq", then "prs00042.DAT", then "./GQCONFIG.", each refused; then "Liste.txt".
  term.key(kEnter);
  term.type("gq").key(kEnter);
  term.key(kEnter);  // the message
  term.type("prs00042.DAT").key(kEnter);
  term.key(kEnter);
  term.type("./GQCONFIG.").key(kEnter);
  term.key(kEnter);
  term.type("Liste.txt").key(kEnter);
  ASSERT_EQ(open(output::kFile), '0');
  EXPECT_STREQ(output::outputState().fileName, "Liste.txt");
  output::finishOutput();
  EXPECT_EQ(readFile("GQ"), "Datenbank");
  EXPECT_EQ(readFile("PRS00042.dat"), "Notizen");
  EXPECT_EQ(readFile("Liste.txt"), "\f");

  // The message names the file; Esc on a refused name abandons the output.
  term.key(kEnter);
  term.type("HELP").key(kEsc);
  EXPECT_EQ(open(output::kFile), 0);
  EXPECT_TRUE(screenContains("'HELP' ist eine Datei von GQ selbst")) << screenText();
}

TEST_F(OutputTest, ProgramFileNames) {
  struct Case {
    const char* name;
    bool own;
  };
  const Case cases[] = {
      {"GQ", true},           {"gq", true},          {"Gq.", true},         {"GQCONFIG.", true},
      {"gqconfig", true},     {"HELP", true},        {"namen", true},       {"NAMNEU.$", true},
      {"GQSAV", true},        {"gqneu", true},       {"gq_v7", true},       {"GQ_V1", true},
      {"editgq.bat", true},   {"SAVEBAT.BAT", true}, {"PRS00042.dat", true}, {"prs31999.DAT", true},
      {"./GQ", true},         {"GQ.EXE", true},      {"gqexe.alt", true},
      {"GQ.JRN", true},       {"gq.jrn", true},      {"GQ.NEU", true},      {"gq.neu.", true},
      {"Ausgabe.txt", false}, {"GQ.txt", false},     {"GQ1", false},        {"PRS0042.dat", false},
      {"PRS00042.txt", false}, {"PRSABCDE.dat", false}, {"/kein/ordner/GQ", false},
      {"KONTAKTE.DAT", false}, {"IMPORT00.IMP", false}, {"", false},          {"gq_v8", false},
  };
  for (const Case& c : cases) EXPECT_EQ(output::isProgramFile(c.name), c.own) << c.name;
  EXPECT_TRUE(output::isProgramFile(dir + "/gq"));
}

TEST_F(OutputTest, TitleIsCentredAndUnderlined) {
  printTo("lpt1.out");
  term.keys({kEnter, kEnter});  // breit: 72 characters
  ASSERT_EQ(open(output::kPrinter), '0');
  const std::string eighty(80, 'x');
  output::writeTitle(eighty);
  output::writeTitle("Kurz");
  EXPECT_TRUE(output::closeOutputFile());
  std::string expected = "\x12" + eighty + "\r\n" + std::string(72, '=') + "\r\n" +
                         std::string(34, ' ') + "Kurz\r\n" + std::string(72, '=') + "\r\n";
  EXPECT_EQ(readFile("lpt1.out"), expected);
}

TEST_F(OutputTest, ControlSequencesOfEveryPrinterType) {
  const std::string esc = "\x1b";
  const std::string kyoceraA = esc + "A" + std::string(1, '\x08') + esc + "2";
  const std::string kyoceraB = esc + "A" + std::string(1, '\0') + esc + "2";
  const std::vector<std::vector<std::string>> expected = {
      {kyoceraA, kyoceraB, "\x12", "\x0f", esc + "E", esc + "F"},
      {kyoceraA, kyoceraB, "\x12", "\x0f", esc + "E", esc + "F"},
      {kyoceraA, kyoceraB, esc + "P", esc + "g", esc + "E", esc + "F"},
      {esc + "&l48D", esc + "&l8D", esc + "&k0S", esc + "&k2S", esc + "(s2B", esc + "(s0B"},
      {esc + "(s0P" + esc + "&l8D", esc + "(s0P" + std::string("\x1b\x26\x6c\x78\x32\x30\x44", 7),
       esc + "(s10H", esc + "(s17H", esc + "(s3B", esc + "(s0B"},
  };
  for (int type = 0; type < 5; ++type) {
    for (int c = 0; c < 6; ++c) {
      auto control = static_cast<output::PrinterControl>('A' + c);
      EXPECT_EQ(output::printerControlBytes(type, control), expected[type][c])
          << "type " << type << " control " << char('A' + c);
    }
  }
  EXPECT_EQ(output::printerControlBytes(6, output::kBoldOn), "");
}

TEST_F(OutputTest, UserCodesGoUpToTheirFirstZeroExceptCodeB) {
  auto& codes = settings::settings().printerCodes;
  const std::uint8_t example[6] = {27, 80, 0, 5, 0, 0};
  for (int i = 0; i < 6; ++i) {
    codes[2][i] = example[i];  // C
    codes[1][i] = example[i];  // B
  }
  EXPECT_EQ(output::printerControlBytes(output::kUserDefined, output::kTenPerInch), "\x1bP");
  EXPECT_EQ(output::printerControlBytes(output::kUserDefined, output::kNarrowLines),
            std::string("\x1bP\0\x05\0\0", 6));
  EXPECT_EQ(output::printerControlBytes(output::kUserDefined, output::kBoldOn), "");

  // Through the printer: the width control C at the start, then B with all six bytes.
  printTo("lpt1.out");
  term.keys({kDown, kDown, kDown, kDown, kDown, kEnter, kEnter});
  ASSERT_EQ(open(output::kPrinter), '0');
  output::sendPrinterControl(output::kNarrowLines);
  output::sendPrinterControl(output::kBoldOn);  // empty: nothing
  EXPECT_TRUE(output::closeOutputFile());
  EXPECT_EQ(readFile("lpt1.out"), std::string("\x1bP\x1bP\0\x05\0\0", 8));
}

TEST_F(OutputTest, ControlsAreNeverSentWithoutTheFlagOrOnTheScreen) {
  term.keys({kEnter, kEnter});  // no control characters
  ASSERT_EQ(open(output::kFile), '0');
  output::sendPrinterControl(output::kBoldOn);
  output::sendWidthControl();
  EXPECT_TRUE(output::closeOutputFile());
  EXPECT_EQ(readFile("Ausgabe.txt"), "");

  output::setOutputTarget(output::kScreen);
  ASSERT_EQ(output::openOutput("x"), '0');
  output::outputState().sendControls = 1;
  output::sendPrinterControl(output::kBoldOn);
  EXPECT_FALSE(screenContains("E "));
  output::closeOutputWindow();
}

TEST_F(OutputTest, CancelledTargetQuestionAndHelp) {
  term.keys({kDown, kDown, kDown, kEnter});  // " ■ Hilfe"
  term.keys({kDown, kDown, kDown, kDown, kEnter});  // " ■ Abbruch"
  int target = -1;
  runProgram([&] { target = output::chooseOutputTarget(); });
  EXPECT_EQ(target, output::kCancelled);
  EXPECT_EQ(gHelpAsked, std::vector<std::string>{"AUSGABEWAHL"});

  term.keys({kDown, kEnter});
  runProgram([&] { target = output::chooseOutputTarget(ui::druckerAusgabe); });
  EXPECT_EQ(target, output::kFile);
  EXPECT_EQ(output::outputTarget(), output::kFile);
}

TEST_F(OutputTest, PagePauseTellsEscFromOtherKeys) {
  output::setOutputTarget(output::kScreen);
  ASSERT_EQ(output::openOutput("Liste"), '0');
  output::writeLine("a");
  term.key(kEsc).key('x');
  EXPECT_EQ(output::pagePause(), 9);
  EXPECT_EQ(output::outputState().lineCounter, 0);
  EXPECT_EQ(output::pagePause(), 2);
  output::closeOutputWindow();
  EXPECT_FALSE(output::outputOpen());
}

TEST_F(OutputTest, OpenWithoutDialogsToAFileAndToADescriptor) {
  output::OutputRequest request;
  request.fileName = "liste.txt";
  request.sendControls = true;
  request.printerType = output::kEpson;
  ASSERT_EQ(output::openOutputTo(request), '0');
  output::writeLine(cp("Ärger"));
  output::finishOutput();
  EXPECT_EQ(readFile("liste.txt"), "\x1bP" + cp("Ärger") + "\r\n\f");
  EXPECT_TRUE(term.scriptDone());

  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  output::OutputRequest toPipe;
  toPipe.descriptor = fds[1];
  toPipe.utf8 = true;
  toPipe.crlf = false;
  ASSERT_EQ(output::openOutputTo(toPipe), '0');
  output::writeLine(cp("Ärger ╚══"));
  output::finishOutput();
  close(fds[1]);
  char buf[64] = {};
  long n = read(fds[0], buf, sizeof buf);
  close(fds[0]);
  EXPECT_EQ(std::string(buf, n > 0 ? static_cast<std::size_t>(n) : 0), "Ärger ╚══\n\f");

  output::OutputRequest own;
  own.fileName = "NAMEN";
  EXPECT_EQ(runProgram([&] { (void)output::openOutputTo(own); }), -1);
  EXPECT_TRUE(screenContains("'NAMEN' ist eine Datei von GQ selbst")) << screenText();
}

TEST_F(OutputTest, TestPrintOpensThePrinterQuietlyWithoutTheWidthControl) {
  output::OutputRequest request;
  request.target = output::kPrinter;
  request.sendControls = true;
  request.printerType = output::kUserDefined;
  request.sendWidth = false;
  request.tellFailure = false;
  setenv("GQ_LPT1", (dir + "/kein/ordner").c_str(), 1);
  EXPECT_EQ(output::openOutputTo(request), 'N');  // no message: the script is empty
  printTo("lpt1.out");
  settings::settings().printerCodes[3][0] = 27;
  settings::settings().printerCodes[3][1] = 103;
  ASSERT_EQ(output::openOutputTo(request), '0');
  output::sendPrinterControl(output::kSeventeenPerInch);
  output::writeText("Zeile");
  EXPECT_TRUE(output::closeOutputFile());
  EXPECT_EQ(readFile("lpt1.out"), "\x1bgZeile");
}

TEST_F(OutputTest, InBookModeTheOpenOutputIsKept) {
  output::OutputRequest request;
  request.fileName = "buch.txt";
  ASSERT_EQ(output::openOutputTo(request), '0');
  output::setBookMode(true);
  output::writeLine("Kapitel 1");
  EXPECT_EQ(output::openOutput("Verwandte"), '0');  // asks nothing: the script is empty
  output::writeLine("Kapitel 2");
  output::finishOutput();  // a form feed; the book's output stays open
  EXPECT_TRUE(output::outputOpen());
  output::setBookMode(false);
  EXPECT_TRUE(output::closeOutputFile());
  EXPECT_EQ(readFile("buch.txt"), "Kapitel 1\r\nKapitel 2\r\n\f");
}

TEST_F(OutputTest, AskDeleteExistingDeletesOnlyOnJa) {
  writeFile("GQSAV", "x");
  term.key(kDown).key(kEnter);
  int answer = -1;
  runProgram([&] { answer = output::askDeleteExisting("GQSAV"); });
  EXPECT_EQ(answer, 0);
  EXPECT_TRUE(fileThere("GQSAV"));
  EXPECT_EQ(gHelpAsked, std::vector<std::string>{});
  term.key(kEnter);
  runProgram([&] { answer = output::askDeleteExisting("GQSAV"); });
  EXPECT_EQ(answer, 1);
  EXPECT_FALSE(fileThere("GQSAV"));
}

}  // namespace
