// bench_support.h — what the benchmark files share: the generated 32000-person database in a
// temporary working folder (the program finds its files in the current folder), the scripted
// terminal under the Toolbox, and the list of benchmarks with the label the summary shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "generator.h"
#include "shell/toolbox/headless_terminal.h"

namespace gqbench {

struct Context {
  benchgen::Summary summary;
  std::string folder;         // the working folder holding "GQ" (and "NAMEN")
  std::int64_t fileSize = 0;  // bytes of "GQ"
  tb::HeadlessTerminal* terminal = nullptr;
};
Context& context();

// How a benchmark is judged in the summary.
enum class Kind {
  floor,     // the sequential read every other time is compared with
  fullScan,  // reads every person once: the goal is at most 3 × the floor
  single,    // one small operation
  redraw,    // one redraw of the person view: the goal is well under 1 ms
  report,    // a whole report to a file: at most 3 × (the floor + writing its file once)
  rewriteFloor,  // reading the file and writing it once, flushed
  rewrite,       // reads and rewrites the whole file: the goal is at most 3 × rewriteFloor
};

// Registers fn under name; the summary shows label and judges the result by kind. For a
// report, writeOnce names the benchmark that writes the report's file once. With a budget
// (seconds) the summary also judges the time against it; with compareWith it shows the ratio
// to that benchmark.
void add(const char* name, const char* label, Kind kind, void (*fn)(benchmark::State&),
         const char* writeOnce = nullptr, double budget = 0, const char* compareWith = nullptr);

struct Entry {
  std::string name;
  std::string label;
  Kind kind;
  std::string writeOnce;
  double budget = 0;
  std::string compareWith;
};
const std::vector<Entry>& entries();

// Opens "GQ" through the database module when it is not open yet; false when that failed.
bool ensureDatabaseOpen();
// The same, and when it failed the benchmark is skipped with "openDatabase failed".
bool databaseReady(benchmark::State& state);

// Opens a report file through the output layer without dialogs, narrow, without control
// characters; with sendWidth the width control is sent first, as openOutput does.
bool openNarrowFile(const char* name, bool sendWidth = true);
// Reads the file in 64 KiB blocks once per iteration; size is what a whole read gives. The
// floor every other benchmark is compared with.
void readInBlocks(benchmark::State& state, const char* name, std::int64_t size);
// The file `made` as it stands, written once per iteration the way the output layer writes
// (beside, fsync, rename): the yardstick of a report. Its size in bytes; -1 when the file
// cannot be read or the copy cannot be written (the benchmark is skipped then).
std::int64_t writeCopyOf(benchmark::State& state, const char* made);
// Shows the size of the file a benchmark wrote as its counter "bytes".
void countBytesOf(benchmark::State& state, const char* name);

// The program ended (platform::endProgram) inside a benchmark.
struct ProgramEnded {
  int code;
};

void registerFileBenchmarks();
void registerKekuleBenchmarks();
void registerSearchBenchmarks();
void registerViewBenchmarks();
void registerReportsBenchmarks();
void registerListsBenchmarks();
void registerUpkeepBenchmarks();
void registerExchangeBenchmarks();
void registerStatsBenchmarks();
void registerKinBenchmarks();
void registerGedcomBenchmarks();
void registerCliBenchmarks();
void registerBookBenchmarks();

}  // namespace gqbench
