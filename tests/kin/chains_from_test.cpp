// chains_from_test.cpp — the chains from one start person found in one walk are those the
// depth-first search finds target by target: the same result and the same path for every pair
// of a database with links in every direction (cycles, links outside the file, a person linked
// twice), and at the path limit of a line of 1100 generations.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "kin/kin.h"
#include "kin_support.h"

namespace {

using kintest::person;

// 300 persons whose links are drawn at random: any person (or 0, or a number outside the file)
// as father, mother, partner or child, with no care for the way back.
std::vector<gqtest::FixturePerson> tangle() {
  std::mt19937 random(7);
  auto anyone = [&](int zeroInTen) {
    int r = static_cast<int>(random() % 10);
    if (r < zeroInTen) return 0;
    if (random() % 50 == 0) return 999;  // outside the file
    return static_cast<int>(random() % 300) + 1;
  };
  std::vector<gqtest::FixturePerson> p;
  for (int i = 1; i <= 300; ++i) {
    gqtest::FixturePerson f =
        person("P" + std::to_string(i) + " Knoten", i % 2 ? '1' : 'W', anyone(6), anyone(6));
    for (int k = 0; k < 3; ++k) f.partners.push_back(anyone(8));
    const int children = static_cast<int>(random() % 5);
    for (int k = 0; k < children; ++k) f.children.push_back(anyone(2));
    p.push_back(f);
  }
  return p;
}

class ChainsFrom : public kintest::KinTest {};

TEST_F(ChainsFrom, EveryTargetGetsTheChainOfTheSearch) {
  openFamily(tangle());
  kin::Persons persons;
  kin::KinshipPath one, each;
  int found = 0, none = 0;
  for (int from : {1, 2, 57, 150, 299}) {
    kin::ChainsFrom chains(persons, from);
    for (int to = 0; to <= 301; ++to) {
      SCOPED_TRACE(std::to_string(from) + " → " + std::to_string(to));
      kin::SearchResult a = chains.find(persons, to, one);
      kin::SearchResult b = kin::findPath(persons, from, to, each);
      ASSERT_EQ(a, b);
      ASSERT_EQ(one.n, each.n);
      for (int i = 0; i <= each.n; ++i) {
        ASSERT_EQ(one.person[i], each.person[i]) << i;
        ASSERT_EQ(one.code[i], each.code[i]) << i;
      }
      found += a == kin::SearchResult::found;
      none += a == kin::SearchResult::none;
    }
  }
  EXPECT_GT(found, 1000);  // the tangle holds long chains and persons nobody reaches
  EXPECT_GT(none, 0);
}

TEST_F(ChainsFrom, ThePathLimitAsTheSearchHasIt) {
  std::vector<gqtest::FixturePerson> p;
  for (int k = 1; k <= 1100; ++k) {
    p.push_back(person("Ahn" + std::to_string(k) + " Linie", '1', k < 1100 ? k + 1 : 0, 0, {},
                       k > 1 ? std::vector<int>{k - 1} : std::vector<int>{}));
  }
  openFamily(p);
  kin::Persons persons;
  kin::ChainsFrom chains(persons, 1);
  kin::KinshipPath path;
  ASSERT_EQ(chains.find(persons, 1024, path), kin::SearchResult::found);
  EXPECT_EQ(path.n, 1023);
  EXPECT_EQ(path.person[1023], 1024);
  EXPECT_EQ(path.code[1023], kin::kVater);
  EXPECT_EQ(chains.find(persons, 1025, path), kin::SearchResult::tooLong);
  EXPECT_EQ(path.n, 0);
  EXPECT_EQ(chains.find(persons, 2, path), kin::SearchResult::found);
  EXPECT_EQ(path.n, 1);
  kin::ChainsFrom outside(persons, 5000);
  EXPECT_EQ(outside.find(persons, 2, path), kin::SearchResult::none);
}

}  // namespace
