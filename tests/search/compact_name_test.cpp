// compact_name_test.cpp — the sound code of names: letter groups, dropped characters,
// collapsed repeats, and bytes above 127 coded by their low seven bits.
#include <gtest/gtest.h>

#include <string>

#include "gq_test.h"
#include "search/search.h"

namespace {

struct CodeCase {
  const char* text;  // UTF-8, turned into CP437
  const char* code;
};

constexpr CodeCase kCodes[] = {
    {"Schmidt", "CMD"},
    {"Schmitt", "CMD"},
    {"Meier", "MR"},
    {"Mayer", "MR"},
    {"Maier", "MR"},
    {"Mama", "M"},
    {"Bob", "B"},
    {"Pfeffer", "BR"},
    {"Karl Schulze", "CRLCLC"},
    {"Anna Schmied", "MCMD"},
    {"Quax", "QX"},
    {"Jäger", "JGR"},
    {"Müller", "MLR"},
    {"Straße", "CDR"},
    {"K. C.", "C"},
    {"1890", "1890"},
    {"1188", "18"},
    {"Aue", ""},
    {"", ""},
    {"├", "C"},
    {"Gött-Lieb", "GDLB"},
    {"ÄÖÜäöü", ""},
};

TEST(CompactName, CodesOfATable) {
  for (const CodeCase& c : kCodes) {
    std::string text = gqtest::cp(c.text);
    EXPECT_EQ(search::compactName(text), c.code) << c.text;
    char buffer[64] = {};
    text.copy(buffer, sizeof buffer - 1);
    search::compactName(buffer);
    EXPECT_STREQ(buffer, c.code) << c.text << " (in place)";
  }
}

}  // namespace
