// kill_stress_test.cpp — the real program killed with SIGKILL at random moments while a
// scripted user creates relatives, imports a GEDCOM file and edits fields, fifty runs in all:
// after each kill every record of "GQ" is whole, and after the next start (which undoes a
// change the dead program left half-written) every link is mutual, no journal is left and no
// extra-information file names a person beyond the file. Slow by design: `make stress` runs
// it, `make test` does not. GQ_STRESS_RUNS and GQ_STRESS_SEED change the runs.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "damaged_db.h"
#include "fixture_db.h"
#include "tmux_session.h"

namespace {

using e2e::readFile;
using e2e::shellQuote;
using e2e::TempFolder;
using e2e::TmuxSession;

// One thing the user does: keys (tmux names) or a text, then waits until the status line or
// the screen shows `until` (a short wait: the kill may have come, or the program went
// another way, and then the user just carries on).
struct Input {
  std::vector<std::string> keys;
  std::string text;
  std::string until;
  int clickX = -1, clickY = -1;
};
using Action = std::vector<Input>;

Action create(const std::vector<std::string>& command, const std::string& name) {
  return {{command, "", "Die Daten der Person gibt es noch nicht!"},
          {{"Up", "Up", "Up", "Enter"}, "", "die Anrede der Person"},
          {{"Escape"}, "", "Vor- und Geburtsnamen"},
          {{}, name, ""},
          {{"Enter"}, "", "aktuellen Nachnamen"},
          {{"Escape"}, "", "Geburtsdatum"},
          {{}, "01021901", ""},
          {{"Enter"}, "", "Postleitzahl"},
          {{"Escape"}, "", ""},
          // a marriage to enter, the children of a new partner, a child's other parent
          {{"Escape"}, "", ""},
          {{"Enter"}, "", ""},
          {{"Enter"}, "", "Person Nummer"}};
}

// The GEDCOM conversion of FAMILIE.GED (178 persons from another program) from the menu.
Action importGedcom() {
  return {{{"F10"}, "", "    KONVERTIEREN"},
          {{"End", "Up", "Up", "Up", "Enter"}, "", "Von welchem Programm"},
          {{"Down", "Enter"}, "", "Wie heißt die GEDCOM-Datei"},
          {{"Enter"}, "", "wurden übernommen"},
          {{"Enter"}, "", "Person Nummer"}};
}

Action editField(int x, int y, const std::string& text) {
  return {{{}, "", "", x, y}, {{"End"}, text, ""}, {{"Enter"}, "", "Person Nummer"}};
}

// The user's session of one run: a few actions chosen by the run's random numbers.
std::vector<Input> session(std::mt19937& random) {
  const std::vector<Action> pool = {
      create({"A"}, "Maria Lang"), create({"0", "1"}, "Paul Meier"), create({"V"}, "Otto Lang"),
      create({"M"}, "Anna Lang"),  create({"0", "2"}, "Eva Meier"),  editField(30, 7, "Hamburg"),
      editField(60, 7, "Schmied"), {{{"+"}, "", "Person Nummer"}},   {{{"-"}, "", "Person Nummer"}},
      importGedcom(),
  };
  std::vector<Input> inputs;
  for (int i = 0; i < 5; ++i) {
    const Action& a = pool[std::uniform_int_distribution<std::size_t>(0, pool.size() - 1)(random)];
    inputs.insert(inputs.end(), a.begin(), a.end());
  }
  return inputs;
}

class KillStress : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(TmuxSession::available()) << "tmux is needed"; }

  void prepare() {
    std::ofstream(folder.file("GQ"), std::ios::binary | std::ios::trunc) << gqtest::soundFamily();
    for (const char* name : {"HELP", "NAMEN"}) {
      std::ofstream(folder.file(name), std::ios::binary | std::ios::trunc)
          << readFile(GQ_SOURCE_DIR "/data/" + std::string(name));
    }
    std::ofstream(folder.file("FAMILIE.GED"), std::ios::binary | std::ios::trunc)
        << readFile(GQ_SOURCE_DIR "/tests/gedcom/data/samples/ansi-cp1252-ftm17.ged");
    // The extra-information files and the import's report of the run before.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("PRS", 0) == 0 || name == "GEDIMPORT.TXT") std::filesystem::remove(entry.path());
    }
  }
  // The program itself in the folder, at Karl (3), who has no partner and no children yet.
  void start(TmuxSession& t) {
    std::string line = "echo $$ > " + shellQuote(folder.file("gq.pid")) + "; exec env GQ=XPBR " +
                       shellQuote(e2e::kProgram) + " x 3";
    ASSERT_TRUE(t.start(folder.path(), "sh -c " + shellQuote(line)));
  }
  pid_t pid() const {
    return static_cast<pid_t>(std::atoi(readFile(folder.file("gq.pid")).c_str()));
  }
  // Pages through messages and help texts until the main screen waits.
  bool settle(TmuxSession& t) { return t.reachMainScreen(40, "Person Nummer", 1000); }
  void give(TmuxSession& t, const Input& in) {
    if (in.clickX >= 0) t.clickAt(in.clickX, in.clickY);
    if (!in.keys.empty()) t.sendKeys(in.keys);
    if (!in.text.empty()) t.sendText(in.text);
    if (!in.until.empty()) (void)t.waitFor(in.until, 400);
  }
  void expectWhole(const std::string& file, const char* when) {
    EXPECT_TRUE(file.size() >= 14 + 582 && (file.size() - 14) % 582 == 0)
        << when << ": GQ holds " << file.size() << " bytes";
  }

  TempFolder folder;
};

TEST_F(KillStress, KilledAtRandomMomentsTheRecordsStayWholeAndTheLinksMutual) {
  const int runs = std::getenv("GQ_STRESS_RUNS") ? std::atoi(std::getenv("GQ_STRESS_RUNS")) : 50;
  const unsigned seed =
      std::getenv("GQ_STRESS_SEED") ? std::strtoul(std::getenv("GQ_STRESS_SEED"), nullptr, 10) : 1;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(10);
  int grown = 0, imported = 0;
  for (int run = 0; run < runs; ++run) {
    SCOPED_TRACE("run " + std::to_string(run) + " (GQ_STRESS_SEED=" + std::to_string(seed) + ")");
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the runs take too long";
    std::mt19937 random(seed * 1000 + static_cast<unsigned>(run));
    std::vector<Input> inputs = session(random);
    // Killed just after one of the inputs (or after all), a few milliseconds later.
    std::size_t killAfter = std::uniform_int_distribution<std::size_t>(0, inputs.size())(random);
    int delayMs = std::uniform_int_distribution<int>(0, 25)(random);
    prepare();
    {
      TmuxSession gq;
      start(gq);
      ASSERT_TRUE(settle(gq)) << gq.lastScreen();
      for (std::size_t i = 0; i < inputs.size() && i < killAfter; ++i) give(gq, inputs[i]);
      std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
      ASSERT_GT(pid(), 1);
      ::kill(pid(), SIGKILL);
      (void)gq.exitStatus(3000);
    }
    const std::string killed = readFile(folder.file("GQ"));
    expectWhole(killed, "after the kill");
    if (killed.size() > gqtest::soundFamily().size()) ++grown;
    if (killed.size() > gqtest::soundFamily().size() + 100 * 582) ++imported;

    TmuxSession again;
    start(again);
    ASSERT_TRUE(settle(again)) << again.lastScreen();
    again.sendKeys({"E"});
    if (again.waitFor("Datensicherung", 300)) again.sendKeys({"Down", "Enter"});
    EXPECT_EQ(again.exitStatus(), 0) << again.lastScreen();
    const std::string file = readFile(folder.file("GQ"));
    expectWhole(file, "after the next start");
    for (const std::string& f : gqtest::linkFaults(file)) ADD_FAILURE() << f;
    EXPECT_FALSE(std::ifstream(folder.file("GQ.JRN")).good()) << "the journal was left";
    // An extra-information file belongs to a person in the file.
    const long persons = static_cast<long>((file.size() - 14) / 582);
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("PRS", 0) == 0 && std::atol(name.c_str() + 3) > persons)
        ADD_FAILURE() << name << " is left, but the file holds " << persons << " persons";
    }
    if (HasFailure()) return;
  }
  // The session did get persons into the file in some of the runs.
  EXPECT_GT(grown, runs / 10);
  if (runs >= 20) {
    EXPECT_GT(imported, 0) << "no run got as far as a GEDCOM import";
  }
  std::printf("%d runs, %d of them killed after a new person was in the file, %d after an import\n",
              runs, grown, imported);
}

}  // namespace
