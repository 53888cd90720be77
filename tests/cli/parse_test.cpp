// parse_test.cpp — the command line read into a job: what starts the screen, the long options
// with their values in both forms, unique beginnings, "--", and what belongs to which job.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/lists.h"
#include "shell/command_line.h"

namespace {

using shell::cli::CommandLine;
using shell::cli::Job;
using shell::cli::parseCommandLine;

TEST(ParseCommandLine, WithoutOptionsTheScreenStarts) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {"x", "42"}, {"GQ", "7"}, {""}}) {
    EXPECT_TRUE(parseCommandLine(args).screen);
  }
  shell::cli::ParseResult only = parseCommandLine({"--db", "ahnen"});
  EXPECT_FALSE(only.screen);
  EXPECT_TRUE(only.error.empty());
  EXPECT_TRUE(only.line.onlyFolder);
  EXPECT_EQ(only.line.folder, "ahnen");
}

TEST(ParseCommandLine, JobsAndTheirSettings) {
  struct Case {
    std::vector<std::string> args;
    Job job;
    std::string argument;
  };
  const Case cases[] = {
      {{"--vorfahren", "12"}, Job::ancestors, "12"},
      {{"--vorfahren=Anna Meier"}, Job::ancestors, "Anna Meier"},
      {{"--vorf", "-3"}, Job::ancestors, "-3"},  // a value may begin with '-'
      {{"--nachfahren", "1"}, Job::descendants, "1"},
      {{"--verwandte", "1", "--klang"}, Job::relatives, "1"},
      {{"--verbindung", "1", "--zu", "2"}, Job::relationship, "1"},
      {{"--statistik"}, Job::statistics, ""},
      {{"--kalender", "1582"}, Job::calendar, "1582"},
      {{"--fehlliste", "alle"}, Job::missingData, "alle"},
      {{"--export", "-"}, Job::exchangeFile, "-"},
      {{"--kontakte", "k.dat", "--verein", "NF", "--mitglied", "12"}, Job::contacts, "k.dat"},
      {{"--gedcom-import", "a.ged"}, Job::gedcomImport, "a.ged"},
      {{"--gedcom-export", "a.ged"}, Job::gedcomExport, "a.ged"},
      {{"--zuordnungsliste"}, Job::assignmentList, ""},
      {{"--nachnamenliste", "--von", "M"}, Job::surnameList, ""},
      {{"--liste", "ABY"}, Job::unsortedList, "ABY"},
      {{"--sortiert", "bd", "--absteigend", "--trennlinien"}, Job::sortedList, "bd"},
      {{"--stammbaum", "1", "--felder", "AB"}, Job::chart, "1"},
      {{"--version"}, Job::version, ""},
      {{"-V"}, Job::version, ""},
      {{"--statistik", "-h"}, Job::help, ""},
      {{
           "--statistik",
           "--",
       },
       Job::statistics,
       ""},
  };
  for (const Case& c : cases) {
    shell::cli::ParseResult r = parseCommandLine(c.args);
    SCOPED_TRACE(c.args[0]);
    EXPECT_FALSE(r.screen);
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.line.job, c.job);
    EXPECT_EQ(r.line.argument, c.argument);
  }
  CommandLine k = parseCommandLine({"--kontakte", "k.dat", "--verein=NF", "--mitgl", "12"}).line;
  EXPECT_EQ(k.society, "NF");
  EXPECT_EQ(k.member, "12");
  CommandLine p = parseCommandLine({"--ausgabe", "a.txt", "--nachfahren", "1", "--drucker", "epson",
                                    "--breite", "schmal", "--cp437", "--db", "x"})
                      .line;
  EXPECT_EQ(p.output, "a.txt");
  EXPECT_EQ(p.printerType, 2);
  EXPECT_EQ(p.printWidth, 1);
  EXPECT_TRUE(p.cp437);
  EXPECT_EQ(p.folder, "x");
  CommandLine s = parseCommandLine({"--sortiert", "b,d,b", "--absteigend"}).line;
  EXPECT_EQ(s.fields, (std::vector<int>{output::kSurnameFirstField, 305}));
  EXPECT_TRUE(s.descending);
  EXPECT_EQ(parseCommandLine({"--kalender", "0815"}).line.year, 815);
  EXPECT_EQ(parseCommandLine({"--verbindung", "1", "--zu", "Eva"}).line.secondPerson, "Eva");
}

TEST(ParseCommandLine, EveryOptionOfTheHelpTextIsKnown) {
  std::string help = shell::cli::usageText();
  for (std::size_t at = 0; (at = help.find("--", at)) != std::string::npos;) {
    std::size_t end = help.find_first_of(" ,=|:)\n", at);
    std::string option = help.substr(at, end - at);
    at = end;
    if (option == "--") continue;
    std::string error = parseCommandLine({option}).error;
    EXPECT_EQ(error.find("gibt es nicht"), std::string::npos) << option << ": " << error;
  }
}

}  // namespace
