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

void fail(std::string_view what) {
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
  (void)startFolder();
  if (::chdir(workFolder().c_str()) != 0) fail("cannot enter the working folder");
  emptyFolder();
  platform::resetAllState();
  platform::resetIoFaults();
  platform::DateTime t;
  t.day = 22;
  t.month = 12;
  t.year = 2026;
  t.hour = 10;
  platform::useFakeClock(t);
  platform::setEndHook(&unwind);
  ::setenv("GQ", "XPBR", 1);
  ::unsetenv("GQ_NOMOUSE");
  term.idleLimit = 200;
  if (!tb::ToolboxStart(&term)) fail("the Toolbox does not start");
}

Session::~Session() {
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
