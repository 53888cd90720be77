// exchange_line.cpp — one line of the exchange file: a record written into 28 columns between
// bars, and a line read back into a record. Pure functions over records and a reader; no
// dialog, no database file.
#include <cstddef>
#include <cstring>

#include "db/db.h"
#include "exchange/exchange.h"
#include "platform/cp437.h"

namespace exchange {

namespace {

// One column: the position of the bar before it, the room for its text, and the record
// field it carries (offset and size in the 582-byte record).
struct Column {
  int bar;
  int room;
  std::size_t offset;
  std::size_t size;
};

#define FIELD(name) offsetof(db::PersonRecord, name), sizeof(db::PersonRecord::name)
constexpr std::size_t kGeheir = offsetof(db::PersonRecord, GEHEIR);

constexpr Column kColumns[kFieldCount] = {
    {0, 35, FIELD(NAME)},      {37, 11, FIELD(GEBDAT)},        {50, 25, FIELD(ORTGEB)},
    {77, 11, FIELD(STEDAT)},   {90, 25, FIELD(ORTSTE)},        {117, 11, FIELD(ANREDE)},
    {130, 25, FIELD(WOHNORT)}, {157, 20, FIELD(HEINAME)},      {179, 10, FIELD(RELIG)},
    {191, 20, FIELD(BERUFK)},  {213, 6, FIELD(PLZGEB)},        {221, 6, FIELD(PLZSTE)},
    {229, 6, FIELD(PLZWOHN)},  {237, 20, FIELD(STRASSE)},      {259, 20, FIELD(QUELLE)},
    {281, 20, FIELD(TELEFON)}, {303, 11, kGeheir, 11},         {316, 11, kGeheir + 11, 11},
    {329, 11, kGeheir + 22, 11}, {342, 30, FIELD(HEIORT1)},    {374, 30, FIELD(HEIORT2)},
    {406, 30, FIELD(HEIORT3)}, {438, 11, FIELD(TAUFDT)},       {451, 30, FIELD(TAUFORT)},
    {483, 70, FIELD(SPEZIAL)}, {555, 11, FIELD(DIVORCE1)},     {568, 11, FIELD(DIVORCE2)},
    {581, 11, FIELD(DIVORCE3)}};
#undef FIELD
constexpr int kClosingBar = 594;

static_assert(kColumns[kFieldCount - 1].bar + kColumns[kFieldCount - 1].room + 2 == kClosingBar);
static_assert(kClosingBar + 1 == kLineLength);

constexpr int kFieldBuffer = 80;  // at most 79 characters of a field are taken

// A field's text as stored: up to its terminator, never past its end.
std::string_view storedText(const db::PersonRecord& r, const Column& c) {
  const char* p = reinterpret_cast<const char*>(&r) + c.offset;
  return {p, strnlen(p, c.size)};
}

// The byte a field text is written as: the bar and the line ends would break the line.
char lineSafe(char c) {
  if (static_cast<std::uint8_t>(c) == kBar) return '|';
  if (c == '\r' || c == '\n') return ' ';
  return c;
}

// Replaces a record field by a text, cut to the field's capacity, the rest zero.
void storeField(db::PersonRecord& r, const Column& c, std::string_view text) {
  char* p = reinterpret_cast<char*>(&r) + c.offset;
  std::memset(p, 0, c.size);
  std::memcpy(p, text.data(), std::min(text.size(), c.size - 1));
}

// Column 0: "surname, first names". A name without a surname (a single word) is written as it
// stands, so that it reads back as the same name instead of being lost.
std::string nameColumn(std::string_view name) {
  std::string text = db::splitName(name, db::NameForm::surnameFirst);
  if (!text.empty()) return text;
  std::size_t first = name.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  std::size_t last = name.find_last_not_of(' ');
  return std::string(name.substr(first, last - first + 1));
}

}  // namespace

std::string nameFromSurnameFirst(std::string_view text) {
  std::string t(text.substr(0, text.find('\0')));
  while (!t.empty() && t.back() == ' ') t.pop_back();
  // The surname ends at the first comma followed by a blank: a surname as GQ writes it holds
  // no blank, so commas among the first names or inside the surname come back where they
  // were. A text without that form ("Meier,Hans" from another program) ends the surname at
  // its first comma.
  const std::string head = t.substr(0, 35);
  std::size_t comma = head.find(", ");
  if (comma == std::string::npos) comma = head.find(',');
  std::string name;
  if (comma == std::string::npos) {
    name = t;
  } else {
    // The first names follow the comma after its blank; a text without that blank keeps
    // every letter of them.
    std::size_t first = comma + 1;
    while (first < t.size() && t[first] == ' ') ++first;
    std::string firstNames = t.substr(first);
    std::string surname = t.substr(0, comma);
    name = firstNames.empty() ? surname : firstNames + " " + surname;
  }
  if (name.size() > 34) name.resize(34);
  return name;
}

namespace {

// The line of bars and blanks that every line starts from.
struct EmptyLine {
  char bytes[kLineLength];
  constexpr EmptyLine() : bytes{} {
    for (char& b : bytes) b = ' ';
    for (const Column& c : kColumns) bytes[c.bar] = static_cast<char>(kBar);
    bytes[kClosingBar] = static_cast<char>(kBar);
  }
};
constexpr EmptyLine kEmptyLine;

// Which bytes of a word of eight are 0 (their high bits set; no false hits).
constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t zeroBytes(std::uint64_t v) { return (v - kOnes) & ~v & (kOnes << 7); }

// Copies a text into its column, cut to the room; a byte that would break the line is made
// line-safe (rare, so the copy is mended after the fact). Eight bytes at a time while no
// terminator comes.
void putText(char* line, const Column& c, const char* text, std::size_t limit) {
  char* out = line + c.bar + 2;
  limit = std::min(limit, static_cast<std::size_t>(c.room));
  bool unsafe = false;
  std::size_t n = 0;
  for (; n + 8 <= limit; n += 8) {
    std::uint64_t v;
    std::memcpy(&v, text + n, 8);
    if (zeroBytes(v) != 0) break;
    unsafe |= (zeroBytes(v ^ (kOnes * kBar)) | zeroBytes(v ^ (kOnes * '\r')) |
               zeroBytes(v ^ (kOnes * '\n'))) != 0;
    std::memcpy(out + n, &v, 8);
  }
  for (; n < limit && text[n] != 0; ++n) {
    auto b = static_cast<std::uint8_t>(text[n]);
    out[n] = static_cast<char>(b);
    unsafe |= (b == kBar) | (b == '\r') | (b == '\n');
  }
  if (!unsafe) return;
  for (std::size_t i = 0; i < n; ++i) out[i] = lineSafe(out[i]);
}

}  // namespace

void formatImportLine(const db::PersonRecord& record, char* line) {
  std::string name = nameColumn(storedText(record, kColumns[0]));
  formatImportLine(record, name, line);
}

void formatImportLine(const db::PersonRecord& record, std::string_view nameText, char* line) {
  std::memcpy(line, kEmptyLine.bytes, kLineLength);
  putText(line, kColumns[0], nameText.data(), nameText.size());
  const char* base = reinterpret_cast<const char*>(&record);
  for (int k = 1; k < kFieldCount; ++k) {
    const Column& c = kColumns[k];
    putText(line, c, base + c.offset, c.size);
  }
}

std::string formatImportLine(const db::PersonRecord& record) {
  std::string line(kLineLength, ' ');
  formatImportLine(record, line.data());
  return line;
}

LineCheck parseImportLine(help::FileReader& reader, db::PersonRecord& record) {
  std::string fields[kFieldCount];
  char buffer[kFieldBuffer];
  int length = 0;
  int closed = 0;
  int b = reader.nextChar();  // the opening bar
  if (b == help::FileReader::kEndOfFile) return LineCheck::noLineEnd;
  if (b == '\n') return LineCheck::wrongFieldCount;
  for (;;) {
    b = reader.nextChar();
    if (b == help::FileReader::kEndOfFile) return LineCheck::noLineEnd;
    if (b == '\n') break;
    if (b == kBar) {
      while (length > 0 && buffer[length - 1] == ' ') --length;
      if (closed < kFieldCount) fields[closed].assign(buffer, static_cast<std::size_t>(length));
      ++closed;
      length = 0;
    } else if (b == ' ' && length == 0) {
      // leading blanks of a field are skipped
    } else if (length < kFieldBuffer - 1) {
      buffer[length++] = static_cast<char>(b);
    }
  }
  if (closed != kFieldCount) return LineCheck::wrongFieldCount;
  for (int k = 0; k < kFieldCount; ++k) {
    storeField(record, kColumns[k], k == 0 ? nameFromSurnameFirst(fields[0]) : fields[k]);
  }
  return LineCheck::accepted;
}

const char* lineRefusal(LineCheck check) {
  switch (check) {
    case LineCheck::accepted: return "";
    case LineCheck::wrongFieldCount: return "Das ist scheinbar keine gültige Import-Datei (Feld)!"_cp;
    case LineCheck::noLineEnd:
      return "Das ist scheinbar keine gültige Import-Datei (Zeilenende fehlt)!"_cp;
  }
  return "";
}

}  // namespace exchange
