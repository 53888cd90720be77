// own_texts_test.cpp — every help text of the shipped HELP is written for its own keyword:
// no text is a copy of another (no four lines in a row appear in two texts), and the texts
// of the dialogs that create a relative speak of that relative and name the dialog's choices.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/cp437.h"

namespace {

constexpr std::size_t kCopiedRun = 4;

// The texts of data/HELP by keyword: their lines (UTF-8, blanks around them cut, empty lines
// left out), from the line after the keyword line up to the "$" line.
std::map<std::string, std::vector<std::string>> shippedTexts() {
  std::ifstream in(std::string(GQ_SOURCE_DIR) + "/data/HELP", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::map<std::string, std::vector<std::string>> texts;
  std::string keyword;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = platform::cp437ToUtf8(bytes.substr(start, end - start));
    start = end + 2;
    if (!line.empty() && line[0] == '{') {
      keyword = line.substr(1, line.find('}') - 1);
      texts[keyword];
      continue;
    }
    if (line == "$") {
      keyword.clear();
      continue;
    }
    std::size_t first = line.find_first_not_of(' ');
    if (keyword.empty() || first == std::string::npos) continue;
    texts[keyword].push_back(line.substr(first, line.find_last_not_of(' ') - first + 1));
  }
  return texts;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + " ";
  return all;
}

TEST(OwnHelpTexts, NoTextIsACopyOfAnother) {
  auto texts = shippedTexts();
  ASSERT_GT(texts.size(), 100u);
  std::map<std::string, std::string> firstKeyword;  // a run of lines → the text it was seen in
  for (const auto& [keyword, lines] : texts) {
    for (std::size_t i = 0; i + kCopiedRun <= lines.size(); ++i) {
      std::string run;
      for (std::size_t j = i; j < i + kCopiedRun; ++j) run += lines[j] + "\n";
      auto [at, fresh] = firstKeyword.emplace(run, keyword);
      EXPECT_TRUE(fresh || at->second == keyword)
          << "\"" << keyword << "\" repeats the text of \"" << at->second << "\":\n" << run;
    }
  }
}

TEST(OwnHelpTexts, TheDialogsThatCreateARelativeExplainTheirChoices) {
  struct Case {
    const char* keyword;
    const char* relative;
    std::vector<const char*> choices;
  };
  const Case cases[] = {
      {"VATER ANLEGEN", "Vater",
       {"Die Daten für den Vater sollen angelegt werden", "Importieren", "Abbruch"}},
      {"MUTTER ANLEGEN", "Mutter",
       {"Die Daten für die Mutter sollen angelegt werden", "Importieren", "Abbruch"}},
      {"PARTNER ANLEGEN", "Partner",
       {"Die Daten für den ersten", "zweiten", "dritten", "Partner sollen", "Importieren",
        "Abbruch", "Heirat"}},
      {"KIND ANLEGEN", "Kind",
       {"Die Daten für das Kind sollen angelegt werden", "Importieren", "Abbruch"}},
  };
  auto texts = shippedTexts();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keyword);
    ASSERT_EQ(texts.count(c.keyword), 1u);
    std::string text = joined(texts[c.keyword]);
    EXPECT_NE(text.find(c.relative), std::string::npos) << text;
    for (const char* choice : c.choices) EXPECT_NE(text.find(choice), std::string::npos) << choice;
  }
}

}  // namespace
