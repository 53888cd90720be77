// list_fields.cpp — the list fields as data (id, letter, name, column header, width, content),
// the texts they give for a record, the field set of a list and the column layouts with their
// box-drawing rules. Pure functions: nothing here reads a file or draws.
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "output/lists.h"
#include "platform/cp437.h"
#include "platform/text.h"

namespace output {

namespace {

#define FIELD(member) \
  static_cast<std::uint16_t>(offsetof(db::PersonRecord, member)), \
      static_cast<std::uint16_t>(sizeof(db::PersonRecord::member))
#define MARRIAGE(slot) \
  static_cast<std::uint16_t>(offsetof(db::PersonRecord, GEHEIR) + 11 * (slot)), 11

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

#undef FIELD
#undef MARRIAGE

// A text field of the record up to its terminator, at most its capacity (size - 1): a field
// without a terminator never reaches into the next one.
std::string storedText(const db::PersonRecord& r, const ListField& f) {
  const char* at = reinterpret_cast<const char*>(&r) + f.offset;
  return std::string(at, strnlen(at, f.size > 0 ? f.size - 1u : 0u));
}

std::string contentOf(const ListField& f, const db::PersonRecord& r, int person, const char* numberFormat) {
  switch (f.content) {
    case FieldContent::text: return storedText(r, f);
    case FieldContent::yearFirst: return yearFirstDate(reinterpret_cast<const char*>(&r) + f.offset);
    case FieldContent::name: return listName(r);
    case FieldContent::surnameFirst: return db::splitName(listName(r), db::NameForm::surnameFirst);
    case FieldContent::surname: return db::splitName(listName(r), db::NameForm::surname);
    case FieldContent::number: return platform::strprintf(numberFormat, person);
  }
  return {};
}

}  // namespace

const ListField* listField(int id) {
  for (const ListField& f : kFields) {
    if (f.id == id) return &f;
  }
  return nullptr;
}

const ListField* listFieldOfLetter(char letter) {
  if (letter < 'A' || letter > 'Y') return nullptr;
  return listField(letter + 237);
}

int fieldWidth(int id) {
  const ListField* f = listField(id);
  return f != nullptr ? f->width : 0;
}

std::string fieldText(int id, const db::PersonRecord& r, int person) {
  const ListField* f = listField(id);
  return f != nullptr ? contentOf(*f, r, person, "%4d") : std::string();
}

std::string fieldKeyText(int id, const db::PersonRecord& r, int person) {
  const ListField* f = listField(id);
  return f != nullptr ? contentOf(*f, r, person, "%d ") : std::string();
}

std::string yearFirstDate(const char* date) {
  char field[11] = {};
  std::memcpy(field, date, strnlen(date, sizeof field));
  const int order[10] = {6, 7, 8, 9, 2, 3, 4, 5, 0, 1};
  std::string out;
  for (int i : order) {
    if (field[i] == 0) break;
    out.push_back(field[i]);
  }
  return out;
}

std::string listName(const db::PersonRecord& r, bool* tooLong) {
  std::size_t n = strnlen(r.NAME, sizeof r.NAME);
  if (tooLong != nullptr) *tooLong = n == sizeof r.NAME;
  return std::string(r.NAME, std::min(n, sizeof r.NAME - 1));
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

// ---- column layouts and rules ---------------------------------------------------------------------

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
  const unsigned char* c = kind == RuleKind::top      ? reinterpret_cast<const unsigned char*>("\xDA\xC2\xBF")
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
