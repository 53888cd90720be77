// family_tree.cpp — grows the family generation by generation below one founder couple: the
// blood descendants marry spouses from outside (or, now and then, a cousin), widowed and
// divorced persons marry again, couples get children spread over their years together. The
// size of each generation is planned so that the tree reaches its depth with exactly the
// number of persons asked for. At the end every person becomes a record with mutual links.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "first_names.h"
#include "generator.h"
#include "random.h"
#include "word_lists.h"

namespace benchgen {

namespace {

constexpr int kNowYear = 2025;  // the last year anything happened
constexpr int kMaxChildren = 16;
constexpr int kMaxPartners = 3;
constexpr int kMaxLevels = 19;  // generations grown at most; late children may add one more

struct Date {
  int y = 0, m = 0, d = 0;
  bool known() const { return y > 0; }
  bool operator<(const Date& o) const {
    return y != o.y ? y < o.y : m != o.m ? m < o.m : d < o.d;
  }
};

bool leapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int daysIn(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && leapYear(y) ? 29 : kDays[m - 1];
}
Date addDays(Date date, int n) {
  date.d += n;
  while (date.d > daysIn(date.y, date.m)) {
    date.d -= daysIn(date.y, date.m);
    if (++date.m > 12) {
      date.m = 1;
      ++date.y;
    }
  }
  return date;
}

int dayNumber(const Date& d) {
  int y = d.y - 1;
  int days = y * 365 + y / 4 - y / 100 + y / 400 + d.d;
  for (int m = 1; m < d.m; ++m) days += daysIn(d.y, m);
  return days;
}

struct Person {
  bool male = false;
  bool blood = false;
  int level = 0;
  Date birth;
  Date death;          // unknown or still alive when !death.known()
  bool alive = false;
  bool emigrated = false;
  int town = 0;        // place of birth
  int home = 0;        // where the person lived as an adult
  int religion = 0;    // index into kReligions
  std::string surname;
  std::string firstNames;
  int father = 0, mother = 0;
  std::vector<int> marriages;
  std::vector<int> children;
  std::string remark;
};

struct Marriage {
  int husband = 0, wife = 0;
  Date date;
  Date divorce;
  int town = 0;
  int residence = 0;
  int planned = 0;     // children still to be created
  int cousinDegree = 0;
};

const char* const kReligions[] = {"ev.", "rk.", "ref."};

std::string fit(std::string text, std::size_t size) {
  if (text.size() > size - 1) text.resize(size - 1);
  return text;
}
template <std::size_t N>
void put(char (&field)[N], const std::string& text) {
  std::string t = fit(text, N);
  std::memcpy(field, t.data(), t.size());
  field[t.size()] = 0;
}

class TreeBuilder {
 public:
  TreeBuilder(const Options& options, FirstNamePool names)
      : rng_(options.seed), names_(std::move(names)),
        target_(std::clamp(options.persons, 1, db::kMaxPersons)) {
    levels_ = std::clamp(static_cast<int>(1.1 * std::log2(std::max(2, target_))), 2, 18);
    persons_.emplace_back();  // person numbers start at 1
  }

  Database build();

 private:
  int count() const { return static_cast<int>(persons_.size()) - 1; }
  int budget() const { return target_ - count(); }

  int newPerson(bool male, bool blood, int level, Date birth, int town, std::string surname);
  int planned(int person) const;          // children still planned in all marriages of a person
  int sharedChildren(const Marriage& m) const;
  void decideLife(Person& p);
  std::string chooseFirstNames(bool male, int year);
  int nearTown(int town);
  int marry(int husband, int wife, Date date, int town);
  bool growLevel(int level);
  void marryLevel(const std::vector<int>& blood, int level, int spouseBudget);
  bool marryCousin(int p);
  void marryOutside(int p, int& spouseBudget);
  int makeSpouse(int p, int year);
  int childYears(const Marriage& m) const;  // last year a child of m can be born
  int capacity(const Marriage& m) const;
  void forceSixteen(std::vector<int>& couples, int& children);
  void allocateChildren(const std::vector<int>& couples, int children);
  void createChildren(int marriage, std::vector<int>& out);
  void fillUp();
  void findWalkBase(Summary& summary) const;
  int generations() const;

  std::string dateText(const Date& d, int missingPerMille);
  void writeRecord(int n, db::PersonRecord& r, const std::vector<std::string>& marriageDate,
                   const std::vector<std::string>& divorceDate);

  Random rng_;
  FirstNamePool names_;
  int target_;
  int levels_;
  std::vector<Person> persons_;
  std::vector<Marriage> marriages_;
  std::vector<int> levelSize_;
  std::vector<int> lastCouples_;  // the couples whose children made the last generation
  double spouseRate_ = 0.8;       // outside spouses per blood person, as last seen
  Summary summary_;
};

// ---- persons --------------------------------------------------------------------------------

std::string TreeBuilder::chooseFirstNames(bool male, int year) {
  const auto& first = male ? names_.male : names_.female;
  const auto& further = male ? names_.maleFurther : names_.femaleFurther;
  std::string text = first[rng_.below(static_cast<int>(first.size()))];
  int more = rng_.chance(year < 1850 ? 450 : 250) ? (rng_.chance(150) ? 2 : 1) : 0;
  for (int i = 0; i < more; ++i) {
    const std::string& next = further[rng_.below(static_cast<int>(further.size()))];
    if (text.find(next) == std::string::npos) text += " " + next;
  }
  return text;
}

int TreeBuilder::nearTown(int town) {
  auto all = towns();
  int roll = rng_.below(100);
  if (roll < 80) return town;
  if (roll < 97) {
    int region = all[town].region;
    for (;;) {
      int t = rng_.below(static_cast<int>(all.size()));
      if (all[t].region == region) return t;
    }
  }
  return rng_.below(static_cast<int>(all.size()));
}

void TreeBuilder::decideLife(Person& p) {
  int y = p.birth.y;
  if (rng_.chance(y < 1900 ? 150 : 20)) {  // died as a child
    p.death = addDays(p.birth, rng_.range(1, 6 * 365));
  } else if (p.male && y >= 1880 && y <= 1900 && rng_.chance(150)) {
    p.death = Date{rng_.range(1914, 1918), rng_.range(1, 12), rng_.range(1, 28)};
    p.remark = rng_.chance(500) ? "gefallen bei Verdun" : "gefallen in Flandern";
  } else if (p.male && y >= 1905 && y <= 1926 && rng_.chance(180)) {
    if (rng_.chance(300)) {
      p.remark = "vermisst in Russland seit 1944";
    } else {
      p.death = Date{rng_.range(1939, 1945), rng_.range(1, 12), rng_.range(1, 28)};
      p.remark = "gefallen im Zweiten Weltkrieg";
    }
  } else {
    int span = y < 1800 ? rng_.range(35, 85) : y < 1900 ? rng_.range(40, 90) : rng_.range(55, 97);
    p.death = Date{y + span, rng_.range(1, 12), rng_.range(1, 28)};
  }
  if (p.death.known() && (p.death.y > kNowYear || p.birth.y > p.death.y)) p.death = Date{};
  p.alive = !p.death.known() && p.remark.empty() && y + 100 > kNowYear;
  if (p.male && p.blood && y >= 1820 && y <= 1880 && !p.death.known() && rng_.chance(30)) {
    p.emigrated = true;
    p.remark = std::to_string(y + rng_.range(18, 25)) + " nach Amerika ausgewandert";
  }
  if (!p.alive && !p.death.known() && p.remark.empty() && y + 100 <= kNowYear) {
    p.death = Date{y + rng_.range(50, 85), rng_.range(1, 12), rng_.range(1, 28)};
  }
}

int TreeBuilder::newPerson(bool male, bool blood, int level, Date birth, int town,
                           std::string surname) {
  Person p;
  p.male = male;
  p.blood = blood;
  p.level = level;
  p.birth = birth;
  p.town = town;
  p.home = nearTown(town);
  p.surname = std::move(surname);
  p.religion = towns()[town].catholic ? (rng_.chance(850) ? 1 : 0) : (rng_.chance(60) ? 2 : 0);
  p.firstNames = chooseFirstNames(male, birth.y);
  decideLife(p);
  persons_.push_back(std::move(p));
  ++levelSize_[level];
  return count();
}

// ---- marriages ------------------------------------------------------------------------------

int TreeBuilder::marry(int husband, int wife, Date date, int town) {
  Marriage m;
  m.husband = husband;
  m.wife = wife;
  m.date = date;
  m.town = town;
  m.residence = rng_.chance(850) ? persons_[husband].home : nearTown(persons_[husband].home);
  marriages_.push_back(m);
  int index = static_cast<int>(marriages_.size()) - 1;
  persons_[husband].marriages.push_back(index);
  persons_[wife].marriages.push_back(index);
  return index;
}

bool adultAt(const Person& p, int year) {
  return year <= kNowYear && (!p.death.known() || p.death.y > year);
}

int TreeBuilder::makeSpouse(int p, int year) {
  const Person& a = persons_[p];
  int gap = rng_.range(-2, 7);  // the husband is mostly a few years older
  int born = a.male ? a.birth.y + gap : a.birth.y - gap;
  born = std::min(born, year - (a.male ? 18 : 20));
  Date birth{born, rng_.range(1, 12), rng_.range(1, 28)};
  auto names = surnames();
  int town = nearTown(a.home);
  int s = newPerson(!a.male, false, a.level, birth, town, names[rng_.below(static_cast<int>(names.size()))]);
  Person& spouse = persons_[s];
  if (!adultAt(spouse, year)) {  // a spouse lives at least a few years into the marriage
    spouse.death = Date{std::min(year + rng_.range(5, 50), kNowYear), rng_.range(1, 12), rng_.range(1, 28)};
    if (spouse.death.y >= kNowYear - 1) spouse.death = Date{};
    spouse.alive = !spouse.death.known();
  }
  return s;
}

void TreeBuilder::marryOutside(int p, int& spouseBudget) {
  Person& a = persons_[p];
  int year = a.birth.y + (a.male ? rng_.range(23, 33) : rng_.range(19, 28));
  for (int round = 0; round < kMaxPartners && spouseBudget > 0; ++round) {
    if (!adultAt(persons_[p], year + 1)) return;
    int s = makeSpouse(p, year);
    --spouseBudget;
    bool male = persons_[p].male;
    int husband = male ? p : s, wife = male ? s : p;
    int town = persons_[wife].home;
    int m = marry(husband, wife, Date{year, rng_.range(1, 12), rng_.range(1, 28)}, town);
    if (round > 0) ++summary_.remarriages;
    // How the marriage ends decides whether another one follows.
    int age = year - persons_[p].birth.y;
    if (year >= 1950 && rng_.chance(130)) {
      int end = year + rng_.range(2, 12);
      if (end >= kNowYear) return;
      marriages_[m].divorce = Date{end, rng_.range(1, 12), rng_.range(1, 28)};
      if (!rng_.chance(700)) return;
      year = end + rng_.range(1, 3);
    } else if (age < 45 && rng_.chance(110)) {
      int end = year + rng_.range(3, 16);
      Person& spouse = persons_[s];
      if (end >= kNowYear - 1 || !adultAt(persons_[p], end + 2)) return;
      spouse.death = Date{end, rng_.range(1, 12), rng_.range(1, 28)};
      spouse.alive = false;
      year = end + rng_.range(1, 2);
    } else {
      return;
    }
  }
}

bool TreeBuilder::marryCousin(int p) {
  const Person& a = persons_[p];
  auto ancestors = [&](int who, int up) {
    std::vector<int> now{who};
    for (int i = 0; i < up; ++i) {
      std::vector<int> next;
      for (int x : now) {
        if (persons_[x].father) next.push_back(persons_[x].father);
        if (persons_[x].mother) next.push_back(persons_[x].mother);
      }
      now = std::move(next);
    }
    return now;
  };
  auto descendants = [&](int who, int down) {
    std::vector<int> now{who};
    for (int i = 0; i < down; ++i) {
      std::vector<int> next;
      for (int x : now) next.insert(next.end(), persons_[x].children.begin(), persons_[x].children.end());
      now = std::move(next);
    }
    return now;
  };
  int first = rng_.chance(600) ? 2 : 3;
  for (int degree : {first, 5 - first}) {
    std::vector<int> candidates;
    for (int top : ancestors(p, degree)) {
      for (int q : descendants(top, degree)) {
        const Person& b = persons_[q];
        if (q == p || b.male == a.male || b.level != a.level || !b.marriages.empty() || b.emigrated) continue;
        if (b.father == a.father || b.mother == a.mother || std::abs(b.birth.y - a.birth.y) > 9) continue;
        if (std::find(candidates.begin(), candidates.end(), q) == candidates.end()) candidates.push_back(q);
      }
    }
    if (candidates.empty()) continue;
    int q = candidates[rng_.below(static_cast<int>(candidates.size()))];
    int husband = a.male ? p : q, wife = a.male ? q : p;
    int year = std::max(persons_[husband].birth.y + 24, persons_[wife].birth.y + 20) + rng_.range(0, 3);
    if (!adultAt(persons_[husband], year + 1) || !adultAt(persons_[wife], year + 1)) continue;
    int m = marry(husband, wife, Date{year, rng_.range(1, 12), rng_.range(1, 28)}, persons_[wife].home);
    marriages_[m].cousinDegree = degree - 1;
    ++summary_.cousinMarriages;
    const char* kind = degree == 2 ? "" : " 2. Grades";
    persons_[husband].remark = std::string("Ehe mit der Cousine") + kind;
    persons_[wife].remark = std::string("Ehe mit dem Cousin") + kind;
    return true;
  }
  return false;
}

void TreeBuilder::marryLevel(const std::vector<int>& blood, int level, int spouseBudget) {
  auto eligible = [&](int p) {
    const Person& a = persons_[p];
    int year = a.birth.y + (a.male ? 24 : 20);
    return a.marriages.empty() && !a.emigrated && adultAt(a, year);
  };
  if (level >= 3) {
    for (int p : blood) {
      if (eligible(p) && rng_.chance(25)) marryCousin(p);
    }
  }
  int before = count();
  for (int p : blood) {
    if (spouseBudget <= 0) break;
    if (eligible(p) && rng_.chance(870)) marryOutside(p, spouseBudget);
  }
  if (!blood.empty()) spouseRate_ = std::max(0.3, double(count() - before) / double(blood.size()));
}

// ---- children -------------------------------------------------------------------------------

int TreeBuilder::childYears(const Marriage& m) const {
  const Person& h = persons_[m.husband];
  const Person& w = persons_[m.wife];
  int last = std::min(w.birth.y + 44, kNowYear);
  if (m.divorce.known()) last = std::min(last, m.divorce.y);
  if (w.death.known()) last = std::min(last, w.death.y - 1);
  if (h.death.known()) last = std::min(last, h.death.y);
  for (int other : h.marriages) {  // the next marriage of either partner starts later
    if (marriages_[other].date.y > m.date.y) last = std::min(last, marriages_[other].date.y - 1);
  }
  for (int other : w.marriages) {
    if (marriages_[other].date.y > m.date.y) last = std::min(last, marriages_[other].date.y - 1);
  }
  return last;
}

int TreeBuilder::planned(int person) const {
  int sum = 0;
  for (int index : persons_[person].marriages) sum += marriages_[index].planned;
  return sum;
}

int TreeBuilder::sharedChildren(const Marriage& m) const {
  int shared = 0;
  for (int c : persons_[m.husband].children) shared += persons_[c].mother == m.wife ? 1 : 0;
  return shared;
}

int TreeBuilder::capacity(const Marriage& m) const {
  int from = m.date.y;
  int shared = sharedChildren(m);
  for (int c : persons_[m.husband].children) {
    if (persons_[c].mother == m.wife) from = std::max(from, persons_[c].birth.y);
  }
  int years = childYears(m) - from;
  if (years < 1) return 0;
  int fits = years * 2 / 3 + (shared == 0 ? 1 : 0) - m.planned;
  int roomHusband = kMaxChildren - static_cast<int>(persons_[m.husband].children.size()) - planned(m.husband);
  int roomWife = kMaxChildren - static_cast<int>(persons_[m.wife].children.size()) - planned(m.wife);
  return std::clamp(std::min({fits, roomHusband, roomWife}), 0, kMaxChildren);
}

// One couple of this generation gets sixteen children: a blood son with parents, married once.
void TreeBuilder::forceSixteen(std::vector<int>& couples, int& children) {
  if (summary_.sixteenChildren != 0 || children < 24) return;
  for (int index : couples) {
    Marriage& m = marriages_[index];
    Person& h = persons_[m.husband];
    Person& w = persons_[m.wife];
    if (!h.blood || w.blood || h.father == 0 || h.marriages.size() != 1 || w.marriages.size() != 1) continue;
    if (m.divorce.known() || m.date.y + 28 > kNowYear) continue;
    w.birth.y = m.date.y - 19;
    for (Person* p : {&h, &w}) {
      if (p->death.known() && p->death.y < m.date.y + 30) {
        p->death.y = std::min(m.date.y + 30 + rng_.range(0, 30), kNowYear);
        if (p->death.y >= kNowYear - 1) p->death = Date{};
        p->alive = !p->death.known();
      }
    }
    m.planned = kMaxChildren;
    children -= kMaxChildren;
    summary_.sixteenChildren = m.husband;
    return;
  }
}

void TreeBuilder::allocateChildren(const std::vector<int>& couples, int children) {
  if (couples.empty()) return;
  std::vector<int> fertility(couples.size());
  for (int& f : fertility) f = rng_.range(1, 4);
  int size = static_cast<int>(couples.size());
  int misses = 0;
  while (children > 0 && misses < 40 * size) {
    int i = rng_.below(size);
    Marriage& m = marriages_[couples[i]];
    if (capacity(m) > 0 && rng_.below(4) < fertility[i]) {
      ++m.planned;
      --children;
      misses = 0;
    } else {
      ++misses;
    }
  }
  for (int i = 0; i < size && children > 0; ++i) {  // whatever chance left over
    Marriage& m = marriages_[couples[i]];
    while (children > 0 && capacity(m) > 0) {
      ++m.planned;
      --children;
    }
  }
}

// The children of a couple are spread over its years together, at least about eleven months
// apart where the years allow; a family that has children already goes on after the youngest.
void TreeBuilder::createChildren(int index, std::vector<int>& out) {
  Marriage& m = marriages_[index];
  int k = m.planned;
  m.planned = 0;
  if (k <= 0) return;
  Date start = addDays(m.date, rng_.range(200, 500));
  for (int c : persons_[m.husband].children) {
    if (persons_[c].mother == m.wife && !(addDays(persons_[c].birth, 330) < start)) {
      start = addDays(persons_[c].birth, rng_.range(330, 700));
    }
  }
  Date end{std::max(childYears(m), start.y), 12, 28};
  int step = std::max(1, std::min((dayNumber(end) - dayNumber(start)) / k, rng_.range(640, 1100)));
  if (k == kMaxChildren && m.husband == summary_.sixteenChildren) step = 540;
  Date date = start;
  for (int i = 0; i < k; ++i) {
    bool twin = i > 0 && rng_.chance(15);
    if (!twin) date = addDays(start, i * step + (step > 330 ? rng_.range(0, step - 330) : 0));
    if (date.y > kNowYear) date = Date{kNowYear, rng_.range(1, 11), rng_.range(1, 28)};
    const Person& father = persons_[m.husband];
    int level = std::max(father.level, persons_[m.wife].level) + 1;
    if (level >= static_cast<int>(levelSize_.size())) levelSize_.resize(level + 1, 0);
    int town = rng_.chance(900) ? m.residence : nearTown(m.residence);
    int c = newPerson(rng_.chance(510), true, level, date, town, father.surname);
    Person& child = persons_[c];
    child.father = m.husband;
    child.mother = m.wife;
    if (rng_.chance(950)) child.religion = persons_[m.husband].religion;
    if (twin) {
      child.remark = "Zwilling";
      persons_[c - 1].remark = "Zwilling";
    }
    persons_[m.husband].children.push_back(c);
    persons_[m.wife].children.push_back(c);
    out.push_back(c);
  }
}

// The remaining persons become late children of the youngest couples that still have room.
void TreeBuilder::fillUp() {
  const std::vector<int>& recent = lastCouples_;
  int all = static_cast<int>(marriages_.size());
  std::vector<int> made;
  while (budget() > 0) {
    bool added = false;
    for (int tries = 0; tries < 256 && !added && all > 0; ++tries) {
      int index = tries % 2 == 0 && !recent.empty() ? recent[rng_.below(static_cast<int>(recent.size()))]
                                                    : rng_.below(all);
      if (capacity(marriages_[index]) > 0) {
        marriages_[index].planned = 1;
        createChildren(index, made);
        added = true;
      }
    }
    if (!added) {  // nobody has room: a single person from outside the family
      auto towns_ = towns();
      int town = rng_.below(static_cast<int>(towns_.size()));
      auto names = surnames();
      newPerson(rng_.chance(500), false, 1, Date{rng_.range(1900, 2000), rng_.range(1, 12), rng_.range(1, 28)},
                town, names[rng_.below(static_cast<int>(names.size()))]);
    }
  }
}

// ---- generations ----------------------------------------------------------------------------

// Persons planned for the next generation: the rest of the budget spread over the generations
// still to come, each larger than the one before by the same factor.
int nextLevelSize(int current, int budget, int remaining) {
  if (remaining <= 1) return budget;
  auto total = [&](double h) {
    double sum = 0, p = 1;
    for (int i = 0; i < remaining; ++i) sum += (p *= h) * current;
    return sum;
  };
  double lo = 0.2, hi = 6.0;
  for (int i = 0; i < 60; ++i) {
    double mid = (lo + hi) / 2;
    (total(mid) < budget ? lo : hi) = mid;
  }
  return std::max(1, static_cast<int>(std::lround(current * lo)));
}

// False when the generation has no couples to have children.
bool TreeBuilder::growLevel(int level) {
  std::vector<int> couples;
  for (int i = 0; i < static_cast<int>(marriages_.size()); ++i) {
    const Marriage& m = marriages_[i];
    if (std::max(persons_[m.husband].level, persons_[m.wife].level) == level) couples.push_back(i);
  }
  if (couples.empty()) return false;
  int remaining = std::max(1, levels_ - level);
  int planned = nextLevelSize(levelSize_[level], budget(), remaining);
  int children = std::clamp(static_cast<int>(std::lround(planned / (1.0 + spouseRate_))), 1, budget());
  if (remaining <= 1) children = std::max(1, budget() * 7 / 10);
  if (level >= 2) forceSixteen(couples, children);
  allocateChildren(couples, std::max(0, children));
  std::vector<int> blood;
  for (int index : couples) createChildren(index, blood);
  lastCouples_ = couples;
  int reserve = remaining > 1 ? 2 * (remaining - 1) : 0;
  marryLevel(blood, level + 1, std::max(0, budget() - reserve));
  return true;
}

int TreeBuilder::generations() const {
  std::vector<int> depth(persons_.size(), 0);
  int deepest = 0;
  for (int n = 1; n <= count(); ++n) {  // parents always have smaller numbers
    const Person& p = persons_[n];
    depth[n] = 1 + std::max(p.father ? depth[p.father] : 0, p.mother ? depth[p.mother] : 0);
    deepest = std::max(deepest, depth[n]);
  }
  return deepest;
}

// Simulates the descendant walk from the founder (children in slot order, depth first, without
// remembering visited persons) and takes, among the childless persons of the lowest
// generations it reaches, the one it meets for the first time last.
void TreeBuilder::findWalkBase(Summary& summary) const {
  const std::int64_t limit = 64LL * (count() + 1);
  std::vector<std::int64_t> firstSeen(persons_.size(), -1);
  std::vector<int> depth(persons_.size(), 0);
  std::vector<std::pair<int, std::size_t>> stack{{summary.founder, 0}};
  std::int64_t steps = 0;
  firstSeen[summary.founder] = steps++;
  depth[summary.founder] = 1;
  int deepest = 1;
  while (!stack.empty() && steps < limit) {
    auto& [who, next] = stack.back();
    const auto& kids = persons_[who].children;
    if (next >= kids.size()) {
      stack.pop_back();
      continue;
    }
    int child = kids[next++];
    if (firstSeen[child] < 0) {
      firstSeen[child] = steps;
      depth[child] = static_cast<int>(stack.size()) + 1;
      deepest = std::max(deepest, depth[child]);
    }
    ++steps;
    stack.push_back({child, 0});
  }
  int base = summary.founder;
  for (int n = 1; n <= count(); ++n) {
    bool low = depth[n] >= deepest - 2 && persons_[n].children.empty();
    if (low && firstSeen[n] > firstSeen[base]) base = n;
  }
  summary.kekuleBase = base;
  summary.walkSteps = firstSeen[base] + 1;
}

// ---- records --------------------------------------------------------------------------------

std::string TreeBuilder::dateText(const Date& d, int missingPerMille) {
  if (!d.known() || rng_.chance(missingPerMille)) return "";
  char text[16];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d", d.d % 100, d.m % 100, d.y % 10000);
  int uncertain = d.y < 1650 ? 300 : d.y < 1800 ? 120 : d.y < 1900 ? 30 : 4;
  if (rng_.chance(uncertain)) {
    char unknown = rng_.chance(120) ? ' ' : '?';
    int kind = rng_.below(10);
    if (kind < 9) text[0] = text[1] = unknown;
    if (kind >= 5 && kind < 9) text[3] = text[4] = unknown;
    if (kind == 8) text[9] = unknown;
    if (kind == 9) text[1] = unknown;
  }
  return text;
}

int missingChance(int year) { return year < 1700 ? 220 : year < 1800 ? 100 : year < 1900 ? 40 : 10; }

void TreeBuilder::writeRecord(int n, db::PersonRecord& r, const std::vector<std::string>& marriageDate,
                              const std::vector<std::string>& divorceDate) {
  Person& p = persons_[n];
  auto all = towns();
  std::string name = p.firstNames + " " + p.surname;
  while (name.size() > 34 && p.firstNames.find(' ') != std::string::npos) {
    p.firstNames.erase(p.firstNames.rfind(' '));
    name = p.firstNames + " " + p.surname;
  }
  put(r.NAME, name);
  r.GESCHLECHT = p.male ? '1' : 'W';
  int year = p.birth.y;
  int missing = missingChance(year) + (p.blood ? 0 : 60);
  put(r.GEBDAT, dateText(p.birth, missing));
  if (rng_.chance(950)) {
    put(r.ORTGEB, all[p.town].name);
    if (rng_.chance(year < 1800 ? 700 : 900)) put(r.PLZGEB, all[p.town].postcode);
  }
  Date baptism = addDays(p.birth, year < 1900 ? rng_.range(1, 10) : rng_.range(20, 120));
  if ((year < 1900 ? rng_.chance(750) : rng_.chance(350)) && baptism.y <= kNowYear) {
    put(r.TAUFDT, dateText(baptism, 30));
    put(r.TAUFORT, all[rng_.chance(900) ? p.town : nearTown(p.town)].name);
  }
  if (p.death.known()) {
    put(r.STEDAT, dateText(p.death, missingChance(p.death.y) + 40));
    if (rng_.chance(870)) {
      int town = p.death.y - year < 10 ? p.town : p.home;
      put(r.ORTSTE, all[town].name);
      if (rng_.chance(800)) put(r.PLZSTE, all[town].postcode);
    }
  }
  bool oldTimes = year < 1850;
  if (p.male ? rng_.chance(850) : rng_.chance(year < 1900 ? 150 : 600)) {
    if (p.death.known() && p.death.y - year < 16) {
    } else if (p.male) {
      auto list = oldTimes ? oldProfessionsMen() : newProfessionsMen();
      put(r.BERUFK, list[rng_.below(static_cast<int>(list.size()))]);
    } else {
      auto list = oldTimes ? oldProfessionsWomen() : newProfessionsWomen();
      put(r.BERUFK, list[rng_.below(static_cast<int>(list.size()))]);
    }
  }
  r.VATER = static_cast<std::int16_t>(p.father);
  r.MUTTER = static_cast<std::int16_t>(p.mother);
  std::string lastHusband;
  for (std::size_t slot = 0; slot < p.marriages.size() && slot < kMaxPartners; ++slot) {
    int index = p.marriages[slot];
    const Marriage& m = marriages_[index];
    int other = m.husband == n ? m.wife : m.husband;
    r.PARTNR[slot] = static_cast<std::int16_t>(other);
    put(r.GEHEIR[slot], marriageDate[index]);
    std::string place = all[m.town].name;
    std::memcpy(db::marriagePlace(r, static_cast<int>(slot)), place.c_str(), place.size() + 1);
    std::memcpy(db::divorceDate(r, static_cast<int>(slot)), divorceDate[index].c_str(),
                divorceDate[index].size() + 1);
    lastHusband = persons_[m.husband].surname;
  }
  if (!p.male && !lastHusband.empty() && lastHusband != p.surname) put(r.HEINAME, lastHusband);
  std::vector<int> kids = p.children;
  std::stable_sort(kids.begin(), kids.end(),
                   [&](int a, int b) { return persons_[a].birth < persons_[b].birth; });
  for (std::size_t i = 0; i < kids.size() && i < kMaxChildren; ++i) r.KINDER[i] = static_cast<std::int16_t>(kids[i]);
  if (rng_.chance(900)) put(r.RELIG, kReligions[p.religion]);
  if (p.alive && year >= 1925 && year <= kNowYear - 18 && rng_.chance(450)) {
    const Town& home = all[p.home];
    if (rng_.chance(500)) put(r.ANREDE, rng_.chance(80) ? "Dr." : p.male ? "Herr" : "Frau");
    auto streetList = streets();
    put(r.STRASSE, std::string(streetList[rng_.below(static_cast<int>(streetList.size()))]) + " " +
                       std::to_string(rng_.range(1, 120)));
    put(r.PLZWOHN, home.postcode);
    put(r.WOHNORT, home.name);
    if (rng_.chance(700)) put(r.TELEFON, std::string(home.areaCode) + " " + std::to_string(rng_.range(10000, 9999999)));
  }
  if (rng_.chance(350)) {
    std::string source = year < 1875 ? std::string("KB ") + all[p.town].name
                         : year < 1935 && rng_.chance(300) ? std::string("Ahnenpass")
                         : rng_.chance(200) ? std::string("Familienbibel")
                                            : std::string("StA ") + all[p.town].name;
    put(r.QUELLE, source);
  }
  put(r.SPEZIAL, p.remark);
}

Database TreeBuilder::build() {
  levelSize_.assign(levels_ + 2, 0);
  auto all = towns();
  auto names = surnames();
  int founderYear = 1975 - 30 * (levels_ - 1);
  int town = rng_.below(static_cast<int>(all.size()));
  int founder = newPerson(true, true, 1, Date{founderYear, rng_.range(1, 12), rng_.range(1, 28)}, town,
                          names[rng_.below(static_cast<int>(names.size()))]);
  Person& f = persons_[founder];
  f.remark.clear();
  f.emigrated = false;
  if (!f.death.known() || f.death.y < founderYear + 60) f.death = Date{founderYear + rng_.range(60, 80), 3, 11};
  f.alive = false;
  summary_.founder = founder;
  if (budget() > 0) {
    int wife = makeSpouse(founder, founderYear + 26);
    persons_[wife].death = Date{founderYear + rng_.range(55, 75), 6, 2};
    marry(founder, wife, Date{founderYear + 26, rng_.range(1, 12), rng_.range(1, 28)}, persons_[wife].home);
  }
  for (int level = 1; level < kMaxLevels && budget() > 0 && growLevel(level); ++level) {
  }
  fillUp();

  Database out;
  out.records.assign(count(), db::PersonRecord{});
  std::vector<std::string> marriageDate, divorceDate;
  for (const Marriage& m : marriages_) {
    marriageDate.push_back(dateText(m.date, missingChance(m.date.y)));
    divorceDate.push_back(m.divorce.known() ? dateText(m.divorce, 0) : "");
  }
  for (int n = 1; n <= count(); ++n) writeRecord(n, out.records[n - 1], marriageDate, divorceDate);
  summary_.persons = count();
  summary_.generations = generations();
  summary_.namesFromFile = names_.fromFile;
  findWalkBase(summary_);
  out.summary = summary_;
  return out;
}

}  // namespace

Database generate(const Options& options) {
  TreeBuilder builder(options, loadFirstNamePool(options.namesPath));
  return builder.build();
}

}  // namespace benchgen
