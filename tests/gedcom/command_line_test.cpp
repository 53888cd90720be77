// command_line_test.cpp — the real program run without a screen: "--gedcom-import FILE" and
// "--gedcom-export FILE" in the database's folder, their messages on standard error and their
// exit status (0 done, 1 failed, 2 not understood).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "gedcom_support.h"

namespace {

struct Outcome {
  int status = -1;
  std::string err, out;
};

class CommandLine : public gqtest::GqTest {
 protected:
  // Runs the program in the test's folder with the arguments (already quoted for the shell).
  Outcome gq(const std::string& args) {
    std::string cmd = "cd '" + dir + "' && env -u GQ '" + std::string(GQ_BINARY_DIR) + "/gqprog' " +
                      args + " >out.txt 2>err.txt </dev/null";
    int rc = std::system(cmd.c_str());
    Outcome r;
    r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    r.err = readFile("err.txt");
    r.out = readFile("out.txt");
    return r;
  }
};

const char* const kFamily =
    "0 HEAD\n1 CHAR UTF-8\n"
    "0 @I1@ INDI\n1 NAME Karl /Schmidt/\n1 SEX M\n1 FAMS @F1@\n"
    "0 @I2@ INDI\n1 NAME Anna /M\xC3\xBCller/\n1 SEX F\n1 FAMS @F1@\n"
    "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n"
    "0 TRLR\n";

TEST_F(CommandLine, ImportsIntoANewDatabaseAndExportsItAgain) {
  writeFile("familie.ged", kFamily);
  Outcome r = gq("--gedcom-import familie.ged");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err,
            "2 Personen und 1 Familien wurden übernommen (Nr. 1 bis 2).\n"
            "Der Bericht steht in der Datei 'GEDIMPORT.TXT'.\n");
  EXPECT_EQ(r.out, "");
  std::string db = readFile("GQ");
  ASSERT_EQ(db.size(), 14u + 2 * 582u);
  EXPECT_EQ(gedcomtest::fieldOf(db, 2, "NAME"), "Anna Müller");
  EXPECT_EQ(gedcomtest::wordOf(db, 1, gedcomtest::kPartnr), 2);
  r = gq("--gedcom-export 'zurück.ged'");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "2 Personen und 1 Familien wurden in die Datei\n'zurück.ged' geschrieben.\n");
  EXPECT_NE(readFile("zurück.ged").find("1 NAME Anna /Müller/"), std::string::npos);
}

TEST_F(CommandLine, FailuresEndWithStatusOne) {
  Outcome r = gq("--gedcom-export out.ged");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "gq: In diesem Ordner gibt es keine Datenbank 'GQ'.\n");
  EXPECT_FALSE(fileThere("GQ"));
  r = gq("--gedcom-import fehlt.ged");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "gq: Die Datei 'fehlt.ged' kann nicht eröffnet werden.\n");
  writeFile("brief.txt", "Liebe Tante Erna\n");
  r = gq("--gedcom-import brief.txt");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Die Datei 'brief.txt' ist keine GEDCOM-Datei!\n");
  r = gq("--gedcom-export GQ");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "gq: Die Datei 'GQ' gehört zu GQ und darf nicht überschrieben werden.\n");
}

TEST_F(CommandLine, AnOldDatabaseIsLeftForTheScreen) {
  std::string old = gedcomtest::databaseOf({gedcomtest::Person{{{"NAME", "Otto Alt"}}}});
  old.replace(7, 4, "0007");
  writeFile("GQ", old);
  writeFile("familie.ged", kFamily);
  Outcome r = gq("--gedcom-import familie.ged");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("hat einen alten Stand"), std::string::npos) << r.err;
  EXPECT_EQ(readFile("GQ"), old);
}

TEST_F(CommandLine, AnythingElseIsAUsageError) {
  for (const char* args :
       {"--gedcom-import", "--gedcom-export a b", "--gedcom-import ''", "--hilfe x"}) {
    Outcome r = gq(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_NE(r.err.find("\xE2\x80\x9Egq --hilfe\xE2\x80\x9C zeigt alle Optionen."), std::string::npos)
        << args << r.err;
  }
  EXPECT_FALSE(fileThere("GQ"));
}

}  // namespace
