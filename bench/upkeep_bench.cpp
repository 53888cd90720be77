// upkeep_bench.cpp — the whole-file rewrites of the database: the floor (reading the file and
// writing it once, flushed), the database check of every person with its dialogs answered by
// the scripted terminal, and the upgrade of the same persons from a format-7 file.
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.h"
#include "db/db.h"
#include "db/upkeep/upkeep.h"
#include "edit/first_names.h"
#include "platform/files.h"
#include "shell/dialogs/dialogs.h"
#include "shell/toolbox/toolbox.h"

namespace gqbench {

namespace {

constexpr std::size_t kBlockBytes = 64 * 1024;
constexpr int kFormat7Size = 443;
constexpr const char* kUpgradeFolder = "upgrade";

// Reads "GQ" in 64 KiB blocks and writes every block to a new file, flushed at the end: the
// least a program does that rewrites the whole file.
void readAndWriteOnce(benchmark::State& state) {
  std::vector<char> buffer(kBlockBytes);
  for (auto _ : state) {
    platform::File in;
    platform::File out;
    if (!in.open("GQ", platform::OpenMode::Read) ||
        !out.open("GQCOPY", platform::OpenMode::CreateTruncate)) {
      state.SkipWithError("GQ or its copy cannot be opened");
      break;
    }
    std::int64_t total = 0;
    for (long got; (got = in.read(buffer.data(), buffer.size())) > 0;) {
      if (out.write(buffer.data(), static_cast<std::size_t>(got)) != got) break;
      total += got;
    }
    bool synced = out.sync();
    out.close();
    if (total != context().fileSize || !synced) state.SkipWithError("short copy");
  }
  platform::removeFile("GQCOPY");
  state.SetBytesProcessed(state.iterations() * context().fileSize);
}

// Command 410 answered as a user does: ja to the question, a key for the closing message. The
// copy of the last run is removed outside the timing, so that no further question comes.
void checkEveryPerson(benchmark::State& state) {
  if (!databaseReady(state)) return;
  edit::loadFirstNames();
  ui::services().showHelp = nullptr;
  tb::HeadlessTerminal& term = *context().terminal;
  for (auto _ : state) {
    state.PauseTiming();
    platform::removeFile("GQSAV");
    term.keys({tb::kKeyUp, tb::kKeyUp, tb::kKeyEnter, tb::kKeyEnter});
    state.ResumeTiming();
    try {
      upkeep::datenbankPruefen(upkeep::CheckStart::menu);
    } catch (const tb::ScriptExhausted&) {
      state.SkipWithError("the check asked more than scripted (a repair or an unknown name)");
      break;
    }
    if (!term.scriptDone()) {
      state.SkipWithError("the check ended early");
      break;
    }
  }
  platform::removeFile("GQSAV");
  state.SetBytesProcessed(state.iterations() * context().fileSize);
}

// The generated persons as a format-7 file: the first 443 bytes of every record.
std::string formatSevenFile() {
  std::string file;
  if (!platform::readWholeFile("GQ", file) || file.size() < 14) return {};
  std::string old = file.substr(0, 14);
  old.replace(7, 5, std::string("0007") + '\0');
  for (std::size_t at = 14; at + db::kRecordSize <= file.size(); at += db::kRecordSize) {
    old += file.substr(at, kFormat7Size);
  }
  return old;
}

// The upgrade chain from format 7 in a folder of its own; writing the old file back between
// runs is not timed.
void upgradeFromFormatSeven(benchmark::State& state) {
  const std::string old = formatSevenFile();
  std::error_code ec;
  std::filesystem::path home = std::filesystem::current_path(ec);
  std::filesystem::create_directory(kUpgradeFolder, ec);
  std::filesystem::current_path(kUpgradeFolder, ec);
  if (old.empty() || ec) {
    state.SkipWithError("the format-7 file cannot be made");
    std::filesystem::current_path(home, ec);
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    platform::removeFile("gq_v7");
    bool written = platform::writeWholeFile("GQ", old);
    state.ResumeTiming();
    if (!written || !db::formatAnpassen(7)) {
      state.SkipWithError("the upgrade failed");
      break;
    }
  }
  std::filesystem::current_path(home, ec);
  std::filesystem::remove_all(kUpgradeFolder, ec);
  state.SetBytesProcessed(state.iterations() * context().fileSize);
}

}  // namespace

void registerUpkeepBenchmarks() {
  add("read_write_once", "read the whole file and write it once (flushed)", Kind::rewriteFloor,
      &readAndWriteOnce);
  add("check_every_person", "database check (410) of every person, with GQSAV", Kind::rewrite,
      &checkEveryPerson);
  add("upgrade_format_7", "upgrade of the persons from format 7 to 8", Kind::rewrite,
      &upgradeFromFormatSeven);
}

}  // namespace gqbench
