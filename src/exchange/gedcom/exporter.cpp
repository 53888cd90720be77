// exporter.cpp — the whole database as one GEDCOM 5.5.1 file in UTF-8: the header, one INDI
// per person with every field that is filled, one FAM per couple and for the children of one
// known parent, one SOUR per distinct source text, the extra-information files as notes.
// The file is built in memory from one read of all records, then written whole under a new
// name, flushed and renamed over an old file of the same name.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "db/db.h"
#include "exchange/gedcom/internal.h"
#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/text.h"

namespace gedcom {

namespace {

std::string_view field(const char* f, std::size_t size) {
  return std::string_view(f, strnlen(f, size));
}
// A text field up to its terminator; most fields are empty.
#define FIELD(r, name) ((r).name[0] == 0 ? std::string_view() : field((r).name, sizeof(r).name))

bool blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

struct Family {
  int husband = 0, wife = 0;  // person numbers, 0 = none
  int owner = 0, slot = -1;   // the partner slot that holds the marriage data
  bool noPartners = false;    // the parents are not linked as partners
};

class Exporter {
 public:
  Exporter(const std::string& path, Reporter& reporter) : path_(path), reporter_(reporter) {}

  ExportResult run() {
    ExportResult result;  // filled at the end
    if (!db::databaseOpen()) {
      result.status = Status::noDatabase;
      result.message = "Die Datenbank 'GQ' ist nicht geöffnet!"_cp;
      return result;
    }
    count_ = db::database().nextFree - 1;
    persons_.reset(new db::PersonRecord[static_cast<std::size_t>(count_) + 1]);
    int got = count_ > 0 ? db::readPersons(1, count_, persons_.get() + 1) : 0;
    for (int n = got + 1; n <= count_; ++n)
      persons_[static_cast<std::size_t>(n)] = db::PersonRecord{};
    reporter_.progress(1);
    findExtraFiles();
    couples();
    childFamilies();
    reporter_.progress(2);
    bool exact = true;
    std::string file = toCp437Nearest(path_, exact);
    TempFile out(path_);
    if (!out.open()) return writeFailed(file);
    GedcomWriter w(kBlock + 4096, &out);
    header(w);
    int written = 0;
    for (int n = 1; n <= count_; ++n) {
      if (!present(n)) continue;
      person(w, n);
      ++written;
    }
    for (std::size_t f = 0; f < families_.size(); ++f) family(w, static_cast<int>(f));
    for (std::size_t s = 0; s < sources_.size(); ++s) {
      w.record('S', static_cast<int>(s) + 1, "SOUR");
      w.field(1, "TITL", sources_[s]);
    }
    w.line(0, "TRLR");
    reporter_.progress(3);
    if (!w.flush() || !out.finish()) return writeFailed(file);
    result.persons = written;
    result.families = static_cast<int>(families_.size());
    result.message =
        platform::strprintf("%d Personen und %d Familien wurden in die Datei\n'%s' geschrieben."_cp,
                            written, result.families, file.c_str());
    return result;
  }

 private:
  static constexpr std::size_t kBlock = 1 << 20;  // bytes handed to the file at a time

  // The new file under a name of its own: written block by block while the export goes on
  // (the disk starts on each block at once), flushed, then renamed over the target.
  class TempFile : public GedcomWriter::Sink {
   public:
    explicit TempFile(const std::string& target) : target_(target) {}
    ~TempFile() override {
      if (!done_ && !name_.empty()) {
        file_.close();
        platform::removeFile(name_);
      }
    }
    bool open() {
      name_ = target_ + ".gq-neu";
      for (int k = 1; platform::fileExists(name_) && k < 100; ++k) name_ = target_ + ".gq-neu" + std::to_string(k);
      if (file_.open(name_, platform::OpenMode::CreateNew)) return true;
      name_.clear();
      return false;
    }
    bool take(std::string_view bytes) override {
      if (file_.write(bytes.data(), bytes.size()) != static_cast<long>(bytes.size())) return false;
      file_.startWriteback(written_, static_cast<std::int64_t>(bytes.size()));
      written_ += static_cast<std::int64_t>(bytes.size());
      return true;
    }
    bool finish() {
      bool ok = file_.sync();
      file_.close();
      if (!ok || !platform::renameFile(name_, target_)) return false;
      done_ = true;
      return true;
    }

   private:
    std::string target_, name_;
    platform::File file_;
    std::int64_t written_ = 0;
    bool done_ = false;
  };

  static ExportResult writeFailed(const std::string& file) {
    ExportResult result;
    result.status = Status::writeFailed;
    result.message =
        platform::strprintf("Die Datei '%s' konnte nicht geschrieben werden (Platte voll?)!"_cp, file.c_str());
    return result;
  }

  const db::PersonRecord& rec(int n) const { return persons_[static_cast<std::size_t>(n)]; }
  bool present(int n) const { return n >= 1 && n <= count_ && rec(n).NAME[0] != 0; }
  bool linkable(int n, int self) const { return present(n) && n != self; }

  void findExtraFiles() {
    extra_.assign(static_cast<std::size_t>(count_) + 1, std::string());
    for (const std::string& name : platform::fileNames()) {
      if (name.size() != 12 || (name[0] != 'P' && name[0] != 'p')) continue;
      std::string u = name;
      for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if (u.compare(0, 3, "PRS") != 0 || u.compare(8, 4, ".DAT") != 0) continue;
      int n = 0;
      bool digits = true;
      for (int k = 3; k < 8; ++k) {
        digits = digits && std::isdigit(static_cast<unsigned char>(u[static_cast<std::size_t>(k)]));
        n = n * 10 + (u[static_cast<std::size_t>(k)] - '0');
      }
      if (!digits || !present(n)) continue;
      std::string bytes;
      if (platform::readWholeFile(name, bytes) && !bytes.empty())
        extra_[static_cast<std::size_t>(n)] = std::move(bytes);
    }
  }

  // ---- families ------------------------------------------------------------------------------

  void couples() {
    slotFamily_.assign(static_cast<std::size_t>(count_) + 1, std::array<int, 3>{-1, -1, -1});
    for (int p = 1; p <= count_; ++p) {
      if (!present(p)) continue;
      const db::PersonRecord& r = rec(p);
      for (int s = 0; s < 3 && r.PARTNR[s] != 0; ++s) {
        int q = r.PARTNR[s];
        if (!linkable(q, p) ||
            slotFamily_[static_cast<std::size_t>(p)][static_cast<std::size_t>(s)] >= 0)
          continue;
        bool repeated = false;
        for (int t = 0; t < s; ++t) repeated = repeated || r.PARTNR[t] == q;
        if (repeated) continue;
        Family f;
        f.husband = p;
        f.wife = q;
        f.owner = p;
        f.slot = s;
        int id = static_cast<int>(families_.size());
        families_.push_back(f);
        slotFamily_[static_cast<std::size_t>(p)][static_cast<std::size_t>(s)] = id;
        const db::PersonRecord& o = rec(q);
        for (int t = 0; t < 3 && o.PARTNR[t] != 0; ++t) {
          if (o.PARTNR[t] == p &&
              slotFamily_[static_cast<std::size_t>(q)][static_cast<std::size_t>(t)] < 0) {
            slotFamily_[static_cast<std::size_t>(q)][static_cast<std::size_t>(t)] = id;
            break;
          }
        }
      }
    }
  }

  int coupleFamily(int a, int b) const {
    for (int x : {a, b}) {
      int y = x == a ? b : a;
      const db::PersonRecord& r = rec(x);
      for (int s = 0; s < 3 && r.PARTNR[s] != 0; ++s) {
        int f = slotFamily_[static_cast<std::size_t>(x)][static_cast<std::size_t>(s)];
        if (r.PARTNR[s] == y && f >= 0) return f;
      }
    }
    return -1;
  }

  void childFamilies() {
    famc_.assign(static_cast<std::size_t>(count_) + 1, -1);
    std::unordered_map<long, int> parentsOnly;
    for (int c = 1; c <= count_; ++c) {
      if (!present(c)) continue;
      int father = linkable(rec(c).VATER, c) ? rec(c).VATER : 0;
      int mother = linkable(rec(c).MUTTER, c) ? rec(c).MUTTER : 0;
      if (father == mother) mother = 0;
      if (father == 0 && mother == 0) continue;
      int f = father && mother ? coupleFamily(father, mother) : -1;
      if (f < 0) {
        long key = static_cast<long>(father) * 65536 + mother;
        auto it = parentsOnly.find(key);
        if (it == parentsOnly.end()) {
          Family fam;
          fam.husband = father;
          fam.wife = mother;
          fam.noPartners = father && mother;
          it = parentsOnly.emplace(key, static_cast<int>(families_.size())).first;
          families_.push_back(fam);
        }
        f = it->second;
      } else {
        // The children's father is the husband of the family.
        Family& fam = families_[static_cast<std::size_t>(f)];
        if (fam.husband != father && fam.wife == father) std::swap(fam.husband, fam.wife);
      }
      famc_[static_cast<std::size_t>(c)] = f;
    }
    // The children of each family, in number order first.
    const std::size_t families = families_.size();
    childStart_.assign(families + 1, 0);
    for (int c = 1; c <= count_; ++c) {
      if (famc_[static_cast<std::size_t>(c)] >= 0)
        ++childStart_[static_cast<std::size_t>(famc_[static_cast<std::size_t>(c)]) + 1];
    }
    for (std::size_t f = 0; f < families; ++f) childStart_[f + 1] += childStart_[f];
    children_.assign(childStart_[families], 0);
    std::vector<int> fill(childStart_.begin(), childStart_.end() - 1);
    for (int c = 1; c <= count_; ++c) {
      int f = famc_[static_cast<std::size_t>(c)];
      if (f >= 0) children_[static_cast<std::size_t>(fill[static_cast<std::size_t>(f)]++)] = c;
    }
    for (std::size_t f = 0; f < families; ++f) {
      Family& fam = families_[f];
      if (childStart_[f] == childStart_[f + 1] && fam.husband && fam.wife &&
          rec(fam.husband).GESCHLECHT == 'W' && rec(fam.wife).GESCHLECHT != 'W') {
        std::swap(fam.husband, fam.wife);
      }
      orderChildren(static_cast<int>(f));
    }
    personFamilies();
  }

  // The families of each person: the partner slots in order, then the others.
  void personFamilies() {
    const std::size_t persons = static_cast<std::size_t>(count_) + 1;
    famsStart_.assign(persons + 1, 0);
    auto inSlots = [&](int p, int f) {
      const std::array<int, 3>& s = slotFamily_[static_cast<std::size_t>(p)];
      return s[0] == f || s[1] == f || s[2] == f;
    };
    for (int pass = 0; pass < 2; ++pass) {
      std::vector<int> fill;
      if (pass == 1) {
        for (std::size_t p = 0; p < persons; ++p) famsStart_[p + 1] += famsStart_[p];
        fams_.assign(famsStart_[persons], 0);
        fill.assign(famsStart_.begin(), famsStart_.end() - 1);
      }
      auto add = [&](int p, int f) {
        if (pass == 0) {
          ++famsStart_[static_cast<std::size_t>(p) + 1];
        } else {
          fams_[static_cast<std::size_t>(fill[static_cast<std::size_t>(p)]++)] = f;
        }
      };
      for (int p = 1; p <= count_; ++p) {
        for (int f : slotFamily_[static_cast<std::size_t>(p)]) {
          if (f >= 0) add(p, f);
        }
      }
      for (std::size_t f = 0; f < families_.size(); ++f) {
        for (int p : {families_[f].husband, families_[f].wife}) {
          if (p != 0 && !inSlots(p, static_cast<int>(f))) add(p, static_cast<int>(f));
        }
      }
    }
  }

  // The children in the order of the husband's list, then of the wife's, then by number.
  void orderChildren(int f) {
    const Family& fam = families_[static_cast<std::size_t>(f)];
    int* first = children_.data() + childStart_[static_cast<std::size_t>(f)];
    int* last = children_.data() + childStart_[static_cast<std::size_t>(f) + 1];
    if (last - first < 2) return;
    ordered_.clear();
    for (int parent : {fam.husband, fam.wife}) {
      if (parent == 0) continue;
      const db::PersonRecord& r = rec(parent);
      for (int k = 0; k < 16 && r.KINDER[k] != 0; ++k) {
        int c = r.KINDER[k];
        if (std::find(first, last, c) != last &&
            std::find(ordered_.begin(), ordered_.end(), c) == ordered_.end()) {
          ordered_.push_back(c);
        }
      }
    }
    for (const int* c = first; c != last; ++c) {
      if (std::find(ordered_.begin(), ordered_.end(), *c) == ordered_.end()) ordered_.push_back(*c);
    }
    std::copy(ordered_.begin(), ordered_.end(), first);
  }

  // ---- records -------------------------------------------------------------------------------

  void header(GedcomWriter& w) {
    platform::DateTime t = platform::now();
    static constexpr const char* kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                              "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    w.line(0, "HEAD");
    w.line(1, "SOUR", "GQ");
    w.line(2, "VERS", "1.0");
    w.line(2, "NAME", "GQ Genealogie-Datenbank");
    w.line(1, "DATE", platform::strprintf("%d %s %d", t.day, kMonths[(t.month + 11) % 12], t.year));
    w.line(2, "TIME", platform::strprintf("%02d:%02d:%02d", t.hour, t.minute, t.second));
    w.pointer(1, "SUBM", 'U', 1);
    std::size_t slash = path_.rfind('/');
    std::string base = slash == std::string::npos ? path_ : path_.substr(slash + 1);
    if (!base.empty()) w.textUtf8(1, "FILE", base);
    w.line(1, "GEDC");
    w.line(2, "VERS", "5.5.1");
    w.line(2, "FORM", "LINEAGE-LINKED");
    w.line(1, "CHAR", "UTF-8");
    w.line(1, "LANG", "German");
    w.record('U', 1, "SUBM");
    w.line(1, "NAME", "GQ");
  }

  void event(GedcomWriter& w, const char* tag, std::string_view date, std::string_view postcode,
             std::string_view place) {
    bool noDate = blank(date), noCode = blank(postcode), noPlace = blank(place);
    if (noDate && noCode && noPlace) return;
    w.line(1, tag);
    if (!noDate) w.date(2, date);
    if (noCode && noPlace) return;
    w.start(2, "PLAC");
    if (!noCode) w.value(postcode);
    if (!noCode && !noPlace) w.raw(" ");
    if (!noPlace) w.value(place);
    w.end();
  }

  // The surname is what follows the last blank, as everywhere in the program.
  static std::size_t lastBlank(std::string_view name) {
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    if (name.empty()) return 0;
    std::size_t p = name.size() >= 36 ? name.size() - 2 : name.size() - 1;
    while (p > 0 && name[p] != ' ') --p;
    return p;
  }

  void person(GedcomWriter& w, int n) {
    const db::PersonRecord& r = rec(n);
    w.record('P', n, "INDI");
    std::string_view name = FIELD(r, NAME);
    std::size_t p = lastBlank(name);
    std::string_view given = p == 0 ? name : name.substr(0, p);
    std::string_view surname = p == 0 ? std::string_view() : name.substr(p + 1);
    while (!surname.empty() && surname.back() == ' ') surname.remove_suffix(1);
    w.start(1, "NAME");
    w.value(given);
    if (p != 0) {
      w.raw(" /");
      w.value(surname);
      w.raw("/");
    }
    w.end();
    if (!blank(FIELD(r, ANREDE))) w.field(2, "NPFX", FIELD(r, ANREDE));
    if (!blank(FIELD(r, HEINAME))) {
      w.start(1, "NAME");
      w.value(given);
      w.raw(" /");
      w.value(FIELD(r, HEINAME));
      w.raw("/");
      w.end();
      w.line(2, "TYPE", "married");
    }
    if (r.GESCHLECHT == '1') w.line(1, "SEX", "M");
    if (r.GESCHLECHT == 'W') w.line(1, "SEX", "F");
    if (r.GESCHLECHT == 'N') w.line(1, "SEX", "U");
    event(w, "BIRT", FIELD(r, GEBDAT), FIELD(r, PLZGEB), FIELD(r, ORTGEB));
    event(w, "CHR", FIELD(r, TAUFDT), {}, FIELD(r, TAUFORT));
    event(w, "DEAT", FIELD(r, STEDAT), FIELD(r, PLZSTE), FIELD(r, ORTSTE));
    if (!blank(FIELD(r, BERUFK))) w.field(1, "OCCU", FIELD(r, BERUFK));
    if (!blank(FIELD(r, RELIG))) w.field(1, "RELI", FIELD(r, RELIG));
    residence(w, r);
    if (!blank(FIELD(r, QUELLE))) w.pointer(1, "SOUR", 'S', sourceNumber(FIELD(r, QUELLE)));
    if (!blank(FIELD(r, SPEZIAL))) w.field(1, "NOTE", FIELD(r, SPEZIAL));
    const std::string& extra = extra_[static_cast<std::size_t>(n)];
    if (!extra.empty()) w.text(1, "NOTE", extra, true);
    if (famc_[static_cast<std::size_t>(n)] >= 0)
      w.pointer(1, "FAMC", 'F', famc_[static_cast<std::size_t>(n)] + 1);
    for (int k = famsStart_[static_cast<std::size_t>(n)];
         k < famsStart_[static_cast<std::size_t>(n) + 1]; ++k) {
      w.pointer(1, "FAMS", 'F', fams_[static_cast<std::size_t>(k)] + 1);
    }
  }

  // The address as its readers expect it: the street, then postcode and place, and the
  // telephone; a place alone is the residence's place.
  void residence(GedcomWriter& w, const db::PersonRecord& r) {
    std::string_view street = FIELD(r, STRASSE), code = FIELD(r, PLZWOHN), town = FIELD(r, WOHNORT),
                     phone = FIELD(r, TELEFON);
    bool noStreet = blank(street), noCode = blank(code), noTown = blank(town);
    if (noStreet && noCode && noTown && blank(phone)) return;
    w.line(1, "RESI");
    auto cityLine = [&](int level, std::string_view tag) {
      w.start(level, tag);
      if (!noCode) w.value(code);
      if (!noCode && !noTown) w.raw(" ");
      if (!noTown) w.value(town);
      w.end();
    };
    if (!noStreet) {
      w.field(2, "ADDR", street);
      if (!noCode || !noTown) cityLine(3, "CONT");
    } else if (!noCode) {
      cityLine(2, "ADDR");
    } else if (!noTown) {
      w.field(2, "PLAC", town);
    }
    if (!blank(phone)) w.field(2, "PHON", phone);
  }

  int sourceNumber(std::string_view title) {
    auto it = sourceIds_.find(std::string(title));
    if (it != sourceIds_.end()) return it->second;
    sources_.emplace_back(title);
    int id = static_cast<int>(sources_.size());
    sourceIds_.emplace(std::string(title), id);
    return id;
  }

  void family(GedcomWriter& w, int f) {
    const Family& fam = families_[static_cast<std::size_t>(f)];
    w.record('F', f + 1, "FAM");
    if (fam.husband) w.pointer(1, "HUSB", 'P', fam.husband);
    if (fam.wife) w.pointer(1, "WIFE", 'P', fam.wife);
    for (int k = childStart_[static_cast<std::size_t>(f)];
         k < childStart_[static_cast<std::size_t>(f) + 1]; ++k) {
      w.pointer(1, "CHIL", 'P', children_[static_cast<std::size_t>(k)]);
    }
    if (fam.noPartners) w.line(1, "_GQ_KEINE_PARTNER", "Y");
    if (fam.slot < 0) return;
    const db::PersonRecord& r = rec(fam.owner);
    std::string_view date = field(r.GEHEIR[fam.slot], 11);
    std::string_view place = field(db::marriagePlace(r, fam.slot), 31);
    const char* divorceField = fam.slot == 0 ? r.DIVORCE1 : fam.slot == 1 ? r.DIVORCE2 : r.DIVORCE3;
    std::string_view divorce = field(divorceField, 11);
    if (!blank(date) || !blank(place)) {
      w.line(1, "MARR");
      if (!blank(date)) w.date(2, date);
      if (!blank(place)) w.field(2, "PLAC", place);
    }
    if (!blank(divorce)) {
      if (divorce.find_first_of("0123456789") == std::string_view::npos) {
        w.line(1, "DIV", "Y");  // divorced, the date unknown
      } else {
        w.line(1, "DIV");
        w.date(2, divorce);
      }
    }
  }

  std::string path_;
  Reporter& reporter_;
  int count_ = 0;
  std::unique_ptr<db::PersonRecord[]> persons_;  // person n at n (not zeroed: read whole)
  std::vector<std::string> extra_;
  std::vector<std::array<int, 3>> slotFamily_;
  std::vector<Family> families_;
  std::vector<int> famc_;
  std::vector<int> childStart_,
      children_;  // the children of family f: [childStart_[f], childStart_[f + 1])
  std::vector<int> famsStart_, fams_;  // the families of person n, likewise
  std::vector<int> ordered_;
  std::vector<std::string> sources_;
  std::unordered_map<std::string, int> sourceIds_;
  std::string scratch_;
};

}  // namespace

ExportResult exportGedcom(const std::string& path, Reporter& reporter) {
  return Exporter(path, reporter).run();
}

}  // namespace gedcom
