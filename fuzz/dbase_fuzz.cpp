// dbase_fuzz.cpp — the conversion of the dBASE file "AHNEN.DBF" of "Ahnen Version 6.0" into an
// exchange file, as the user runs it: the name prompt, the question about an existing
// "AHNEN.IMP", the status box, the messages. The first byte of the input says whether an
// AHNEN.IMP is there and how the question is answered, the next two choose a fault of the
// file layer, the rest is AHNEN.DBF. Afterwards:
// - AHNEN.DBF and every other file are as they were; nothing half-written is left beside them
//   (but a work file after a kill);
// - AHNEN.IMP is as it was, or whole: one line of 595 characters and CR LF for each whole
//   record the table's header announces, every line one the import reads; then it is the
//   import file, and only then;
// - when it stayed as it was though the user wanted it, the user was told why.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "exchange/ahnen_conversion.h"
#include "exchange/exchange.h"
#include "fuzz_support.h"
#include "platform/files.h"
#include "help/help.h"

namespace {

using gqfuzz::expect;
using gqfuzz::FaultPlan;
using gqfuzz::Session;
using Files = std::map<std::string, std::string>;

constexpr const char* kOldImport = "\xB3old line\r\n";

// What tells the user that no exchange file was written.
constexpr const char* kTold[] = {
    "kann nicht eröffnet werden", "Die Datei ist nicht lesbar!",
    "konnte nicht bis zum Ende gelesen werden", "Platte / Diskette voll!",
    "Kein Platz mehr", "nicht geschrieben", "nicht angelegt"};

// The lines of a written exchange file; each must read as a line of 28 fields.
void expectWholeExchangeFile(const std::string& bytes, std::uint32_t lines) {
  constexpr std::size_t kLine = exchange::kLineLength + 2;
  expect(bytes.size() == lines * kLine, "AHNEN.IMP holds " + std::to_string(bytes.size()) +
                                            " bytes for " + std::to_string(lines) + " records");
  for (std::size_t at = 0; at < bytes.size(); at += kLine) {
    expect(static_cast<unsigned char>(bytes[at]) == exchange::kBar &&
               static_cast<unsigned char>(bytes[at + kLine - 3]) == exchange::kBar &&
               bytes.compare(at + kLine - 2, 2, "\r\n") == 0,
           "a line of AHNEN.IMP does not begin and end as a line");
  }
  help::FileReader reader;
  expect(reader.open("AHNEN.IMP") == 0, "AHNEN.IMP does not open");
  for (std::uint32_t i = 0; i < lines; ++i) {
    db::PersonRecord r{};
    expect(exchange::parseImportLine(reader, r) == exchange::LineCheck::accepted,
           "line " + std::to_string(i + 1) + " of AHNEN.IMP is refused by the import");
  }
  expect(reader.atEnd(), "AHNEN.IMP goes on after its lines");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gqfuzz::Input in(data, size);
  const std::uint8_t how = in.byte();
  const bool existing = (how & 1) != 0;
  const bool replace = (how & 2) != 0;
  const std::uint8_t kindByte = in.byte(), nByte = in.byte();
  FaultPlan fault = FaultPlan::from(kindByte, nByte, 24);
  const std::string table = in.rest();

  Session session;
  Session::put("AHNEN.DBF", table);
  Session::put("GQ", "the database, never touched");
  if (existing) Session::put("AHNEN.IMP", kOldImport);
  const Files before = Session::files();

  session.term.key(tb::kKeyEnter);  // the name as it stands: AHNEN.DBF
  if (existing && !replace) session.term.keys({tb::kKeyDown, tb::kKeyEnter});  // " ■ nein"
  for (int i = 0; i < 8; ++i) session.term.key(tb::kKeyEnter);  // " ■ ja" and the messages
  session.term.keep = true;
  fault.arm();
  const gqfuzz::Outcome outcome = session.run([] { exchange::convertAhnen(); });
  const bool killed = outcome == gqfuzz::Outcome::ended && session.exitCode == gqfuzz::kKilled;
  expect(outcome != gqfuzz::Outcome::ended || killed, "the conversion ended the program");
  platform::resetIoFaults();
  const std::string importName = exchange::importFileName();
  if (std::getenv("GQ_FUZZ_SHOW") != nullptr) std::fprintf(stderr, "%s", session.term.seen.c_str());
  session.restart();  // every file closed, as at the next start
  const Files after = Session::files();

  exchange::AhnenLayout layout;
  const bool readable =
      exchange::checkAhnenHead(table, static_cast<std::int64_t>(table.size()), layout) ==
      exchange::AhnenCheck::good;
  expect(!readable || layout.whole == 0 ||
             (layout.whole <= layout.announced &&
              layout.firstRecord + static_cast<std::int64_t>(layout.whole) *
                                       exchange::kAhnenRecordSize <=
                  static_cast<std::int64_t>(table.size())),
         "the layout counts records the file does not hold");

  for (const auto& [name, bytes] : after) {
    if (name == "AHNEN.IMP") continue;
    auto was = before.find(name);
    if (was != before.end()) {
      expect(was->second == bytes, name + " was changed");
    } else {
      expect(killed && name.find(".neu") != std::string::npos, name + " is left behind");
    }
  }
  for (const auto& [name, bytes] : before) expect(after.count(name) != 0, name + " is gone");

  auto was = before.find("AHNEN.IMP");
  auto is = after.find("AHNEN.IMP");
  const bool asBefore =
      was == before.end() ? is == after.end() : is != after.end() && is->second == was->second;
  if (!asBefore) {
    expect(is != after.end(), "the old AHNEN.IMP is gone");
    expect(readable, "a table that is not readable became an exchange file");
    expectWholeExchangeFile(is->second, layout.whole);
    expect(killed || importName == "AHNEN.IMP", "the new AHNEN.IMP is not the import file");
  } else {
    expect(importName != "AHNEN.IMP", "AHNEN.IMP is the import file though it was not written");
    const bool declined = existing && !replace;
    if (!declined && !killed) {
      bool told = false;
      for (const char* t : kTold) told = told || session.term.saw(t);
      expect(told, "no exchange file was written and the user was not told");
    }
  }
  return 0;
}
