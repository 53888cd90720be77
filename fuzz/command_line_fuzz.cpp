// command_line_fuzz.cpp — the command line: the words of argv from the input (one a line, up
// to an empty line; what follows is the file "in.ged" for a GEDCOM import), on a database
// chosen by the first byte, in a folder that also holds a subfolder "sub" with a database of
// its own. Standard output and standard error are caught. Afterwards:
// - the exit status is 0, 1 or 2, and 2 exactly when the parser refuses the words;
// - a wrong command line (2) said why on standard error, wrote nothing on standard output and
//   touched no file;
// - a job that could not be done (1) said why and left every file as it was;
// - a job that was done (0) changed or made only the files it names (the output, the
//   exchange, contacts or GEDCOM file; the import's database, report and extra files), left
//   no work file, and an import kept the old records and added sound ones;
// - a report in UTF-8 (neither --cp437 nor --drucker) is well-formed UTF-8 with LF line ends.
// Words are kept inside the folder: '/' becomes '_' and ".." becomes "._"; like an argument
// of argv a word ends at a zero byte.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "damaged_db.h"
#include "fixture_db.h"
#include "fuzz_support.h"
#include "platform/files.h"
#include "shell/command_line.h"
#include "shell/shell.h"

namespace {

using gqfuzz::expect;
using gqfuzz::Session;
using Files = std::map<std::string, std::string>;
using shell::cli::Job;

namespace fs = std::filesystem;

// Every file of the folder and its subfolders, by its path.
Files everyFile() {
  Files out;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(".", ec); it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (ec) break;
    if (it->is_regular_file(ec)) {
      std::string name = it->path().lexically_relative(".").string();
      out[name] = Session::get(it->path().string());
    }
  }
  return out;
}

// A descriptor that catches what is written to fd (1 or 2) while it is in place.
class Catch {
 public:
  explicit Catch(int fd) : fd_(fd) {
    std::fflush(nullptr);
    saved_ = ::dup(fd);
    mem_ = ::memfd_create("gqfuzz", 0);
    expect(saved_ >= 0 && mem_ >= 0, "cannot catch the output");
    ::dup2(mem_, fd);
  }
  ~Catch() { restore(); }
  std::string restore() {
    if (saved_ < 0) return text_;
    std::fflush(nullptr);
    ::dup2(saved_, fd_);
    ::close(saved_);
    saved_ = -1;
    off_t size = ::lseek(mem_, 0, SEEK_END);
    text_.assign(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    if (size > 0) (void)!::pread(mem_, text_.data(), text_.size(), 0);
    ::close(mem_);
    return text_;
  }

 private:
  int fd_, saved_ = -1, mem_ = -1;
  std::string text_;
};

bool validUtf8(const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    auto b = static_cast<unsigned char>(s[i]);
    int n = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    if (n < 0 || i + static_cast<std::size_t>(n) >= s.size() + (n == 0)) return false;
    for (int k = 1; k <= n; ++k) {
      if ((static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0xC0) != 0x80)
        return false;
    }
    i += static_cast<std::size_t>(n) + 1;
  }
  return true;
}

std::string database(int choice) {
  switch (choice) {
    case 1:
      return {};  // none
    case 2:
      return gqtest::damagedDatabases()[0].bytes;  // a parent cycle
    case 3:
      return gqtest::damagedDatabases()[3].bytes;  // links beyond the file
    case 4:
      return gqtest::damagedDatabases()[5].bytes;  // texts without their terminator
    default:
      return gqtest::soundFamily();
  }
}

std::string keptInside(std::string word) {
  word = word.substr(0, word.find('\0'));  // an argument of argv ends at its first zero
  for (char& c : word) {
    if (c == '/') c = '_';
  }
  for (std::size_t at = word.find(".."); at != std::string::npos; at = word.find("..", at)) {
    word[at + 1] = '_';
  }
  return word;
}

constexpr Job kReportJobs[] = {Job::ancestors,    Job::descendants,    Job::relatives,
                               Job::relationship, Job::statistics,     Job::calendar,
                               Job::missingData,  Job::assignmentList, Job::surnameList,
                               Job::unsortedList, Job::sortedList,     Job::chart};

bool isReport(Job job) {
  for (Job j : kReportJobs) {
    if (j == job) return true;
  }
  return false;
}

// The path of a file the command line names, as a path of the snapshot.
// The file a name given on the command line names, as the program's files are found: trailing
// dots dropped, an existing file of this folder in any case (called in this folder).
std::string named(const std::string& name, const std::string& folder, bool fromFolder) {
  if (name.empty() || name == "-") return {};
  std::string prefix = fromFolder && !folder.empty() && folder != "." ? folder + "/" : "";
  return fs::path(platform::dosName(prefix + name)).lexically_normal().string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gqfuzz::Input in(data, size);
  const int choice = in.byte() % 5;
  std::vector<std::string> words;
  for (int i = 0; i < 14 && !in.empty(); ++i) {
    std::string w = in.until('\n');
    if (w.empty()) break;
    words.push_back(keptInside(w));
  }
  const std::string gedcomFile = in.rest();

  Session session;
  const std::string db = database(choice);
  if (!db.empty()) Session::put("GQ", db);
  fs::create_directory("sub");
  Session::put("sub/GQ", gqtest::soundFamily());
  Session::put("in.ged", gedcomFile);
  Session::put("alt.txt", "ein alter Bericht\n");
  const Files before = everyFile();
  const std::string home = fs::current_path().string();

  const shell::cli::ParseResult parsed = shell::cli::parseCommandLine(words);
  std::vector<std::string> argvWords = words;
  argvWords.insert(argvWords.begin(), "gq");
  std::vector<char*> argv;
  for (std::string& w : argvWords) argv.push_back(w.data());
  argv.push_back(nullptr);

  int rc = -100;
  std::string out, err;
  {
    Catch catchOut(1), catchErr(2);
    gqfuzz::Outcome how = session.run(
        [&] { rc = shell::runCommandLine(static_cast<int>(argvWords.size()), argv.data()); });
    if (how == gqfuzz::Outcome::ended) rc = session.exitCode;
    out = catchOut.restore();
    err = catchErr.restore();
    expect(how != gqfuzz::Outcome::exhausted, "a job waited for a key");
  }
  expect(::chdir(home.c_str()) == 0, "cannot go back to the folder");
  const Files after = everyFile();

  if (parsed.screen || parsed.line.onlyFolder) {
    expect(rc == shell::kStartOnScreen || rc == shell::kStartInFolder || rc == 1,
           "a start on the screen ended with " + std::to_string(rc));
    expect(after == before, "a start on the screen touched a file");
    return 0;
  }
  expect(rc == 0 || rc == 1 || rc == 2, "the exit status is " + std::to_string(rc));
  expect((rc == 2) == !parsed.error.empty(),
         "exit status " + std::to_string(rc) + " for parser error \"" + parsed.error + "\"");
  if (rc == 2) {
    expect(out.empty(), "a wrong command line wrote on standard output");
    expect(err.rfind("gq: ", 0) == 0, "a wrong command line did not say why");
    expect(after == before, "a wrong command line touched a file");
    return 0;
  }
  const shell::cli::CommandLine& c = parsed.line;
  if (c.job == Job::help || c.job == Job::version) {
    expect(rc == 0 && !out.empty() && after == before, "help or version went wrong");
    return 0;
  }
  if (rc == 1) {
    expect(!err.empty(), "a job that could not be done did not say why");
    expect(after == before,
           "a job that could not be done changed a file:" + gqfuzz::differences(before, after));
    return 0;
  }

  // Done: only the files the job names changed.
  const std::string folder = c.folder;
  std::vector<std::string> may;
  if (c.job == Job::exchangeFile || c.job == Job::contacts || c.job == Job::gedcomExport) {
    may.push_back(named(c.argument, folder, false));
  }
  if (isReport(c.job)) may.push_back(named(c.output, folder, false));
  const bool import = c.job == Job::gedcomImport;
  const std::string dbFolder = folder.empty() ? "" : fs::path(folder).lexically_normal().string();
  auto inDbFolder = [&](const std::string& name) {
    return fs::path(dbFolder.empty() || dbFolder == "." ? name : dbFolder + "/" + name)
        .lexically_normal()
        .string();
  };
  for (const auto& [name, bytes] : after) {
    // A work file beside the file it is for; the name the user gave the job may look alike.
    const bool givenName = std::find(may.begin(), may.end(), name) != may.end();
    expect(givenName || (name.find(".neu") == std::string::npos &&
                     name.find(".NEU") == std::string::npos &&
                     name.find(".JRN") == std::string::npos),
           "a work file is left: " + name);
    auto was = before.find(name);
    if (was != before.end() && was->second == bytes) continue;
    bool allowed = std::find(may.begin(), may.end(), name) != may.end();
    if (import) {
      const std::string base = fs::path(name).filename().string();
      allowed = allowed || (fs::path(name).parent_path() == fs::path(inDbFolder("GQ")).parent_path() &&
                            (base == "GQ" || base == "GEDIMPORT.TXT" ||
                             (base.size() == 12 && base.compare(0, 3, "PRS") == 0)));
    }
    expect(allowed, "the job changed " + name);
  }
  for (const auto& [name, bytes] : before) {
    expect(after.count(name) != 0, "the job removed " + name);
  }
  const std::string gq = inDbFolder("GQ");
  if (import && after.count(gq) != 0) {
    const std::string old = before.count(gq) ? before.at(gq) : std::string();
    gqfuzz::expectWholeRecords(old.empty() ? after.at(gq).substr(0, 14) : old, after.at(gq));
    gqfuzz::expectLinksKept(old, after.at(gq));
  }
  if (isReport(c.job) && c.printerType < 0 && !c.cp437) {
    std::string text = out;
    const std::string file = named(c.output, folder, false);
    if (!file.empty()) text = after.count(file) ? after.at(file) : std::string();
    expect(validUtf8(text), "a report in UTF-8 is not UTF-8");
    expect(text.find('\r') == std::string::npos, "a report in UTF-8 has CR line ends");
  }
  return 0;
}
