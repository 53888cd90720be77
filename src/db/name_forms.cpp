// name_forms.cpp — small text and count helpers on person records: leading and trailing blanks, the three
// forms of a NAME (surname, first names, "surname, first names"), partner and child counts.
// Pure functions; they read no file.
#include <cstring>

#include "db/db.h"

namespace db {

std::string personName(const PersonRecord& r) {
  return std::string(r.NAME, strnlen(r.NAME, sizeof r.NAME));
}

int partnerCount(const PersonRecord& r) {
  int n = 0;
  while (n < 3 && r.PARTNR[n] != 0) ++n;
  return n;
}

int childCount(const PersonRecord& r) {
  int n = 0;
  while (n < 16 && r.KINDER[n] != 0) ++n;
  return n;
}

void trimRight(char* text) {
  for (std::size_t i = std::strlen(text); i > 0 && (text[i - 1] == ' ' || text[i - 1] == 0); --i) {
    text[i - 1] = 0;
  }
}

void trimLeft(char* text, std::size_t size) {
  std::size_t lead = 0;
  while (lead < size && text[lead] == ' ') ++lead;
  if (lead == 0) return;
  std::memmove(text, text + lead, size - lead);
  std::memset(text + size - lead, 0, lead);
}

std::string splitName(std::string_view name, NameForm form) {
  std::string text(name.substr(0, name.find('\0')));
  while (!text.empty() && text.back() == ' ') text.pop_back();
  if (text.empty()) return {};
  // The surname is what follows the last blank; a very long text is searched from one
  // character before its end.
  std::size_t p = text.size() >= 36 ? text.size() - 2 : text.size() - 1;
  while (p > 0 && text[p] != ' ') --p;
  if (p == 0) return {};
  std::string surname = text.substr(p + 1);
  std::string firstNames = text.substr(0, p);
  switch (form) {
    case NameForm::surname:
      return surname;
    case NameForm::firstNames:
      return firstNames;
    case NameForm::surnameFirst:
      return surname + ", " + firstNames;
  }
  return {};
}

}  // namespace db
