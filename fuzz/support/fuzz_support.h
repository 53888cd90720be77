// fuzz_support.h — what every fuzz target shares: one run of GQ inside the fuzzer's process
// (a private working folder emptied before each run, all module state reset, a fixed clock,
// the headless terminal with a scripted user, the program's end unwinding back to the
// target), and the checks a target makes afterwards: a failed check prints what did not hold
// and aborts, so that the fuzzer keeps the input.
//   fuzz_support.cpp   Session, expect, the working folder
//   database_rules.cpp the rules of a sound database file, read from its bytes alone
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "shell/toolbox/headless_terminal.h"

namespace gqfuzz {

// Prints "what" with the target's name and aborts (the fuzzer saves the input).
[[noreturn]] void fail(std::string_view what);
inline void expect(bool holds, std::string_view what) {
  if (!holds) fail(what);
}

// How a run of the program ended.
enum class Outcome {
  returned,   // the function came back
  ended,      // the program ended (exit code in Session::exitCode)
  exhausted,  // the scripted user had no more input: the step budget is used up
};

// The headless terminal, which can also keep the text of every screen it shows (so that a
// message is seen even when a later key closed it). While it keeps them it hands over one
// input at a time, as a user types, so that the program shows its screen before each one.
class Terminal : public tb::HeadlessTerminal {
 public:
  bool keep = false;
  std::string seen;
  void show(const tb::Frame& frame) override {
    HeadlessTerminal::show(frame);
    if (keep) seen += text();
  }
  tb::RawInput poll(int timeoutMs) override {
    if (keep && delivered_ && timeoutMs == 0) {
      delivered_ = false;
      return tb::RawInput{};
    }
    tb::RawInput in = HeadlessTerminal::poll(timeoutMs);
    delivered_ = in.type != tb::RawInput::None;
    return in;
  }
  bool saw(std::string_view utf8) const { return seen.find(utf8) != std::string::npos; }

 private:
  bool delivered_ = false;
};

class Session {
 public:
  // Empties the working folder, resets every module, starts the Toolbox on term with the
  // fake clock at 22.12.2026 10:00:00 and GQ=XPBR set, as the launcher does.
  Session();
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  Terminal term;
  int exitCode = -1;

  // Runs body, catching the program's end and the end of the script.
  template <typename F>
  Outcome run(F&& body) {
    try {
      body();
    } catch (const Ended& e) {
      exitCode = e.code;
      return Outcome::ended;
    } catch (const tb::ScriptExhausted&) {
      return Outcome::exhausted;
    }
    return Outcome::returned;
  }
  // Starts the whole program (shell::startUp) with argv {"gq"}.
  Outcome startProgram();
  // Throws away the input that the last run left unread, in the script and in the Toolbox.
  void drain();
  // A new program on the same folder, as after the program was killed: every module reset,
  // the Toolbox started again on a new script; the files stay.
  void restart();

  // Files of the working folder, by their exact names.
  static void put(const std::string& name, std::string_view bytes);
  static std::string get(const std::string& name);  // "" when missing
  static bool has(const std::string& name);
  static std::vector<std::string> names();  // sorted
  static std::map<std::string, std::string> files();  // every file with its bytes

  struct Ended {
    int code;
  };

 private:
  static void freshState();  // every module reset, the fake clock, the unwinding end
};

// One fault of the file layer along a run: the Nth read, write, write on a full disk, flush or
// rename failing from now on, or the program killed (Session::Ended with code 137) before its
// Nth change to a file. Taken from two bytes of the input; most inputs get none.
struct FaultPlan {
  enum Kind { none, read, write, diskFull, flush, rename, kill };
  Kind kind = none;
  long n = 0;
  // kind from the first byte (none for most values), n = 1 + the second byte % range.
  static FaultPlan from(std::uint8_t kindByte, std::uint8_t nByte, int range = 64);
  void arm();         // arms the fault, counting from the file layer's counters now
  bool hit() const;   // the fault came
  const char* name() const;

 private:
  long armedAt_ = 0;
};
constexpr int kKilled = 137;

// The files in which two snapshots of a folder differ, for a failure's message.
std::string differences(const std::map<std::string, std::string>& a,
                        const std::map<std::string, std::string>& b);

// The input as a string, and a reader that takes it apart piece by piece.
class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size)
      : bytes_(reinterpret_cast<const char*>(data), size) {}
  bool empty() const { return at_ >= bytes_.size(); }
  std::uint8_t byte(std::uint8_t fallback = 0) {
    return at_ < bytes_.size() ? static_cast<std::uint8_t>(bytes_[at_++]) : fallback;
  }
  // Up to n bytes; fewer at the end.
  std::string take(std::size_t n) {
    std::string out = bytes_.substr(std::min(at_, bytes_.size()), n);
    at_ += out.size();
    return out;
  }
  // The bytes up to the next separator (which is skipped), or all that is left.
  std::string until(char separator) {
    std::size_t end = bytes_.find(separator, at_);
    std::string out = bytes_.substr(std::min(at_, bytes_.size()), end - std::min(at_, end));
    at_ = end == std::string::npos ? bytes_.size() : end + 1;
    return out;
  }
  std::string rest() { return take(std::string::npos); }

 private:
  std::string bytes_;
  std::size_t at_ = 0;
};

// ---- the database file, read from its bytes with offsets of its own -------------------------
namespace field {
constexpr int NAME = 0, GESCHLECHT = 55, MUTTER = 162, VATER = 164, PARTNR = 166, KINDER = 298;
}
constexpr std::size_t kHeader = 14;
constexpr std::size_t kRecord = 582;

int wholeRecords(const std::string& file);
std::string recordOf(const std::string& file, int n);  // 582 bytes of record n (1-based)
int wordAt(const std::string& record, int offset);
// The numbers a record links to: VATER, MUTTER, 3 partners, 16 children (0 = none).
struct Links {
  int vater = 0, mutter = 0;
  int partners[3] = {};
  int children[16] = {};
};
Links linksOf(const std::string& record);

// The first broken rule of the links, or "" when they are sound: every link is 0 or a
// person of the file other than the record itself; a father and a mother list the child,
// a partner lists the partner back, a child has the parent as father or mother.
std::string linkProblem(const std::string& file);
// The persons record n links to (as parent, partner or child), and n itself.
std::vector<int> familyOf(const std::string& file, int n);

// The rules for what a run may do to "GQ" (before → after): the size is the header and whole
// records (the same size, or whole records from the old whole ones up); links sound before
// stay sound; every record outside `mayChange` and below the old end is byte for byte as it
// was, but for the order of its partners and children (which the person view sorts).
void expectWholeRecords(const std::string& before, const std::string& after);
void expectLinksKept(const std::string& before, const std::string& after);
void expectOnlyChanged(const std::string& before, const std::string& after,
                       const std::vector<int>& mayChange, std::string_view what);

std::string describeRecord(int n);
// The record with its children sorted and its partners (each with the data of that
// marriage) sorted, the slots without a partner empty.
std::string inOneOrder(const std::string& record);

}  // namespace gqfuzz
