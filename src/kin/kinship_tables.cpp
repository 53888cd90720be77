// kinship_tables.cpp — the kinship terms and the rules that compose two steps of a chain into
// one term, as tables; small functions look them up.
#include <cstring>

#include "kin/kin.h"
#include "platform/cp437.h"

namespace kin {

namespace {

// The term of each code 1 .. 39 (index 0 is unused).
// clang-format off
constexpr const char* kTerms[kCodes + 1] = {
    "",
    "Bruder"_cp,        "Cousin"_cp,        "Cousine"_cp,       "Enkel"_cp,
    "Enkelin"_cp,       "Großvater(v)"_cp,  "Großvater(m)"_cp,  "Großmutter(v)"_cp,
    "Großmutter(m)"_cp, "Großonkel"_cp,     "Großtante"_cp,     "Halbbruder"_cp,
    "Halbschwester"_cp, "Kind"_cp,          "Mutter"_cp,        "Neffe"_cp,
    "Nichte"_cp,        "Partner"_cp,       "Onkel"_cp,         "Schwager"_cp,
    "Schwägerin"_cp,    "Schwester"_cp,     "Schw.-Mutter"_cp,  "Schwiegersohn"_cp,
    "Schw.-Tochter"_cp, "Schw.-Vater"_cp,   "Stiefbruder"_cp,   "Stiefkind"_cp,
    "Stiefmutter"_cp,   "Stiefschwest."_cp, "Stiefvater"_cp,    "Tante"_cp,
    "Urenkel"_cp,       "Urenkelin"_cp,     "Urgroßmutter"_cp,  "Urgroßvater"_cp,
    "Ururgroßm."_cp,    "Ururgroßvater"_cp, "Vater"_cp,
};
// clang-format on

using K = RuleKind;

// First step, second step, result A, result B, kind: applied in this order.
// clang-format off
constexpr KinshipRule kRuleTable[kRules] = {
    {kPartner, kKind, kKind, kStiefkind, K::childOrStep},                        // 1
    {kVater, kPartner, kMutter, kStiefmutter, K::parentOrStep},                  // 2
    {kUrgrossvater, kVater, kUrurgrossvater, 0, K::fixed},                       // 3
    {kUrgrossvater, kMutter, kUrurgrossmutter, 0, K::fixed},                     // 4
    {kUrgrossmutter, kMutter, kUrurgrossmutter, 0, K::fixed},                    // 5
    {kUrgrossmutter, kVater, kUrurgrossvater, 0, K::fixed},                      // 6
    {kGrossvaterV, kVater, kUrgrossvater, 0, K::fixed},                          // 7
    {kGrossvaterM, kVater, kUrgrossvater, 0, K::fixed},                          // 8
    {kGrossvaterV, kMutter, kUrgrossmutter, 0, K::fixed},                        // 9
    {kGrossvaterM, kMutter, kUrgrossmutter, 0, K::fixed},                        // 10
    {kGrossmutterV, kMutter, kUrgrossmutter, 0, K::fixed},                       // 11
    {kGrossmutterM, kMutter, kUrgrossmutter, 0, K::fixed},                       // 12
    {kGrossmutterV, kVater, kUrgrossvater, 0, K::fixed},                         // 13
    {kGrossmutterM, kVater, kUrgrossvater, 0, K::fixed},                         // 14
    {kGrossmutterV, kEnkel, kCousin, 0, K::fixed},                               // 15
    {kGrossmutterM, kEnkel, kCousin, 0, K::fixed},                               // 16
    {kGrossmutterV, kEnkelin, kCousine, 0, K::fixed},                            // 17
    {kGrossmutterM, kEnkelin, kCousine, 0, K::fixed},                            // 18
    {kGrossvaterV, kEnkel, kCousin, 0, K::fixed},                                // 19
    {kGrossvaterM, kEnkel, kCousin, 0, K::fixed},                                // 20
    {kGrossvaterV, kEnkelin, kCousine, 0, K::fixed},                             // 21
    {kGrossvaterM, kEnkelin, kCousine, 0, K::fixed},                             // 22
    {kGrossmutterV, kSchwester, kGrosstante, 0, K::fixed},                       // 23
    {kGrossmutterM, kSchwester, kGrosstante, 0, K::fixed},                       // 24
    {kGrossmutterV, kBruder, kGrossonkel, 0, K::fixed},                          // 25
    {kGrossmutterM, kBruder, kGrossonkel, 0, K::fixed},                          // 26
    {kGrossvaterV, kSchwester, kGrosstante, 0, K::fixed},                        // 27
    {kGrossvaterM, kSchwester, kGrosstante, 0, K::fixed},                        // 28
    {kGrossvaterV, kBruder, kGrossonkel, 0, K::fixed},                           // 29
    {kGrossvaterM, kBruder, kGrossonkel, 0, K::fixed},                           // 30
    {kMutter, kBruder, kOnkel, 0, K::fixed},                                     // 31
    {kMutter, kMutter, kGrossmutterM, 0, K::fixed},                              // 32
    {kMutter, kVater, kGrossvaterM, 0, K::fixed},                                // 33
    {kVater, kVater, kGrossvaterV, 0, K::fixed},                                 // 34
    {kVater, kMutter, kGrossmutterV, 0, K::fixed},                               // 35
    {kMutter, kSchwester, kTante, 0, K::fixed},                                  // 36
    {kOnkel, kPartner, kTante, 0, K::fixed},                                     // 37
    {kKind, kKind, kEnkel, kEnkelin, K::bySex},                                  // 38
    {kEnkel, kKind, kUrenkel, kUrenkelin, K::bySex},                             // 39
    {kEnkelin, kKind, kUrenkel, kUrenkelin, K::bySex},                           // 40
    {kTante, kPartner, kOnkel, 0, K::fixed},                                     // 41
    {kVater, kBruder, kOnkel, 0, K::fixed},                                      // 42
    {kVater, kSchwester, kTante, 0, K::fixed},                                   // 43
    {kPartner, kMutter, kSchwMutter, 0, K::fixed},                               // 44
    {kPartner, kVater, kSchwVater, 0, K::fixed},                                 // 45
    {kGrossvaterV, kKind, kOnkel, kTante, K::bySex},                             // 46
    {kGrossvaterM, kKind, kOnkel, kTante, K::bySex},                             // 47
    {kGrossmutterV, kKind, kOnkel, kTante, K::bySex},                            // 48
    {kGrossmutterM, kKind, kOnkel, kTante, K::bySex},                            // 49
    {kKind, kPartner, kSchwiegersohn, kSchwTochter, K::bySex},                   // 50
    {kMutter, kKind, kBruder, kSchwester, K::siblingKind},                       // 51
    {kMutter, kSchwTochter, kSchwaegerin, 0, K::fixed},                          // 52
    {kVater, kSchwTochter, kSchwaegerin, 0, K::fixed},                           // 53
    {kMutter, kSchwiegersohn, kSchwager, 0, K::fixed},                           // 54
    {kVater, kSchwiegersohn, kSchwager, 0, K::fixed},                            // 55
    {kMutter, kPartner, kVater, kStiefvater, K::parentOrStep},                   // 56
    {kOnkel, kKind, kCousin, kCousine, K::bySex},                                // 57
    {kPartner, kEnkel, kEnkel, kEnkelin, K::bySex},                              // 58
    {kTante, kKind, kCousin, kCousine, K::bySex},                                // 59
    {kBruder, kKind, kNeffe, kNichte, K::bySex},                                 // 60
    {kSchwester, kKind, kNeffe, kNichte, K::bySex},                              // 61
    {kVater, kKind, kBruder, kSchwester, K::siblingKind},                        // 62
    {kVater, kEnkel, kNeffe, 0, K::fixed},                                       // 63
    {kVater, kEnkelin, kNichte, 0, K::fixed},                                    // 64
    {kMutter, kEnkel, kNeffe, 0, K::fixed},                                      // 65
    {kMutter, kEnkelin, kNichte, 0, K::fixed},                                   // 66
    {kSchwVater, kKind, kSchwager, kSchwaegerin, K::bySex},                      // 67
    {kSchwMutter, kKind, kSchwager, kSchwaegerin, K::bySex},                     // 68
};
// clang-format on

constexpr bool termsFit() {
  for (int code = 1; code <= kCodes; ++code) {
    int length = 0;
    while (kTerms[code][length] != 0) ++length;
    if (length == 0 || length > kTermWidth) return false;
  }
  return true;
}
static_assert(termsFit(), "every term has 1 to 13 characters");

constexpr bool rulesValid() {
  for (const KinshipRule& r : kRuleTable) {
    auto code = [](int c) { return c >= 1 && c <= kCodes; };
    if (!code(r.first) || !code(r.second) || !code(r.resultA)) return false;
    if ((r.kind == RuleKind::fixed) != (r.resultB == 0)) return false;
    if (r.resultB != 0 && !code(r.resultB)) return false;
  }
  return true;
}
static_assert(rulesValid(), "every rule names codes of the term table");

// The printed headings of the relatives overview, in the order of kin::Group.
constexpr const char* kHeadings[kGroups] = {
    "Großeltern"_cp,
    "Eltern"_cp,
    "Onkel und Tanten"_cp,
    "Geschwister"_cp,
    "Cousins und Cousinen"_cp,
    "Kinder"_cp,
    "Nichten und Neffen"_cp,
    "Enkel"_cp,
    "Urenkel"_cp,
};

}  // namespace

std::string_view termOf(int code) {
  if (code < 1 || code > kCodes) return {};
  return kTerms[code];
}

std::string paddedTerm(int code) {
  std::string term(termOf(code));
  term.resize(kTermWidth, ' ');
  return term;
}

std::span<const KinshipRule> kinshipRules() { return kRuleTable; }

std::string_view groupHeading(int group) {
  if (group < 0 || group >= kGroups) return {};
  return kHeadings[group];
}

}  // namespace kin
