// first_names_fuzz.cpp — the first-name dictionary "NAMEN": loaded as at the start, then an
// unknown first name asked about and learnt as a woman's name. Afterwards the table is within
// its limits, and the file is the old one with exactly the one new line put in: nothing of
// what the user had is lost, and no work file is left.
#include <cstring>
#include <string>

#include "edit/first_names.h"
#include "fuzz_support.h"

namespace {

using gqfuzz::expect;

constexpr const char* kUnknown = "Qwzyx";

void expectTable() {
  const edit::FirstNameState& t = edit::firstNames();
  expect(t.count >= 0 && t.count <= edit::kMaxFirstNames, "the table overflowed");
  for (int i = 0; i < t.count; ++i) {
    const edit::FirstNameEntry& e = t.table[i];
    expect(std::memchr(e.name, 0, sizeof e.name) != nullptr, "a name has no terminator");
  }
}

bool known(const char* name) {
  const edit::FirstNameState& t = edit::firstNames();
  for (int i = 0; i < t.count; ++i) {
    if (std::strcmp(t.table[i].name, name) == 0) return true;
  }
  return false;
}

// The file as the rewrite may end it: the text behind the last line end (up to an end mark
// 0x1A) becomes a line of its own with a line end, and the file ends with the mark.
std::string ended(const std::string& file) {
  std::size_t lastLf = file.rfind('\n');
  std::size_t tailAt = lastLf == std::string::npos ? 0 : lastLf + 1;
  std::string tail = file.substr(tailAt);
  std::size_t mark = tail.find('\x1A');
  std::string text = tail.substr(0, mark);
  std::string end = mark == std::string::npos ? std::string(1, '\x1A') : tail.substr(mark);
  if (!text.empty()) text += text.back() == '\r' ? "\n" : "\r\n";
  return file.substr(0, tailAt) + text + end;
}

// True when after is before (or before ended) with one line "W Qwzyx" and its line end put
// in at the start of a line.
bool oneLineInserted(const std::string& before, const std::string& after) {
  for (const char* end : {"\r\n", "\n"}) {
    const std::string line = std::string("W ") + kUnknown + end;
    for (std::size_t at = after.find(line); at != std::string::npos;
         at = after.find(line, at + 1)) {
      if (at > 0 && after[at - 1] != '\n') continue;
      std::string rest = after.substr(0, at) + after.substr(at + line.size());
      if (rest == before || rest == ended(before)) return true;
    }
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gqfuzz::Session session;
  const std::string file(reinterpret_cast<const char*>(data), size);
  session.put("NAMEN", file);
  expect(session.run([] { edit::loadFirstNames(); }) == gqfuzz::Outcome::returned,
         "loading did not end");
  expectTable();
  if (known(kUnknown)) return 0;

  // " ■ Ist dies ein weiblicher Vorname", merken: ja, also for the other sex: nein.
  session.term.keys({tb::kKeyDown, 13, 13, tb::kKeyUp, 13});
  char name[edit::kNameFieldSize + 1] = {};
  std::strcpy(name, "Qwzyx Meier");
  char sex = 0;
  expect(session.run([&] { sex = edit::sexFromFirstName(name); }) == gqfuzz::Outcome::returned,
         "the questions about the name did not end");
  expect(sex == 'W', "the answer was not taken");
  expectTable();
  expect(!gqfuzz::Session::has("NAMNEU.$"), "the work file was left behind");
  const std::string after = gqfuzz::Session::get("NAMEN");
  expect(after == file || oneLineInserted(file, after),
         "NAMEN is not the old file with the one new line");
  if (after != file && edit::firstNames().count < edit::kMaxFirstNames) {
    expect(known(kUnknown), "the learnt name is not in the table");
  }
  return 0;
}
