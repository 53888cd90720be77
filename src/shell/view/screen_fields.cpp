// screen_fields.cpp — the screen field table of the person view: every area of the main
// screen with its coordinates, help keyword, command id and the description that fills the
// prompts and hints. Entries 45..55 are the fields of the extra panel.
#include <cstddef>

#include "platform/cp437.h"
#include "shell/view/view.h"

namespace view {

namespace {
ScreenField gFields[kScreenFields] = {
    {5, 15, 6, 6, "ANREDE", 0, "die Anrede der Person"_cp},
    {16, 50, 6, 6, "NAME", 0, "den Vor- und Geburtsnamen"_cp},
    {57, 76, 6, 6, "HEINAME", 0, "den aktuellen Nachnamen"_cp},
    {5, 15, 7, 7, "GEBDAT", 0, "das Geburtsdatum (TT.MM.JJJ)"_cp},
    {19, 25, 7, 7, "PLZGEB", 0, "die Postleitzahl des Geburtsortes"_cp},
    {26, 50, 7, 7, "ORTGEB", 0, "den Geburtsort"_cp},
    {57, 76, 7, 7, "BERUFK", 0, "den Beruf"_cp},
    {5, 15, 8, 8, "STEDAT", 0, "das Sterbedatum (falls existent TT.MM.JJJ)"_cp},
    {19, 25, 8, 8, "PLZSTE", 0, "die Postleitzahl des Sterbeortes"_cp},
    {26, 50, 8, 8, "ORTSTE", 0, "den Sterbeort"_cp},
    {57, 66, 8, 8, "RELIG.", 0, "die Religion"_cp},
    {39, 49, 11, 11, "GEHEIR", 0, "das Heiratsdatum (TT.MM.JJJ)"_cp},
    {39, 49, 12, 12, "GEHEIR", 0, "das Heiratsdatum (TT.MM.JJJ)"_cp},
    {39, 49, 13, 13, "GEHEIR", 0, "das Heiratsdatum (TT.MM.JJJ)"_cp},
    {51, 77, 11, 11, "HEIORT1", 0, "Ort der 1. Hochzeit"_cp},
    {51, 77, 12, 12, "HEIORT2", 0, "Ort der 2. Hochzeit"_cp},
    {51, 77, 13, 13, "HEIORT3", 0, "Ort der 3. Hochzeit"_cp},
    {1, 38, 1, 3, "VATER", 201, ""},
    {40, 78, 1, 3, "MUTTER", 202, ""},
    {25, 58, 9, 9, "F6) MEHR", 109, ""},
    {2, 6, 9, 9, "F2) EXTR", 114, ""},
    {1, 78, 11, 11, "PARTNR", 203, ""},
    {1, 78, 12, 12, "PARTNR", 204, ""},
    {1, 78, 13, 13, "PARTNR", 205, ""},
    {1, 78, 15, 15, "KINDER", 212, ""},
    {1, 78, 16, 16, "KINDER", 213, ""},
    {1, 78, 17, 17, "KINDER", 214, ""},
    {1, 78, 18, 18, "KINDER", 215, ""},
    {1, 78, 19, 19, "KINDER", 216, ""},
    {1, 78, 20, 20, "KINDER", 217, ""},
    {1, 78, 21, 21, "KINDER", 218, ""},
    {1, 78, 22, 22, "KINDER", 219, ""},
    {1, 78, 23, 23, "KINDER", 220, ""},
    {1, 10, 11, 12, "NRPART", 0, ""},
    {13, 45, 11, 12, "NAMPAR", 0, ""},
    {1, 8, 15, 20, "KINDNR", 0, ""},
    {14, 49, 15, 20, "KINDNAM", 0, ""},
    {51, 60, 15, 20, "KINDGEB", 0, ""},
    {62, 77, 15, 20, "KINDORT", 0, ""},
    {2, 4, 7, 7, "WOCHTAG", 0, ""},
    {2, 4, 8, 8, "WOCHTAG", 0, ""},
    {1, 78, 5, 9, "PERSON", 0, ""},
    {1, 78, 10, 14, "PARTNR", 0, ""},
    {1, 78, 14, 21, "KINDER", 0, ""},
    {0, 79, 24, 24, "MELDLIN", 0, ""},
    {5, 11, 15, 15, "PLZWOHN", 0, "die Postleitzahl des Wohnortes"_cp},
    {20, 45, 15, 15, "WOHNORT", 0, "den Namen des Wohnortes"_cp},
    {53, 73, 15, 15, "STRASSE", 0, "den Strassennamen"_cp},
    {20, 40, 16, 16, "TELEFON", 0, "die Telefonnummer"_cp},
    {53, 73, 16, 16, "QUELLE", 0, "die Quellenangaben"_cp},
    {13, 23, 17, 17, "TAUFDT", 0, "das Taufdatum"_cp},
    {32, 56, 17, 17, "TAUFORT", 0, "der Taufort"_cp},
    {13, 23, 18, 18, "DIVORCE1", 0, "1. Scheidung"_cp},
    {37, 47, 18, 18, "DIVORCE2", 0, "2. Scheidung"_cp},
    {61, 71, 18, 18, "DIVORCE3", 0, "3. Scheidung"_cp},
    {5, 74, 20, 20, "SPEZIAL", 0, "besondere Daten"_cp},
    {1, 79, 14, 20, "EXTRA", 114, ""},
};

struct FieldPlace {
  std::size_t offset, size;
};
constexpr FieldPlace kMainPlaces[17] = {
    {offsetof(db::PersonRecord, ANREDE), 11},  {offsetof(db::PersonRecord, NAME), 35},
    {offsetof(db::PersonRecord, HEINAME), 20}, {offsetof(db::PersonRecord, GEBDAT), 11},
    {offsetof(db::PersonRecord, PLZGEB), 7},   {offsetof(db::PersonRecord, ORTGEB), 25},
    {offsetof(db::PersonRecord, BERUFK), 20},  {offsetof(db::PersonRecord, STEDAT), 11},
    {offsetof(db::PersonRecord, PLZSTE), 7},   {offsetof(db::PersonRecord, ORTSTE), 25},
    {offsetof(db::PersonRecord, RELIG), 10},   {offsetof(db::PersonRecord, GEHEIR), 11},
    {offsetof(db::PersonRecord, GEHEIR) + 11, 11}, {offsetof(db::PersonRecord, GEHEIR) + 22, 11},
    {offsetof(db::PersonRecord, HEIORT1), 31}, {offsetof(db::PersonRecord, HEIORT2), 31},
    {offsetof(db::PersonRecord, HEIORT3), 31},
};
constexpr FieldPlace kExtraPlaces[11] = {
    {offsetof(db::PersonRecord, PLZWOHN), 7},  {offsetof(db::PersonRecord, WOHNORT), 25},
    {offsetof(db::PersonRecord, STRASSE), 20}, {offsetof(db::PersonRecord, TELEFON), 20},
    {offsetof(db::PersonRecord, QUELLE), 20},  {offsetof(db::PersonRecord, TAUFDT), 11},
    {offsetof(db::PersonRecord, TAUFORT), 25}, {offsetof(db::PersonRecord, DIVORCE1), 11},
    {offsetof(db::PersonRecord, DIVORCE2), 11}, {offsetof(db::PersonRecord, DIVORCE3), 11},
    {offsetof(db::PersonRecord, SPEZIAL), 70},
};
}  // namespace

ScreenField& screenField(int i) { return gFields[i]; }
const ScreenField& extraField(int i) { return gFields[kExtraFirst + i]; }

char* recordField(db::PersonRecord& r, int entry, bool extra, int& size) {
  const FieldPlace& p = extra ? kExtraPlaces[entry] : kMainPlaces[entry];
  size = static_cast<int>(p.size);
  return reinterpret_cast<char*>(&r) + p.offset;
}

bool isDateField(int entry, bool extra) {
  if (extra) return entry == 5 || entry == 7 || entry == 8 || entry == 9;
  return entry == 3 || entry == 7 || entry == 11 || entry == 12 || entry == 13;
}

}  // namespace view
