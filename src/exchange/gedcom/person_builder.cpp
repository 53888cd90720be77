// person_builder.cpp — one INDI record into the fields of a PersonRecord: names, sex, birth,
// baptism and death with date, postcode and place, profession, religion, address and
// telephone, the first source, the first note. Every line the record holds exactly is marked
// used; what is left (longer texts, qualified dates, further events …) goes to the extra file.
// The links are set by the importer.
#include <algorithm>
#include <cctype>
#include <cstring>

#include "exchange/gedcom/internal.h"

namespace gedcom {

namespace {

std::string trimmed(std::string_view s) {
  std::size_t a = s.find_first_not_of(" \t");
  if (a == std::string_view::npos) return {};
  std::size_t b = s.find_last_not_of(" \t");
  return std::string(s.substr(a, b - a + 1));
}

std::string upper(std::string_view s) {
  std::string u(s);
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

std::vector<std::string> linesOf(std::string_view text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t nl = text.find('\n', start);
    std::string line = trimmed(
        text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
    if (!line.empty()) out.push_back(line);
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return out;
}

class Builder {
 public:
  Builder(const ImportData& data, Record& r, BuiltPerson& out) : data_(data), r_(r), out_(out) {}

  void run() {
    r_[0].used = true;
    names();
    sex();
    event("BIRT", nullptr, out_.record.GEBDAT, out_.record.PLZGEB, out_.record.ORTGEB);
    event("CHR", "BAPM", out_.record.TAUFDT, nullptr, out_.record.TAUFORT);
    event("DEAT", nullptr, out_.record.STEDAT, out_.record.PLZSTE, out_.record.ORTSTE);
    attribute("OCCU", out_.record.BERUFK, 19);
    attribute("RELI", out_.record.RELIG, 9);
    residence();
    source();
    notes();
    for (int j = 1; j < r_.size(); j = r_[j].end) {
      const std::string& tag = r_[j].tag;
      if (tag == "CHAN") r_.useTree(j);
      if (tag == "FAMS" || tag == "FAMC") {
        r_[j].used = true;
        int pedi = r_.child(j, "PEDI");
        if (pedi >= 0 && upper(r_[pedi].value) == "BIRTH") r_[pedi].used = true;
      }
    }
  }

 private:
  void take(bool exact, int node) {
    if (exact) {
      r_[node].used = true;
    } else {
      out_.shortened = true;
    }
  }

  // ---- names ---------------------------------------------------------------------------------

  void names() {
    db::PersonRecord& rec = out_.record;
    int first = r_.child(0, "NAME");
    if (first < 0) {
      std::strcpy(rec.NAME, "N.N.");
      out_.shortened = true;
      return;
    }
    NameParts p = splitGedcomName(r_[first].value);
    int givn = r_.child(first, "GIVN"), surn = r_.child(first, "SURN");
    if (!p.slashes && p.given.empty()) {
      if (givn >= 0) p.given = trimmed(textValue(r_[givn].value));
      if (surn >= 0) p.surname = trimmed(textValue(r_[surn].value));
    }
    bool exact = p.suffix.empty() && p.surname.find(' ') == std::string::npos &&
                 (!p.given.empty() || p.surname.empty()) &&
                 (!p.surname.empty() || p.given.find(' ') == std::string::npos);
    exact = putName(p.given, p.surname) && exact;
    take(exact, first);
    if (givn >= 0 && trimmed(textValue(r_[givn].value)) == p.given) r_[givn].used = true;
    if (surn >= 0 && trimmed(textValue(r_[surn].value)) == p.surname) r_[surn].used = true;
    int type = r_.child(first, "TYPE");
    if (type >= 0 && (upper(r_[type].value) == "BIRTH" || upper(r_[type].value) == "BIRTH NAME")) {
      r_[type].used = true;
    }
    int npfx = r_.child(first, "NPFX");
    if (npfx >= 0) take(putField(rec.ANREDE, 10, textValue(r_[npfx].value)), npfx);
    int marnm = r_.child(first, "_MARNM");
    if (marnm >= 0) marriedName(marnm, r_[marnm].value, p.given, false);
    for (int j = first; j < r_.size(); j = r_[j].end) {
      if (j == first || r_[j].level != 1) continue;
      if (r_[j].tag == "_MARNM") marriedName(j, r_[j].value, p.given, false);
      if (r_[j].tag != "NAME") continue;
      int t = r_.child(j, "TYPE");
      std::string kind = t >= 0 ? upper(trimmed(r_[t].value)) : "";
      if (kind == "MARRIED" || kind == "MARRIED NAME") {
        if (marriedName(j, r_[j].value, p.given, true) && t >= 0) r_[t].used = true;
      }
    }
  }

  // Given names and surname into NAME; when too long, later given names are left out.
  bool putName(const std::string& given, const std::string& surname) {
    bool exact = true;
    std::string g = toCp437Nearest(given, exact);
    std::string s = toCp437Nearest(surname, exact);
    auto joined = [&] { return g.empty() ? s : s.empty() ? g : g + " " + s; };
    std::string name = joined();
    while (name.size() > 34 && g.find(' ') != std::string::npos) {
      g.erase(g.rfind(' '));
      name = joined();
      exact = false;
    }
    if (name.size() > 34) {
      name.resize(34);
      exact = false;
    }
    if (name.empty()) {
      name = "N.N.";
      exact = false;
    }
    std::memcpy(out_.record.NAME, name.data(), name.size());
    out_.record.NAME[name.size()] = 0;
    return exact;
  }

  // A married name into HEINAME; the node is used when it says nothing else.
  bool marriedName(int node, std::string_view value, const std::string& given, bool nameNode) {
    if (out_.record.HEINAME[0] != 0) return false;
    NameParts m = splitGedcomName(value);
    std::string surname = m.slashes ? m.surname : m.given;
    if (surname.empty()) return false;
    bool exact = putField(out_.record.HEINAME, 19, surname);
    if (nameNode) exact = exact && m.suffix.empty() && (m.given.empty() || m.given == given);
    take(exact, node);
    if (nameNode) {
      int givn = r_.child(node, "GIVN"), surn = r_.child(node, "SURN");
      if (givn >= 0 && trimmed(textValue(r_[givn].value)) == m.given) r_[givn].used = true;
      if (surn >= 0 && trimmed(textValue(r_[surn].value)) == m.surname) r_[surn].used = true;
    }
    return exact;
  }

  void sex() {
    int s = r_.child(0, "SEX");
    if (s < 0) return;
    std::string v = upper(trimmed(r_[s].value));
    if (v == "M" || v == "MALE") out_.record.GESCHLECHT = '1';
    if (v == "F" || v == "FEMALE") out_.record.GESCHLECHT = 'W';
    r_[s].used = v == "M" || v == "F" || v == "U" || v == "MALE" || v == "FEMALE";
  }

  // ---- events and attributes -------------------------------------------------------------------

  void event(const char* tag, const char* alternative, char* date, char* postcode, char* place) {
    int ev = -1;
    for (int j = 1; j < r_.size() && ev < 0; j = r_[j].end) {
      if (r_[j].tag == tag || (alternative != nullptr && r_[j].tag == alternative)) ev = j;
    }
    if (ev < 0) return;
    const std::string v = trimmed(r_[ev].value);
    if (v.empty() || upper(v) == "Y") r_[ev].used = true;
    int d = r_.child(ev, "DATE");
    if (d >= 0) {
      DateText t = dateFromGedcom(r_[d].value);
      std::memcpy(date, t.text.data(), std::min<std::size_t>(t.text.size(), 10));
      take(t.exact, d);
    }
    int p = r_.child(ev, "PLAC");
    if (p >= 0) {
      std::string value = textValue(r_[p].value);
      std::string code, rest;
      bool exact = true;
      if (postcode != nullptr && splitPostcode(value, code, rest)) {
        exact = putField(postcode, 6, code);
        value = rest;
      }
      exact = putPlace(place, 24, value) && exact;
      take(exact, p);
    }
  }

  void attribute(const char* tag, char* field, std::size_t maxChars) {
    int a = r_.child(0, tag);
    if (a < 0) return;
    std::string value = trimmed(textValue(r_[a].value));
    int p = r_.child(a, "PLAC");
    if (value.empty() && p >= 0) {
      // Some programs write the text of a fact as its place.
      take(putField(field, maxChars, textValue(r_[p].value)), p);
      r_[a].used = true;
      return;
    }
    take(putField(field, maxChars, value), a);
  }

  // ---- residence -----------------------------------------------------------------------------

  // An ADDR node (under RESI or the person) into street, postcode and place.
  bool address(int addr) {
    db::PersonRecord& rec = out_.record;
    std::vector<std::string> lines = linesOf(textValue(r_[addr].value));
    int adr1 = r_.child(addr, "ADR1"), city = r_.child(addr, "CITY"), post = r_.child(addr, "POST");
    std::string street = adr1 >= 0 ? trimmed(textValue(r_[adr1].value)) : "";
    std::string town = city >= 0 ? trimmed(textValue(r_[city].value)) : "";
    std::string code = post >= 0 ? trimmed(textValue(r_[post].value)) : "";
    std::string lastCode, lastTown;
    bool lastSplits = !lines.empty() && splitPostcode(lines.back(), lastCode, lastTown);
    bool onlyCode = lines.size() == 1 && lines[0].find(' ') == std::string::npos &&
                    splitPostcode(lines[0] + " x", lastCode, lastTown);
    if (adr1 < 0 && (lines.size() >= 2 || (lines.size() == 1 && !lastSplits && !onlyCode)))
      street = lines[0];
    if (city < 0 && post < 0 && (lines.size() >= 2 || lastSplits || onlyCode)) {
      if (lastSplits) {
        code = lastCode, town = lastTown;
      } else if (onlyCode) {
        code = lines[0];
      } else {
        town = lines.back();
      }
    }
    if (street.empty() && town.empty() && code.empty()) return false;
    bool exact = true;
    if (!street.empty()) exact = putField(rec.STRASSE, 19, street) && exact;
    if (!code.empty()) exact = putField(rec.PLZWOHN, 6, code) && exact;
    if (!town.empty()) exact = putPlace(rec.WOHNORT, 24, town) && exact;
    if (adr1 >= 0 && exact) r_[adr1].used = true;
    if (city >= 0 && exact) r_[city].used = true;
    if (post >= 0 && exact) r_[post].used = true;
    // The text of the ADDR line counts as held when each of its lines is one of the parts.
    bool covered = exact;
    for (const std::string& l : lines) {
      covered = covered && (l == street || l == town || l == code || l == code + " " + town);
    }
    if (lines.size() > 2) covered = false;
    take(covered, addr);
    return true;
  }

  void residence() {
    db::PersonRecord& rec = out_.record;
    bool done = false;
    for (int j = 1; j < r_.size() && !done; j = r_[j].end) {
      if (r_[j].tag != "RESI") continue;
      int addr = r_.child(j, "ADDR"), phon = r_.child(j, "PHON"), plac = r_.child(j, "PLAC");
      bool any = false;
      if (addr >= 0) any = address(addr);
      if (plac >= 0 && (addr < 0 || out_.record.WOHNORT[0] == 0)) any = residencePlace(plac) || any;
      if (phon >= 0) {
        take(putField(rec.TELEFON, 19, textValue(r_[phon].value)), phon);
        any = true;
      }
      if (any) {
        done = true;
        if (trimmed(r_[j].value).empty() || upper(trimmed(r_[j].value)) == "Y") r_[j].used = true;
      }
    }
    if (done) return;
    int addr = r_.child(0, "ADDR");
    if (addr >= 0) address(addr);
    int phon = r_.child(0, "PHON");
    if (phon >= 0) take(putField(rec.TELEFON, 19, textValue(r_[phon].value)), phon);
  }

  // A residence given as place: "Hauptstr. 6, 10115 Berlin" or just the town.
  bool residencePlace(int plac) {
    db::PersonRecord& rec = out_.record;
    std::string value = trimmed(textValue(r_[plac].value));
    if (value.empty()) return false;
    std::size_t comma = value.rfind(", ");
    std::string code, town;
    bool exact = true;
    if (comma != std::string::npos && value.find(", ") == comma &&
        splitPostcode(value.substr(comma + 2), code, town)) {
      exact = putField(rec.STRASSE, 19, value.substr(0, comma));
      exact = putField(rec.PLZWOHN, 6, code) && exact;
      exact = putPlace(rec.WOHNORT, 24, town) && exact;
    } else if (splitPostcode(value, code, town)) {
      exact = putField(rec.PLZWOHN, 6, code);
      exact = putPlace(rec.WOHNORT, 24, town) && exact;
    } else {
      exact = putPlace(rec.WOHNORT, 24, value);
    }
    take(exact, plac);
    return true;
  }

  // ---- source and notes ------------------------------------------------------------------------

  void source() {
    for (int j = 1; j < r_.size(); ++j) {
      if (r_[j].tag != "SOUR") continue;
      const Node& n = r_[j];
      std::string title;
      bool plain = n.level == 1 && n.end == j + 1;  // a citation without page or text
      if (isPointer(n.value)) {
        auto it = data_.sources.find(n.value);
        if (it == data_.sources.end()) continue;
        const Record& s = it->second;
        int t = s.child(0, "TITL");
        if (t < 0) t = s.child(0, "ABBR");
        if (t < 0) continue;
        title = textValue(s[t].value);
        for (int k = 1; k < s.size(); k = s[k].end) {
          if (k != t && s[k].tag != "CHAN" && s[k].tag != "RIN" && s[k].tag != "_UID")
            plain = false;
        }
      } else {
        title = textValue(n.value);
      }
      plain = plain && title.find('\n') == std::string::npos;
      bool exact =
          putField(out_.record.QUELLE, 19, linesOf(title).empty() ? "" : linesOf(title)[0]);
      if (plain && exact) r_[j].used = true;
      if (!exact) out_.shortened = true;
      return;
    }
  }

  void notes() {
    bool remarkDone = false;
    for (int j = 1; j < r_.size(); j = r_[j].end) {
      if (r_[j].tag != "NOTE") continue;
      std::string text;
      bool plain = r_[j].end == j + 1;
      if (isPointer(r_[j].value)) {
        auto it = data_.notes.find(r_[j].value);
        if (it == data_.notes.end()) continue;
        text = textValue(it->second[0].value);
        plain = plain && it->second.size() == 1;
      } else {
        text = textValue(r_[j].value);
      }
      if (out_.savedExtra.empty() && isSavedExtraFile(text)) {
        std::size_t start = text.find("Daten zu ");
        out_.savedExtra = "     " + text.substr(start);
        r_[j].used = plain;
        continue;
      }
      if (remarkDone) continue;
      remarkDone = true;
      std::string flat = text;
      std::replace(flat.begin(), flat.end(), '\n', ' ');
      bool exact = putField(out_.record.SPEZIAL, 69, flat) && flat == text;
      if (exact && plain) {
        r_[j].used = true;
      } else {
        out_.shortened = true;
      }
    }
  }

  const ImportData& data_;
  Record& r_;
  BuiltPerson& out_;
};

}  // namespace

NameParts splitGedcomName(std::string_view value) {
  NameParts p;
  std::string v = textValue(value);
  std::size_t a = v.find('/');
  if (a == std::string::npos) {
    p.given = trimmed(v);
    return p;
  }
  p.slashes = true;
  p.given = trimmed(v.substr(0, a));
  std::size_t b = v.find('/', a + 1);
  p.surname = trimmed(v.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1));
  if (b != std::string::npos) p.suffix = trimmed(v.substr(b + 1));
  return p;
}

bool splitPostcode(std::string_view place, std::string& postcode, std::string& rest) {
  std::string p = trimmed(place);
  std::size_t blank = p.find(' ');
  if (blank == std::string::npos || blank < 3 || blank > 6) return false;
  std::string code = p.substr(0, blank);
  int digits = 0;
  for (char c : code) {
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (!std::isalpha(static_cast<unsigned char>(c)) && c != '-') {
      return false;
    }
  }
  if (digits < 4) return false;
  postcode = code;
  rest = trimmed(p.substr(blank + 1));
  return !rest.empty();
}

bool putPlace(char* field, std::size_t maxChars, std::string_view utf8) {
  bool exact = true;
  std::string text = toCp437Nearest(trimmed(utf8), exact);
  if (text.size() > maxChars) {
    exact = false;
    std::string fit;
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t comma = text.find(',', start);
      std::string part = text.substr(0, comma);
      if (part.size() > maxChars) break;
      fit = part;
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    text = fit.empty() ? text.substr(0, maxChars) : fit;
    while (!text.empty() && text.back() == ' ') text.pop_back();
  }
  std::memcpy(field, text.data(), text.size());
  field[text.size()] = 0;
  return exact;
}

bool putField(char* field, std::size_t maxChars, std::string_view utf8) {
  bool exact = true;
  std::string v(utf8);
  while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.pop_back();
  if (v.find('\n') != std::string::npos) {
    std::replace(v.begin(), v.end(), '\n', ' ');
    exact = false;
  }
  std::string text = toCp437Nearest(v, exact);
  if (text.size() > maxChars) {
    text.resize(maxChars);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    exact = false;
  }
  std::memcpy(field, text.data(), text.size());
  field[text.size()] = 0;
  return exact;
}

bool isSavedExtraFile(std::string_view text) {
  std::size_t start = text.find_first_not_of(' ');
  return start != std::string_view::npos && text.substr(start, 9) == "Daten zu " &&
         text.find("\nerstellt am ") != std::string_view::npos;
}

void buildPerson(const ImportData& data, Record& indi, BuiltPerson& out) {
  out = BuiltPerson{};
  Builder(data, indi, out).run();
}

}  // namespace gedcom
