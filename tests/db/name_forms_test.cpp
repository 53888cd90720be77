// name_forms_test.cpp — the three forms of a NAME, trailing blanks, partner and child counts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "db/db.h"

namespace {

using db::NameForm;

TEST(NameForms, SplitNameTable) {
  struct Case {
    std::string name;
    std::string surname, firstNames;
  };
  // 34 characters: the longest NAME; 36 and more: searched from one character earlier.
  const std::string long34 = "Maximilian Ferdinand August Krause";
  const std::string long36 = "Maximilian Ferdinand August Meierhof";
  const std::string long40 = "Maximilian Ferdinand August Leopold Z Ab";
  ASSERT_EQ(long34.size(), 34u);
  ASSERT_EQ(long36.size(), 36u);
  ASSERT_EQ(long40.size(), 40u);
  const Case cases[] = {
      {"Hans Meier", "Meier", "Hans"},
      {"Karl Friedrich Schulze   ", "Schulze", "Karl Friedrich"},
      {"Meier", "", ""},   // one word
      {" Meier", "", ""},  // its only blank in front
      {" Anna Meier", "Meier", " Anna"},
      {"", "", ""},
      {"    ", "", ""},
      {long34, "Krause", "Maximilian Ferdinand August"},
      {long36, "Meierhof", "Maximilian Ferdinand August"},
      {long40, "Ab", "Maximilian Ferdinand August Leopold Z"},
      {std::string("Eva Huber\0xyz", 13), "Huber", "Eva"},  // a record field ends at its 0
  };
  for (const Case& c : cases) {
    EXPECT_EQ(db::splitName(c.name, NameForm::surname), c.surname) << c.name;
    EXPECT_EQ(db::splitName(c.name, NameForm::firstNames), c.firstNames) << c.name;
    std::string both = c.surname.empty() ? "" : c.surname + ", " + c.firstNames;
    EXPECT_EQ(db::splitName(c.name, NameForm::surnameFirst), both) << c.name;
  }
}

TEST(NameForms, TrimRightTurnsTrailingBlanksIntoTerminators) {
  struct Case {
    const char* before;
    const char* after;
  };
  const Case cases[] = {{"abc  ", "abc"}, {"   ", ""}, {"", ""}, {"a b", "a b"}, {" a ", " a"}};
  for (const Case& c : cases) {
    char buffer[16];
    std::memset(buffer, 'x', sizeof buffer);
    std::strcpy(buffer, c.before);
    db::trimRight(buffer);
    EXPECT_STREQ(buffer, c.after) << '"' << c.before << '"';
    for (std::size_t i = std::strlen(c.after); i < std::strlen(c.before); ++i) {
      EXPECT_EQ(buffer[i], 0) << '"' << c.before << "\" at " << i;
    }
    EXPECT_EQ(buffer[std::strlen(c.before) + 1], 'x');  // nothing behind the old end
  }
}

TEST(NameForms, CountsStopAtTheFirstEmptySlot) {
  db::PersonRecord r{};
  EXPECT_EQ(db::partnerCount(r), 0);
  EXPECT_EQ(db::childCount(r), 0);
  r.PARTNR[0] = 5;
  r.PARTNR[2] = 7;
  EXPECT_EQ(db::partnerCount(r), 1);
  r.PARTNR[1] = 6;
  EXPECT_EQ(db::partnerCount(r), 3);
  for (int i = 0; i < 16; ++i) r.KINDER[i] = static_cast<std::int16_t>(10 + i);
  EXPECT_EQ(db::childCount(r), 16);
  r.KINDER[4] = 0;
  EXPECT_EQ(db::childCount(r), 4);
}

}  // namespace
