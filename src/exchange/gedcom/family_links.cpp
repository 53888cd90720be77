// family_links.cpp — the links between the imported persons, worked out from the FAM records
// (and the FAMS/FAMC lines of the persons) before any record is built: each person's father
// and mother, up to three partners in the order of the person's own families, up to sixteen
// children; what does not fit is noted for the extra file and the report. The database's
// rules hold afterwards: links are mutual, no partner or child is also a parent, no repeats.
#include <algorithm>
#include <cctype>
#include <cstring>

#include "exchange/gedcom/internal.h"

namespace gedcom {

namespace {

// For each person the families (in the order of the file) that hold it as a child, and
// those in which it is father or mother.
struct Index {
  std::vector<std::vector<int>> asChild, asParent;
};

Index indexFamilies(const ImportData& d) {
  Index x;
  x.asChild.resize(d.persons.size());
  x.asParent.resize(d.persons.size());
  for (std::size_t f = 0; f < d.families.size(); ++f) {
    const FamilyEntry& fam = d.families[f];
    for (int c : fam.children)
      x.asChild[static_cast<std::size_t>(c)].push_back(static_cast<int>(f));
    if (fam.father >= 0)
      x.asParent[static_cast<std::size_t>(fam.father)].push_back(static_cast<int>(f));
    if (fam.mother >= 0)
      x.asParent[static_cast<std::size_t>(fam.mother)].push_back(static_cast<int>(f));
  }
  return x;
}

std::string upper(std::string_view s) {
  std::string u(s);
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

bool contains(const std::vector<int>& v, int x) {
  return std::find(v.begin(), v.end(), x) != v.end();
}

bool isPartner(const PersonLinks& l, int p) {
  return std::any_of(l.partners.begin(), l.partners.end(),
                     [&](const PersonLinks::Partner& x) { return x.person == p; });
}

void note(ImportData& d, int person, std::string text) {
  d.links[static_cast<std::size_t>(person)].notes.push_back(std::move(text));
}

// The references of the FAM records and the persons resolved, and what each family's
// couple and parents are.
void resolve(ImportData& d) {
  for (std::size_t i = 0; i < d.persons.size(); ++i) {
    for (auto* list : {&d.persons[i].spouseIn, &d.persons[i].childIn}) {
      for (FamilyRef& ref : *list) {
        auto it = d.familyByXref.find(ref.xref);
        if (it != d.familyByXref.end()) {
          ref.family = it->second;
        } else if (ref.xref != "@VOID@") {
          d.linkFaults.push_back({0, ref.xref,
                                  "Person " + d.persons[i].xref + " verweist auf die Familie " +
                                      ref.xref + ", die es nicht gibt"});
        }
      }
    }
  }
  for (std::size_t f = 0; f < d.families.size(); ++f) {
    FamilyEntry& fam = d.families[f];
    Record& r = fam.record;
    for (int j = 1; j < r.size(); j = r[j].end) {
      const std::string& tag = r[j].tag;
      if (tag == "_GQ_KEINE_PARTNER" || (tag == "EVEN" && r.child(j, "TYPE") >= 0 &&
                                         r[r.child(j, "TYPE")].value == "_GQ_KEINE_PARTNER")) {
        fam.noPartners = true;
        r.useTree(j);
        continue;
      }
      if (tag != "HUSB" && tag != "WIFE" && tag != "CHIL") continue;
      if (r[j].value == "@VOID@") {
        r.useTree(j);
        continue;
      }
      auto it = d.personByXref.find(r[j].value);
      if (it == d.personByXref.end()) {
        d.linkFaults.push_back({r[j].line, r[j].value,
                                "Familie " + fam.xref + " verweist auf die Person " + r[j].value +
                                    ", die es nicht gibt"});
        continue;
      }
      r[j].used = true;
      int p = it->second;
      if (tag == "CHIL") {
        if (!contains(fam.children, p)) fam.children.push_back(p);
        for (int k = j + 1; k < r[j].end; k = r[k].end) {
          std::string v = upper(r[k].value);
          if (v == "NATURAL" || v == "BIRTH") r[k].used = true;
        }
      } else if (std::none_of(fam.spouses.begin(), fam.spouses.end(),
                              [&](const FamilyEntry::Spouse& s) { return s.person == p; })) {
        fam.spouses.push_back({p, tag == "HUSB" ? 'H' : 'W'});
      }
    }
  }
  // Persons that name a family the family itself does not name.
  for (std::size_t i = 0; i < d.persons.size(); ++i) {
    const int p = static_cast<int>(i);
    for (const FamilyRef& ref : d.persons[i].spouseIn) {
      if (ref.family < 0) continue;
      FamilyEntry& fam = d.families[static_cast<std::size_t>(ref.family)];
      if (std::none_of(fam.spouses.begin(), fam.spouses.end(),
                       [&](const FamilyEntry::Spouse& s) { return s.person == p; })) {
        fam.spouses.push_back({p, d.persons[i].sex == 'F' ? 'W' : 'H'});
      }
    }
    for (const FamilyRef& ref : d.persons[i].childIn) {
      if (ref.family >= 0 &&
          !contains(d.families[static_cast<std::size_t>(ref.family)].children, p)) {
        d.families[static_cast<std::size_t>(ref.family)].children.push_back(p);
      }
    }
  }
  for (FamilyEntry& fam : d.families) {
    std::stable_sort(fam.spouses.begin(), fam.spouses.end(),
                     [](const FamilyEntry::Spouse& a, const FamilyEntry::Spouse& b) {
                       return a.role == 'H' && b.role == 'W';
                     });
    for (const FamilyEntry::Spouse& s : fam.spouses) {
      if (s.role == 'H' && fam.father < 0) fam.father = s.person;
      if (s.role == 'W' && fam.mother < 0) fam.mother = s.person;
    }
    if (!fam.spouses.empty()) fam.partnerA = fam.spouses[0].person;
    if (fam.spouses.size() > 1) fam.partnerB = fam.spouses[1].person;
  }
}

void noteExtraSpouses(ImportData& d) {
  for (FamilyEntry& fam : d.families) {
    for (std::size_t k = 2; k < fam.spouses.size(); ++k) {
      int p = fam.spouses[k].person;
      std::string text = "Laut Familie " + fam.xref + " Partner von " +
                         personLabel(d, fam.partnerA) + " und " + personLabel(d, fam.partnerB) +
                         "; GQ verbindet nur zwei Partner einer Familie.";
      note(d, p, text);
    }
    if (fam.spouses.size() == 1) {
      int self = fam.spouses[0].person;
      const Record& r = fam.record;
      int husb = 0, wife = 0;
      for (int j = 1; j < r.size(); j = r[j].end) {
        husb += r[j].tag == "HUSB" && r[j].value == d.persons[static_cast<std::size_t>(self)].xref;
        wife += r[j].tag == "WIFE" && r[j].value == d.persons[static_cast<std::size_t>(self)].xref;
      }
      if (husb + wife > 1)
        note(d, self,
             "Familie " + fam.xref +
                 " nennt diese Person als beide Ehepartner; GQ verbindet niemanden mit sich "
                 "selbst.");
    }
  }
}

// The families whose children person c is, in the order GQ should try them: the person's
// own parents first, then adoptive and other parents, then families that name c only there.
std::vector<int> childFamilies(const ImportData& d, const Index& x, int c) {
  std::vector<int> out;
  const PersonEntry& p = d.persons[static_cast<std::size_t>(c)];
  for (int pass = 0; pass < 2; ++pass) {
    for (const FamilyRef& ref : p.childIn) {
      if (ref.family >= 0 && ref.birth == (pass == 0) && !contains(out, ref.family))
        out.push_back(ref.family);
    }
  }
  for (int f : x.asChild[static_cast<std::size_t>(c)]) {
    if (!contains(out, f)) out.push_back(f);
  }
  return out;
}

void parents(ImportData& d, const Index& x) {
  for (std::size_t i = 0; i < d.persons.size(); ++i) {
    const int c = static_cast<int>(i);
    PersonLinks& l = d.links[i];
    for (int f : childFamilies(d, x, c)) {
      const FamilyEntry& fam = d.families[static_cast<std::size_t>(f)];
      struct Parent {
        int who;
        int* slot;
        int* family;
        const char* word;
      };
      for (Parent par : {Parent{fam.father, &l.father, &l.fatherFamily, "Vater"},
                         Parent{fam.mother, &l.mother, &l.motherFamily, "Mutter"}}) {
        if (par.who < 0 || par.who == *par.slot) continue;
        if (par.who == c) {
          note(
              d, c,
              "Familie " + fam.xref + " nennt diese Person als ihr eigenes Kind; nicht verbunden.");
          continue;
        }
        bool other = par.slot == &l.father ? l.mother == par.who : l.father == par.who;
        if (*par.slot < 0 && !other) {
          *par.slot = par.who;
          *par.family = f;
          continue;
        }
        note(d, c,
             std::string("Weitere Eltern laut Familie ") + fam.xref + ": " + par.word + " " +
                 personLabel(d, par.who) + " (nicht gespeichert, GQ kennt nur einen " + par.word +
                 ").");
        note(d, par.who,
             "Laut Familie " + fam.xref + " Elternteil von " + personLabel(d, c) +
                 "; das Kind hat in GQ schon andere Eltern.");
      }
    }
  }
}

// Two persons named as each other's parent: the later one in the file is not linked to the
// earlier one as its parent, so that the earlier one can list it as a child and every link
// keeps its way back.
void breakParentCycles(ImportData& d) {
  for (std::size_t i = 0; i < d.persons.size(); ++i) {
    const int c = static_cast<int>(i);
    PersonLinks& l = d.links[i];
    for (auto [slot, family] : {std::pair{&l.father, &l.fatherFamily},
                                std::pair{&l.mother, &l.motherFamily}}) {
      const int p = *slot;
      if (p < 0 || p > c) continue;
      const PersonLinks& lp = d.links[static_cast<std::size_t>(p)];
      if (lp.father != c && lp.mother != c) continue;
      const std::string xref = *family >= 0 ? d.families[static_cast<std::size_t>(*family)].xref : "?";
      note(d, c,
           "Laut Familie " + xref + " Kind von " + personLabel(d, p) +
               "; nicht verbunden, weil diese Person zugleich Elternteil von " +
               personLabel(d, p) + " ist.");
      note(d, p,
           "Laut Familie " + xref + " Elternteil von " + personLabel(d, c) +
               "; nicht verbunden, weil " + personLabel(d, c) +
               " zugleich Elternteil dieser Person ist.");
      *slot = -1;
      *family = -1;
    }
  }
}

int familyPosition(const ImportData& d, int person, int family) {
  const std::vector<FamilyRef>& own = d.persons[static_cast<std::size_t>(person)].spouseIn;
  for (std::size_t k = 0; k < own.size(); ++k) {
    if (own[k].family == family) return static_cast<int>(k);
  }
  return static_cast<int>(own.size()) + family;
}

void partners(ImportData& d) {
  for (std::size_t f = 0; f < d.families.size(); ++f) {
    FamilyEntry& fam = d.families[f];
    const int a = fam.partnerA, b = fam.partnerB;
    if (a < 0 || b < 0 || fam.noPartners) continue;
    PersonLinks& la = d.links[static_cast<std::size_t>(a)];
    PersonLinks& lb = d.links[static_cast<std::size_t>(b)];
    if (isPartner(la, b)) continue;  // a second family of the same couple
    if (la.father == b || la.mother == b || lb.father == a || lb.mother == a) {
      std::string text = "Laut Familie " + fam.xref + " Partner von ";
      note(d, a,
           text + personLabel(d, b) + "; nicht verbunden, weil einer Elternteil des anderen ist.");
      note(d, b,
           text + personLabel(d, a) + "; nicht verbunden, weil einer Elternteil des anderen ist.");
      continue;
    }
    if (la.partners.size() >= 3 || lb.partners.size() >= 3) {
      std::string text = "Laut Familie " + fam.xref + " Partner von ";
      std::string why = "; nicht verbunden, weil GQ nur drei Partner speichert.";
      note(d, a, text + personLabel(d, b) + why);
      note(d, b, text + personLabel(d, a) + why);
      continue;
    }
    la.partners.push_back({b, static_cast<int>(f)});
    lb.partners.push_back({a, static_cast<int>(f)});
    fam.linked = true;
  }
  for (std::size_t i = 0; i < d.links.size(); ++i) {
    auto& list = d.links[i].partners;
    const int p = static_cast<int>(i);
    std::stable_sort(list.begin(), list.end(),
                     [&](const PersonLinks::Partner& x, const PersonLinks::Partner& y) {
                       return familyPosition(d, p, x.family) < familyPosition(d, p, y.family);
                     });
  }
}

// The sort key of the person view: year, then ".MM.", then day, of the stored text.
std::string birthKey(const std::string& date) {
  std::string t = date;
  t.resize(10, '\0');
  std::string key = t.substr(6, 4) + t.substr(2, 4) + t.substr(0, 2);
  return key.substr(0, strnlen(key.c_str(), key.size()));
}

void children(ImportData& d, const Index& x) {
  for (std::size_t i = 0; i < d.persons.size(); ++i) {
    const int p = static_cast<int>(i);
    PersonLinks& l = d.links[i];
    // The person's families: those of the partner slots first, then the others.
    std::vector<int> families;
    for (const PersonLinks::Partner& q : l.partners) families.push_back(q.family);
    std::vector<int> rest;
    for (int f : x.asParent[i]) {
      if (!contains(families, f) && !contains(rest, f)) rest.push_back(f);
    }
    std::stable_sort(rest.begin(), rest.end(), [&](int a, int b) {
      return familyPosition(d, p, a) < familyPosition(d, p, b);
    });
    families.insert(families.end(), rest.begin(), rest.end());
    std::vector<std::vector<int>> lists;
    std::vector<int> listFamily;  // the family of each list
    for (int f : families) {
      std::vector<int> kids;
      for (int c : d.families[static_cast<std::size_t>(f)].children) {
        const PersonLinks& lc = d.links[static_cast<std::size_t>(c)];
        if ((lc.father == p || lc.mother == p) && c != l.father && c != l.mother &&
            !contains(l.children, c) && !contains(kids, c) &&
            std::none_of(lists.begin(), lists.end(),
                         [&](const std::vector<int>& k) { return contains(k, c); })) {
          kids.push_back(c);
        }
      }
      if (!kids.empty()) {
        lists.push_back(std::move(kids));
        listFamily.push_back(f);
      }
    }
    // Children of several partners: merged by date of birth, each family's order kept.
    std::vector<std::size_t> at(lists.size(), 0);
    std::vector<int> childFamily;  // the family of each child taken
    for (;;) {
      int best = -1;
      for (std::size_t k = 0; k < lists.size(); ++k) {
        if (at[k] >= lists[k].size()) continue;
        if (best < 0) {
          best = static_cast<int>(k);
          continue;
        }
        int c = lists[k][at[k]],
            b = lists[static_cast<std::size_t>(best)][at[static_cast<std::size_t>(best)]];
        if (birthKey(d.persons[static_cast<std::size_t>(c)].birth) <
            birthKey(d.persons[static_cast<std::size_t>(b)].birth)) {
          best = static_cast<int>(k);
        }
      }
      if (best < 0) break;
      l.children.push_back(
          lists[static_cast<std::size_t>(best)][at[static_cast<std::size_t>(best)]++]);
      childFamily.push_back(listFamily[static_cast<std::size_t>(best)]);
    }
    // A child beyond the sixteen slots is not linked to this parent either, so that every
    // link has its way back.
    for (std::size_t k = 16; k < l.children.size(); ++k) {
      const int c = l.children[k];
      note(d, p,
           "Kind " + personLabel(d, c) +
               " nicht in der Kinderliste gespeichert: GQ speichert höchstens 16 Kinder.");
      PersonLinks& lc = d.links[static_cast<std::size_t>(c)];
      if (lc.father == p) lc.father = -1;
      if (lc.mother == p) lc.mother = -1;
      note(d, c,
           "Laut Familie " + d.families[static_cast<std::size_t>(childFamily[k])].xref +
               " Kind von " + personLabel(d, p) +
               "; nicht verbunden, weil GQ höchstens 16 Kinder speichert.");
    }
    l.children.resize(std::min<std::size_t>(l.children.size(), 16));
  }
}

}  // namespace

std::string personLabel(const ImportData& data, int i) {
  if (i < 0 || static_cast<std::size_t>(i) >= data.persons.size()) return "?";
  const PersonEntry& p = data.persons[static_cast<std::size_t>(i)];
  std::string name = p.name.empty() ? std::string("N.N.") : p.name;
  return name + " (Nr. " + std::to_string(data.firstNumber + i) + ")";
}

void linkFamilies(ImportData& d) {
  d.links.assign(d.persons.size(), PersonLinks{});
  resolve(d);
  const Index x = indexFamilies(d);
  noteExtraSpouses(d);
  parents(d, x);
  breakParentCycles(d);
  partners(d);
  children(d, x);
  // Each family's other data goes to its partners, or to its children when it has none.
  for (std::size_t f = 0; f < d.families.size(); ++f) {
    const FamilyEntry& fam = d.families[f];
    std::vector<int> to;
    for (const FamilyEntry::Spouse& s : fam.spouses) to.push_back(s.person);
    if (to.empty()) to = fam.children;
    for (int p : to) {
      if (!contains(d.links[static_cast<std::size_t>(p)].families, static_cast<int>(f))) {
        d.links[static_cast<std::size_t>(p)].families.push_back(static_cast<int>(f));
      }
    }
  }
}

void describeFamilies(ImportData& d) {
  for (FamilyEntry& fam : d.families) {
    Record& r = fam.record;
    r[0].used = true;
    // Without parents the family is all that tells the children are siblings.
    if (fam.spouses.empty() && fam.children.size() > 1) {
      for (int j = 1; j < r.size(); j = r[j].end) {
        if (r[j].tag == "CHIL" && d.personByXref.count(r[j].value) != 0) r[j].used = false;
      }
    }
    for (int j = 1; j < r.size(); j = r[j].end) {
      if (r[j].tag == "CHAN") r.useTree(j);
    }
    if (fam.linked) {
      int marr = r.child(0, "MARR");
      if (marr >= 0) {
        std::string v = upper(r[marr].value);
        if (v.empty() || v == "Y") r[marr].used = true;
        int date = r.child(marr, "DATE");
        if (date >= 0) {
          DateText t = dateFromGedcom(r[date].value);
          fam.marriageDate = t.text;
          r[date].used = t.exact;
        }
        int place = r.child(marr, "PLAC");
        if (place >= 0) {
          char field[31] = {};
          r[place].used = putPlace(field, 26, textValue(r[place].value));
          fam.marriagePlace = field;
        }
      }
      int div = r.child(0, "DIV");
      if (div >= 0) {
        std::string v = upper(r[div].value);
        int date = r.child(div, "DATE");
        if (v == "N" && date < 0) {
          r[div].used = true;
        } else {
          if (v.empty() || v == "Y") r[div].used = true;
          // "DIV Y" as some programs write it back: a TYPE line saying Y.
          int type = r.child(div, "TYPE");
          if (type >= 0 && upper(r[type].value) == "Y") r[type].used = true;
          DateText t;
          if (date >= 0) {
            t = dateFromGedcom(r[date].value);
            r[date].used = t.exact;
          }
          fam.divorceDate = t.text.empty() ? "??.??.????" : t.text;
        }
      }
    }
    std::string text;
    for (int j = 1; j < r.size(); j = r[j].end) renderUnused(d, r, j, 2, text);
    if (!text.empty()) {
      std::string who;
      for (const FamilyEntry::Spouse& s : fam.spouses)
        who += (who.empty() ? "" : " und ") + personLabel(d, s.person);
      if (who.empty()) who = "ohne Eltern";
      fam.extra = "Familie " + who + " (" + fam.xref + "):\n" + text;
    }
  }
}

}  // namespace gedcom
