// gedcom_fuzz.cpp — the GEDCOM import in every character set. The first byte of the input
// chooses how its GEDCOM text is stored: as it stands, or with its header's CHAR line set to
// UTF-8 (with or without a byte-order mark), UNICODE in UTF-16 of either byte order (with or
// without a mark), ANSEL, ANSI, ASCII or IBMPC; the second the database it goes into and the
// answer to the question about faulty lines; the third and fourth a fault of the file layer.
// Afterwards:
// - a refused or failed import left every file exactly as it was;
// - a successful one kept the old records byte for byte and added whole records whose links
//   stay among them and are mutual, every text ended within its field; the extra files it
//   wrote belong to the new persons; nothing half-written is left;
// - the same text in UTF-8 and in UTF-16 (either order, with or without a mark) or with a
//   byte-order mark gives the same database and extra files;
// - under a fault the files are as before or as the run without the fault left them (after a
//   kill, once the next start has undone what was half done).
#include <cstring>
#include <map>
#include <string>

#include "damaged_db.h"
#include "db/db.h"
#include "exchange/gedcom/gedcom.h"
#include "fixture_db.h"
#include "fuzz_support.h"
#include "platform/files.h"

namespace {

using gqfuzz::expect;
using gqfuzz::FaultPlan;
using gqfuzz::Session;
using Files = std::map<std::string, std::string>;

enum Variant {
  asItStands,
  utf8,
  utf8Bom,
  utf16le,
  utf16be,
  ansel,
  ansi,
  ascii,
  ibmpc,
  utf16leNoMark,
  utf16beNoMark,
  kVariants
};

const char* charName(int v) {
  switch (v) {
    case utf8:
    case utf8Bom:
      return "UTF-8";
    case utf16le:
    case utf16be:
    case utf16leNoMark:
    case utf16beNoMark:
      return "UNICODE";
    case ansel:
      return "ANSEL";
    case ansi:
      return "ANSI";
    case ascii:
      return "ASCII";
    case ibmpc:
      return "IBMPC";
  }
  return "";
}

// The text with the value of the "1 CHAR" line of its header set (or such a line put after the
// first line when the header has none).
std::string withCharLine(const std::string& text, const char* value) {
  const std::string line = std::string("1 CHAR ") + value;
  std::size_t at = 0;
  for (int lines = 0; at < text.size() && lines < 200; ++lines) {
    std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string::npos) end = text.size();
    if (lines > 0 && text.compare(at, 2, "0 ") == 0) break;  // the header ends
    if (text.compare(at, 7, "1 CHAR ") == 0) return text.substr(0, at) + line + text.substr(end);
    at = end + 1;
  }
  std::size_t first = text.find_first_of("\r\n");
  if (first == std::string::npos) return text + "\n" + line + "\n";
  return text.substr(0, first) + "\n" + line + text.substr(first);
}

// Whether the text is well-formed UTF-8 (no surrogates, nothing above U+10FFFF).
bool validUtf8(const std::string& s, std::vector<char32_t>* points = nullptr) {
  for (std::size_t i = 0; i < s.size();) {
    auto b = static_cast<unsigned char>(s[i]);
    int n = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    if (n < 0 || i + static_cast<std::size_t>(n) >= s.size()) return false;
    char32_t c = n == 0 ? b : b & (0x3F >> n);
    for (int k = 1; k <= n; ++k) {
      auto t = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((t & 0xC0) != 0x80) return false;
      c = (c << 6) | (t & 0x3F);
    }
    static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (c < kLeast[n] || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) return false;
    if (points != nullptr) points->push_back(c);
    i += static_cast<std::size_t>(n) + 1;
  }
  return true;
}

std::string utf16(const std::vector<char32_t>& points, bool little) {
  std::string out;
  auto unit = [&](unsigned u) {
    char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
    out += little ? std::string{lo, hi} : std::string{hi, lo};
  };
  for (char32_t c : points) {
    if (c >= 0x10000) {
      unit(0xD800 + ((c - 0x10000) >> 10));
      unit(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      unit(static_cast<unsigned>(c));
    }
  }
  return out;
}

// The file bytes of a variant; "" when the text cannot be stored so (UTF-16 needs UTF-8).
bool encode(int variant, const std::string& text, std::string& file) {
  if (variant == asItStands) {
    file = text;
    return true;
  }
  std::string t = withCharLine(text, charName(variant));
  std::vector<char32_t> points;
  switch (variant) {
    case utf8Bom:
      file = "\xEF\xBB\xBF" + t;
      return true;
    case utf16le:
    case utf16be:
    case utf16leNoMark:
    case utf16beNoMark: {
      if (!validUtf8(t, &points)) return false;
      const bool little = variant == utf16le || variant == utf16leNoMark;
      const bool mark = variant == utf16le || variant == utf16be;
      file = (mark ? utf16({0xFEFF}, little) : std::string()) + utf16(points, little);
      // Without a mark the reader knows UTF-16 only by the first character, "0".
      return mark || t.compare(0, 1, "0") == 0;
    }
    default:
      file = t;
      return true;
  }
}

class Answer : public gedcom::Reporter {
 public:
  explicit Answer(bool skip) : skip_(skip) {}
  bool skipFaults(const std::vector<gedcom::Fault>&) override { return skip_; }

 private:
  bool skip_;
};

// The databases an import goes into.
enum Database { sound, fresh, damaged, soundWithExtraFile, kDatabases };

std::string databaseBytes(int d) {
  switch (d) {
    case fresh:
      return gqtest::databaseBytes({gqtest::FixturePerson{}});  // only its empty person 1
    case damaged:
      return gqtest::damagedDatabases()[0].bytes;  // a parent cycle
    default:
      return gqtest::soundFamily();
  }
}

struct Run {
  gedcom::ImportResult result;
  Files files;
  bool killed = false;
};

// One import of file into a database, with a fault; the folder afterwards (after a kill, once
// the next start has undone what the dead program left half done).
Run importOnce(const std::string& file, int database, bool skip, FaultPlan fault) {
  Session session;
  Session::put("GQ", databaseBytes(database));
  if (database == soundWithExtraFile) Session::put("PRS00007.dat", "Alte Notizen\r\n");
  Session::put("IN.GED", file);
  Run run;
  expect(session.run([] { (void)db::openDatabase(); }) == gqfuzz::Outcome::returned,
         "the database does not open");
  Answer answer(skip);
  fault.arm();
  gqfuzz::Outcome how =
      session.run([&] { run.result = gedcom::importGedcom("IN.GED", answer); });
  run.killed = how == gqfuzz::Outcome::ended && session.exitCode == gqfuzz::kKilled;
  expect(how == gqfuzz::Outcome::returned || run.killed, "the import did not come back");
  platform::resetIoFaults();
  if (run.killed) {
    session.restart();
    for (int i = 0; i < 4; ++i) session.term.key(tb::kKeyEnter);  // the message of the undo
    (void)session.run([] { (void)db::openDatabase(); });
  }
  db::closeDatabase();
  run.files = Session::files();
  return run;
}

bool isExtraFileName(const std::string& name, int& number) {
  if (name.size() != 12 || name.compare(0, 3, "PRS") != 0 || name.compare(8, 4, ".dat") != 0)
    return false;
  number = 0;
  for (std::size_t i = 3; i < 8; ++i) {
    if (name[i] < '0' || name[i] > '9') return false;
    number = number * 10 + (name[i] - '0');
  }
  return true;
}

// The new records first .. last link only among themselves, and mutually.
void expectNewLinksSound(const std::string& gq, int first, int last) {
  auto inside = [&](int n) { return n >= first && n <= last; };
  for (int n = first; n <= last; ++n) {
    const gqfuzz::Links l = gqfuzz::linksOf(gqfuzz::recordOf(gq, n));
    auto lists = [](const int* slots, int count, int who) {
      for (int i = 0; i < count; ++i) {
        if (slots[i] == who) return true;
      }
      return false;
    };
    auto check = [&](int other, const char* what) {
      expect(other == 0 || (inside(other) && other != n),
             gqfuzz::describeRecord(n) + " links as " + what + " to " + std::to_string(other) +
                 ", outside the new persons");
    };
    check(l.vater, "father");
    check(l.mutter, "mother");
    if (l.vater != 0) {
      expect(lists(gqfuzz::linksOf(gqfuzz::recordOf(gq, l.vater)).children, 16, n),
             gqfuzz::describeRecord(n) + ": the father does not list the child");
    }
    if (l.mutter != 0) {
      expect(lists(gqfuzz::linksOf(gqfuzz::recordOf(gq, l.mutter)).children, 16, n),
             gqfuzz::describeRecord(n) + ": the mother does not list the child");
    }
    for (int p : l.partners) {
      check(p, "partner");
      if (p != 0) {
        expect(lists(gqfuzz::linksOf(gqfuzz::recordOf(gq, p)).partners, 3, n),
               gqfuzz::describeRecord(n) + ": a partner does not list it back");
      }
    }
    for (int c : l.children) {
      check(c, "child");
      if (c != 0) {
        const gqfuzz::Links child = gqfuzz::linksOf(gqfuzz::recordOf(gq, c));
        expect(child.vater == n || child.mutter == n,
               gqfuzz::describeRecord(n) + ": a child has other parents");
      }
    }
  }
}

void expectTextsEnded(const std::string& record, int n) {
  for (const gqtest::TextField& f : gqtest::textFields()) {
    expect(record.find('\0', static_cast<std::size_t>(f.offset)) <
               static_cast<std::size_t>(f.offset + f.size),
           gqfuzz::describeRecord(n) + ": a text fills its field at " + std::to_string(f.offset) +
               " without a terminator");
  }
  const char sex = record[gqfuzz::field::GESCHLECHT];
  expect(sex == 0 || sex == '1' || sex == 'W', gqfuzz::describeRecord(n) + ": an unknown sex");
}

// What must hold after a run without a fault.
void expectSound(const Files& before, const Run& run, int database) {
  for (const auto& [name, bytes] : run.files) {
    expect(name.find(".NEU") == std::string::npos && name.find(".neu") == std::string::npos &&
               name != "GQ.JRN",
           "a work file is left: " + name);
  }
  if (run.result.status != gedcom::Status::ok) {
    expect(run.files == before, "a refused import changed the files");
    expect(!run.result.message.empty(), "a refused import says nothing");
    return;
  }
  const std::string& old = before.at("GQ");
  const std::string& gq = run.files.at("GQ");
  const int first = run.result.firstPerson;
  const int persons = run.result.persons;
  expect(persons > 0, "an import without persons succeeded");
  expect(first == (database == fresh ? 1 : gqfuzz::wholeRecords(old) + 1),
         "the first new person has the number " + std::to_string(first));
  expect(gq.size() == gqfuzz::kHeader + gqfuzz::kRecord * static_cast<std::size_t>(first - 1 + persons),
         "GQ holds " + std::to_string(gq.size()) + " bytes after " + std::to_string(persons) +
             " new persons");
  expect(gq.compare(0, 12, old, 0, 12) == 0, "the import changed the header's date or format");
  // The header's count is written at the program's end; a start counts the records anyway.
  for (int n = 1; n < first; ++n) {
    expect(gqfuzz::recordOf(gq, n) == gqfuzz::recordOf(old, n),
           "the import changed the old " + gqfuzz::describeRecord(n));
  }
  for (int n = first; n < first + persons; ++n) expectTextsEnded(gqfuzz::recordOf(gq, n), n);
  expectNewLinksSound(gq, first, first + persons - 1);
  if (gqfuzz::linkProblem(old).empty()) {
    const std::string p = gqfuzz::linkProblem(gq);
    expect(p.empty(), "the links are not sound after the import: " + p);
  }
  for (const auto& [name, bytes] : run.files) {
    auto was = before.find(name);
    if (was != before.end() && was->second == bytes) continue;
    int number = 0;
    if (name == "GQ" || name == gedcom::kReportName) continue;
    expect(isExtraFileName(name, number), "the import wrote " + name);
    expect(number >= first && number < first + persons,
           "the import wrote the extra file of " + gqfuzz::describeRecord(number));
    if (was != before.end()) {
      expect(bytes.compare(0, was->second.size(), was->second) == 0,
             "the import changed what " + name + " held");
    }
  }
  for (const auto& [name, bytes] : before) {
    expect(run.files.count(name) != 0, "the import removed " + name);
  }
  expect(run.files.count(gedcom::kReportName) == (run.result.reportName.empty() ? 0u : 1u),
         "the report is not where the result says");
}

// The files without the report (whose first lines name the file and its character set), its
// work file and the GEDCOM file itself.
Files withoutReport(Files f) {
  f.erase(gedcom::kReportName);
  f.erase(std::string(gedcom::kReportName) + ".NEU");
  f.erase("IN.GED");
  return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gqfuzz::Input in(data, size);
  const int variant = in.byte() % kVariants;
  const std::uint8_t how = in.byte();
  const int database = how % kDatabases;
  const bool skip = (how & 0x10) == 0;
  const std::uint8_t kindByte = in.byte(), nByte = in.byte();
  const FaultPlan fault = FaultPlan::from(kindByte, nByte, 40);
  const std::string text = in.rest();
  std::string file;
  if (!encode(variant, text, file)) return 0;

  const Files before = [&] {
    Session session;
    Session::put("GQ", databaseBytes(database));
    if (database == soundWithExtraFile) Session::put("PRS00007.dat", "Alte Notizen\r\n");
    Session::put("IN.GED", file);
    return Session::files();
  }();
  const Run plain = importOnce(file, database, skip, FaultPlan{});
  expectSound(before, plain, database);

  if (fault.kind != FaultPlan::none) {
    const Run faulted = importOnce(file, database, skip, fault);
    const bool asBefore = faulted.files == before;
    bool complete = faulted.files == plain.files;
    // A report that could not be written is said in the closing message (or the program was
    // killed while it wrote it): the persons are in.
    if (!complete && (faulted.killed || (faulted.result.status == gedcom::Status::ok &&
                                         faulted.result.reportName.empty()))) {
      complete = withoutReport(faulted.files) == withoutReport(plain.files);
    }
    expect(asBefore || complete,
           std::string("under a ") + fault.name() + " fault at " + std::to_string(fault.n) +
               " the files are neither as before nor complete: as before" +
               gqfuzz::differences(before, faulted.files) + "; complete" +
               gqfuzz::differences(plain.files, faulted.files));
    if (!faulted.killed && !complete) {
      expect(faulted.result.status != gedcom::Status::ok && !faulted.result.message.empty(),
             "an import that changed nothing says it succeeded");
    }
    return 0;
  }

  // The same text in another form of Unicode gives the same database and extra files. A text
  // that begins with U+FEFF itself is another text behind a mark than without one.
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) return 0;
  if (variant == utf8Bom || variant == utf16le || variant == utf16be ||
      variant == utf16leNoMark || variant == utf16beNoMark) {
    std::string same;
    if (!encode(utf8, text, same)) return 0;
    const Run other = importOnce(same, database, skip, FaultPlan{});
    expect(other.result.status == plain.result.status,
           "UTF-8 and its other forms end differently");
    expect(withoutReport(other.files) == withoutReport(plain.files),
           "UTF-8 and its other forms give different persons");
  }
  return 0;
}
