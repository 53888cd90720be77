// make_seeds.cpp — writes the seed corpora of the fuzz targets (fuzz/corpus/<target>/) from
// the test fixtures and the shipped data:  build/fuzz/gq_fuzz_seeds fuzz/corpus
// The seeds are kept in the repository; run it again after a fixture changes.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "damaged_db.h"
#include "db/db.h"
#include "exchange/exchange.h"
#include "fixture_db.h"

namespace {

namespace fs = std::filesystem;

fs::path gRoot;

void seed(const std::string& target, const std::string& name, const std::string& bytes) {
  fs::create_directories(gRoot / target);
  std::ofstream(gRoot / target / name, std::ios::binary) << bytes;
}

std::string shipped(const std::string& name) {
  std::ifstream in(std::string(GQ_SOURCE_DIR) + "/data/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string byte(int b) { return std::string(1, static_cast<char>(b)); }

void databaseSeeds() {
  const std::string sound = gqtest::soundFamily();
  for (int script = 0; script < 6; ++script) {
    seed("database", "sound_family_" + std::to_string(script), byte(script) + sound);
  }
  // The free keys: walk to the father, create nothing, list, end.
  seed(
      "database", "sound_family_free",
      byte(0xC0) + byte(6) + byte(3) + byte(27) + byte(36) + byte(27) + byte(37) + byte(0) + sound);
  for (const gqtest::NamedDatabase& d : gqtest::damagedDatabases()) {
    seed("database", d.name + "_walking", byte(1) + d.bytes);
    seed("database", d.name + "_lists", byte(2) + d.bytes);
  }
  std::string header = sound.substr(0, 14);
  seed("database", "header_only", byte(0) + header);
  seed("database", "piece_of_a_record", byte(4) + sound + std::string(100, 'x'));
  std::string nameless = sound;
  for (int i = 0; i < 35; ++i) nameless[14 + static_cast<std::size_t>(i)] = 0;
  seed("database", "nameless_first", byte(0) + nameless);
  std::string counted = sound;
  counted.replace(7, 5, std::string("11,08\0", 5));
  seed("database", "backup_due", byte(0) + counted);
  // Format 7: 443-byte records, NAME at 0, the links where format 8 has them.
  std::string old = header;
  old.replace(7, 5, std::string("0007\0", 5));
  for (int n = 0; n < 2; ++n) {
    std::string r = gqtest::recordBytes({}).substr(0, 443);
    r.replace(0, 10, n == 0 ? "Hans Meier" : "Eva Meier ");
    old += r;
  }
  seed("database", "format_7", byte(0) + old);
}

void configSeeds() {
  const std::string written =
      "EDITOR: vi\n"
      "HAUPTFENSTER: TITEL SCHWARZ AUF GRUEN INHALT GELB AUF BLAU\n"
      "KINDERFENSTER: TITEL WEISS AUF ROT INHALT KELLKOBALT AUF BLAU\n"
      "MUTTERFENSTER: TITEL SCHWARZ AUF GRUEN INHALT GELB AUF BLAU\n"
      "PARTNERFENSTER: TITEL SCHWARZ AUF GRUEN INHALT GELB AUF BLAU\n"
      "VATERFENSTER: TITEL HELLWEISS AUF BRAUN INHALT GELB AUF BLAU\n"
      "NORMAL: 27 64 0 0 0 0\n"
      "SCHMAL: 27 15 0 0 0 0\n"
      "10CPI: 0 0 0 0 0 0\n"
      "17CPI: -1 255 0 0 0 0\n"
      "GANZ_FETT: 27 69 0 0 0 0\n"
      "NICHT_FETT: 27 70 0 0 0 0\n"
      "DRUCKFELDER:  301 302 315 407 \n"
      "DESK: KOBALT AUF SCHWARZ\n";
  seed("config", "written", written);
  std::string crlf;
  for (char c : written) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  seed("config", "crlf", crlf);
  seed("config", "bad_lines",
       "EDITOR: vi\nHAUPTFENSTER: TITEL HELLKOBALT AUF ROT INHALT GELB AUF BLAU\nUnsinn\n"
       "NORMAL: 27\n\nDESK: GELB AUF BLAU\n");
  seed("config", "long_line",
       "EDITOR: " + std::string(200, 'x') + "\nDRUCKFELDER:  302 " + std::string(300, '7') + "\n");
}

void helpSeeds() {
  const std::string help = shipped("HELP");
  seed("help", "shipped_start", byte(3) + help.substr(0, 3000));
  std::size_t tips = help.find("{INFO001}");
  if (tips != std::string::npos) seed("help", "shipped_tips", byte(1) + help.substr(tips, 3000));
  seed("help", "pages",
       byte(0) + "{EINS}Titel\r\n" + std::string(30, 'a') +
           "\r\n+\r\nzwei\r\n$\r\n"
           "{INFO001} Tip\r\nEin Tip.\r\n$\r\n{INFO002}\r\n+\r\n$");
  seed("help", "lf_only", byte(2) + "{A}Eins\nx\ny\n$\n{B}\n$\n");
}

void firstNameSeeds() {
  seed("first_names", "shipped", shipped("NAMEN"));
  seed("first_names", "small", "1 Hans\r\n1 Karl\r\nN Kim\r\nW Anna\r\nW Eva\r\n\x1A");
  seed("first_names", "lf_only", "1 Hans\nW Eva\n");
  seed("first_names", "without_end_mark", "1 Hans\r\nW Eva");
  seed("first_names", "after_end_mark", "1 Hans\r\n\x1AW Eva\r\n");
}

void searchSeeds() {
  const std::string persons = gqtest::soundFamily().substr(14);
  for (const char* text : {"MAIER / 01.02.1900 / BERLIN", "Meier", "M?ier*", "h* M", "/ 01.02.19",
                           "/ / Ber", "Maier"}) {
    seed("search", std::string("text_") + std::to_string(std::string(text).size()),
         byte(text[0] == 'M' ? 1 : 0) + text + byte(0) + persons.substr(0, 4 * 582));
  }
}

void dateSeeds() {
  // width 10, start 0, cell (10, 5), no old text, then the keys.
  auto keys = [](const std::string& k) {
    return byte(0) + byte(1) + byte(10) + byte(5) + byte(0) + k;
  };
  seed("date_editor", "leap_day", keys("29022000"));
  seed("date_editor", "refused_leap_day", keys("29021900"));
  seed("date_editor", "unknown_digits", keys("??.05.18??"));
  seed("date_editor", "gap", keys("10101582"));
  seed("date_editor", "editing",
       byte(0) + byte(4) + byte(10) + byte(5) + "12.03.1890" + byte(0) + byte(3) + byte(3) + "7" +
           byte(1) + byte(6) + "5");
}

void exchangeSeeds() {
  const std::string family = gqtest::soundFamily();
  std::string crlf, lf;
  for (int n = 0; n < 6; ++n) {
    db::PersonRecord r;
    std::memcpy(&r, family.data() + 14 + n * 582, sizeof r);
    std::string line = exchange::formatImportLine(r);
    crlf += line + "\r\n";
    lf += line + "\n";
  }
  // the keys: down, down, Enter (take the third line)
  seed("exchange", "family_take_third", byte(3) + byte(0) + byte(0) + byte(10) + crlf);
  seed("exchange", "family_letter", byte(2) + byte(7) + byte(10) + crlf);
  seed("exchange", "lf_only", byte(1) + byte(10) + lf);
  seed("exchange", "short_line", byte(1) + byte(10) + crlf.substr(0, 300) + "\r\n" + crlf);
  seed("exchange", "no_line_end", byte(0) + crlf.substr(0, 700));
}

std::string fileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The GEDCOM files of the tests and the samples: each as it stands into a sound database;
// the small ones also in the other character sets, into the other databases, and under a
// fault. The four bytes before the text: the form, the database, the fault's kind and count.
void gedcomSeeds() {
  std::vector<fs::path> files;
  for (const char* folder : {"/tests/gedcom/data", "/tests/gedcom/data/samples"}) {
    for (const auto& e : fs::directory_iterator(std::string(GQ_SOURCE_DIR) + folder)) {
      if (e.path().extension() == ".ged") files.push_back(e.path());
    }
  }
  std::sort(files.begin(), files.end());
  int form = 1;
  for (const fs::path& f : files) {
    const std::string text = fileBytes(f);
    const std::string stem = f.stem().string();
    seed("gedcom", stem, byte(0) + byte(0) + byte(0) + byte(0) + text);
    if (text.size() > 12000) continue;
    seed("gedcom", stem + "_form" + std::to_string(form), byte(form) + byte(form % 4) +
                                                              byte(0) + byte(0) + text);
    form = form % 10 + 1;
  }
  const std::string small = fileBytes(std::string(GQ_SOURCE_DIR) + "/tests/gedcom/data/samples/minimal.ged");
  const std::string family = fileBytes(std::string(GQ_SOURCE_DIR) + "/tests/gedcom/data/family-export.ged");
  seed("gedcom", "family_killed", byte(1) + byte(3) + byte(128 + 5) + byte(6) + family);
  seed("gedcom", "family_write_fails", byte(1) + byte(0) + byte(128 + 1) + byte(3) + family);
  seed("gedcom", "family_flush_fails", byte(1) + byte(1) + byte(128 + 3) + byte(1) + family);
  seed("gedcom", "minimal_declined", byte(0) + byte(0x10) + byte(0) + byte(0) + small.substr(0, 120));
}

// A dBASE table of "Ahnen Version 6.0": the header, 42 descriptors (4, 12, 24 and 33 named as
// the conversion checks them), the terminator, records of 917 bytes, the end mark.
std::string ahnenTable(const std::vector<std::string>& records, std::uint32_t count = 0,
                       int headerLength = 32 + 42 * 32 + 1) {
  std::string h(32, '\0');
  h[0] = 0x03;
  auto put = [&](std::size_t at, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) h[at + static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i) & 0xFF);
  };
  put(4, count != 0 ? count : static_cast<std::uint32_t>(records.size()), 4);
  put(8, static_cast<std::uint32_t>(headerLength), 2);
  put(10, 917, 2);
  for (int i = 1; i <= 42; ++i) {
    std::string name = i == 4 ? "VORNAMEN" : i == 12 ? "GEBORT" : i == 24 ? "HORT2" : i == 33 ? "STJAHR" : "FELD" + std::to_string(i);
    std::string d(32, '\0');
    name.copy(d.data(), name.size());
    d[11] = 'C';
    d[16] = 10;
    h += d;
  }
  h += std::string(static_cast<std::size_t>(headerLength - 32 - 42 * 32), '\x0D');
  for (const std::string& r : records) h += r;
  return h + '\x1A';
}

std::string ahnenRecord(const std::string& surname, const std::string& firstNames,
                        const std::string& born) {
  std::string r(917, ' ');
  r.replace(36, surname.size(), surname);
  r.replace(66, firstNames.size(), firstNames);
  r.replace(209, born.size(), born);  // day, month and year: "03071851"
  r.replace(217, 6, "Berlin");
  return r;
}

void dbaseSeeds() {
  const std::vector<std::string> three = {ahnenRecord("Meier", "Johann Georg", "03071851"),
                                          ahnenRecord("M\x81" "ller", "Anna", "  071851"),
                                          ahnenRecord("Schulz", "Otto", "")};
  const std::string table = ahnenTable(three);
  // The flags (an old AHNEN.IMP; "ja" to replacing it), the fault's kind and count.
  seed("dbase", "three", byte(0) + byte(0) + byte(0) + table);
  seed("dbase", "three_replacing", byte(3) + byte(0) + byte(0) + table);
  seed("dbase", "three_kept", byte(1) + byte(0) + byte(0) + table);
  seed("dbase", "unsorted", byte(0) + byte(0) + byte(0) +
                                ahnenTable({three[2], three[0]}));
  seed("dbase", "announces_more", byte(0) + byte(0) + byte(0) + ahnenTable(three, 5));
  seed("dbase", "longer_header", byte(0) + byte(0) + byte(0) + ahnenTable(three, 0, 1640));
  seed("dbase", "cut_last_record", byte(0) + byte(0) + byte(0) + table.substr(0, table.size() - 400));
  seed("dbase", "header_only", byte(0) + byte(0) + byte(0) + ahnenTable({}));
  seed("dbase", "write_fails", byte(3) + byte(128 + 1) + byte(1) + table);
  seed("dbase", "rename_fails", byte(3) + byte(128 + 4) + byte(0) + table);
  seed("dbase", "killed", byte(3) + byte(128 + 5) + byte(1) + table);
  seed("dbase", "read_fails", byte(0) + byte(128 + 0) + byte(2) + table);
}

// The command lines of the tests: the database (0 the family, 1 none, 2 a parent cycle, 3
// links beyond the file, 4 texts without an end), the words one a line, an empty line, the
// file "in.ged".
void commandLineSeeds() {
  const std::string family = fileBytes(std::string(GQ_SOURCE_DIR) + "/tests/gedcom/data/family-export.ged");
  const std::vector<std::vector<std::string>> lines = {
      {"--statistik"},
      {"--db", "sub", "--statistik"},
      {"--db", "fehlt", "--statistik"},
      {"--verwandte", "2"},
      {"--nachfahren", "1"},
      {"--vorfahren", "3", "--ausgabe", "liste.txt"},
      {"--vorfahren=Karl Meier"},
      {"--vorf", "-3"},
      {"--verbindung", "1", "--zu", "4"},
      {"--kalender", "1582"},
      {"--fehlliste", "alle", "--ausgabe", "alt.txt"},
      {"--fehlliste", "1", "--cp437"},
      {"--export", "-"},
      {"--export", "x.imp", "--von", "M", "--bis", "N"},
      {"--kontakte", "k.dat", "--verein", "NF", "--mitglied", "12"},
      {"--gedcom-import", "in.ged"},
      {"--db", "sub", "--gedcom-import", "in.ged"},
      {"--gedcom-export", "a.ged"},
      {"--zuordnungsliste"},
      {"--nachnamenliste", "--von", "M"},
      {"--liste", "ABY"},
      {"--sortiert", "bd", "--absteigend", "--trennlinien"},
      {"--stammbaum", "1", "--felder", "AB"},
      {"--nachfahren", "3", "--drucker", "epson", "--breite", "schmal"},
      {"--statistik", "--ausgabe", "GQ"},
      {"--statistik", "--ausgabe", "sub"},
      {"--verwandte", "Meier", "--klang"},
      {"--version"},
      {"--statistik", "-h"},
      {"--statistik", "--vorfahren", "1"},
      {"--zu", "1"},
      {"--db"},
      {"--breite", "breit", "--statistik"},
      {"--", "--statistik"},
      {"--db", "sub"},
  };
  int n = 0;
  for (const std::vector<std::string>& words : lines) {
    std::string text;
    for (const std::string& w : words) text += w + "\n";
    const bool import = words.size() > 1 && words[words.size() - 2] == "--gedcom-import";
    seed("command_line", "line_" + std::to_string(n), byte(n % 5) + text + "\n" + (import ? family : ""));
    ++n;
  }
}

// Exchange files for the browser: the number of inputs, the inputs, the file.
void importBrowserSeeds() {
  const std::string family = gqtest::soundFamily();
  std::string crlf;
  for (int n = 0; n < 6; ++n) {
    db::PersonRecord r;
    std::memcpy(&r, family.data() + 14 + n * 582, sizeof r);
    crlf += exchange::formatImportLine(r) + "\r\n";
  }
  // Down (0), Enter (7) and "ja" (Enter again); the letter M; End, F1, Home, Esc; a click.
  seed("import_browser", "take_second", byte(4) + byte(0) + byte(7) + byte(7) + byte(7) + crlf);
  seed("import_browser", "letter", byte(4) + byte('m') + byte(7) + byte(7) + byte(7) + crlf);
  seed("import_browser", "pages", byte(5) + byte(5) + byte(6) + byte(4) + byte(2) + byte(8) + crlf);
  seed("import_browser", "click", byte(3) + byte(0xF8) + byte(10) + byte(8) + byte(7) + byte(7) + crlf);
  seed("import_browser", "short_lines", byte(4) + byte(0) + byte(7) + byte(7) + byte(7) + "\xB3" "a\r\n" + crlf);
  seed("import_browser", "no_bar", byte(2) + byte(0) + byte(7) + "kein Balken\r\n" + crlf);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: gq_fuzz_seeds <corpus folder>\n");
    return 2;
  }
  gRoot = argv[1];
  databaseSeeds();
  configSeeds();
  helpSeeds();
  firstNameSeeds();
  searchSeeds();
  dateSeeds();
  exchangeSeeds();
  gedcomSeeds();
  dbaseSeeds();
  commandLineSeeds();
  importBrowserSeeds();
  return 0;
}
