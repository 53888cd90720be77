// book_bench.cpp — the genealogy book (command 411 without its questions: writeBook with the
// five-generation charts into a file through the output layer) of two persons of the
// generated database, one with about 100 and one with about 300 chapters (ancestors and
// descendants together), so that the time per byte of a small and a large book can be
// compared: the time must grow no faster than the book.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_support.h"
#include "db/db.h"
#include "help/help.h"
#include "output/lists.h"
#include "output/output.h"
#include "platform/files.h"
#include "reports/reports.h"

namespace gqbench {

namespace {

constexpr const char* kBookFile = "BUCH.TXT";
constexpr int kSampleStep = 7;  // persons looked at when choosing the book's person

// The introductions come from the help file, which the program finds in its folder.
bool prepareHelp() {
  static const bool ready = [] {
    std::error_code ec;
    std::filesystem::copy_file(std::string(GQ_SOURCE_DIR) + "/data/HELP", "HELP",
                               std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) return false;
    help::buildHelpIndex();
    return true;
  }();
  return ready;
}

// The person of every kSampleStep-th number whose book has the number of chapters nearest to
// wanted (one per distinct ancestor, the person included, and one per descendant).
int personWithChapters(int wanted) {
  const int n = db::database().nextFree;
  int best = 0, bestDistance = 1 << 30;
  for (int p = 1; p < n; p += kSampleStep) {
    const reports::BookSize size = reports::estimateBook(p);
    const int chapters = size.ancestorEntries + size.indexEntries - 1;
    if (std::abs(chapters - wanted) < bestDistance) {
      bestDistance = std::abs(chapters - wanted);
      best = p;
    }
  }
  return best;
}

void writeBookOf(benchmark::State& state, int person) {
  reports::BookOptions options;
  options.author = "GQ Benchmark";
  options.charts = true;
  options.chartFields.add(output::kSurnameFirstField);
  options.chartFields.add(305);  // Geburtsdatum
  for (auto _ : state) {
    output::OutputRequest request;
    request.fileName = kBookFile;
    if (output::openOutputTo(request) != '0') {
      state.SkipWithError("the book's file cannot be opened");
      break;
    }
    if (reports::writeBook(person, options) != reports::BookEnd::complete) {
      state.SkipWithError("the book was not written whole");
      break;
    }
    if (!output::closeOutputFile()) state.SkipWithError("the book's file was not written");
  }
  platform::File f;
  const double bytes =
      f.open(kBookFile, platform::OpenMode::Read) ? static_cast<double>(f.size()) : 0;
  const reports::BookSize size = reports::estimateBook(person);
  state.counters["person"] = person;
  state.counters["chapters"] = size.ancestorEntries + size.indexEntries - 1;
  state.counters["bytes"] = bytes;
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
  platform::removeFile(kBookFile);
}

void bookOf(benchmark::State& state, int wanted) {
  if (!ensureDatabaseOpen() || !prepareHelp()) {
    state.SkipWithError("the database or the help file cannot be opened");
    return;
  }
  static int small = 0, large = 0;
  int& person = wanted < 200 ? small : large;
  if (person == 0) person = personWithChapters(wanted);
  writeBookOf(state, person);
}

void smallBook(benchmark::State& state) { bookOf(state, 100); }
void largeBook(benchmark::State& state) { bookOf(state, 300); }

}  // namespace

void registerBookBenchmarks() {
  add("book_small", "genealogy book, ~100 chapters with charts, to a file", Kind::single,
      &smallBook);
  add("book_large", "genealogy book, ~300 chapters with charts, to a file", Kind::single,
      &largeBook, nullptr, 0, "book_small");
}

}  // namespace gqbench
