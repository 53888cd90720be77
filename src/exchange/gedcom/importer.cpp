// importer.cpp — the GEDCOM import, all or nothing. First pass: the file is streamed once
// for the families, the shared notes and sources and a few facts of every person; then the
// links are worked out in memory. Second pass: each INDI record becomes its PersonRecord and,
// where something does not fit, its extra-information file. Then all records are appended
// to "GQ" in one write, together with the extra-information files, and the report is
// written. A refusal or failure leaves the database and every extra-information file as they
// were, also when the program is killed in the middle (the undo journal names the files).
#include <algorithm>
#include <cctype>
#include <cstring>
#include <unordered_set>

#include "db/bulk_append.h"
#include "db/db.h"
#include "exchange/gedcom/internal.h"
#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/text.h"

namespace gedcom {

namespace {

constexpr int kProgressEvery = 2000;  // records between two progress calls

std::string upper(std::string_view s) {
  std::string u(s);
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

std::string cpName(const std::string& utf8) {
  bool exact = true;
  return toCp437Nearest(utf8, exact);
}

std::string baseName(std::string_view path) {
  std::size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// What the header says about the file.
struct HeadFacts {
  std::string version;  // GEDC.VERS
  std::string program;  // SOUR with its NAME and VERS
};


class Importer {
 public:
  Importer(const std::string& path, Reporter& reporter) : path_(path), reporter_(reporter) {
    data_.fileName = baseName(path);
  }

  ImportResult run() {
    if (!db::databaseOpen()) return fail(Status::noDatabase);
    if (Status s = indexPass(); s != Status::ok) return fail(s);
    if (data_.persons.empty()) return fail(Status::noPersons);
    first_ = db::firstNewPerson();
    if (first_ - 1 + static_cast<long>(data_.persons.size()) > db::kMaxPersons)
      return fail(Status::tooMany);
    data_.firstNumber = first_;
    linkFamilies(data_);
    std::vector<Fault> faults = faults_;
    faults.insert(faults.end(), data_.linkFaults.begin(), data_.linkFaults.end());
    if (!faults.empty() && !reporter_.skipFaults(faults)) return fail(Status::declined);
    describeFamilies(data_);
    records_.assign(data_.persons.size(), db::PersonRecord{});
    if (Status s = personPass(); s != Status::ok) return fail(s);
    reporter_.progress(3);
    if (!db::appendPersons(first_, records_.data(), static_cast<int>(records_.size()),
                           extraFiles_)) {
      return fail(Status::writeFailed);
    }
    result_.status = Status::ok;
    result_.persons = static_cast<int>(records_.size());
    result_.families = static_cast<int>(data_.families.size());
    result_.firstPerson = first_;
    result_.extraFiles = static_cast<int>(extraFiles_.size());
    result_.faults = static_cast<long>(faults.size()) + faultsLeftOut_;
    result_.reportName = writeReport(faults) ? kReportName : "";
    result_.message = successMessage();
    return result_;
  }

 private:
  // ---- the first pass -------------------------------------------------------------------------

  Status indexPass() {
    RecordReader reader;
    if (!reader.open(path_)) return Status::cannotOpen;
    Record r;
    long count = 0;
    while (reader.next(r)) {
      if (++count % kProgressEvery == 0) reporter_.progress(1);
      const std::string& tag = r[0].tag;
      const std::string& xref = r[0].xref;
      for (int j = 1; j < r.size(); ++j) {
        if (isPointer(r[j].value)) referenced_.insert(r[j].value);
        if (r[j].level == 1 && r[j].tag == "CHAN") ++data_.changeDates;
      }
      if (tag == "HEAD") {
        head(r);
      } else if (tag == "INDI") {
        indexPerson(r);
      } else if (tag == "FAM") {
        FamilyEntry fam;
        fam.xref = xref.empty() ? "@F?" + std::to_string(data_.families.size() + 1) + "@" : xref;
        if (!data_.familyByXref.emplace(fam.xref, static_cast<int>(data_.families.size())).second) {
          ownFaults_.push_back({r[0].line, xref, "Die Familie " + xref + " gibt es zweimal"});
          fam.xref += "'";
        }
        fam.record = r.copy();
        data_.families.push_back(std::move(fam));
      } else if (tag == "NOTE" && !xref.empty()) {
        data_.notes[xref] = r.copy();
      } else if (tag == "SOUR" && !xref.empty()) {
        data_.sources[xref] = r.copy();
      } else if (tag != "TRLR") {
        if (!xref.empty()) data_.others[xref] = r.copy();
        data_.otherRecords.push_back(tag);
      }
    }
    if (reader.failed()) return Status::cannotOpen;
    if (!reader.sawHead()) return Status::notGedcom;
    if (!reader.sawTrailer()) return Status::truncated;
    faults_ = reader.faults();
    faults_.insert(faults_.end(), ownFaults_.begin(), ownFaults_.end());
    faultsLeftOut_ = reader.faultCount() - static_cast<long>(faults_.size());
    charset_ = reader.lines().charset();
    brokenLines_ = reader.lines().brokenLines();
    return Status::ok;
  }

  void head(const Record& r) {
    int note = r.child(0, "NOTE");
    if (note >= 0) headNote_ = textValue(r[note].value);
    int gedc = r.child(0, "GEDC");
    if (gedc >= 0 && r.child(gedc, "VERS") >= 0) facts_.version = r[r.child(gedc, "VERS")].value;
    int sour = r.child(0, "SOUR");
    if (sour >= 0) {
      facts_.program = r[sour].value;
      int name = r.child(sour, "NAME");
      int vers = r.child(sour, "VERS");
      if (name >= 0) facts_.program = r[name].value;
      if (vers >= 0) facts_.program += " " + r[vers].value;
    }
  }

  void indexPerson(const Record& r) {
    PersonEntry p;
    p.xref = r[0].xref;
    for (int j = 1; j < r.size(); j = r[j].end) {
      const Node& n = r[j];
      if (n.tag == "NAME" && p.name.empty()) {
        NameParts parts = splitGedcomName(n.value);
        p.name = parts.given.empty()     ? parts.surname
                 : parts.surname.empty() ? parts.given
                                         : parts.given + " " + parts.surname;
      } else if (n.tag == "SEX") {
        std::string v = upper(n.value);
        p.sex = v == "M" ? 'M' : v == "F" ? 'F' : 0;
      } else if (n.tag == "BIRT" && p.birth.empty()) {
        int date = r.child(j, "DATE");
        if (date >= 0) p.birth = dateFromGedcom(r[date].value).text;
      } else if (n.tag == "FAMS" || n.tag == "FAMC") {
        FamilyRef ref;
        ref.xref = n.value;
        int pedi = r.child(j, "PEDI");
        ref.birth = pedi < 0 || upper(r[pedi].value) == "BIRTH";
        (n.tag == "FAMS" ? p.spouseIn : p.childIn).push_back(std::move(ref));
      }
    }
    int index = static_cast<int>(data_.persons.size());
    if (!p.xref.empty() && !data_.personByXref.emplace(p.xref, index).second) {
      ownFaults_.push_back({r[0].line, p.xref, "Die Person " + p.xref + " gibt es zweimal"});
    }
    data_.persons.push_back(std::move(p));
  }

  // ---- the second pass
  // ----------------------------------------------------------------------------

  Status personPass() {
    RecordReader reader;
    if (!reader.open(path_)) return Status::cannotOpen;
    Record r;
    std::size_t k = 0;
    fileNames_ = platform::fileNames();
    while (reader.next(r)) {
      if (r[0].tag != "INDI") continue;
      if (k >= records_.size()) return Status::cannotOpen;  // the file changed meanwhile
      if ((k + 1) % kProgressEvery == 0) reporter_.progress(2);
      BuiltPerson built;
      buildPerson(data_, r, built);
      applyLinks(k, built.record);
      records_[k] = built.record;
      if (!extraFile(k, r, built)) return Status::writeFailed;
      ++k;
    }
    if (reader.failed() || k != records_.size()) return Status::cannotOpen;
    return Status::ok;
  }

  int number(int index) const { return first_ + index; }

  void applyLinks(std::size_t k, db::PersonRecord& rec) const {
    const PersonLinks& l = data_.links[k];
    if (l.father >= 0) rec.VATER = static_cast<std::int16_t>(number(l.father));
    if (l.mother >= 0) rec.MUTTER = static_cast<std::int16_t>(number(l.mother));
    for (std::size_t s = 0; s < l.partners.size() && s < 3; ++s) {
      const FamilyEntry& fam = data_.families[static_cast<std::size_t>(l.partners[s].family)];
      rec.PARTNR[s] = static_cast<std::int16_t>(number(l.partners[s].person));
      std::memcpy(rec.GEHEIR[s], fam.marriageDate.data(),
                  std::min<std::size_t>(fam.marriageDate.size(), 10));
      std::memcpy(db::marriagePlace(rec, static_cast<int>(s)), fam.marriagePlace.data(),
                  std::min<std::size_t>(fam.marriagePlace.size(), 30));
      std::memcpy(db::divorceDate(rec, static_cast<int>(s)), fam.divorceDate.data(),
                  std::min<std::size_t>(fam.divorceDate.size(), 10));
    }
    for (std::size_t c = 0; c < l.children.size() && c < 16; ++c) {
      rec.KINDER[c] = static_cast<std::int16_t>(number(l.children[c]));
    }
  }

  // The person's extra-information file, when anything is left over; false on a write error.
  bool extraFile(std::size_t k, const Record& r, const BuiltPerson& built) {
    const PersonLinks& l = data_.links[k];
    std::string body;
    std::vector<std::string> topics;
    for (int j = 1; j < r.size(); j = r[j].end) {
      if (!r.anyUnused(j)) continue;
      renderUnused(data_, r, j, 0, body);
      std::string label = labelOf(r[j].tag);
      if (std::find(topics.begin(), topics.end(), label) == topics.end()) topics.push_back(label);
    }
    if (!l.notes.empty()) {
      body += "\nVerbindungen, die GQ nicht speichern konnte:\n";
      for (const std::string& n : l.notes) body += "  " + n + "\n";
      topics.emplace_back("Verbindungen");
    }
    bool familyText = false;
    for (int f : l.families) {
      const std::string& text = data_.families[static_cast<std::size_t>(f)].extra;
      if (text.empty()) continue;
      body += "\n" + text;
      familyText = true;
    }
    if (familyText) topics.emplace_back("Familienangaben");
    if (body.empty() && built.savedExtra.empty()) {
      if (built.shortened) noteShortened(k, topics, "");
      return true;
    }
    const db::PersonRecord& rec = records_[k];
    std::string origin =
        "aus der GEDCOM-Datei \"" + data_.fileName + "\" (Person " + data_.persons[k].xref + ")";
    std::string text, heading;
    if (!built.savedExtra.empty()) {
      text = built.savedExtra;
      if (!body.empty()) text += "\n\nWeitere Angaben " + origin + ":\n\n" + body;
    } else {
      // A new file gets the heading every extra-information file of the program has.
      platform::DateTime t = platform::now();
      heading = db::extraHeading(rec, t.day, t.month, t.year);
      text = "Angaben " + origin + ", die nicht in die Felder der Person passen:\n\n" + body;
    }
    std::string bytes = heading + platform::toCrLf(toCp437Marked(text));
    if (bytes.find("<U+") != std::string::npos && built.savedExtra.empty()) {
      bytes += platform::toCrLf(
          "\n(<U+....> steht für ein Zeichen, das GQ nicht darstellen kann; der GEDCOM-Export "
          "schreibt"
          "\nwieder das Zeichen selbst.)\n"_cp);
    }
    std::string name = db::extraDateiName(number(static_cast<int>(k)));
    if (!writeExtra(name, bytes)) return false;
    noteShortened(k, topics, name);
    return true;
  }

  // Keeps an extra-information file for the append: a new file, or the text added below an
  // existing one for the number (in whatever case its name is written).
  bool writeExtra(const std::string& name, const std::string& bytes) {
    auto existing = std::find_if(fileNames_.begin(), fileNames_.end(), [&](const std::string& f) {
      return f.size() == name.size() &&
             std::equal(f.begin(), f.end(), name.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
             });
    });
    if (existing == fileNames_.end()) {
      extraFiles_.push_back({name, bytes});
    } else {
      extraFiles_.push_back({*existing, "\r\n" + bytes});
    }
    return true;
  }

  void noteShortened(std::size_t k, const std::vector<std::string>& topics,
                     const std::string& file) {
    ++result_.shortened;
    std::string line = "  " + personLabel(data_, static_cast<int>(k)) + " " + data_.persons[k].xref;
    if (!file.empty()) line += " -> " + file;
    if (!topics.empty()) {
      line += ": ";
      for (std::size_t i = 0; i < topics.size(); ++i) line += (i ? ", " : "") + topics[i];
    } else {
      line += ": gekürzt";
    }
    shortenedLines_.push_back(line);
  }

  // ---- the report and the messages
  // ----------------------------------------------------------------

  bool writeReport(const std::vector<Fault>& faults) {
    platform::DateTime t = platform::now();
    std::string s = platform::strprintf("GEDCOM-Import vom %02d.%02d.%04d %02d:%02d\n", t.day,
                                        t.month, t.year, t.hour, t.minute);
    s += "Datei: " + path_ + "\n";
    s += std::string("Zeichensatz: ") + charsetName(charset_.charset);
    if (!charset_.declared.empty()) s += " (laut Kopf: " + charset_.declared + ")";
    if (charset_.unknown) s += " - unbekannt, als UTF-8 gelesen";
    s += "\n";
    if (!facts_.version.empty()) s += "GEDCOM-Version: " + facts_.version + "\n";
    if (!facts_.program.empty()) s += "Erzeugt von: " + facts_.program + "\n";
    s += platform::strprintf("Übernommen: %d Personen (Nr. %d bis %d), %d Familien.\n",
                             result_.persons, first_, first_ + result_.persons - 1,
                             result_.families);
    if (!shortenedLines_.empty()) {
      s += "\nPersonen mit gekürzten oder in die Mehr-Info-Datei verschobenen Angaben:\n";
      for (const std::string& l : shortenedLines_) s += l + "\n";
    }
    bool anyLinks = false;
    for (std::size_t k = 0; k < data_.links.size(); ++k) {
      for (const std::string& n : data_.links[k].notes) {
        if (!anyLinks) s += "\nVerbindungen, die nicht gespeichert werden konnten:\n";
        anyLinks = true;
        s += "  " + personLabel(data_, static_cast<int>(k)) + ": " + n + "\n";
      }
    }
    if (!faults.empty()) {
      s += "\nFehler in der Datei (übersprungen):\n";
      for (const Fault& f : faults) {
        s += f.line > 0
                 ? "  Zeile " + std::to_string(f.line) + ": \"" + f.text + "\" - " + f.reason + "\n"
                 : "  " + f.reason + "\n";
      }
      if (faultsLeftOut_ > 0) s += "  ... und " + std::to_string(faultsLeftOut_) + " weitere\n";
    }
    if (brokenLines_ > 0) {
      s += "\n" + std::to_string(brokenLines_) +
           " Zeilen enthielten Bytes, die nicht zum Zeichensatz passen (als Windows-1252 "
           "gelesen).\n";
    }
    std::string others;
    std::vector<std::string> kinds = data_.otherRecords;
    std::sort(kinds.begin(), kinds.end());
    for (std::size_t i = 0; i < kinds.size();) {
      std::size_t j = i;
      while (j < kinds.size() && kinds[j] == kinds[i]) ++j;
      others += (others.empty() ? "" : ", ") + std::to_string(j - i) + " x " + kinds[i] + " (" +
                labelOf(kinds[i]) + ")";
      i = j;
    }
    if (!others.empty()) s += "\nNicht als eigene Datensätze übernommen: " + others + "\n";
    if (!headNote_.empty()) {
      std::string note = headNote_;
      for (std::size_t at = note.find('\n'); at != std::string::npos;
           at = note.find('\n', at + 3)) {
        note.replace(at, 1, "\n  ");
      }
      s += "\nNotiz im Kopf der Datei:\n  " + note + "\n";
    }
    std::string loose;
    for (const auto* map : {&data_.notes, &data_.sources}) {
      std::vector<const std::string*> keys;
      for (const auto& entry : *map) {
        if (referenced_.count(entry.first) == 0) keys.push_back(&entry.first);
      }
      std::sort(keys.begin(), keys.end(),
                [](const std::string* a, const std::string* b) { return *a < *b; });
      for (const std::string* key : keys) renderNode(data_, map->at(*key), 0, 2, loose);
    }
    if (!loose.empty()) s += "\nNotizen und Quellen, auf die keine Person verweist:\n" + loose;
    if (data_.changeDates > 0) {
      s += "\n" + std::to_string(data_.changeDates) +
           " Änderungsdaten des anderen Programms (CHAN) wurden nicht übernommen.\n";
    }
    std::string bytes = platform::toCrLf(toCp437Marked(s));
    return writeReplacing(kReportName, bytes);
  }

  // Writes a file whole under a new name, flushes it and renames it over the old one.
  static bool writeReplacing(const std::string& name, const std::string& bytes) {
    std::string temp = name + ".NEU";
    platform::removeFile(temp);
    platform::File f;
    if (!f.open(temp, platform::OpenMode::CreateNew)) return false;
    bool ok = f.write(bytes.data(), bytes.size()) == static_cast<long>(bytes.size()) && f.sync();
    f.close();
    if (!ok || !platform::renameFile(temp, name)) {
      platform::removeFile(temp);
      return false;
    }
    return true;
  }

  std::string successMessage() const {
    std::string m = platform::strprintf(
        "%d Personen und %d Familien wurden übernommen (Nr. %d bis %d).", result_.persons,
        result_.families, first_, first_ + result_.persons - 1);
    if (result_.shortened > 0) {
      m += platform::strprintf("\nBei %d Personen stehen weitere Angaben in der Mehr-Info-Datei.",
                               result_.shortened);
    }
    m += result_.reportName.empty()
             ? std::string("\nDer Bericht konnte nicht geschrieben werden!")
             : "\nDer Bericht steht in der Datei '" + result_.reportName + "'.";
    return platform::utf8ToCp437(m);
  }

  ImportResult fail(Status s) {
    ImportResult r;
    r.status = s;
    std::string file = cpName(data_.fileName);
    switch (s) {
      case Status::cannotOpen:
        r.message =
            platform::strprintf("Die Datei '%s' kann nicht eröffnet werden!"_cp, file.c_str());
        break;
      case Status::notGedcom:
        r.message = platform::strprintf("Die Datei '%s' ist keine GEDCOM-Datei!"_cp, file.c_str());
        break;
      case Status::truncated:
        r.message = platform::strprintf(
            "Die GEDCOM-Datei '%s' ist unvollständig:\ndie Schlusszeile '0 TRLR' fehlt. Es wurde nichts übernommen."_cp,
            file.c_str());
        break;
      case Status::declined:
        r.message = "Der Import wurde abgebrochen, die Datenbank ist unverändert."_cp;
        break;
      case Status::tooMany:
        r.message = platform::strprintf(
            "Die GEDCOM-Datei enthält %d Personen, die Datenbank kann nur\nnoch %d aufnehmen. Es wurde nichts übernommen."_cp,
            static_cast<int>(data_.persons.size()), db::kMaxPersons - (first_ - 1));
        break;
      case Status::noPersons:
        r.message =
            platform::strprintf("Die GEDCOM-Datei '%s' enthält keine Personen!"_cp, file.c_str());
        break;
      case Status::writeFailed:
        r.message =
            "Die Personen konnten nicht gespeichert werden (Platte voll?).\nDie Datenbank ist unverändert."_cp;
        break;
      case Status::noDatabase:
        r.message = "Die Datenbank 'GQ' ist nicht geöffnet!"_cp;
        break;
      case Status::ok:
        break;
    }
    return r;
  }

  std::string path_;
  Reporter& reporter_;
  ImportData data_;
  HeadFacts facts_;
  CharsetChoice charset_;
  long brokenLines_ = 0;
  std::vector<Fault> faults_, ownFaults_;
  long faultsLeftOut_ = 0;
  int first_ = 1;
  std::vector<db::PersonRecord> records_;
  std::vector<std::string> fileNames_;
  std::vector<db::SideFile> extraFiles_;  // written with the records
  std::vector<std::string> shortenedLines_;
  std::unordered_set<std::string> referenced_;  // every pointer the file uses
  std::string headNote_;
  ImportResult result_;
};

}  // namespace

ImportResult importGedcom(const std::string& path, Reporter& reporter) {
  return Importer(path, reporter).run();
}

bool isProgramFile(std::string_view name) {
  std::string base = upper(baseName(name));
  while (!base.empty() && base.back() == '.') base.pop_back();
  static constexpr const char* kOwn[] = {"GQ",
                                         "GQ.EXE",
                                         "GQEXE.ALT",
                                         "GQNEU",
                                         "GQSAV",
                                         "HELP",
                                         "NAMEN",
                                         "NAMNEU.$",
                                         "GQCONFIG",
                                         "EDITGQ.BAT",
                                         "SAVEBAT.BAT",
                                         "KONTAKTE.DAT",
                                         "GEDIMPORT.TXT",
                                         "GEDIMPORT.TXT.NEU"};
  for (const char* own : kOwn) {
    if (base == own) return true;
  }
  if (base.size() == 5 && base.rfind("GQ_V", 0) == 0 && base[4] >= '1' && base[4] <= '7')
    return true;
  if (base.size() == 12 && base.rfind("PRS", 0) == 0 && base.substr(8) == ".DAT" &&
      std::all_of(base.begin() + 3, base.begin() + 8,
                  [](char c) { return c >= '0' && c <= '9'; })) {
    return true;
  }
  return platform::fileExists("GQ") && platform::sameFile(name, "GQ");
}

}  // namespace gedcom
