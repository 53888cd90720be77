// batch_persons.cpp — persons named on the command line: a person number, or a search text
// read exactly as the search command reads it ("Meier", "Anna M*", "Meier / 12.03.1890 /
// Berlin"), which must find exactly one person. Reads the database in blocks; never changes
// it, never touches the current record.
#include <cstring>
#include <string>
#include <vector>

#include "db/db.h"
#include "platform/cp437.h"
#include "search/search.h"
#include "shell/command_line.h"

namespace shell::cli {

namespace {

constexpr int kListed = 10;  // matches named in the message when a text finds several

// The number the text is, or -1 when it is not one (digits, blanks around them allowed).
int numberOf(std::string_view text) {
  std::size_t a = text.find_first_not_of(' ');
  std::size_t b = text.find_last_not_of(' ');
  if (a == std::string_view::npos) return -1;
  long long n = 0;
  for (std::size_t i = a; i <= b; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    if (n < 1000000) n = n * 10 + (text[i] - '0');
  }
  return n > 1000000 ? 1000000 : static_cast<int>(n);
}

std::string describe(int person, const db::PersonRecord& r) {
  std::string line =
      "  Nr. " + std::to_string(person) + "  " +
      platform::cp437ToUtf8(std::string_view(r.NAME, strnlen(r.NAME, sizeof r.NAME)));
  std::size_t born = strnlen(r.GEBDAT, sizeof r.GEBDAT);
  if (born > 0) line += ", geb. " + platform::cp437ToUtf8(std::string_view(r.GEBDAT, born));
  return line;
}

}  // namespace

int findPerson(std::string_view given, bool sound, std::string& message) {
  const int nextFree = db::database().nextFree;
  if (int n = numberOf(given); n >= 0) {
    if (n >= 1 && n < nextFree) return n;
    message = "Eine Person Nr. " + std::to_string(n) + " gibt es nicht; die Datenbank hat " +
              (nextFree > 2 ? "die Personen 1 bis " + std::to_string(nextFree - 1)
                            : std::string("nur die Person 1")) +
              ".";
    return 0;
  }
  std::string text = platform::utf8ToCp437Nearest(given);
  search::SearchPatterns patterns =
      search::parseSearchInput(text, sound && search::asksForSound(text));
  std::vector<int> found;
  std::vector<std::string> lines;
  constexpr int kBlock = 256;
  std::vector<db::PersonRecord> block(kBlock);
  for (int first = 1; first < nextFree;) {
    int got = db::readPersons(first, std::min(kBlock, nextFree - first), block.data());
    if (got <= 0) break;
    for (int i = 0; i < got; ++i) {
      const db::PersonRecord& r = block[static_cast<std::size_t>(i)];
      if (!search::personMatches(patterns, r)) continue;
      found.push_back(first + i);
      if (static_cast<int>(lines.size()) < kListed) lines.push_back(describe(first + i, r));
    }
    first += got;
  }
  std::string shown = "\xE2\x80\x9E" + std::string(given) + "\xE2\x80\x9C";
  if (found.size() == 1) return found[0];
  if (found.empty()) {
    message = "Zu " + shown + " habe ich keine Person gefunden.";
    return 0;
  }
  message = shown + " passt auf " + std::to_string(found.size()) + " Personen:";
  for (const std::string& line : lines) message += "\n" + line;
  if (found.size() > lines.size()) message += "\n  …";
  message += "\nGeben Sie bitte die Nummer der Person oder einen genaueren Suchtext an.";
  return 0;
}

}  // namespace shell::cli
