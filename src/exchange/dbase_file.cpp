// dbase_file.cpp — the layout of the dBASE III table of "Ahnen Version 6.0": the header with
// its record count and lengths, the four field names that identify the table, and the bytes
// of a record that make a person. Works on bytes only; reading the file is the caller's job.
#include <algorithm>
#include <cstring>
#include <string>

#include "exchange/ahnen_conversion.h"

namespace exchange {

namespace {

// The descriptors (counted from 1) whose field names identify the table.
struct TestedField {
  int descriptor;
  const char* name;
};
constexpr TestedField kTestedFields[] = {
    {4, "VORNAMEN"}, {12, "GEBORT"}, {24, "HORT2"}, {33, "STJAHR"}};
constexpr int kFieldNameSize = 11;  // up to 10 characters and a zero byte

// Where a field of a person lies in a record: its first byte counted from 1 after the
// deletion flag (so equal to its offset in the record), and its length.
struct Span {
  int first;
  int length;
};
struct DateSpans {
  Span day, month, year;
};
constexpr Span kSurname{36, 30};
constexpr Span kFirstNames{66, 30};
constexpr Span kReligion{97, 2};
constexpr Span kProfession{99, 19};
constexpr DateSpans kBirth{{209, 2}, {211, 2}, {213, 4}};
constexpr Span kBirthPlace{217, 24};
constexpr DateSpans kMarriage[3] = {
    {{362, 2}, {364, 2}, {366, 4}}, {{465, 2}, {467, 2}, {469, 4}}, {{568, 2}, {570, 2}, {572, 4}}};
constexpr Span kMarriagePlace[3] = {{370, 30}, {473, 30}, {576, 30}};
constexpr DateSpans kDeath{{671, 2}, {673, 2}, {675, 4}};
constexpr Span kDeathPlace{679, 24};
constexpr Span kSources{787, 19};
constexpr int kNameRoom = 33;  // first names and surname together, without the blank

std::uint32_t littleEndian(std::string_view bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) {
    value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  }
  return value;
}

// The text of a field as it stands: up to a zero byte, without trailing blanks.
std::string_view fieldText(const char* record, Span span) {
  std::string_view text(record + span.first, static_cast<std::size_t>(span.length));
  text = text.substr(0, text.find('\0'));
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

std::string_view rawField(const char* record, Span span) {
  return {record + span.first, static_cast<std::size_t>(span.length)};
}

// Copies text into a record field of size bytes, always leaving its terminator.
void put(char* field, std::size_t size, std::string_view text) {
  std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

template <std::size_t N>
void put(char (&field)[N], std::string_view text) {
  put(field, N, text);
}

std::string dateOf(const char* record, const DateSpans& d) {
  return ahnenDate(rawField(record, d.day), rawField(record, d.month), rawField(record, d.year));
}

bool blank(std::string_view part) {
  return std::all_of(part.begin(), part.end(), [](char c) { return c == ' ' || c == '\0'; });
}

// A part of a date: its characters in place, each blank (or zero byte) as '?'.
void putDatePart(std::string& date, std::size_t at, std::string_view part) {
  for (std::size_t i = 0; i < part.size(); ++i) {
    date[at + i] = part[i] == ' ' || part[i] == '\0' ? '?' : part[i];
  }
}

}  // namespace

AhnenCheck checkAhnenHead(std::string_view head, std::int64_t fileSize, AhnenLayout& layout) {
  layout = AhnenLayout{};
  if (head.size() < static_cast<std::size_t>(kDbaseHeaderSize)) return AhnenCheck::tooShort;
  for (const TestedField& f : kTestedFields) {
    std::size_t at =
        static_cast<std::size_t>(kDbaseHeaderSize + (f.descriptor - 1) * kDbaseDescriptorSize);
    if (head.size() < at + kDbaseDescriptorSize) return AhnenCheck::otherFields;
    std::string_view name = head.substr(at, kFieldNameSize);
    if (name.substr(0, name.find('\0')) != f.name) return AhnenCheck::otherFields;
  }
  layout.announced = littleEndian(head, 4, 4);
  layout.firstRecord = littleEndian(head, 8, 2);
  std::uint32_t recordLength = littleEndian(head, 10, 2);
  if (layout.firstRecord < kAhnenFirstRecord || recordLength != kAhnenRecordSize) {
    return AhnenCheck::otherLayout;
  }
  std::int64_t room = fileSize - layout.firstRecord;
  std::int64_t whole = room > 0 ? room / kAhnenRecordSize : 0;
  layout.whole = static_cast<std::uint32_t>(std::min<std::int64_t>(whole, layout.announced));
  return AhnenCheck::good;
}

std::string ahnenDate(std::string_view day, std::string_view month, std::string_view year) {
  if (blank(day) && blank(month) && blank(year)) return {};
  std::string date = "??.??.????";
  putDatePart(date, 0, day.substr(0, 2));
  putDatePart(date, 3, month.substr(0, 2));
  putDatePart(date, 6, year.substr(0, 4));
  return date;
}

std::string ahnenName(std::string_view surname, std::string_view firstNames) {
  if (surname.size() + firstNames.size() > static_cast<std::size_t>(kNameRoom)) {
    std::size_t keep =
        surname.size() < static_cast<std::size_t>(kNameRoom) ? kNameRoom - surname.size() : 0;
    firstNames = firstNames.substr(0, keep);
    while (!firstNames.empty() && firstNames.back() == ' ') firstNames.remove_suffix(1);
  }
  std::string name(firstNames);
  if (!name.empty() && !surname.empty()) name += ' ';
  name += surname;
  return name;
}

db::PersonRecord ahnenPerson(const char* record, std::string* surname) {
  db::PersonRecord p{};
  std::string_view family = fieldText(record, kSurname);
  put(p.NAME, ahnenName(family, fieldText(record, kFirstNames)));
  put(p.RELIG, fieldText(record, kReligion));
  put(p.BERUFK, fieldText(record, kProfession));
  put(p.GEBDAT, dateOf(record, kBirth));
  put(p.ORTGEB, fieldText(record, kBirthPlace));
  for (int i = 0; i < 3; ++i) {
    put(p.GEHEIR[i], sizeof p.GEHEIR[i], dateOf(record, kMarriage[i]));
    put(db::marriagePlace(p, i), sizeof p.HEIORT1, fieldText(record, kMarriagePlace[i]));
  }
  put(p.STEDAT, dateOf(record, kDeath));
  put(p.ORTSTE, fieldText(record, kDeathPlace));
  put(p.QUELLE, fieldText(record, kSources));
  if (surname != nullptr) surname->assign(family);
  return p;
}

std::string ahnenImportName(std::string_view source) {
  std::size_t dot = source.rfind('.');
  return std::string(source.substr(0, dot)) + ".IMP";
}

}  // namespace exchange
