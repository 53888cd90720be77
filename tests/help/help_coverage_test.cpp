// help_coverage_test.cpp — every help keyword the program can ask for has a text in the
// shipped data/HELP. The keywords come from the sources (string literals in the help-keyword
// argument of showHelp, zeigeHilfe, auswahl, eingabe, zeilenEditor and writeHelpToOutput, the
// menu items and the screen field table) and from fixed lists of the keywords that reach
// showHelp through tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp437.h"

namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// ---- a small C++ scanner: literals, comments, identifiers and call arguments ---------------

bool isIdentChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The source with comments blanked out (line breaks kept), literals left as they are.
std::string withoutComments(const std::string& src) {
  std::string out = src;
  std::size_t i = 0;
  while (i < out.size()) {
    char c = out[i];
    if (c == '"' || c == '\'') {
      const bool raw = c == '"' && i > 0 && out[i - 1] == 'R';
      if (raw) {
        std::size_t open = out.find('(', i);
        std::string end = ")" + out.substr(i + 1, open - i - 1) + "\"";
        std::size_t close = out.find(end, open);
        i = close == std::string::npos ? out.size() : close + end.size();
        continue;
      }
      for (++i; i < out.size() && out[i] != c && out[i] != '\n'; ++i) {
        if (out[i] == '\\') ++i;
      }
      ++i;
    } else if (c == '/' && i + 1 < out.size() && out[i + 1] == '/') {
      for (; i < out.size() && out[i] != '\n'; ++i) out[i] = ' ';
    } else if (c == '/' && i + 1 < out.size() && out[i + 1] == '*') {
      std::size_t close = out.find("*/", i + 2);
      std::size_t stop = close == std::string::npos ? out.size() : close + 2;
      for (; i < stop; ++i) {
        if (out[i] != '\n') out[i] = ' ';
      }
    } else {
      ++i;
    }
  }
  return out;
}

std::string trimmed(std::string_view s) {
  const char* blanks = " \t\r\n";
  std::size_t a = s.find_first_not_of(blanks);
  if (a == std::string_view::npos) return "";
  std::size_t b = s.find_last_not_of(blanks);
  return std::string(s.substr(a, b - a + 1));
}

// The arguments of the call whose '(' stands at open, split at top-level commas; end is set
// behind the closing ')'.
std::vector<std::string> callArguments(const std::string& src, std::size_t open,
                                       std::size_t& end) {
  std::vector<std::string> args;
  std::string current;
  int depth = 0;
  std::size_t i = open + 1;
  for (; i < src.size(); ++i) {
    char c = src[i];
    if (c == '"' || c == '\'') {
      std::size_t start = i;
      for (++i; i < src.size() && src[i] != c; ++i) {
        if (src[i] == '\\') ++i;
      }
      current.append(src, start, i - start + 1);
      continue;
    }
    if (c == '(' || c == '[' || c == '{') ++depth;
    if (c == ')' || c == ']' || c == '}') {
      if (depth == 0) break;
      --depth;
    }
    if (c == ',' && depth == 0) {
      args.push_back(trimmed(current));
      current.clear();
      continue;
    }
    current.push_back(c);
  }
  args.push_back(trimmed(current));
  end = i;
  return args;
}

// The bytes of an argument made only of string literals (adjacent ones joined), each plain or
// with the _cp suffix; false for anything else. A _cp literal becomes CP437, a plain one keeps
// its bytes (a plain literal with umlauts would name a keyword that is not in the file).
bool literalValue(const std::string& arg, std::string& value) {
  value.clear();
  std::size_t i = 0;
  bool any = false;
  while (i < arg.size()) {
    while (i < arg.size() && (arg[i] == ' ' || arg[i] == '\n' || arg[i] == '\t' || arg[i] == '\r')) {
      ++i;
    }
    if (i == arg.size()) break;
    if (arg[i] != '"') return false;
    std::string piece;
    for (++i; i < arg.size() && arg[i] != '"'; ++i) {
      if (arg[i] != '\\' || i + 1 == arg.size()) {
        piece.push_back(arg[i]);
        continue;
      }
      char e = arg[++i];
      switch (e) {
        case 'n': piece.push_back('\n'); break;
        case 't': piece.push_back('\t'); break;
        case 'r': piece.push_back('\r'); break;
        case '0': piece.push_back('\0'); break;
        case 'x': {
          int v = 0;
          while (i + 1 < arg.size() && std::isxdigit(static_cast<unsigned char>(arg[i + 1]))) {
            v = v * 16 + std::stoi(std::string(1, arg[++i]), nullptr, 16);
          }
          piece.push_back(static_cast<char>(v));
          break;
        }
        default: piece.push_back(e);
      }
    }
    if (i == arg.size()) return false;
    ++i;  // the closing quote
    if (arg.compare(i, 3, "_cp") == 0) {
      piece = platform::utf8ToCp437(piece);
      i += 3;
    }
    if (i < arg.size() && isIdentChar(arg[i])) return false;  // another suffix
    value += piece;
    any = true;
  }
  return any;
}

struct Found {
  std::string keyword;  // CP437
  std::string where;    // file:line
};

// The help keyword position of each function that takes one.
struct KeywordArgument {
  const char* function;
  std::size_t index;
};
constexpr KeywordArgument kKeywordArguments[] = {
    {"showHelp", 0}, {"zeigeHilfe", 0}, {"auswahl", 3}, {"eingabe", 2}, {"zeilenEditor", 3},
    {"writeHelpToOutput", 0},
};

// Literal help keywords in one source text.
std::vector<Found> keywordsInSource(const std::string& source, const std::string& name) {
  std::vector<Found> found;
  const std::string src = withoutComments(source);
  for (std::size_t i = 0; i < src.size(); ++i) {
    if (src[i] == '"' || src[i] == '\'') {  // skip literals so that their text is not scanned
      char q = src[i];
      for (++i; i < src.size() && src[i] != q && src[i] != '\n'; ++i) {
        if (src[i] == '\\') ++i;
      }
      continue;
    }
    if (!isIdentChar(src[i]) || (i > 0 && isIdentChar(src[i - 1]))) continue;
    std::size_t j = i;
    while (j < src.size() && isIdentChar(src[j])) ++j;
    const std::string word = src.substr(i, j - i);
    std::size_t open = j;
    while (open < src.size() && (src[open] == ' ' || src[open] == '\n' || src[open] == '\t')) {
      ++open;
    }
    for (const KeywordArgument& k : kKeywordArguments) {
      if (word != k.function || open >= src.size() || src[open] != '(') continue;
      std::size_t end = open;
      std::vector<std::string> args = callArguments(src, open, end);
      std::string value;
      if (args.size() > k.index && literalValue(args[k.index], value)) {
        const auto line = 1 + std::count(src.begin(), src.begin() + static_cast<long>(i), '\n');
        found.push_back({value, name + ":" + std::to_string(line)});
      }
    }
    i = j - 1;
  }
  return found;
}

// The item texts of a menu definition file: entries {id, "text"_cp, ...} whose id is not a
// menu title (titles are multiples of 100).
std::vector<Found> menuItemsInSource(const std::string& source, const std::string& name) {
  std::vector<Found> found;
  const std::string src = withoutComments(source);
  for (std::size_t i = src.find('{'); i != std::string::npos; i = src.find('{', i + 1)) {
    std::size_t end = i;
    std::vector<std::string> fields = callArguments(src, i, end);
    if (fields.size() < 2 || fields[0].empty() ||
        fields[0].find_first_not_of("0123456789") != std::string::npos) {
      continue;
    }
    std::string text;
    if (std::stol(fields[0]) % 100 != 0 && literalValue(fields[1], text)) {
      found.push_back({text, name + " menu " + fields[0]});
    }
  }
  return found;
}

// The keywords of a screen field table: entries {x1, x2, y1, y2, "KEYWORD", ...}.
std::vector<Found> screenFieldsInSource(const std::string& source, const std::string& name) {
  std::vector<Found> found;
  const std::string src = withoutComments(source);
  for (std::size_t i = src.find('{'); i != std::string::npos; i = src.find('{', i + 1)) {
    std::size_t end = i;
    std::vector<std::string> fields = callArguments(src, i, end);
    if (fields.size() < 6) continue;
    bool numbers = true;
    for (int k = 0; k < 4; ++k) {
      numbers = numbers && !fields[k].empty() &&
                fields[k].find_first_not_of("0123456789") == std::string::npos;
    }
    std::string keyword;
    if (numbers && literalValue(fields[4], keyword)) {
      found.push_back({keyword, name + " screen field"});
    }
  }
  return found;
}

// ---- the keywords that reach showHelp through tables and formats ---------------------------

// The item texts of the four menus, as the menu bar holds them.
constexpr const char* kMenuItems[] = {
    "D)  STAMMBAUM", "    DRUINST", "P)  VORMERKEN", "F8) VORFAHREN", "F9) NACHFAHREN",
    "Z)  ZUORDNEN", "F3) INFO", "O)  KONTAKTE", "F6) MEHR-INFO", "F4) BETRIEBSS.",
    "K)  KEKULÉ", "F7) VERWANDTE", "    FARBEN", "F2) EXTRA-INFO", "    EXPORT",
    "    IMPORT-DATEI", "    KONVERTIEREN", "I)  IMPORTIEREN", "    EDITOR", "E)  ENDE",
    "V) VATER", "M) MUTTER", "A) 1.PARTNER", "B) 2.PARTNER", "C) 3.PARTNER",
    "01-16 KIND1-16", "N) NUMMER", "S) NAMEN SUCHEN", "W) WEITERSUCHEN", "+) VORWÄRTS",
    "-) RÜCKWÄRTS", "F)  KALENDER", "    ALLGEMEIN", "    ÄLTESTE PERSON",
    "    JÜNGSTE PERSON", "F5) VERBINDUNG", "    ZUORDNUNGSLISTE", "    NACHNAMENLISTE",
    "    SORTIERTE LISTEN", "L)  UNSORT.LISTEN", "    DATENBANK CHECK", "    BUCH SCHREIBEN",
    "    FEHLLISTE", "SF1)TASTEN", "F1) HILFE", "    FRAGEN", "    TIPS",
};

// The keywords of the screen areas of the person view (right click and selective help).
constexpr const char* kScreenFieldKeywords[] = {
    "ANREDE", "NAME", "HEINAME", "GEBDAT", "PLZGEB", "ORTGEB", "BERUFK", "STEDAT", "PLZSTE",
    "ORTSTE", "RELIG.", "GEHEIR", "HEIORT1", "HEIORT2", "HEIORT3", "VATER", "MUTTER",
    "F6) MEHR", "F2) EXTR", "PARTNR", "KINDER", "NRPART", "NAMPAR", "KINDNR", "KINDNAM",
    "KINDGEB", "KINDORT", "WOCHTAG", "PERSON", "MELDLIN", "PLZWOHN", "WOHNORT", "STRASSE",
    "TELEFON", "QUELLE", "TAUFDT", "TAUFORT", "DIVORCE1", "DIVORCE2", "DIVORCE3", "SPEZIAL",
    "EXTRA",
};

// Keywords of dialogs and fixed texts, also those passed through tables of the callers.
constexpr const char* kFixedKeywords[] = {
    "   ANFANG", "NÄCHSTE PERSON", "NEUE VERSION", "NEUTRAL", "ZEICHENEINGABE",
    "VATER ANLEGEN", "MUTTER ANLEGEN", "PARTNER ANLEGEN", "KIND ANLEGEN",
    "ALL KIDS OF A PERSON", "EIN PARTNER", "ZWEI PARTNER", "DREI PARTNER", "9) MEHR KINDER",
    "N)  NUMMERN", "FALSCHE NUMMER", "NEUER NAME", "NAMEN MERKEN", "ZWITTER",
    "SUCHEN ALLGEMEIN", "KOMPAKTSUCHE", "STACKOVERFLOW", "HELPMAUS", "HELPCURSOR", "TASTEN",
    "FRAGEN", "F3) INFO", "TIPS", "TIPZAHL",
};

// The keywords of data/HELP as the index keeps them (at most 24 bytes each).
std::set<std::string> shippedKeywords() {
  const std::string help = readText(fs::path(GQ_SOURCE_DIR) / "data" / "HELP");
  std::set<std::string> keywords;
  for (std::size_t i = help.find('{'); i != std::string::npos; i = help.find('{', i + 1)) {
    std::size_t close = help.find('}', i);
    if (close == std::string::npos) break;
    keywords.insert(help.substr(i + 1, std::min<std::size_t>(close - i - 1, 24)));
  }
  return keywords;
}

std::vector<Found> keywordsOfTheProgram() {
  std::vector<Found> all;
  const fs::path src = fs::path(GQ_SOURCE_DIR) / "src";
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".cpp") continue;
    const std::string text = readText(entry.path());
    const std::string name = fs::relative(entry.path(), src).string();
    for (Found& f : keywordsInSource(text, name)) all.push_back(f);
    if (entry.path().filename() == "menu_tree.cpp") {
      for (Found& f : menuItemsInSource(text, name)) all.push_back(f);
    }
    if (entry.path().filename() == "screen_fields.cpp") {
      for (Found& f : screenFieldsInSource(text, name)) all.push_back(f);
    }
  }
  for (const char* k : kMenuItems) all.push_back({platform::utf8ToCp437(k), "menu tree"});
  for (const char* k : kScreenFieldKeywords) {
    all.push_back({platform::utf8ToCp437(k), "screen field table"});
  }
  for (const char* k : kFixedKeywords) all.push_back({platform::utf8ToCp437(k), "fixed list"});
  return all;
}

TEST(HelpCoverage, TheScannerFindsLiteralKeywordArgumentsOnly) {
  const std::string source = R"src(
    ui::zeigeHilfe("EINS");
    help::showHelp("ZWÖLF"_cp);  // showHelp("IM KOMMENTAR")
    /* auswahl(a, 1, "x", "AUCH KOMMENTAR"); */
    int k = ui::auswahl(ui::jaNein, 1, "Frage, mit Komma?"_cp,
                        "DREI"_cp);
    ui::eingabe(platform::strprintf("%d, %d", a, b), f(1, 2), "  VIER");
    ui::zeilenEditor(buf, 3, 0, "FÜNF" "_UND", true);
    ui::auswahl(c.options, 4, "Frage", c.keyword);
    showHelp(platform::strprintf("INFO%03d", n));
    mausEingabe("NICHT", 1, "NICHT");
    const char* t = "zeigeHilfe(\"IN TEXT\")";
  )src";
  std::vector<std::string> got;
  for (const Found& f : keywordsInSource(source, "t")) got.push_back(f.keyword);
  const std::vector<std::string> expected = {
      "EINS", platform::utf8ToCp437("ZWÖLF"), "DREI", "  VIER", "F\xC3\x9CNF_UND"};
  EXPECT_EQ(got, expected);

  std::vector<std::string> items;
  for (const Found& f : menuItemsInSource(
           R"({100, "TITEL"_cp, "x"_cp}, {101, "    FARBEN"_cp, "y"_cp}, {0, nullptr, nullptr})",
           "m")) {
    items.push_back(f.keyword);
  }
  EXPECT_EQ(items, std::vector<std::string>{"    FARBEN"});
}

TEST(HelpCoverage, EveryKeywordOfTheProgramHasAText) {
  const std::set<std::string> shipped = shippedKeywords();
  ASSERT_FALSE(shipped.empty()) << "data/HELP is missing or has no keywords";
  const std::vector<Found> wanted = keywordsOfTheProgram();
  std::size_t fromSources = 0;
  std::string missing;
  std::set<std::string> reported;
  for (const Found& f : wanted) {
    if (f.where.find(':') != std::string::npos) ++fromSources;
    if (shipped.count(f.keyword) || !reported.insert(f.keyword).second) continue;
    missing += "  '" + platform::cp437ToUtf8(f.keyword) + "'  (" + f.where + ")\n";
  }
  // The scan must see the program's calls, or this test would prove nothing.
  EXPECT_GE(fromSources, 10u);
  EXPECT_TRUE(missing.empty()) << "help keywords without a text in data/HELP:\n" << missing;
}

}  // namespace
