// shipped_data_test.cpp — checks the bytes of the two data files that come with the program:
// the help file data/HELP (keyword lines, page and text ends, tips, sizes that fit the viewer)
// and the first-name dictionary data/NAMEN (CR LF lines "code name", sorted, one 0x1A at the
// end). Both are read as they lie in the source tree, never through the code that uses them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/cp437.h"

namespace {

constexpr std::size_t kMaxKeywordLength = 24;
constexpr std::size_t kMaxKeywords = 200;
constexpr std::size_t kMaxPageLines = 19;
constexpr std::size_t kMaxLineLength = 76;  // the viewer's window is 78 wide with its frame
constexpr std::size_t kMinTips = 20;
constexpr std::size_t kMaxNames = 500;
constexpr std::size_t kMaxNameLength = 11;
constexpr char kEndOfFile = 0x1A;
constexpr char kReaderEnd = static_cast<char>(0xFF);  // the shared reader takes it for the end

std::string readShipped(const char* name) {
  std::ifstream in(std::string(GQ_SOURCE_DIR) + "/data/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Byte order as the program compares (unsigned bytes).
bool bytesLess(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) {
                                        return static_cast<unsigned char>(x) <
                                               static_cast<unsigned char>(y);
                                      });
}

// Line ends: every LF has a CR before it, every CR an LF after it, and the text ends with one.
void expectCrLfLines(const std::string& bytes, const char* name) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n') {
      EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << name << ": bare LF at offset " << i;
    }
    if (bytes[i] == '\r') {
      EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n')
          << name << ": bare CR at offset " << i;
    }
  }
  EXPECT_EQ(bytes.find(kReaderEnd), std::string::npos) << name << " holds a byte 0xFF";
}

// The lines of a CR LF text without their line ends (the text must end with CR LF).
std::vector<std::string> crLfLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

struct HelpText {
  std::string keyword;
  std::size_t line;  // 1-based line of the keyword
};

class ShippedHelp : public ::testing::Test {
 protected:
  void SetUp() override {
    bytes = readShipped("HELP");
    ASSERT_FALSE(bytes.empty()) << "data/HELP is missing or empty";
    lines = crLfLines(bytes);
  }
  std::string bytes;
  std::vector<std::string> lines;
};

TEST_F(ShippedHelp, LinesEndWithCrLf) {
  expectCrLfLines(bytes, "HELP");
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
}

// Walks the file as the viewer and the index see it: a '{' only ever opens a keyword line,
// each text ends with a "$" line before the next keyword, pages fit the window.
// data/HELP is made from the readable sources data/help/*.txt (UTF-8, LF), taken in the order
// of their names; `make help` makes it again after a source was edited.
TEST_F(ShippedHelp, IsMadeFromItsSources) {
  std::vector<std::filesystem::path> sources;
  for (const auto& e : std::filesystem::directory_iterator(std::string(GQ_SOURCE_DIR) + "/data/help")) {
    if (e.path().extension() == ".txt") sources.push_back(e.path());
  }
  std::sort(sources.begin(), sources.end());
  ASSERT_FALSE(sources.empty());
  std::string expected;
  for (const auto& path : sources) {
    std::ifstream in(path, std::ios::binary);
    std::string utf8((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(!utf8.empty() && utf8.back() == '\n') << path << " must end with a line end";
    std::size_t start = 0;
    while (start < utf8.size()) {
      std::size_t end = utf8.find('\n', start);
      std::string line = utf8.substr(start, end - start);
      std::string cp = platform::utf8ToCp437(line);
      EXPECT_EQ(platform::cp437ToUtf8(cp), line) << path << ": a character outside code page 437";
      expected += cp + "\r\n";
      start = end + 1;
    }
  }
  EXPECT_TRUE(expected == bytes) << "data/HELP is older than data/help/*.txt: run `make help`";
}

TEST_F(ShippedHelp, TextsAreWellFormedAndFitTheViewer) {
  std::vector<HelpText> texts;
  bool inText = false;
  std::size_t pageLines = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    const std::size_t n = i + 1;
    EXPECT_LE(l.size(), kMaxLineLength) << "line " << n << " is too long";
    if (!l.empty() && l[0] == '{') {
      EXPECT_FALSE(inText) << "line " << n << ": keyword before the '$' of "
                           << texts.back().keyword;
      std::size_t close = l.find('}');
      ASSERT_NE(close, std::string::npos) << "line " << n << ": keyword without '}'";
      texts.push_back({l.substr(1, close - 1), n});
      EXPECT_FALSE(l.substr(close + 1).empty()) << "line " << n << ": text without title";
      EXPECT_EQ(l.find_first_of("{$", 1), std::string::npos) << "line " << n;
      inText = true;
      pageLines = 0;
      continue;
    }
    ASSERT_TRUE(inText) << "line " << n << " stands outside any text";
    EXPECT_EQ(l.find('{'), std::string::npos) << "line " << n << ": '{' inside a text";
    if (!l.empty() && l[0] == '$') {
      EXPECT_EQ(l, "$") << "line " << n;
      inText = false;
      continue;
    }
    if (!l.empty() && l[0] == '+') {
      EXPECT_EQ(l, "+") << "line " << n << " would end a page";
      pageLines = 0;
      continue;
    }
    EXPECT_EQ(l.find('$'), std::string::npos) << "line " << n << ": '$' inside a text";
    ++pageLines;
    EXPECT_LE(pageLines, kMaxPageLines) << "line " << n << ": page of "
                                        << texts.back().keyword << " is too long";
  }
  EXPECT_FALSE(inText) << "the last text has no '$' line";
  ASSERT_FALSE(texts.empty());

  std::set<std::string> seen;
  for (const HelpText& t : texts) {
    EXPECT_LE(t.keyword.size(), kMaxKeywordLength) << "line " << t.line << ": " << t.keyword;
    EXPECT_FALSE(t.keyword.empty()) << "line " << t.line;
    EXPECT_TRUE(seen.insert(t.keyword).second) << "line " << t.line << ": twice " << t.keyword;
  }
  EXPECT_LE(texts.size(), kMaxKeywords);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '{'), static_cast<long>(texts.size()))
      << "a '{' outside a keyword line";
}

// Every keyword that begins with "INFO" counts as a tip; they must be INFO001 .. INFOnnn.
TEST_F(ShippedHelp, TipsAreNumberedWithoutGaps) {
  std::set<std::string> tips;
  for (const std::string& l : lines) {
    if (l.rfind("{INFO", 0) == 0) tips.insert(l.substr(1, l.find('}') - 1));
  }
  EXPECT_GE(tips.size(), kMinTips);
  for (std::size_t k = 1; k <= tips.size(); ++k) {
    char name[16];
    std::snprintf(name, sizeof name, "INFO%03zu", k);
    EXPECT_TRUE(tips.count(name)) << name << " is missing";
  }
}

class ShippedNames : public ::testing::Test {
 protected:
  void SetUp() override {
    bytes = readShipped("NAMEN");
    ASSERT_FALSE(bytes.empty()) << "data/NAMEN is missing or empty";
  }
  std::string bytes;
};

TEST_F(ShippedNames, EndsWithOneEndOfFileByteAfterTheLastLine) {
  ASSERT_GE(bytes.size(), 3u);
  EXPECT_EQ(bytes.back(), kEndOfFile);
  EXPECT_EQ(bytes.substr(bytes.size() - 3, 2), "\r\n");
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), kEndOfFile), 1);
  expectCrLfLines(bytes.substr(0, bytes.size() - 1), "NAMEN");
}

TEST_F(ShippedNames, LinesAreCodeBlankNameSortedWithinEachCode) {
  ASSERT_EQ(bytes.back(), kEndOfFile);
  std::vector<std::string> lines = crLfLines(bytes.substr(0, bytes.size() - 1));
  EXPECT_LE(lines.size(), kMaxNames);
  EXPECT_GE(lines.size(), 300u);
  std::map<char, std::string> lastOfCode;
  std::map<char, int> perCode;
  std::set<std::string> names;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    const std::size_t n = i + 1;
    ASSERT_GE(l.size(), 3u) << "line " << n;
    const char code = l[0];
    EXPECT_TRUE(code == '1' || code == 'W' || code == 'N') << "line " << n;
    EXPECT_EQ(l[1], ' ') << "line " << n;
    const std::string name = l.substr(2);
    EXPECT_LE(name.size(), kMaxNameLength) << "line " << n << ": never found when longer";
    EXPECT_EQ(name.find(' '), std::string::npos) << "line " << n << ": one word only";
    // The lookup capitalises the first letter of the typed name, so a name must begin with
    // a capital (ASCII or Ä Ö Ü) to be found at all.
    const unsigned char first = static_cast<unsigned char>(name[0]);
    EXPECT_TRUE((first >= 'A' && first <= 'Z') || first == 0x8E || first == 0x99 || first == 0x9A)
        << "line " << n;
    EXPECT_TRUE(names.insert(name).second) << "line " << n << ": name listed twice";
    // Learning a name merges it by comparing whole lines with their CR LF.
    const std::string whole = l + "\r\n";
    if (lastOfCode.count(code)) {
      EXPECT_TRUE(bytesLess(lastOfCode[code], whole)) << "line " << n << " is out of order";
    }
    if (i > 0) {
      EXPECT_TRUE(bytesLess(lines[i - 1] + "\r\n", whole))
          << "line " << n << ": the codes stand in blocks 1, N, W";
    }
    lastOfCode[code] = whole;
    ++perCode[code];
  }
  EXPECT_GE(perCode['1'], 150);
  EXPECT_GE(perCode['W'], 150);
  EXPECT_GE(perCode['N'], 5);
}

TEST_F(ShippedNames, HoldsCommonNamesWithTheirCodes) {
  const char* const expected[] = {
      "1 Johann\r\n", "1 Wilhelm\r\n", "1 Friedrich\r\n", "1 J\x81rgen\r\n",   // Jürgen
      "1 J\x94rg\r\n", "W Anna\r\n", "W Maria\r\n", "W Catharina\r\n",          // Jörg
      "W B\x84rbel\r\n", "N Toni\r\n", "N Kim\r\n",                             // Bärbel
  };
  for (const char* line : expected) {
    EXPECT_NE(bytes.find(std::string("\n") + line), std::string::npos)
        << "missing the line of " << line[2] << "...";
  }
}

}  // namespace
