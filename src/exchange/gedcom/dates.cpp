// dates.cpp — GEDCOM dates and the stored date text TT.MM.JJJJ, both ways. A GEDCOM date
// may be qualified (ABT, BEF, BET … AND …, FROM … TO …, INT with a phrase), partial (a year,
// a month and year) or in another calendar (Julian, Hebrew, French Republican). Each becomes
// the text that says as much as a TT.MM.JJJJ with '?' digits can: a range keeps the digits
// its two ends share. Dates before 15 October 1582 are Julian, as in the rest of the program.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

#include "exchange/gedcom/internal.h"

namespace gedcom {

namespace {

enum class Calendar { gregorian, julian, hebrew, french, unknown };

struct SimpleDate {
  Calendar calendar = Calendar::gregorian;
  int day = 0, month = 0, year = 0;  // 0 = not given
  bool bc = false;
  int dualYear = 0;  // the later year of "1731/32", else 0
  bool ok = false;
};

struct DateValue {
  enum Kind {
    simple,
    about,
    calculated,
    estimated,
    before,
    after,
    between,
    from,
    to,
    fromTo,
    interpreted,
    phraseOnly,
    unreadable
  };
  Kind kind = unreadable;
  SimpleDate a, b;
  std::string phrase;
};

// ---- calendars as day numbers (day 1 = 1 January of year 1, proleptic Gregorian) --------------

long floorDiv(long a, long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

bool gregorianLeap(long y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
bool julianLeap(long y) { return y % 4 == (y > 0 ? 0 : 3); }

long fromGregorian(long y, int m, int d) {
  return 365 * (y - 1) + floorDiv(y - 1, 4) - floorDiv(y - 1, 100) + floorDiv(y - 1, 400) +
         floorDiv(367L * m - 362, 12) +
         (m <= 2             ? 0
          : gregorianLeap(y) ? -1
                             : -2) +
         d;
}

long fromJulian(long y, int m, int d) {
  long yy = y < 0 ? y + 1 : y;
  return -2 + 365 * (yy - 1) + floorDiv(yy - 1, 4) + floorDiv(367L * m - 362, 12) +
         (m <= 2          ? 0
          : julianLeap(y) ? -1
                          : -2) +
         d;
}

struct Ymd {
  long y = 0;
  int m = 0, d = 0;
};

Ymd toGregorian(long rd) {
  long d0 = rd - 1;
  long n400 = floorDiv(d0, 146097), d1 = d0 - n400 * 146097;
  long n100 = d1 / 36524, d2 = d1 % 36524;
  long n4 = d2 / 1461, d3 = d2 % 1461;
  long n1 = d3 / 365;
  long y = 400 * n400 + 100 * n100 + 4 * n4 + n1 + ((n100 == 4 || n1 == 4) ? 0 : 1);
  long prior = rd - fromGregorian(y, 1, 1);
  int corr = rd < fromGregorian(y, 3, 1) ? 0 : gregorianLeap(y) ? 1 : 2;
  int m = static_cast<int>(floorDiv(12 * (prior + corr) + 373, 367));
  return {y, m, static_cast<int>(rd - fromGregorian(y, m, 1) + 1)};
}

Ymd toJulian(long rd) {
  long approx = floorDiv(4 * (rd + 1) + 1464, 1461);
  long y = approx <= 0 ? approx - 1 : approx;
  long prior = rd - fromJulian(y, 1, 1);
  int corr = rd < fromJulian(y, 3, 1) ? 0 : julianLeap(y) ? 1 : 2;
  int m = static_cast<int>(floorDiv(12 * (prior + corr) + 373, 367));
  return {y, m, static_cast<int>(rd - fromJulian(y, m, 1) + 1)};
}

// The day number of 15 October 1582, the first Gregorian day of the program's calendar.
const long kGregorianStart = fromGregorian(1582, 10, 15);

// The date of a day number as the program counts: Julian before 15.10.1582.
Ymd toProgramCalendar(long rd) { return rd < kGregorianStart ? toJulian(rd) : toGregorian(rd); }

// Hebrew calendar (months from Nisan = 1; Tishri = 7 begins the year; Adar II = 13).
bool hebrewLeap(long y) {
  long r = (7 * y + 1) % 19;
  return (r < 0 ? r + 19 : r) < 7;
}
long hebrewElapsed(long y) {
  long months = floorDiv(235 * y - 234, 19);
  long parts = 12084 + 13753 * months;
  long days = 29 * months + floorDiv(parts, 25920);
  return (3 * (days + 1)) % 7 < 3 ? days + 1 : days;
}
long hebrewNewYear(long y) {
  long n0 = hebrewElapsed(y - 1), n1 = hebrewElapsed(y), n2 = hebrewElapsed(y + 1);
  int delay = n2 - n1 == 356 ? 2 : n1 - n0 == 382 ? 1 : 0;
  return -1373427 + n1 + delay;
}
int hebrewMonthDays(int m, long y) {
  long length = hebrewNewYear(y + 1) - hebrewNewYear(y);
  bool leap = hebrewLeap(y);
  if (m == 2 || m == 4 || m == 6 || m == 10 || m == 13 || (m == 12 && !leap) ||
      (m == 8 && length % 10 != 5) || (m == 9 && length % 10 == 3)) {
    return 29;
  }
  return 30;
}
long fromHebrew(long y, int m, int d) {
  long rd = hebrewNewYear(y) + d - 1;
  int last = hebrewLeap(y) ? 13 : 12;
  if (m < 7) {
    for (int k = 7; k <= last; ++k) rd += hebrewMonthDays(k, y);
    for (int k = 1; k < m; ++k) rd += hebrewMonthDays(k, y);
  } else {
    for (int k = 7; k < m; ++k) rd += hebrewMonthDays(k, y);
  }
  return rd;
}

// French Republican calendar: the first days of the years 1 to 14 as they were kept, later
// years on 22 September; twelve months of 30 days and the complementary days as month 13.
long frenchNewYear(long y) {
  static const int kSeptember[14] = {22, 22, 22, 23, 22, 22, 22, 23, 23, 23, 23, 24, 23, 23};
  int day = y >= 1 && y <= 14 ? kSeptember[y - 1] : 22;
  return fromGregorian(1791 + y, 9, day);
}
long fromFrench(long y, int m, int d) { return frenchNewYear(y) + 30L * (m - 1) + d - 1; }

// ---- parsing ----------------------------------------------------------------------------------

std::string upper(std::string_view s) {
  std::string u(s);
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

struct MonthName {
  const char* name;
  int month;
};
constexpr MonthName kGregorianMonths[] = {
    {"JAN", 1},       {"FEB", 2},        {"MAR", 3},         {"APR", 4},       {"MAY", 5},
    {"JUN", 6},       {"JUL", 7},        {"AUG", 8},         {"SEP", 9},       {"OCT", 10},
    {"NOV", 11},      {"DEC", 12},       {"JANUARY", 1},     {"FEBRUARY", 2},  {"MARCH", 3},
    {"APRIL", 4},     {"JUNE", 6},       {"JULY", 7},        {"AUGUST", 8},    {"SEPT", 9},
    {"SEPTEMBER", 9}, {"OCTOBER", 10},   {"NOVEMBER", 11},   {"DECEMBER", 12}, {"JANUAR", 1},
    {"FEBRUAR", 2},   {"M\xC3\x84R", 3}, {"M\xC3\x84RZ", 3}, {"MRZ", 3},       {"MAI", 5},
    {"JUNI", 6},      {"JULI", 7},       {"OKT", 10},        {"OKTOBER", 10},  {"DEZ", 12},
    {"DEZEMBER", 12}};
constexpr const char* kHebrewMonths[] = {"TSH", "CSH", "KSL", "TVT", "SHV", "ADR", "ADS",
                                         "NSN", "IYR", "SVN", "TMZ", "AAV", "ELL"};
constexpr int kHebrewMonthNumbers[] = {7, 8, 9, 10, 11, 12, 13, 1, 2, 3, 4, 5, 6};
constexpr const char* kFrenchMonths[] = {"VEND", "BRUM", "FRIM", "NIVO", "PLUV", "VENT", "GERM",
                                         "FLOR", "PRAI", "MESS", "THER", "FRUC", "COMP"};

int monthOf(Calendar cal, const std::string& token) {
  std::string t = token;
  if (!t.empty() && t.back() == '.') t.pop_back();
  if (cal == Calendar::hebrew) {
    for (int i = 0; i < 13; ++i) {
      if (t == kHebrewMonths[i]) return kHebrewMonthNumbers[i];
    }
    return 0;
  }
  if (cal == Calendar::french) {
    for (int i = 0; i < 13; ++i) {
      if (t == kFrenchMonths[i]) return i + 1;
    }
    return 0;
  }
  for (const MonthName& m : kGregorianMonths) {
    if (t == m.name) return m.month;
  }
  return 0;
}

bool allDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int number(std::string_view s) {
  int n = 0;
  for (char c : s) n = n * 10 + (c - '0');
  return n;
}

// The words of a date value; a calendar escape "@#DFRENCH R@" stays one word.
std::vector<std::string> words(std::string_view value) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < value.size()) {
    while (i < value.size() && (value[i] == ' ' || value[i] == '\t')) ++i;
    if (i >= value.size()) break;
    std::size_t end = i;
    if (value.compare(i, 2, "@#") == 0) {
      end = value.find('@', i + 2);
      end = end == std::string_view::npos ? value.size() : end + 1;
    } else {
      while (end < value.size() && value[end] != ' ' && value[end] != '\t') ++end;
    }
    out.push_back(upper(value.substr(i, end - i)));
    i = end;
  }
  return out;
}

Calendar calendarOf(const std::string& word) {
  if (word == "@#DGREGORIAN@" || word == "GREGORIAN") return Calendar::gregorian;
  if (word == "@#DJULIAN@" || word == "JULIAN") return Calendar::julian;
  if (word == "@#DHEBREW@" || word == "HEBREW") return Calendar::hebrew;
  if (word == "@#DFRENCH R@" || word == "FRENCH_R") return Calendar::french;
  return Calendar::unknown;
}

// A single date from words[from, to): [calendar] [[day] month] year [B.C.].
SimpleDate simpleDate(const std::vector<std::string>& w, std::size_t from, std::size_t to) {
  SimpleDate d;
  std::size_t i = from;
  if (i < to && (w[i].rfind("@#", 0) == 0 || calendarOf(w[i]) != Calendar::unknown)) {
    d.calendar = calendarOf(w[i]);
    ++i;
  }
  if (to > i &&
      (w[to - 1] == "B.C." || w[to - 1] == "BC" || w[to - 1] == "BCE" || w[to - 1] == "(B.C.)")) {
    d.bc = true;
    --to;
  }
  std::size_t n = to - i;
  if (n == 1 && w[i].find_first_of(".-") != std::string::npos) {
    // A German or ISO date in one word: 12.3.1901, 1901-03-12.
    const std::string& one = w[i];
    int a = 0, b = 0, c = 0;
    char tail = 0;
    if (std::sscanf(one.c_str(), "%d.%d.%d%c", &a, &b, &c, &tail) == 3 &&
        one.find('.') != std::string::npos) {
      d.day = a, d.month = b, d.year = c;
      d.ok = a >= 1 && a <= 31 && b >= 1 && b <= 12 && c >= 1;
      return d;
    }
    if (std::sscanf(one.c_str(), "%d-%d-%d%c", &a, &b, &c, &tail) == 3 && one.size() >= 8) {
      d.year = a, d.month = b, d.day = c;
      d.ok = c >= 1 && c <= 31 && b >= 1 && b <= 12 && a >= 1;
      return d;
    }
  }
  if (n < 1 || n > 3) return d;
  // The year, perhaps with the later year of a double dating ("1731/32").
  std::string year = w[to - 1];
  std::size_t slash = year.find('/');
  if (slash != std::string::npos) {
    std::string later = year.substr(slash + 1);
    year = year.substr(0, slash);
    if (!allDigits(later) || !allDigits(year) || later.size() > year.size()) return d;
    std::string full = year.substr(0, year.size() - later.size()) + later;
    d.dualYear = number(full);
  }
  if (!allDigits(year) || year.size() > 5) return d;
  d.year = number(year);
  if (n >= 2) {
    d.month = monthOf(d.calendar, w[to - 2]);
    if (d.month == 0) return d;
  }
  if (n == 3) {
    if (!allDigits(w[i]) || w[i].size() > 2) return d;
    d.day = number(w[i]);
    if (d.day < 1 || d.day > 31) return d;
  }
  d.ok = d.year >= 1 || d.calendar == Calendar::french;
  return d;
}

std::size_t find(const std::vector<std::string>& w, const char* word, std::size_t from) {
  for (std::size_t i = from; i < w.size(); ++i) {
    if (w[i] == word) return i;
  }
  return std::string::npos;
}

DateValue parse(std::string_view value) {
  DateValue v;
  std::string_view text = value;
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  // A phrase in brackets, alone or after a date (INT, or a date with its wording).
  std::size_t open = text.find('(');
  if (open != std::string_view::npos && text.back() == ')') {
    v.phrase = std::string(text.substr(open + 1, text.size() - open - 2));
    text = text.substr(0, open);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty()) {
      v.kind = DateValue::phraseOnly;
      return v;
    }
  }
  std::vector<std::string> w = words(text);
  if (w.empty()) return v;
  const std::string& first = w[0];
  struct Prefix {
    const char* word;
    DateValue::Kind kind;
  };
  static constexpr Prefix kPrefixes[] = {
      {"ABT", DateValue::about},      {"ABOUT", DateValue::about}, {"CAL", DateValue::calculated},
      {"EST", DateValue::estimated},  {"BEF", DateValue::before},  {"AFT", DateValue::after},
      {"INT", DateValue::interpreted}};
  for (const Prefix& p : kPrefixes) {
    if (first == p.word || first == std::string(p.word) + ".") {
      v.kind = p.kind;
      v.a = simpleDate(w, 1, w.size());
      if (!v.a.ok) v.kind = DateValue::unreadable;
      return v;
    }
  }
  if (first == "BET") {
    std::size_t andAt = find(w, "AND", 1);
    if (andAt == std::string::npos) return v;
    v.a = simpleDate(w, 1, andAt);
    v.b = simpleDate(w, andAt + 1, w.size());
    v.kind = v.a.ok && v.b.ok ? DateValue::between : DateValue::unreadable;
    return v;
  }
  if (first == "FROM" || first == "TO") {
    std::size_t toAt = first == "TO" ? 0 : find(w, "TO", 1);
    if (first == "TO") {
      v.kind = DateValue::to;
      v.b = simpleDate(w, 1, w.size());
      if (!v.b.ok) v.kind = DateValue::unreadable;
      return v;
    }
    v.a = simpleDate(w, 1, toAt == std::string::npos ? w.size() : toAt);
    if (toAt == std::string::npos) {
      v.kind = v.a.ok ? DateValue::from : DateValue::unreadable;
      return v;
    }
    v.b = simpleDate(w, toAt + 1, w.size());
    v.kind = v.a.ok && v.b.ok ? DateValue::fromTo : DateValue::unreadable;
    return v;
  }
  v.a = simpleDate(w, 0, w.size());
  v.kind = v.a.ok ? (v.phrase.empty() ? DateValue::simple : DateValue::interpreted)
                  : DateValue::unreadable;
  return v;
}

// ---- into the stored text ---------------------------------------------------------------------

// The first and the last day a date may mean, in the program's calendar (Julian before
// 15.10.1582); a day or month 0 is not known.
struct Range {
  Ymd first, last;
  bool ok = false;
};

bool before(const Ymd& a, const Ymd& b) {
  return a.y != b.y ? a.y < b.y : a.m != b.m ? a.m < b.m : a.d < b.d;
}

Range converted(long first, long last) {
  Range r;
  r.first = toProgramCalendar(first);
  r.last = toProgramCalendar(last);
  r.ok = first > 0 && last >= first;
  return r;
}

// The days a simple date may mean. A date without calendar, or a Julian one before the
// calendar reform, is taken as written; other calendars are converted day by day.
Range rangeOf(const SimpleDate& d) {
  Range r;
  if (!d.ok || d.bc) return r;
  long year = d.dualYear != 0 ? d.dualYear : d.year;
  switch (d.calendar) {
    case Calendar::julian:
      if (year > 1582 || (year == 1582 && d.month > 10) ||
          (year == 1582 && d.month == 10 && d.day > 4)) {
        int m2 = d.month ? d.month : 12;
        long last = d.day
                        ? fromJulian(year, m2, d.day)
                        : (m2 == 12 ? fromJulian(year + 1, 1, 1) : fromJulian(year, m2 + 1, 1)) - 1;
        return converted(fromJulian(year, d.month ? d.month : 1, d.day ? d.day : 1), last);
      }
      [[fallthrough]];
    case Calendar::gregorian:
    case Calendar::unknown:
      if (d.month > 12) return r;
      r.first = {year, d.month ? d.month : 1, d.day ? d.day : 1};
      r.last = {year, d.month ? d.month : 12, d.day ? d.day : 31};
      r.ok = true;
      return r;
    case Calendar::hebrew:
      if (d.month == 0) return converted(hebrewNewYear(year), hebrewNewYear(year + 1) - 1);
      if (d.month == 13 && !hebrewLeap(year)) return r;
      if (d.day)
        return converted(fromHebrew(year, d.month, d.day), fromHebrew(year, d.month, d.day));
      return converted(fromHebrew(year, d.month, 1),
                       fromHebrew(year, d.month, hebrewMonthDays(d.month, year)));
    case Calendar::french:
      if (year < 1) return r;
      if (d.month == 0) return converted(frenchNewYear(year), frenchNewYear(year + 1) - 1);
      if (d.day)
        return converted(fromFrench(year, d.month, d.day), fromFrench(year, d.month, d.day));
      return converted(fromFrench(year, d.month, 1),
                       fromFrench(year, d.month, d.month == 13 ? 6 : 30));
  }
  return r;
}

std::string twoDigits(int n) {
  n = (n % 100 + 100) % 100;
  return {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

// The text of a range: the year digits both ends share, the month and the day only where
// both ends agree on them.
std::string maskedText(const Range& r) {
  const Ymd& a = r.first;
  const Ymd& b = r.last;
  if (a.y < 1 || b.y > 9999 || a.y > 9999) return {};
  char ya[5] = {}, yb[5] = {};
  for (int k = 3, va = static_cast<int>(a.y), vb = static_cast<int>(b.y); k >= 0; --k, va /= 10, vb /= 10) {
    ya[k] = static_cast<char>('0' + va % 10);
    yb[k] = static_cast<char>('0' + vb % 10);
  }
  std::string year(ya);
  for (std::size_t k = 0; k < 4; ++k) {
    if (ya[k] != yb[k]) {
      for (std::size_t j = k; j < 4; ++j) year[j] = '?';
      break;
    }
  }
  bool month = a.y == b.y && a.m == b.m;
  bool day = month && a.d == b.d;
  return (day ? twoDigits(a.d) : "??") + "." + (month ? twoDigits(a.m) : "??") + "." + year;
}

// A phrase that is itself a stored date text (written by this program's export).
bool isDateText(std::string_view s) {
  return !s.empty() && s.size() <= 10 &&
         s.find_first_not_of("0123456789?. ") == std::string_view::npos &&
         s.find_first_of("0123456789?") != std::string_view::npos;
}

// ---- German wording -----------------------------------------------------------------------------

constexpr const char* kGermanMonths[] = {"Januar",    "Februar", "M\xC3\xA4rz", "April",
                                         "Mai",       "Juni",    "Juli",        "August",
                                         "September", "Oktober", "November",    "Dezember"};
constexpr const char* kHebrewMonthNames[] = {"Nisan",  "Ijar",    "Siwan",     "Tammus", "Aw",
                                             "Elul",   "Tischri", "Cheschwan", "Kislew", "Tewet",
                                             "Schwat", "Adar",    "Adar II"};
constexpr const char* kFrenchMonthNames[] = {"Vend\xC3\xA9miaire",
                                             "Brumaire",
                                             "Frimaire",
                                             "Niv\xC3\xB4se",
                                             "Pluvi\xC3\xB4se",
                                             "Vent\xC3\xB4se",
                                             "Germinal",
                                             "Flor\xC3\xA9\x61l",
                                             "Prairial",
                                             "Messidor",
                                             "Thermidor",
                                             "Fructidor",
                                             "Zusatztage"};

// The German name of a month of the date's calendar; nullptr for a number no month has.
const char* monthName(const SimpleDate& d) {
  auto of = [&](const auto& names) -> const char* {
    constexpr int kCount = static_cast<int>(sizeof names / sizeof names[0]);
    return d.month >= 1 && d.month <= kCount ? names[d.month - 1] : nullptr;
  };
  if (d.calendar == Calendar::hebrew) return of(kHebrewMonthNames);
  if (d.calendar == Calendar::french) return of(kFrenchMonthNames);
  return of(kGermanMonths);
}

std::string germanSimple(const SimpleDate& d) {
  std::string out;
  if (d.day) out += std::to_string(d.day) + ". ";
  if (d.month) {
    const char* name = monthName(d);
    out += name != nullptr ? std::string(name) : std::to_string(d.month) + ".";
    out += ' ';
  }
  out += std::to_string(d.year);
  if (d.dualYear) out += "/" + twoDigits(d.dualYear);
  if (d.bc) out += " v. Chr.";
  switch (d.calendar) {
    case Calendar::julian:
      out += " (julianisch)";
      break;
    case Calendar::hebrew:
      out +=
          " (j\xC3\xBC"
          "discher Kalender)";
      break;
    case Calendar::french:
      out += " (franz\xC3\xB6sischer Revolutionskalender)";
      break;
    default:
      break;
  }
  return out;
}

}  // namespace

DateText dateFromGedcom(std::string_view value) {
  DateText out;
  DateValue v = parse(value);
  if (isDateText(v.phrase) &&
      (v.kind == DateValue::phraseOnly || v.kind == DateValue::interpreted)) {
    out.text = v.phrase;
    out.exact = true;
    return out;
  }
  Range r;
  switch (v.kind) {
    case DateValue::simple:
    case DateValue::about:
    case DateValue::calculated:
    case DateValue::estimated:
    case DateValue::before:
    case DateValue::after:
    case DateValue::interpreted:
    case DateValue::from:
      r = rangeOf(v.a);
      break;
    case DateValue::to:
      r = rangeOf(v.b);
      break;
    case DateValue::between:
    case DateValue::fromTo: {
      Range a = rangeOf(v.a), b = rangeOf(v.b);
      if (a.ok && b.ok) {
        r.first = before(a.first, b.first) ? a.first : b.first;
        r.last = before(a.last, b.last) ? b.last : a.last;
        r.ok = true;
      }
      break;
    }
    case DateValue::phraseOnly:
    case DateValue::unreadable:
      break;
  }
  if (!r.ok) return out;
  out.text = maskedText(r);
  const SimpleDate& a = v.a;
  out.exact = v.kind == DateValue::simple && !out.text.empty() && a.dualYear == 0 &&
              (a.calendar == Calendar::gregorian || a.calendar == Calendar::unknown);
  return out;
}

std::string dateToGedcom(std::string_view text) {
  static constexpr const char* kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                            "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  std::string t(text);
  if (t.find_first_not_of(' ') == std::string::npos) return {};
  // Each part is known (all digits), unknown (all '?' or blank) or partly known.
  enum Known { partly, unknown, known };
  auto part = [&](std::size_t at, std::size_t len, int& value) {
    std::string_view p = std::string_view(t).substr(at, len);
    if (allDigits(p)) {
      value = number(p);
      return known;
    }
    return p.find_first_not_of("? ") == std::string_view::npos ? unknown : partly;
  };
  if (t.size() == 10 && t[2] == '.' && t[5] == '.') {
    int day = 0, month = 0, year = 0;
    Known dk = part(0, 2, day), mk = part(3, 2, month), yk = part(6, 4, year);
    bool valid = yk == known && year >= 1 && (dk != known || (day >= 1 && day <= 31)) &&
                 (mk != known || (month >= 1 && month <= 12));
    if (valid) {
      std::string nearest = std::to_string(year);
      if (mk == known) nearest = std::string(kMonths[month - 1]) + " " + nearest;
      bool standard = t.find(' ') == std::string::npos && dk != partly && mk != partly &&
                      !(dk == known && mk != known);
      if (dk == known && mk == known) return std::to_string(day) + " " + nearest;
      if (standard) return nearest;
      return "INT " + nearest + " (" + t + ")";
    }
  }
  return "(" + t + ")";
}

std::size_t plainGedcomDate(std::string_view t, char* out) {
  static constexpr const char* kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                            "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  auto digit = [&](std::size_t i) { return t[i] >= '0' && t[i] <= '9'; };
  if (t.size() != 10 || t[2] != '.' || t[5] != '.' || !digit(6) || !digit(7) || !digit(8) ||
      !digit(9) || t.substr(6, 4) == "0000") {
    return 0;
  }
  std::size_t year = 6;
  while (year < 9 && t[year] == '0') ++year;  // GEDCOM years have no leading zeros
  bool dayKnown = digit(0) && digit(1), monthKnown = digit(3) && digit(4);
  int day = dayKnown ? (t[0] - '0') * 10 + (t[1] - '0') : 0;
  int month = monthKnown ? (t[3] - '0') * 10 + (t[4] - '0') : 0;
  bool dayUnknown = t[0] == '?' && t[1] == '?', monthUnknown = t[3] == '?' && t[4] == '?';
  std::size_t n = 0;
  if (monthKnown && month >= 1 && month <= 12 &&
      ((dayKnown && day >= 1 && day <= 31) || dayUnknown)) {
    if (dayKnown) {
      if (day >= 10) out[n++] = static_cast<char>('0' + day / 10);
      out[n++] = static_cast<char>('0' + day % 10);
      out[n++] = ' ';
    }
    std::memcpy(out + n, kMonths[month - 1], 3);
    n += 3;
    out[n++] = ' ';
  } else if (!(monthUnknown && dayUnknown)) {
    return 0;
  }
  for (std::size_t k = year; k < 10; ++k) out[n++] = t[k];
  return n;
}

std::string dateInGerman(std::string_view value) {
  DateValue v = parse(value);
  std::string a = germanSimple(v.a), b = germanSimple(v.b);
  std::string out;
  switch (v.kind) {
    case DateValue::simple:
      out = a;
      break;
    case DateValue::about:
      out = "etwa " + a;
      break;
    case DateValue::calculated:
      out = "errechnet " + a;
      break;
    case DateValue::estimated:
      out = "gesch\xC3\xA4tzt " + a;
      break;
    case DateValue::before:
      out = "vor " + a;
      break;
    case DateValue::after:
      out = "nach " + a;
      break;
    case DateValue::between:
      out = "zwischen " + a + " und " + b;
      break;
    case DateValue::from:
      out = "seit " + a;
      break;
    case DateValue::to:
      out = "bis " + b;
      break;
    case DateValue::fromTo:
      out = "von " + a + " bis " + b;
      break;
    case DateValue::interpreted:
      out = a + " (" + v.phrase + ")";
      break;
    case DateValue::phraseOnly:
      out = v.phrase;
      break;
    case DateValue::unreadable:
      out = std::string(value);
      break;
  }
  return out;
}

}  // namespace gedcom
