// extra_text.cpp — the lines of a GEDCOM record that the person record cannot hold, written
// as readable German text for the extra-information file: one line per item, "Beerdigung:
// 12. März 1950", what belongs to it indented below, notes and sources looked up and written
// out where they are cited. Texts are UTF-8 with "\n"; the importer converts them.
#include <algorithm>

#include "exchange/gedcom/internal.h"

namespace gedcom {

namespace {

struct Label {
  const char* tag;
  const char* german;
};

// Sorted by tag.
constexpr Label kLabels[] = {
    {"ABBR", "Kurztitel"},
    {"ADDR", "Adresse"},
    {"ADOP", "Adoption"},
    {"ADR1", "Adresse"},
    {"ADR2", "Adresse"},
    {"ADR3", "Adresse"},
    {"AFN", "Ahnendatei-Nummer"},
    {"AGE", "Alter"},
    {"AGNC", "Beh\xC3\xB6rde"},
    {"ALIA", "Auch bekannt als"},
    {"ANCI", "Sucht Vorfahren"},
    {"ANUL", "Annullierung"},
    {"ASSO", "Bezugsperson"},
    {"AUTH", "Verfasser"},
    {"BAPL", "Taufe (HLT)"},
    {"BAPM", "Taufe"},
    {"BARM", "Bar Mizwa"},
    {"BASM", "Bat Mizwa"},
    {"BIRT", "Geburt"},
    {"BLES", "Segnung"},
    {"BURI", "Beerdigung"},
    {"CALN", "Signatur"},
    {"CAST", "Kaste"},
    {"CAUS", "Ursache"},
    {"CENS", "Volksz\xC3\xA4hlung"},
    {"CHAN", "Ge\xC3\xA4ndert"},
    {"CHIL", "Kind"},
    {"CHR", "Taufe"},
    {"CHRA", "Erwachsenentaufe"},
    {"CITY", "Ort"},
    {"CONF", "Konfirmation"},
    {"CONL", "Konfirmation (HLT)"},
    {"CORP", "Firma"},
    {"CREM", "Einäscherung"},
    {"CTRY", "Land"},
    {"DATA", "Angaben"},
    {"DATE", "Datum"},
    {"DEAT", "Tod"},
    {"DESI", "Sucht Nachfahren"},
    {"DIV", "Scheidung"},
    {"DIVF", "Scheidungsantrag"},
    {"DSCR", "Beschreibung"},
    {"EDUC", "Ausbildung"},
    {"EMAIL", "E-Mail"},
    {"EMIG", "Auswanderung"},
    {"ENDL", "Begabung (HLT)"},
    {"ENGA", "Verlobung"},
    {"EVEN", "Ereignis"},
    {"FACT", "Merkmal"},
    {"FAM", "Familie"},
    {"FAMC", "Eltern"},
    {"FAMS", "Eigene Familie"},
    {"FAX", "Fax"},
    {"FCOM", "Erstkommunion"},
    {"FILE", "Datei"},
    {"FONE", "Lautschrift"},
    {"FORM", "Format"},
    {"GIVN", "Vornamen"},
    {"GRAD", "Schulabschluss"},
    {"HUSB", "Ehemann"},
    {"IDNO", "Kennnummer"},
    {"IMMI", "Einwanderung"},
    {"LANG", "Sprache"},
    {"LATI", "Breite"},
    {"LONG", "L\xC3\xA4nge"},
    {"MAP", "Karte"},
    {"MARB", "Aufgebot"},
    {"MARC", "Ehevertrag"},
    {"MARL", "Heiratserlaubnis"},
    {"MARR", "Heirat"},
    {"MARS", "Ehevereinbarung"},
    {"MEDI", "Medium"},
    {"NAME", "Name"},
    {"NATI", "Nationalit\xC3\xA4t"},
    {"NATU", "Einb\xC3\xBCrgerung"},
    {"NCHI", "Anzahl der Kinder"},
    {"NICK", "Rufname"},
    {"NMR", "Anzahl der Ehen"},
    {"NOTE", "Notiz"},
    {"NPFX", "Namensteil davor"},
    {"NSFX", "Namensteil danach"},
    {"OBJE", "Medium"},
    {"OCCU", "Beruf"},
    {"ORDI", "Verordnung"},
    {"ORDN", "Ordination"},
    {"PAGE", "Seite"},
    {"PEDI", "Abstammung"},
    {"PHON", "Telefon"},
    {"PLAC", "Ort"},
    {"POST", "Postleitzahl"},
    {"PROB",
     "Testamentser\xC3\xB6"
     "ffnung"},
    {"PROP", "Besitz"},
    {"PUBL",
     "Ver\xC3\xB6"
     "ffentlichung"},
    {"QUAY", "Verl\xC3\xA4sslichkeit"},
    {"REFN", "Referenznummer"},
    {"RELA", "Beziehung"},
    {"RELI", "Religion"},
    {"REPO", "Archiv"},
    {"RESI", "Wohnort"},
    {"RESN", "Einschr\xC3\xA4nkung"},
    {"RETI", "Ruhestand"},
    {"RFN", "Datensatznummer"},
    {"RIN", "Datensatznummer"},
    {"ROLE", "Rolle"},
    {"ROMN", "Umschrift"},
    {"SEX", "Geschlecht"},
    {"SLGC", "Siegelung an Eltern (HLT)"},
    {"SLGS", "Siegelung an Ehepartner (HLT)"},
    {"SOUR", "Quelle"},
    {"SPFX", "Namensvorsatz"},
    {"SSN", "Sozialversicherungsnummer"},
    {"STAE", "Bundesland"},
    {"STAT", "Status"},
    {"SUBM", "Einsender"},
    {"SURN", "Nachname"},
    {"TEMP", "Tempel"},
    {"TEXT", "Text"},
    {"TIME", "Uhrzeit"},
    {"TITL", "Titel"},
    {"TYPE", "Art"},
    {"WIFE", "Ehefrau"},
    {"WILL", "Testament"},
    {"WWW", "Internet"},
    {"_MARNM", "Ehename"},
    {"_UID", "Kennung"},
};

constexpr int kMaxDepth = 3;

// Tags whose line alone says that something happened.
bool isEvent(std::string_view tag) {
  static constexpr const char* kEvents[] = {
      "ADOP", "ANUL", "BAPM", "BARM", "BASM", "BIRT", "BLES", "BURI", "CENS", "CHR",  "CHRA",
      "CONF", "CREM", "DEAT", "DIV",  "DIVF", "EMIG", "ENGA", "FCOM", "GRAD", "IMMI", "MARB",
      "MARC", "MARL", "MARR", "MARS", "NATU", "ORDN", "PROB", "RETI", "WILL"};
  for (const char* e : kEvents) {
    if (tag == e) return true;
  }
  return false;
}  // notes within sources within notes …

void renderTree(const ImportData& data, const Record& r, int i, int indent, bool all, int depth,
                std::string& out);

void appendIndented(std::string& out, int indent, std::string_view text) {
  out.append(static_cast<std::size_t>(indent), ' ');
  out.append(text);
  out.push_back('\n');
}

// "Label: value", the further lines of a multi-line value indented below it.
void appendItem(std::string& out, int indent, std::string_view label, std::string_view value) {
  std::string first(label);
  std::size_t nl = value.find('\n');
  std::string_view head = value.substr(0, nl);
  if (!head.empty() || nl != std::string_view::npos) {
    first += ": ";
    first.append(head);
  } else {
    first += ':';
  }
  appendIndented(out, indent, first);
  while (nl != std::string_view::npos) {
    value.remove_prefix(nl + 1);
    nl = value.find('\n');
    appendIndented(out, indent + 2, value.substr(0, nl));
  }
}

const Record* lookUp(const std::unordered_map<std::string, Record>& map, const std::string& xref) {
  auto it = map.find(xref);
  return it == map.end() ? nullptr : &it->second;
}

std::string familyText(const ImportData& data, int f) {
  const FamilyEntry& fam = data.families[static_cast<std::size_t>(f)];
  std::string who;
  for (const FamilyEntry::Spouse& s : fam.spouses) {
    if (!who.empty()) who += " und ";
    who += personLabel(data, s.person);
  }
  if (who.empty()) who = "ohne Eltern";
  return who + " (" + fam.xref + ")";
}

// The value of node i as it reads in the text; pointers become what they point to. Sets
// target to the record a NOTE, SOUR or other pointer leads to, whose lines then follow, and
// shown to the line of it that gave the value.
std::string valueText(const ImportData& data, const Record& r, int i, const Record*& target,
                      int& shown) {
  const Node& n = r[i];
  target = nullptr;
  shown = -1;
  if (isPointer(n.value)) {
    if (n.value == "@VOID@") return "(ohne Angabe)";
    auto p = data.personByXref.find(n.value);
    if (p != data.personByXref.end() && n.tag != "NOTE" && n.tag != "SOUR") {
      return personLabel(data, p->second);
    }
    auto f = data.familyByXref.find(n.value);
    if (f != data.familyByXref.end() && (n.tag == "FAMC" || n.tag == "FAMS")) {
      return familyText(data, f->second);
    }
    if (n.tag == "NOTE" && (target = lookUp(data.notes, n.value)) != nullptr) {
      return textValue((*target)[0].value);
    }
    if ((target = lookUp(data.sources, n.value)) != nullptr) {
      int title = target->child(0, "TITL");
      if (title < 0) title = target->child(0, "ABBR");
      shown = title;
      return title >= 0 ? textValue((*target)[title].value) : n.value;
    }
    if ((target = lookUp(data.others, n.value)) != nullptr) {
      int name = target->child(0, "NAME");
      if (name < 0) name = target->child(0, "TITL");
      if (name < 0) name = target->child(0, "FILE");
      shown = name;
      return name >= 0 ? textValue((*target)[name].value) : n.value;
    }
    return n.value + " (Verweis ohne Ziel)";
  }
  if (n.tag == "DATE") return dateInGerman(n.value);
  if (n.tag == "SEX") {
    if (n.value == "M") return "m\xC3\xA4nnlich";
    if (n.value == "F") return "weiblich";
    if (n.value == "U") return "unbekannt";
  }
  if ((n.value == "Y" || (n.value.empty() && isEvent(n.tag))) && n.end == i + 1) return "ja";
  return textValue(n.value);
}

void renderTree(const ImportData& data, const Record& r, int i, int indent, bool all, int depth,
                std::string& out) {
  const Node& n = r[i];
  if (!all && !r.anyUnused(i)) return;
  const Record* target = nullptr;
  int shown = -1;
  std::string value = valueText(data, r, i, target, shown);
  std::string label = labelOf(n.tag);
  if (n.tag == "EVEN" || n.tag == "FACT") {
    int type = r.child(i, "TYPE");
    if (type >= 0) label = textValue(r[type].value);
  }
  appendItem(out, indent, label, value);
  // The lines of the record pointed to (a shared note, a source, an archive).
  if (target != nullptr && depth < kMaxDepth) {
    const Record& t = *target;
    for (int j = 1; j < t.size(); j = t[j].end) {
      if (j == shown) continue;
      if (t[j].tag == "CHAN" || t[j].tag == "RIN" || t[j].tag == "_UID") continue;
      renderTree(data, t, j, indent + 2, true, depth + 1, out);
    }
  }
  for (int j = i + 1; j < n.end; j = r[j].end) {
    if ((n.tag == "EVEN" || n.tag == "FACT") && r[j].tag == "TYPE") continue;
    if (r[j].tag == "CHAN") continue;
    renderTree(data, r, j, indent + 2, all, depth, out);
  }
}

}  // namespace

std::string labelOf(std::string_view tag) {
  const Label* end = kLabels + sizeof kLabels / sizeof kLabels[0];
  const Label* it = std::lower_bound(kLabels, end, tag, [](const Label& l, std::string_view t) {
    return std::string_view(l.tag) < t;
  });
  if (it != end && tag == it->tag) return it->german;
  return std::string(tag);
}

void renderUnused(const ImportData& data, const Record& record, int i, int indent,
                  std::string& out) {
  renderTree(data, record, i, indent, false, 0, out);
}

void renderNode(const ImportData& data, const Record& record, int i, int indent, std::string& out) {
  renderTree(data, record, i, indent, true, 0, out);
}

}  // namespace gedcom
