// fuzz_support.cpp — the session of a fuzz target: the working folder, the reset program,
// the scripted terminal, the unwinding end.
#include "fuzz_support.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/state_registry.h"
#include "shell/shell.h"

namespace gqfuzz {

namespace fs = std::filesystem;

namespace {

// One folder per fuzzing process, made at the first run and removed at the exit (the name
// is never freed, so that the exit handler can still use it).
const std::string& workFolder() {
  static const std::string* folder = [] {
    auto* name = new std::string((fs::temp_directory_path() / "gqfuzz.XXXXXX").string());
    if (mkdtemp(name->data()) == nullptr) {
      std::perror("mkdtemp");
      std::abort();
    }
    std::atexit([] {
      std::error_code ec;
      if (::chdir("/") == 0) fs::remove_all(*folder, ec);
    });
    return name;
  }();
  return *folder;
}

void emptyFolder() {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(workFolder(), ec)) {
    fs::remove_all(entry.path(), ec);
  }
}

[[noreturn]] void unwind(int code) { throw Session::Ended{code}; }

}  // namespace

Session* gCurrent = nullptr;  // the session of the run, for showing its screens

void fail(std::string_view what) {
  if (gCurrent != nullptr && std::getenv("GQ_FUZZ_SCREENS") != nullptr) {
    std::fprintf(stderr, "%s\n---- the last screen:\n%s", gCurrent->term.seen.c_str(),
                 gCurrent->term.text().c_str());
  }
  std::fprintf(stderr, "\n==== GQ fuzz check failed: %.*s\n", static_cast<int>(what.size()),
               what.data());
  std::fflush(stderr);
  std::abort();
}

// The folder the fuzzer was started in: its corpus paths are relative to it, so every run
// goes back there at its end.
const std::string& startFolder() {
  static const std::string* folder = new std::string(fs::current_path().string());
  return *folder;
}

Session::Session() {
  gCurrent = this;
  (void)startFolder();
  if (::chdir(workFolder().c_str()) != 0) fail("cannot enter the working folder");
  emptyFolder();
  freshState();
  ::setenv("GQ", "XPBR", 1);
  ::unsetenv("GQ_NOMOUSE");
  term.idleLimit = 200;
  if (!tb::ToolboxStart(&term)) fail("the Toolbox does not start");
}

void Session::freshState() {
  platform::resetAllState();
  platform::resetIoFaults();
  platform::DateTime t;
  t.day = 22;
  t.month = 12;
  t.year = 2026;
  t.hour = 10;
  platform::useFakeClock(t);
  platform::setEndHook(&unwind);
}

Session::~Session() {
  gCurrent = nullptr;
  tb::ToolboxStop();
  tb::ToolboxReset();
  platform::setCleanupHook(nullptr);
  platform::resetIoFaults();
  if (::chdir(startFolder().c_str()) != 0) fail("cannot go back to the start folder");
}

Outcome Session::startProgram() {
  static char program[] = "gq";
  char* argv[] = {program, nullptr};
  return run([&] { (void)shell::startUp(1, argv, &term); });
}

void Session::drain() {
  (void)run([&] {
    for (;;) {
      tb::ToolboxEvent e;
      tb::EvtHolen(e);
      if (e.kind == tb::kEvtNone && term.scriptDone()) return;
    }
  });
}

void Session::restart() {
  tb::ToolboxStop();
  tb::ToolboxReset();
  freshState();
  if (!tb::ToolboxStart(&term)) fail("the Toolbox does not start again");
}

std::map<std::string, std::string> Session::files() {
  std::map<std::string, std::string> out;
  for (const std::string& name : names()) {
    if (has(name)) out[name] = get(name);
  }
  return out;
}

FaultPlan FaultPlan::from(std::uint8_t kindByte, std::uint8_t nByte, int range) {
  FaultPlan f;
  // Half of the inputs run without a fault.
  static constexpr Kind kKinds[] = {read, write, diskFull, flush, rename, kill};
  if (kindByte < 128) return f;
  f.kind = kKinds[(kindByte - 128) % 6];
  f.n = 1 + nByte % range;
  return f;
}

void FaultPlan::arm() {
  platform::IoFaults& f = platform::ioFaults();
  switch (kind) {
    case none:
      break;
    case read:
      armedAt_ = f.failReadAt = f.reads + n;
      break;
    case write:
      armedAt_ = f.failWriteAt = f.writes + n;
      break;
    case diskFull:
      f.diskFull = true;
      armedAt_ = f.failWriteAt = f.writes + n;
      break;
    case flush:
      armedAt_ = f.failSyncAt = f.syncs + n;
      break;
    case rename:
      armedAt_ = f.failRenameAt = f.renames + n;
      break;
    case kill:
      f.crash = [] { throw Session::Ended{kKilled}; };
      armedAt_ = f.crashAt = f.changes + n;
      break;
  }
}

bool FaultPlan::hit() const {
  const platform::IoFaults& f = platform::ioFaults();
  switch (kind) {
    case none:
      return false;
    case read:
      return f.reads >= armedAt_;
    case write:
    case diskFull:
      return f.writes >= armedAt_;
    case flush:
      return f.syncs >= armedAt_;
    case rename:
      return f.renames >= armedAt_;
    case kill:
      return f.crashAt == 0;  // the file layer disarms the hook when it calls it
  }
  return false;
}

const char* FaultPlan::name() const {
  static constexpr const char* kNames[] = {"none",  "read",   "write", "disk full",
                                           "flush", "rename", "kill"};
  return kNames[kind];
}

std::string differences(const std::map<std::string, std::string>& a,
                        const std::map<std::string, std::string>& b) {
  std::string out;
  auto sizeOf = [](const std::map<std::string, std::string>& f, const std::string& name) {
    auto it = f.find(name);
    return it == f.end() ? std::string("-") : std::to_string(it->second.size());
  };
  std::map<std::string, int> names;
  for (const auto& [name, bytes] : a) names[name] = 0;
  for (const auto& [name, bytes] : b) names[name] = 0;
  for (const auto& [name, unused] : names) {
    auto x = a.find(name), y = b.find(name);
    if (x != a.end() && y != b.end() && x->second == y->second) continue;
    out += " " + name + " (" + sizeOf(a, name) + " / " + sizeOf(b, name) + ")";
  }
  return out;
}

void Session::put(const std::string& name, std::string_view bytes) {
  std::ofstream(name, std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));
}

std::string Session::get(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool Session::has(const std::string& name) {
  std::error_code ec;
  return fs::is_regular_file(name, ec);
}

std::vector<std::string> Session::names() {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(".", ec)) {
    out.push_back(entry.path().filename().string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace gqfuzz
