// list_fields.cpp — the list fields as data (id, letter, name, column header, width, content),
// the texts they give for a record, the field set of a list and the column layouts with their
// box-drawing rules. Pure functions: nothing here reads a file or draws.
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "output/lists.h"
#include "platform/cp437.h"
#include "platform/text.h"

namespace output {

namespace {

#define FIELD(member)                                             \
  static_cast<std::uint16_t>(offsetof(db::PersonRecord, member)), \
      static_cast<std::uint16_t>(sizeof(db::PersonRecord::member))
#define MARRIAGE(slot) \
  static_cast<std::uint16_t>(offsetof(db::PersonRecord, GEHEIR) + 11 * (slot)), 11

// clang-format off
constexpr ListField kFields[] = {
    {301, 0, "Anrede"_cp, "   Anrede   "_cp, 12, FieldContent::text, FIELD(ANREDE)},
    {302, 'A', "Vornamen"_cp, "         Vorname und Nachname        "_cp, 36, FieldContent::name, 0, 0},
    {303, 'B', "Nachnamen"_cp, "          Nachname, Vorname          "_cp, 36, FieldContent::surnameFirst, 0, 0},
    {304, 'C', "Beruf"_cp, "         Beruf        "_cp, 21, FieldContent::text, FIELD(BERUFK)},
    {305, 'D', "Geburtsdatum"_cp, "   geboren   "_cp, 12, FieldContent::yearFirst, FIELD(GEBDAT)},
    {306, 'E', "Geburtsort"_cp, "         Geburtsort        "_cp, 26, FieldContent::text, FIELD(ORTGEB)},
    {307, 'F', "Geburtstag"_cp, "  Geburtstag "_cp, 12, FieldContent::text, FIELD(GEBDAT)},
    {308, 'G', "Wohnort"_cp, "           Wohnort         "_cp, 26, FieldContent::text, FIELD(WOHNORT)},
    {309, 'H', "Straße"_cp, "         Straße       "_cp, 21, FieldContent::text, FIELD(STRASSE)},
    {310, 'I', "Telefonnummer"_cp, "     Telefonnummer    "_cp, 21, FieldContent::text, FIELD(TELEFON)},
    {311, 'J', "Datenquelle"_cp, "      Datenquelle     "_cp, 21, FieldContent::text, FIELD(QUELLE)},
    {312, 'K', "Sterbedatum"_cp, " Sterbedatum "_cp, 12, FieldContent::yearFirst, FIELD(STEDAT)},
    {313, 'L', "Sterbetag"_cp, "  Sterbetag  "_cp, 12, FieldContent::text, FIELD(STEDAT)},
    {314, 'M', "Sterbeort"_cp, "         Sterbeort         "_cp, 26, FieldContent::text, FIELD(ORTSTE)},
    {315, 'N', "Heiratsname"_cp, "      Heiratsname     "_cp, 21, FieldContent::text, FIELD(HEINAME)},
    {316, 'O', "PLZ Geburtsort"_cp, " PLZgeb "_cp, 7, FieldContent::text, FIELD(PLZGEB)},
    {317, 'P', "PLZ Wohnort"_cp, " PLZwohn"_cp, 7, FieldContent::text, FIELD(PLZWOHN)},
    {318, 'Q', "PLZ Sterbeort"_cp, " PLZtod "_cp, 7, FieldContent::text, FIELD(PLZSTE)},
    {319, 'R', "Religion"_cp, "   Religion  "_cp, 11, FieldContent::text, FIELD(RELIG)},
    {320, 'S', "Heiratsort 1"_cp, "           Heiratsort 1         "_cp, 31, FieldContent::text, FIELD(HEIORT1)},
    {321, 'T', "Heiratsort 2"_cp, "           Heiratsort 2         "_cp, 31, FieldContent::text, FIELD(HEIORT2)},
    {322, 'U', "Heiratsort 3"_cp, "           Heiratsort 3         "_cp, 31, FieldContent::text, FIELD(HEIORT3)},
    {323, 'V', "Taufdatum"_cp, "  Taufdatum  "_cp, 12, FieldContent::yearFirst, FIELD(TAUFDT)},
    {324, 'W', "Taufort"_cp, "          Taufort          "_cp, 31, FieldContent::text, FIELD(TAUFORT)},
    {325, 'X', "Bemerkungen"_cp, "                    Bemerkungen        "_cp, 71, FieldContent::text, FIELD(SPEZIAL)},
    {326, 'Y', "Nr."_cp, "  P-Nr"_cp, 6, FieldContent::number, 0, 0},
    {327, 0, "", "", 12, FieldContent::text, MARRIAGE(0)},
    {328, 0, "", "", 12, FieldContent::text, MARRIAGE(1)},
    {329, 0, "", "", 12, FieldContent::text, MARRIAGE(2)},
    {330, 0, "", "", 12, FieldContent::text, FIELD(DIVORCE1)},
    {331, 0, "", "", 12, FieldContent::text, FIELD(DIVORCE2)},
    {332, 0, "", "", 12, FieldContent::text, FIELD(DIVORCE3)},
    {407, 0, "Nachnamen"_cp, "Nachname", 36, FieldContent::surname, 0, 0},
};
// clang-format on

#undef FIELD
#undef MARRIAGE

// A text field of the record up to its terminator, at most its capacity (size - 1): a field
// without a terminator never reaches into the next one.
std::string_view storedText(const db::PersonRecord& r, const ListField& f) {
  const char* at = reinterpret_cast<const char*>(&r) + f.offset;
  return std::string_view(at, strnlen(at, f.size > 0 ? f.size - 1u : 0u));
}

// JJJJ.MM.TT from the positions 6..9, 2..5 and 0..1 of a date field; the text ends where the
// field's text ends.
std::size_t putYearFirst(const char* date, char* out, std::size_t room) {
  constexpr int kOrder[10] = {6, 7, 8, 9, 2, 3, 4, 5, 0, 1};
  const std::size_t length = strnlen(date, 11);
  std::size_t n = 0;
  while (n < 10 && n < room && static_cast<std::size_t>(kOrder[n]) < length) {
    out[n] = date[kOrder[n]];
    ++n;
  }
  return n;
}

std::size_t putText(std::string_view text, char* out, std::size_t room) {
  std::size_t n = std::min(text.size(), room);
  if (n > 0) std::memcpy(out, text.data(), n);  // an empty text may have no data at all
  return n;
}

}  // namespace

// The table holds the ids 301 .. 332 in order, then 407.
constexpr bool tableInOrder() {
  for (int i = 0; i < 32; ++i) {
    if (kFields[i].id != 301 + i) return false;
  }
  return kFields[32].id == kSurnameField && std::size(kFields) == 33;
}
static_assert(tableInOrder());

const ListField* listField(int id) {
  if (id >= 301 && id <= 332) return &kFields[id - 301];
  return id == kSurnameField ? &kFields[32] : nullptr;
}

const ListField* listFieldOfLetter(char letter) {
  if (letter < 'A' || letter > 'Y') return nullptr;
  return listField(letter + 237);
}

int fieldWidth(int id) {
  const ListField* f = listField(id);
  return f != nullptr ? f->width : 0;
}

std::size_t putFieldText(const ListField& f, const db::PersonRecord& r, int person, bool asKey,
                         char* out, std::size_t room) {
  switch (f.content) {
    case FieldContent::text:
      return putText(storedText(r, f), out, room);
    case FieldContent::yearFirst:
      return putYearFirst(reinterpret_cast<const char*>(&r) + f.offset, out, room);
    case FieldContent::name:
      return putText(listNameView(r), out, room);
    case FieldContent::surnameFirst: {
      NameParts parts = namePartsOf(listNameView(r));
      if (parts.surname.empty() && parts.firstNames.empty()) return 0;
      std::size_t n = putText(parts.surname, out, room);
      n += putText(", ", out + n, room - n);
      return n + putText(parts.firstNames, out + n, room - n);
    }
    case FieldContent::surname:
      return putText(namePartsOf(listNameView(r)).surname, out, room);
    case FieldContent::number: {
      char digits[16];
      int n = std::snprintf(digits, sizeof digits, asKey ? "%d " : "%4d", person);
      return putText(std::string_view(digits, static_cast<std::size_t>(std::max(n, 0))), out, room);
    }
  }
  return 0;
}

void appendFieldText(const ListField& field, const db::PersonRecord& r, int person, bool asKey,
                     std::string& out) {
  char text[128];  // longer than any field's text
  out.append(text, putFieldText(field, r, person, asKey, text, sizeof text));
}

void appendFieldText(int id, const db::PersonRecord& r, int person, bool asKey, std::string& out) {
  const ListField* f = listField(id);
  if (f != nullptr) appendFieldText(*f, r, person, asKey, out);
}

std::string fieldText(int id, const db::PersonRecord& r, int person) {
  std::string out;
  appendFieldText(id, r, person, false, out);
  return out;
}

std::string fieldKeyText(int id, const db::PersonRecord& r, int person) {
  std::string out;
  appendFieldText(id, r, person, true, out);
  return out;
}

std::string yearFirstDate(const char* date) {
  char out[10];
  return std::string(out, putYearFirst(date, out, sizeof out));
}

std::string listName(const db::PersonRecord& r, bool* tooLong) {
  std::size_t n = strnlen(r.NAME, sizeof r.NAME);
  if (tooLong != nullptr) *tooLong = n == sizeof r.NAME;
  return std::string(r.NAME, std::min(n, sizeof r.NAME - 1));
}

std::string_view listNameView(const db::PersonRecord& r) {
  return std::string_view(r.NAME, strnlen(r.NAME, sizeof r.NAME - 1));
}

NameParts namePartsOf(std::string_view name) {
  if (const void* end = std::memchr(name.data(), 0, name.size()); end != nullptr) {
    name = name.substr(0, static_cast<std::size_t>(static_cast<const char*>(end) - name.data()));
  }
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  if (name.empty()) return {};
  // The surname is what follows the last blank; a very long text is searched from one
  // character before its end.
  std::size_t p = name.size() >= 36 ? name.size() - 2 : name.size() - 1;
  while (p > 0 && name[p] != ' ') --p;
  if (p == 0) return {};
  return {name.substr(p + 1), name.substr(0, p)};
}

// ---- the field set ------------------------------------------------------------------------------

bool FieldSet::contains(int id) const { return std::find(ids, ids + count, id) != ids + count; }

bool FieldSet::add(int id) {
  const ListField* f = listField(id);
  if (f == nullptr || count >= kMaxListFields) return false;
  ids[count] = static_cast<std::int16_t>(id);
  widths[count] = static_cast<std::int16_t>(f->width);
  ++count;
  total += f->width;
  return true;
}

void FieldSet::remove(int id) {
  int k = static_cast<int>(std::find(ids, ids + count, id) - ids);
  if (k >= count) return;
  total -= widths[k];
  for (int i = k; i + 1 < count; ++i) {
    ids[i] = ids[i + 1];
    widths[i] = widths[i + 1];
  }
  --count;
  ids[count] = 0;
  widths[count] = 0;
}

std::string FieldSet::letters() const {
  std::string out;
  for (int i = 0; i < count; ++i) out.push_back(static_cast<char>((ids[i] + 19) % 256));
  return out;
}

FieldSet FieldSet::fromIds(const std::int16_t* list, int max) {
  FieldSet set;
  for (int i = 0; i < max && list[i] != 0; ++i) set.add(list[i]);
  return set;
}

// ---- column layouts and rules
// ---------------------------------------------------------------------

namespace {
ColumnLayout layoutOf(std::vector<int> widths) {
  ColumnLayout layout;
  layout.widths = std::move(widths);
  layout.offsets.push_back(0);
  for (int w : layout.widths) layout.offsets.push_back(layout.offsets.back() + w + 1);
  return layout;
}
}  // namespace

ColumnLayout fieldLayout(const FieldSet& set) {
  return layoutOf(std::vector<int>(set.widths, set.widths + set.count));
}

ColumnLayout assignmentLayout() {
  std::vector<int> widths(11, 6);
  for (int s = 0; s < 3; ++s) {
    widths.push_back(12);
    widths.push_back(6);
  }
  return layoutOf(std::move(widths));
}

std::string ruleText(const ColumnLayout& layout, RuleKind kind) {
  // left corner, junction, right corner: ┌┬┐, ├┼┤, └┴┘
  const unsigned char* c =
      kind == RuleKind::top      ? reinterpret_cast<const unsigned char*>("\xDA\xC2\xBF")
      : kind == RuleKind::middle ? reinterpret_cast<const unsigned char*>("\xC3\xC5\xB4")
                                 : reinterpret_cast<const unsigned char*>("\xC0\xC1\xD9");
  std::string out(1, static_cast<char>(c[0]));
  const std::size_t n = layout.widths.size();
  for (std::size_t k = 0; k < n; ++k) {
    out.append(static_cast<std::size_t>(layout.widths[k]), static_cast<char>(0xC4));
    if (k + 1 < n) out.push_back(static_cast<char>(c[1]));
  }
  out.push_back(static_cast<char>(c[2]));
  return out;
}

}  // namespace output
