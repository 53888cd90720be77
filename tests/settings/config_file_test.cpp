// config_file_test.cpp — the file "GQCONFIG.": what each line gives, the file written after a
// change byte for byte, bad files that never stop the start (binary, empty, long lines, CR LF)
// and are reported once, and saving: the question, command 101, a failing write.
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "gq_test.h"
#include "platform/files.h"
#include "settings/settings.h"
#include "shell/shell.h"

namespace {

using gqtest::GqTest;
using settings::LineVerdict;
using settings::Settings;

// The lines of a file with the default settings, as the program writes them.
const std::string kDefaultFile =
    "EDITOR: \n"
    "HAUPTFENSTER: TITEL SCHWARZ AUF GRUEN INHALT GELB AUF BLAU\n"
    "KINDERFENSTER: TITEL SCHWARZ AUF GRUEN INHALT GELB AUF BLAU\n"
    "MUTTERFENSTER: TITEL SCHWARZ AUF GRUEN INHALT GELB AUF BLAU\n"
    "PARTNERFENSTER: TITEL SCHWARZ AUF GRUEN INHALT GELB AUF BLAU\n"
    "VATERFENSTER: TITEL SCHWARZ AUF GRUEN INHALT GELB AUF BLAU\n"
    "NORMAL: 0 0 0 0 0 0\n"
    "SCHMAL: 0 0 0 0 0 0\n"
    "10CPI: 0 0 0 0 0 0\n"
    "17CPI: 0 0 0 0 0 0\n"
    "GANZ_FETT: 0 0 0 0 0 0\n"
    "NICHT_FETT: 0 0 0 0 0 0\n"
    "DRUCKFELDER:  \n"
    "DESK: KOBALT AUF SCHWARZ\n";

void setCode(Settings& s, int control, std::initializer_list<int> bytes) {
  int i = 0;
  for (int b : bytes) s.printerCodes[control][i++] = static_cast<std::uint8_t>(b);
}

TEST(SettingsLine, EachLineGivesItsSetting) {
  struct Case {
    const char* what;
    std::string line;
    LineVerdict verdict;
    void (*expect)(Settings& s);  // turns the defaults into the expected settings
  };
  const Case cases[] = {
      {"window colours", "HAUPTFENSTER: TITEL WEISS AUF ROT INHALT GELB AUF BLAU", LineVerdict::Good,
       [](Settings& s) { s.hauptfenster = {0x47, 0x1E}; }},
      {"colour 11 is KELLKOBALT", "KINDERFENSTER: TITEL KELLKOBALT AUF SCHWARZ INHALT HELLWEISS AUF BRAUN",
       LineVerdict::Good, [](Settings& s) { s.kinderfenster = {0x0B, 0x6F}; }},
      {"HELLKOBALT names no colour", "MUTTERFENSTER: TITEL HELLKOBALT AUF BLAU INHALT GELB AUF BLAU",
       LineVerdict::Bad, [](Settings& s) { s.mutterfenster = {0x10, 0x1E}; }},
      {"CR LF ends like LF", "VATERFENSTER: TITEL WEISS AUF ROT INHALT GELB AUF BLAU\r",
       LineVerdict::Good, [](Settings& s) { s.vaterfenster = {0x47, 0x1E}; }},
      {"missing colours are SCHWARZ", "PARTNERFENSTER: TITEL WEISS AUF ROT", LineVerdict::Bad,
       [](Settings& s) { s.partnerfenster = {0x47, 0x00}; }},
      {"a wrong filler word", "PARTNERFENSTER: TITEL WEISS AN ROT INHALT GELB AUF BLAU",
       LineVerdict::Bad, [](Settings& s) { s.partnerfenster = {0x47, 0x1E}; }},
      {"key after blanks", "   HAUPTFENSTER: TITEL GELB AUF BLAU INHALT ROT AUF WEISS",
       LineVerdict::Good, [](Settings& s) { s.hauptfenster = {0x1E, 0x74}; }},
      {"background pattern", "DESK: HELLBLAU AUF BLAU", LineVerdict::Good,
       [](Settings& s) { s.desk = 0x19; }},
      {"background with a bright background", "DESK: GELB AUF GRAU\r", LineVerdict::Good,
       [](Settings& s) { s.desk = 0x8E; }},
      {"printer code", "NORMAL: 27 64 0 0 0 0", LineVerdict::Good,
       [](Settings& s) { setCode(s, 0, {27, 64}); }},
      {"signed byte -56 is 200", "SCHMAL: -56 15 127 -128 255 1", LineVerdict::Good,
       [](Settings& s) { setCode(s, 1, {200, 15, 127, 128, 255, 1}); }},
      {"missing bytes are 0", "10CPI: 27 80", LineVerdict::Bad,
       [](Settings& s) { setCode(s, 2, {27, 80}); }},
      {"no number stops the code", "17CPI: 27 x 5 1 1 1", LineVerdict::Bad,
       [](Settings& s) { setCode(s, 3, {27}); }},
      {"the low 8 bits of a big number", "GANZ_FETT: 300 1 2 3 4 5", LineVerdict::Bad,
       [](Settings& s) { setCode(s, 4, {44, 1, 2, 3, 4, 5}); }},
      {"printer code with CR LF", "NICHT_FETT: 27 70 0 0 0 0\r", LineVerdict::Good,
       [](Settings& s) { setCode(s, 5, {27, 70}); }},
      {"chart fields", "DRUCKFELDER:  302 303 305 ", LineVerdict::Good,
       [](Settings& s) { s.chartFields[0] = 302, s.chartFields[1] = 303, s.chartFields[2] = 305; }},
      {"chart fields after one blank", "DRUCKFELDER: 326\r", LineVerdict::Good,
       [](Settings& s) { s.chartFields[0] = 326; }},
      {"an unknown field id is dropped", "DRUCKFELDER:  302 999 304 ", LineVerdict::Bad,
       [](Settings& s) { s.chartFields[0] = 302, s.chartFields[1] = 304; }},
      {"a letter ends the fields", "DRUCKFELDER:  310 X 311 ", LineVerdict::Bad,
       [](Settings& s) { s.chartFields[0] = 310; }},
      {"editor", "EDITOR: vi -n\r", LineVerdict::Good,
       [](Settings& s) { std::strcpy(s.editor, "vi -n"); }},
      {"editor cut to 59", "EDITOR: " + std::string(80, 'e'), LineVerdict::Good,
       [](Settings& s) { std::memset(s.editor, 'e', 59); }},
      {"other keys inside the editor line", "EDITOR: ed DESK: ROT AUF ROT", LineVerdict::Good,
       [](Settings& s) { std::strcpy(s.editor, "ed DESK: ROT AUF ROT"); }},
      {"unknown key", "FARBE: ROT AUF BLAU", LineVerdict::Bad, [](Settings&) {}},
      {"lower-case key", "desk: ROT AUF BLAU", LineVerdict::Bad, [](Settings&) {}},
      {"key without its blank", "DESK:ROT AUF BLAU", LineVerdict::Bad, [](Settings&) {}},
      {"empty line", "", LineVerdict::Empty, [](Settings&) {}},
      {"blank line with CR", "   \r", LineVerdict::Empty, [](Settings&) {}},
      {"NUL bytes", std::string("\0\0HAUPT\0", 8), LineVerdict::Bad, [](Settings&) {}},
  };
  for (const Case& c : cases) {
    Settings read, expected;
    EXPECT_EQ(settings::readSettingsLine(c.line, read), c.verdict) << c.what;
    c.expect(expected);
    EXPECT_EQ(settings::settingsFileText(read), settings::settingsFileText(expected)) << c.what;
  }
}

TEST(SettingsLine, ChartFieldsKeepTheirSelectionLetters) {
  Settings s;
  ASSERT_EQ(settings::readSettingsLine("DRUCKFELDER:  302 303 326 301 ", s), LineVerdict::Good);
  EXPECT_EQ(settings::chartFieldLetters(s), std::string("ABY") + static_cast<char>(64));
}

TEST(SettingsFile, WrittenLinesByteForByte) {
  Settings s;
  EXPECT_EQ(settings::settingsFileText(s), kDefaultFile);

  std::strcpy(s.editor, "vi");
  s.hauptfenster = {0x47, 0x1E};
  s.kinderfenster = {0x0B, 0x70};
  s.vaterfenster = {0x8F, 0x01};
  s.desk = 0x19;
  setCode(s, 2, {27, 80, 0, 0, 0, 0});
  setCode(s, 5, {200, 128, 127, 255, 1, 0});
  s.chartFields[0] = 302;
  s.chartFields[1] = 315;
  std::string expected =
      "EDITOR: vi\n"
      "HAUPTFENSTER: TITEL WEISS AUF ROT INHALT GELB AUF BLAU\n"
      "KINDERFENSTER: TITEL KELLKOBALT AUF SCHWARZ INHALT SCHWARZ AUF WEISS\n"
      "MUTTERFENSTER: TITEL SCHWARZ AUF GRUEN INHALT GELB AUF BLAU\n"
      "PARTNERFENSTER: TITEL SCHWARZ AUF GRUEN INHALT GELB AUF BLAU\n"
      "VATERFENSTER: TITEL HELLWEISS AUF GRAU INHALT BLAU AUF SCHWARZ\n"
      "NORMAL: 0 0 0 0 0 0\n"
      "SCHMAL: 0 0 0 0 0 0\n"
      "10CPI: 27 80 0 0 0 0\n"
      "17CPI: 0 0 0 0 0 0\n"
      "GANZ_FETT: 0 0 0 0 0 0\n"
      "NICHT_FETT: -56 -128 127 -1 1 0\n"
      "DRUCKFELDER:  302 315 \n"
      "DESK: HELLBLAU AUF BLAU\n";
  EXPECT_EQ(settings::settingsFileText(s), expected);

  // Read back line by line, the file gives the same settings.
  Settings back;
  std::size_t start = 0;
  for (std::size_t lf; (lf = expected.find('\n', start)) != std::string::npos; start = lf + 1) {
    EXPECT_EQ(settings::readSettingsLine(expected.substr(start, lf - start), back), LineVerdict::Good);
  }
  EXPECT_EQ(settings::settingsFileText(back), expected);
  EXPECT_EQ(back.printerCodes[5][0], 200);
  EXPECT_EQ(back.kinderfenster.frame, 11);
}

class ConfigFileTest : public GqTest {
 protected:
  // Reads the file as at start-up; -2 when it returned, -1 when it still waited for a key.
  int read() { return gqtest::runProgram([] { settings::readSettings(); }); }
  int save(int commandId = 0) {
    shell::shellState().commandId = commandId;
    settings::hooks().commandId = [] { return shell::shellState().commandId; };
    int result = -3;
    int rc = gqtest::runProgram([&] { result = settings::saveSettings(); });
    return rc == -2 ? result : rc;
  }
  void TearDown() override {
    settings::hooks() = settings::Hooks{};
    GqTest::TearDown();
  }
  // The names in the working folder, sorted, separated by blanks.
  std::string filesHere() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
      names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    std::string all;
    for (const std::string& n : names) all += (all.empty() ? "" : " ") + n;
    return all;
  }
};

TEST_F(ConfigFileTest, MissingOrEmptyFileKeepsTheDefaultsSilently) {
  EXPECT_EQ(read(), -2);
  EXPECT_EQ(settings::settingsFileText(settings::settings()), kDefaultFile);
  writeFile("GQCONFIG", "");
  EXPECT_EQ(read(), -2);
  EXPECT_EQ(settings::settingsFileText(settings::settings()), kDefaultFile);
}

TEST_F(ConfigFileTest, AFileOfTheWrittenFormReadsWithoutAMessage) {
  std::string file = kDefaultFile;
  file.replace(file.find("EDITOR: "), 8, "EDITOR: joe");
  file.replace(file.find("DESK: KOBALT"), 12, "DESK: GELB");
  writeFile("gqconfig", file);  // DOS names: any case
  EXPECT_EQ(read(), -2);
  EXPECT_STREQ(settings::settings().editor, "joe");
  EXPECT_EQ(settings::settings().desk, 14);
}

TEST_F(ConfigFileTest, CrLfFileReadsAsIfItEndedInLf) {
  std::string file;
  for (char c : std::string("HAUPTFENSTER: TITEL WEISS AUF ROT INHALT GELB AUF BLAU\n"
                            "EDITOR: notepad\nNORMAL: 27 64 0 0 0 0\nDESK: ROT AUF BLAU\n")) {
    if (c == '\n') file += '\r';
    file += c;
  }
  writeFile("GQCONFIG", file);
  EXPECT_EQ(read(), -2);
  const Settings& s = settings::settings();
  EXPECT_EQ(s.hauptfenster.frame, 0x47);
  EXPECT_EQ(s.hauptfenster.interior, 0x1E);
  EXPECT_STREQ(s.editor, "notepad");
  EXPECT_EQ(s.printerCodes[0][1], 64);
  EXPECT_EQ(s.desk, 0x14);
}

TEST_F(ConfigFileTest, BadLinesAreReportedOnceAndTheGoodOnesCount) {
  std::string file = "EDITOR: vi\n"
                     "HAUPTFENSTER: TITEL HELLKOBALT AUF ROT INHALT GELB AUF BLAU\n"
                     "Unsinn\n"
                     "NORMAL: 27\n"
                     "\n"
                     "DESK: GELB AUF BLAU\n";
  writeFile("GQCONFIG", file);
  EXPECT_EQ(read(), -1);  // the message waits for a key
  EXPECT_TRUE(screenContains("Die Einstellungsdatei GQCONFIG. ist fehlerhaft (Zeilen 2, 3 und 4)."));
  EXPECT_TRUE(screenContains("eine unbekannte Farbe gilt als SCHWARZ."));
  settings::settings() = Settings{};
  term.key(13);
  EXPECT_EQ(read(), -2);  // one message box, then the start goes on
  const Settings& s = settings::settings();
  EXPECT_STREQ(s.editor, "vi");
  EXPECT_EQ(s.hauptfenster.frame, 0x40);
  EXPECT_EQ(s.hauptfenster.interior, 0x1E);
  EXPECT_EQ(s.printerCodes[0][0], 27);
  EXPECT_EQ(s.desk, 0x1E);
}

TEST_F(ConfigFileTest, LongLinesStayOneLine) {
  std::string exact = "EDITOR: " + std::string(123, 'x');  // 131 bytes: one whole piece
  std::string longWindow = "KINDERFENSTER: TITEL ROT AUF BLAU INHALT GELB AUF BLAU" +
                           std::string(300, ' ');
  std::string huge = "DRUCKFELDER:  302 " + std::string(5000, '7');
  writeFile("GQCONFIG", exact + "\nDESK: ROT AUF ROT\n" + longWindow + "\n" + huge +
                            "\nVATERFENSTER: TITEL GELB AUF BLAU INHALT GELB AUF BLAU\n");
  EXPECT_EQ(read(), -1);
  EXPECT_TRUE(screenContains("(Zeile 4)."));
  const Settings& s = settings::settings();
  EXPECT_EQ(std::string(s.editor), std::string(59, 'x'));
  EXPECT_EQ(s.desk, 0x44);
  EXPECT_EQ(s.kinderfenster.frame, 0x14);
  EXPECT_EQ(s.chartFields[0], 302);
  EXPECT_EQ(s.chartFields[1], 0);
  EXPECT_EQ(s.vaterfenster.frame, 0x1E);
}

TEST_F(ConfigFileTest, BinaryFileNeverStopsTheStart) {
  std::string bytes;
  for (int i = 0; i < 4000; ++i) bytes.push_back(static_cast<char>((i * 37 + i / 7) % 255));
  bytes += "\nDESK: GELB AUF ROT\n";
  writeFile("GQCONFIG", bytes);
  EXPECT_EQ(read(), -1);
  EXPECT_TRUE(screenContains("GQCONFIG. ist fehlerhaft"));
  EXPECT_EQ(settings::settings().desk, 0x4E);
  term.key(13);
  EXPECT_EQ(read(), -2);  // one message for all of it
  EXPECT_EQ(settings::settings().desk, 0x4E);
}

TEST_F(ConfigFileTest, SavingAsksAndWritesTheWholeFile) {
  writeFile("GQCONFIG", "EDITOR: alt\n");
  settings::settings().hauptfenster = {0x47, 0x1E};
  EXPECT_EQ(save(), -1);
  EXPECT_TRUE(screenContains("Wollen Sie die Einstellungen sichern?"));
  term.keys({tb::kKeyDown, tb::kKeyEnter});  // nein
  EXPECT_EQ(save(), 0);
  EXPECT_EQ(readFile("GQCONFIG"), "EDITOR: alt\n");

  term.key(tb::kKeyEnter);  // ja
  EXPECT_EQ(save(), 1);
  std::string expected = kDefaultFile;
  expected.replace(expected.find("TITEL SCHWARZ AUF GRUEN"), 23, "TITEL WEISS AUF ROT");
  EXPECT_EQ(readFile("GQCONFIG"), expected);
  EXPECT_EQ(filesHere(), "GQCONFIG");
}

TEST_F(ConfigFileTest, WhileTheChartRunsSavingDoesNotAsk) {
  EXPECT_EQ(save(101), 1);  // no key given: no question was asked
  EXPECT_EQ(readFile("GQCONFIG"), kDefaultFile);
}

TEST_F(ConfigFileTest, AFailedWriteKeepsTheOldFileAndSaysSo) {
  writeFile("gqconfig", "EDITOR: alt\n");
  platform::ioFaults().failWriteAt = platform::ioFaults().writes + 1;
  term.key(tb::kKeyEnter);  // ja; the message then waits
  EXPECT_EQ(save(), -1);
  EXPECT_TRUE(screenContains("Die Einstellungen konnten nicht gesichert werden!"));
  EXPECT_EQ(readFile("gqconfig"), "EDITOR: alt\n");
  EXPECT_EQ(filesHere(), "gqconfig");  // no work file left behind
}

TEST_F(ConfigFileTest, SavingReplacesTheFileUnderItsOwnSpelling) {
  writeFile("gqconfig", "EDITOR: alt\n");
  EXPECT_EQ(save(101), 1);
  struct stat st {};
  EXPECT_NE(stat("GQCONFIG", &st), 0);  // no second file beside the old one
  EXPECT_EQ(readFile("gqconfig"), kDefaultFile);
}

}  // namespace
