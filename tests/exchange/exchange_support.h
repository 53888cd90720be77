// exchange_support.h — exchange lines and person records built byte by byte for the tests,
// from the column table and the record offsets written out here (independent of the code).
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "fixture_db.h"
#include "gq_test.h"

namespace extest {

// The 28 columns: the bar before each, the room for its text, and the record field it fills
// (offset and size in the 582-byte record).
struct TestColumn {
  int bar, room, offset, size;
};
inline const TestColumn kCols[28] = {
    {0, 35, 0, 35},     {37, 11, 56, 11},   {50, 25, 74, 25},   {77, 11, 99, 11},
    {90, 25, 117, 25},  {117, 11, 330, 11}, {130, 25, 368, 25}, {157, 20, 35, 20},
    {179, 10, 433, 10}, {191, 20, 142, 20}, {213, 6, 67, 7},    {221, 6, 110, 7},
    {229, 6, 361, 7},   {237, 20, 341, 20}, {259, 20, 413, 20}, {281, 20, 393, 20},
    {303, 11, 172, 11}, {316, 11, 183, 11}, {329, 11, 194, 11}, {342, 30, 205, 31},
    {374, 30, 236, 31}, {406, 30, 267, 31}, {438, 11, 443, 11}, {451, 30, 454, 25},
    {483, 70, 479, 70}, {555, 11, 549, 11}, {568, 11, 560, 11}, {581, 11, 571, 11}};
constexpr int kClosingBar = 594;
constexpr char kBar = static_cast<char>(179);

// A line of the exchange file from 28 column texts (UTF-8; column 0 already in the form
// "surname, first names"), with CR LF.
inline std::string line(const std::vector<std::string>& texts) {
  std::string l(595, ' ');
  for (const TestColumn& c : kCols) l[static_cast<std::size_t>(c.bar)] = kBar;
  l[kClosingBar] = kBar;
  for (std::size_t k = 0; k < texts.size() && k < 28; ++k) {
    std::string t = gqtest::cp(texts[k]);
    l.replace(static_cast<std::size_t>(kCols[k].bar + 2), t.size(), t);
  }
  return l + "\r\n";
}

// A record with the 28 fields set from texts (UTF-8, column 0 as the NAME itself), on top of
// a base record; every field is emptied before its text is written.
inline std::string withFields(std::string record, const std::vector<std::string>& texts) {
  for (std::size_t k = 0; k < 28; ++k) {
    const TestColumn& c = kCols[k];
    std::memset(record.data() + c.offset, 0, static_cast<std::size_t>(c.size));
    std::string t = k < texts.size() ? gqtest::cp(texts[k]) : "";
    std::memcpy(record.data() + c.offset, t.data(),
                std::min(t.size(), static_cast<std::size_t>(c.size - 1)));
  }
  return record;
}

// The 28 texts of a person with every field used; column 0 given as its NAME.
inline std::vector<std::string> fullPerson() {
  return {"Vova Rudira",        "24.12.1899", "Königsberg",   "03.05.1970",
          "Lübeck",             "Dr.",        "Hamburg-Ost",  "Rudira-Schön",
          "ev.",                "Büchsenmacher", "24103",     "23552",
          "20095",              "Große Str. 5", "KB Lübeck 12", "040/123456",
          "01.06.1921",         "02.07.1931", "03.08.1941",   "Sankt Marien zu Königsberg Ost",
          "Sankt Petri zu Hamburg Altona", "Lübeck-Travemünde",
          "24.12.1899",         "St. Nikolai Kiel",
          "Auswanderung geplant, dann verworfen; Angaben des Bruders Emil",
          "01.01.1925",         "02.02.1935", "03.03.1945"};
}

// The same person's line: column 0 in the form "surname, first names".
inline std::vector<std::string> fullPersonColumns() {
  std::vector<std::string> t = fullPerson();
  t[0] = "Rudira, Vova";
  return t;
}

}  // namespace extest
