// person_record.h — the 582-byte person record and the 14-byte header of the database file,
// laid out exactly as on disk (char arrays and little-endian int16_t, no padding).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

namespace db {

static_assert(std::endian::native == std::endian::little, "the file format is little-endian");

struct PersonRecord {
  char NAME[35];        // first names, one blank, birth surname
  char HEINAME[20];     // current surname where it differs
  char GESCHLECHT;      // '1' man, 'W' woman, 'N' both (database check only), 0 unknown
  char GEBDAT[11];      // date texts: TT.MM.JJJJ, '?' or blank for unknown digits
  char PLZGEB[7];
  char ORTGEB[25];
  char STEDAT[11];
  char PLZSTE[7];
  char ORTSTE[25];
  char BERUFK[20];
  std::int16_t MUTTER;  // person numbers, 0 = none
  std::int16_t VATER;
  std::int16_t PARTNR[3];
  char GEHEIR[3][11];   // marriage date with the partner of each slot
  char HEIORT1[31];
  char HEIORT2[31];
  char HEIORT3[31];
  std::int16_t KINDER[16];
  char ANREDE[11];
  char STRASSE[20];
  char PLZWOHN[7];
  char WOHNORT[25];
  char TELEFON[20];
  char QUELLE[20];
  char RELIG[10];
  char TAUFDT[11];
  char TAUFORT[25];
  char SPEZIAL[70];
  char DIVORCE1[11];
  char DIVORCE2[11];
  char DIVORCE3[11];
};

static_assert(sizeof(PersonRecord) == 582);
static_assert(offsetof(PersonRecord, HEINAME) == 35);
static_assert(offsetof(PersonRecord, GESCHLECHT) == 55);
static_assert(offsetof(PersonRecord, GEBDAT) == 56);
static_assert(offsetof(PersonRecord, PLZGEB) == 67);
static_assert(offsetof(PersonRecord, ORTGEB) == 74);
static_assert(offsetof(PersonRecord, STEDAT) == 99);
static_assert(offsetof(PersonRecord, PLZSTE) == 110);
static_assert(offsetof(PersonRecord, ORTSTE) == 117);
static_assert(offsetof(PersonRecord, BERUFK) == 142);
static_assert(offsetof(PersonRecord, MUTTER) == 162);
static_assert(offsetof(PersonRecord, VATER) == 164);
static_assert(offsetof(PersonRecord, PARTNR) == 166);
static_assert(offsetof(PersonRecord, GEHEIR) == 172);
static_assert(offsetof(PersonRecord, HEIORT1) == 205);
static_assert(offsetof(PersonRecord, HEIORT2) == 236);
static_assert(offsetof(PersonRecord, HEIORT3) == 267);
static_assert(offsetof(PersonRecord, KINDER) == 298);
static_assert(offsetof(PersonRecord, ANREDE) == 330);
static_assert(offsetof(PersonRecord, STRASSE) == 341);
static_assert(offsetof(PersonRecord, PLZWOHN) == 361);
static_assert(offsetof(PersonRecord, WOHNORT) == 368);
static_assert(offsetof(PersonRecord, TELEFON) == 393);
static_assert(offsetof(PersonRecord, QUELLE) == 413);
static_assert(offsetof(PersonRecord, RELIG) == 433);
static_assert(offsetof(PersonRecord, TAUFDT) == 443);
static_assert(offsetof(PersonRecord, TAUFORT) == 454);
static_assert(offsetof(PersonRecord, SPEZIAL) == 479);
static_assert(offsetof(PersonRecord, DIVORCE1) == 549);
static_assert(offsetof(PersonRecord, DIVORCE2) == 560);
static_assert(offsetof(PersonRecord, DIVORCE3) == 571);

// The marriage place of partner slot i (0..2).
inline char* marriagePlace(PersonRecord& r, int i) {
  return i == 0 ? r.HEIORT1 : i == 1 ? r.HEIORT2 : r.HEIORT3;
}
inline const char* marriagePlace(const PersonRecord& r, int i) {
  return i == 0 ? r.HEIORT1 : i == 1 ? r.HEIORT2 : r.HEIORT3;
}
// The divorce date of partner slot i (0..2).
inline char* divorceDate(PersonRecord& r, int i) {
  return i == 0 ? r.DIVORCE1 : i == 1 ? r.DIVORCE2 : r.DIVORCE3;
}

struct DatabaseHeader {
  char date[6];           // "%02d%02d%02d" day, month, year - 1900, cut to 6
  char zero;              // 0
  char version[5];        // "0008" + 0 at creation, "%02d,%02d" backup counter and version later
  std::uint16_t nextFree; // N at creation (2) or at the last orderly end; not trusted
};
static_assert(sizeof(DatabaseHeader) == 14);
static_assert(offsetof(DatabaseHeader, version) == 7);
static_assert(offsetof(DatabaseHeader, nextFree) == 12);

constexpr int kRecordSize = 582;
constexpr int kHeaderSize = 14;
constexpr int kFormatVersion = 8;
constexpr int kMaxPersons = 32000;

}  // namespace db
