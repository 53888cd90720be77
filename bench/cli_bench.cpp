// cli_bench.cpp — the command line as a whole process on the 32000-person base: "gq
// --statistik" with its output to /dev/null (start, opening the database, the report, the
// end), beside the same report in this process (statistics_all_null), and "gq --version"
// alone, which is what starting and ending a process costs.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "bench_support.h"
#include "db/db.h"

extern char** environ;

namespace gqbench {

namespace {

const std::string kProgram = GQ_BINARY_DIR "/gqprog";

// Runs the program with the arguments in the bench folder, standard output to /dev/null;
// its exit status, or -1.
int runProgram(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  std::vector<std::string> words = args;
  words.insert(words.begin(), kProgram);
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, kProgram.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void measure(benchmark::State& state, const std::vector<std::string>& args) {
  db::closeDatabase();  // the program takes the database's lock itself
  for (auto _ : state) {
    if (runProgram(args) != 0) {
      state.SkipWithError("gqprog failed");
      break;
    }
  }
}

void statisticsProcess(benchmark::State& state) { measure(state, {"--statistik"}); }
void versionProcess(benchmark::State& state) { measure(state, {"--version"}); }

}  // namespace

void registerCliBenchmarks() {
  add("cli_version_process", "gq --version as a process (start and end alone)", Kind::single,
      &versionProcess);
  add("cli_statistics_process", "gq --statistik >/dev/null as a whole process", Kind::single,
      &statisticsProcess, nullptr, 0.01, "statistics_all_null");
}

}  // namespace gqbench
