// search.h — finding persons by name, date or place, with wildcards or by similar sound.
//   compact_name.cpp    compactName: the sound code of a text ("KOMPAKTSUCHE")
//   person_match.cpp    parseSearchInput and personMatches: the patterns and the test of one
//                       record against them (pure, on copies; the record is never changed)
//   search_command.cpp  searchPersons: commands 208 (new search) and 209 (search on), the
//                       search state kept between them
// The search reads persons through db:: into the current record and talks to the user only
// through the dialog helpers and the Toolbox.
#pragma once

#include <string>
#include <string_view>

#include "db/person_record.h"

namespace search {

constexpr int kNamePatternMax = 35;
constexpr int kDatePatternMax = 11;
constexpr int kPlacePatternMax = 25;
constexpr int kSoundCodeMax = 80;

// What one search looks for. All texts are CP437 and zero-terminated.
struct SearchPatterns {
  char name[kNamePatternMax + 1] = {};     // upper case; '?' one character, '*' rest of a word
  char date[kDatePatternMax + 1] = {};     // '?' any character, cut at '*'
  char place[kPlacePatternMax + 1] = {};   // upper case; '?' any character, cut at '*'
  int soundMode = 0;                       // 1: compare sound codes of the name instead
  char soundCode[kSoundCodeMax + 1] = {};  // the sound code of the typed text (sound mode)
};

// The state kept between the search commands.
struct SearchState {
  int position = 1;  // the person number where the next examination starts; 1 = no search
  SearchPatterns patterns;
};
const SearchState& searchState();

// ---- sound code ---------------------------------------------------------------------------
// Turns text into its sound code in place: letters and digits become their codes, everything
// else is dropped, and a code equal to the last one written is not written again.
void compactName(char* text);
// The sound code of at most max characters of text, written to out (max + 1 bytes); its length.
std::size_t compactInto(const char* text, std::size_t max, char* out);
std::string compactName(std::string_view text);
// Whether the sound code of at most max characters of text holds code (m characters, m > 0):
// the code is made and searched in one pass, which stops at the first place it is found.
bool soundCodeHolds(const char* text, std::size_t max, const char* code, std::size_t m);

// ---- patterns and matching ---------------------------------------------------------------
// True when the typed text holds none of '/', '*' and '?': then the user is asked whether
// similar-sounding names are wanted.
bool asksForSound(std::string_view input);
// The patterns of a typed text such as "MAIER / 12.03.1890 / BERLIN". sound is the answer to
// the similar-sound question and counts only when asksForSound(input).
SearchPatterns parseSearchInput(std::string_view input, bool sound);

// Upper case as the search compares: ASCII letters and the CP437 letters that have an upper
// case form in the code page (ä → Ä, ö → Ö, ü → Ü, é → É, …).
unsigned char upperSearch(unsigned char c);

// Whether a person matches the patterns; works on copies, the record stays as it is.
bool personMatches(const SearchPatterns& patterns, const db::PersonRecord& person);
// The same against the patterns of the current search.
bool personMatches(const db::PersonRecord& person);

// ---- the command ----------------------------------------------------------------------------
// Command 208 (newSearch) and 209: asks for a search text when newSearch is set or no search
// is in progress, then walks the persons from the search position; a hit becomes the current
// person, otherwise a message says so and the current person stays.
void searchPersons(bool newSearch);

}  // namespace search
