// bench_main.cpp — runs the GQ benchmarks: generates the 32000-person database once into a
// temporary folder, works there on a scripted terminal, and after the benchmarks prints one
// table with each operation's time and its ratio to one sequential read of the file.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench_support.h"
#include "db/db.h"
#include "output/output.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/replacing_file.h"
#include "shell/toolbox/toolbox.h"

namespace gqbench {

namespace {

std::vector<Entry> gEntries;
Context gContext;

[[noreturn]] void throwOnEnd(int code) { throw ProgramEnded{code}; }

struct Result {
  double seconds = 0;  // real time per operation
  std::string error;
};

// Keeps every benchmark's time per operation besides the usual console lines.
class CollectingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration) continue;
      Result r;
      r.seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      if (run.error_occurred) r.error = run.error_message;
      results[run.run_name.function_name] = r;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, Result> results;
};

std::string timeText(double seconds) {
  char text[32];
  if (seconds >= 1e-3) {
    std::snprintf(text, sizeof text, "%9.3f ms", seconds * 1e3);
  } else {
    std::snprintf(text, sizeof text, "%9.3f us", seconds * 1e6);
  }
  return text;
}

double timeOf(const CollectingReporter& reporter, Kind kind, const char* name = nullptr) {
  for (const Entry& e : entries()) {
    auto found = reporter.results.find(e.name);
    bool wanted = name != nullptr ? e.name == name : e.kind == kind;
    if (wanted && found != reporter.results.end() && found->second.error.empty()) return found->second.seconds;
  }
  return 0;
}

// One line per benchmark: time per operation, the ratio to the sequential read (the floor),
// the ratio to reading every person with db::readPerson, and the goal where one applies.
void printSummary(const CollectingReporter& reporter) {
  const Context& c = context();
  double floor = timeOf(reporter, Kind::floor);
  double scan = timeOf(reporter, Kind::fullScan, "read_every_person");
  double rewriteFloor = timeOf(reporter, Kind::rewriteFloor);
  std::printf("\nGQ on %d persons (%.1f MB, %d generations)\n", c.summary.persons,
              double(c.fileSize) / 1e6, c.summary.generations);
  std::printf("%-52s %12s %8s %8s  %s\n", "operation", "time/op", "x seq", "x scan", "goal");
  std::printf("%s\n", std::string(96, '-').c_str());
  for (const Entry& e : entries()) {
    auto found = reporter.results.find(e.name);
    if (found == reporter.results.end()) {
      std::printf("%-52s %12s\n", e.label.c_str(), "not run");
      continue;
    }
    const Result& r = found->second;
    if (!r.error.empty()) {
      std::printf("%-52s %12s  (%s)\n", e.label.c_str(), "skipped", r.error.c_str());
      continue;
    }
    auto ratioText = [](double t, double against) {
      char text[16] = "     n/a";
      if (against > 0) std::snprintf(text, sizeof text, "%8.2f", t / against);
      return std::string(text);
    };
    const char* goal = "";
    if (e.kind == Kind::fullScan && floor > 0) {
      goal = r.seconds <= 3.0 * floor ? "<= 3x seq: met" : "<= 3x seq: MISSED";
    }
    if (e.kind == Kind::redraw) goal = r.seconds < 1e-3 ? "< 1 ms: met" : "< 1 ms: MISSED";
    std::string reportGoal;
    if (e.kind == Kind::report && floor > 0) {
      double write = timeOf(reporter, Kind::single, e.writeOnce.c_str());
      double limit = 3.0 * (floor + write);
      char text[96];
      std::snprintf(text, sizeof text, "<= 3x (seq + write) = %.1f ms: %s", limit * 1e3,
                    r.seconds <= limit ? "met" : "MISSED");
      reportGoal = text;
      goal = reportGoal.c_str();
    }
    if (e.kind == Kind::floor) goal = "(the floor)";
    if (e.kind == Kind::rewriteFloor) goal = "(the rewrite floor)";
    if (e.kind == Kind::rewrite && rewriteFloor > 0) {
      goal = r.seconds <= 3.0 * rewriteFloor ? "<= 3x rewrite: met" : "<= 3x rewrite: MISSED";
    }
    std::string goalText = goal;
    if (e.budget > 0) {
      char text[64];
      std::snprintf(text, sizeof text, "< %g s: %s", e.budget, r.seconds < e.budget ? "met" : "MISSED");
      goalText = text;
    }
    if (!e.compareWith.empty()) {
      double against = timeOf(reporter, Kind::single, e.compareWith.c_str());
      if (against > 0) {
        char text[64];
        std::snprintf(text, sizeof text, "%s%.1fx %s", goalText.empty() ? "" : ", ", r.seconds / against,
                      e.compareWith.c_str());
        goalText += text;
      }
    }
    std::printf("%-52s %12s %s %s  %s\n", e.label.c_str(), timeText(r.seconds).c_str(),
                ratioText(r.seconds, floor).c_str(), ratioText(r.seconds, scan).c_str(), goalText.c_str());
  }
  std::printf("x seq: time / one sequential read of the file; x scan: time / db::readPerson of every person\n");
}

bool prepareFolder() {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::random_device seed;
  std::filesystem::path folder = base / ("gq_bench_" + std::to_string(seed()));
  if (!std::filesystem::create_directories(folder, ec)) return false;
  gContext.folder = folder.string();
  std::string names = std::string(GQ_SOURCE_DIR) + "/data/NAMEN";
  if (std::filesystem::exists(names)) {
    std::filesystem::copy_file(names, folder / "NAMEN", ec);
  }
  std::filesystem::current_path(folder, ec);
  if (ec) return false;
  benchgen::Options options;  // 32000 persons, seed 1
  options.namesPath = "NAMEN";
  benchgen::Database database = benchgen::generate(options);
  gContext.summary = database.summary;
  if (!benchgen::writeDatabase(database, "GQ", platform::now())) return false;
  gContext.fileSize = static_cast<std::int64_t>(std::filesystem::file_size(folder / "GQ", ec));
  return true;
}

}  // namespace

Context& context() { return gContext; }

void add(const char* name, const char* label, Kind kind, void (*fn)(benchmark::State&),
         const char* writeOnce, double budget, const char* compareWith) {
  gEntries.push_back({name, label, kind, writeOnce != nullptr ? writeOnce : "", budget,
                      compareWith != nullptr ? compareWith : ""});
  benchmark::RegisterBenchmark(name, fn)->UseRealTime()->Unit(benchmark::kMicrosecond);
}

const std::vector<Entry>& entries() { return gEntries; }

bool ensureDatabaseOpen() {
  if (db::databaseOpen()) return true;
  try {
    return db::openDatabase();
  } catch (const ProgramEnded&) {
    return false;
  }
}

bool databaseReady(benchmark::State& state) {
  if (ensureDatabaseOpen()) return true;
  state.SkipWithError("openDatabase failed");
  return false;
}

bool openNarrowFile(const char* name, bool sendWidth) {
  output::OutputRequest request;
  request.fileName = name;
  request.printWidth = output::kNarrow;
  request.sendWidth = sendWidth;
  return output::openOutputTo(request) == '0';
}

void readInBlocks(benchmark::State& state, const char* name, std::int64_t size) {
  std::vector<char> buffer(64 * 1024);
  for (auto _ : state) {
    platform::File file;
    if (!file.open(name, platform::OpenMode::Read)) {
      state.SkipWithError((std::string(name) + " cannot be opened").c_str());
      break;
    }
    std::int64_t total = 0;
    unsigned sum = 0;
    for (long got; (got = file.read(buffer.data(), buffer.size())) > 0;) {
      total += got;
      sum += static_cast<unsigned char>(buffer[0]);
    }
    benchmark::DoNotOptimize(sum);
    if (total != size) state.SkipWithError("short read");
  }
  state.SetBytesProcessed(state.iterations() * size);
}

void countBytesOf(benchmark::State& state, const char* name) {
  platform::File f;
  if (f.open(name, platform::OpenMode::Read)) {
    state.counters["bytes"] = static_cast<double>(f.size());
  }
}

std::int64_t writeCopyOf(benchmark::State& state, const char* made) {
  std::string bytes;
  if (!platform::readWholeFile(made, bytes)) {
    state.SkipWithError((std::string(made) + " cannot be read").c_str());
    return -1;
  }
  for (auto _ : state) {
    platform::ReplacingFile file;
    if (!file.open("bench_kopie.txt") || !file.write(bytes.data(), bytes.size()) ||
        !file.commit()) {
      state.SkipWithError("the copy cannot be written");
      return -1;  // leaving the loop, as after a break
    }
  }
  return static_cast<std::int64_t>(bytes.size());
}

}  // namespace gqbench

int main(int argc, char** argv) {
  using namespace gqbench;
  std::filesystem::path started = std::filesystem::current_path();
  if (!prepareFolder()) {
    std::fprintf(stderr, "gq_bench: cannot prepare the database in %s\n", gContext.folder.c_str());
    return 1;
  }
  std::printf("database: %s/GQ, %d persons, founder %d, walk base %d, 16 children: %d\n",
              gContext.folder.c_str(), gContext.summary.persons, gContext.summary.founder,
              gContext.summary.kekuleBase, gContext.summary.sixteenChildren);
  platform::setEndHook(&throwOnEnd);
  tb::HeadlessTerminal terminal;
  gContext.terminal = &terminal;
  int rc = 0;
  if (!tb::ToolboxStart(&terminal)) {
    std::fprintf(stderr, "gq_bench: the Toolbox did not start\n");
    rc = 1;
  } else {
    registerFileBenchmarks();
    registerKekuleBenchmarks();
    registerSearchBenchmarks();
    registerViewBenchmarks();
    registerReportsBenchmarks();
    registerListsBenchmarks();
    registerUpkeepBenchmarks();
    registerExchangeBenchmarks();
    registerStatsBenchmarks();
    registerKinBenchmarks();
    registerGedcomBenchmarks();
    registerCliBenchmarks();
    registerBookBenchmarks();
    benchmark::Initialize(&argc, argv);
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    printSummary(reporter);
    db::closeDatabase();
    tb::ToolboxStop();
  }
  std::error_code ec;
  std::filesystem::current_path(started, ec);
  std::filesystem::remove_all(gContext.folder, ec);
  return rc;
}
