// tmux_session.cpp — drives a private tmux server for the end-to-end tests through the
// tmux command line (popen); the socket and the config live only as long as the session.
#include "tmux_session.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace e2e {

namespace fs = std::filesystem;

namespace {

constexpr int kPollMs = 20;

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

std::string makeTempDir(const char* prefix) {
  std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

// Runs a shell command line; its standard output, and its exit status in *status.
std::string runCommand(const std::string& command, int* status) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    if (status != nullptr) *status = -1;
    return out;
  }
  char buf[4096];
  std::size_t n = 0;
  while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
  int rc = pclose(pipe);
  if (status != nullptr) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  return out;
}

std::string hexBytes(const std::string& bytes) {
  std::string out;
  char b[4];
  for (unsigned char c : bytes) {
    std::snprintf(b, sizeof b, "%02x", c);
    if (!out.empty()) out += ' ';
    out += b;
  }
  return out;
}

std::string trimRight(const std::string& s) {
  std::size_t end = s.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

}  // namespace

// ---- TempFolder ---------------------------------------------------------------------------

TempFolder::TempFolder() : path_(makeTempDir("gqe2e-dir-")) {}

TempFolder::~TempFolder() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

std::vector<std::string> TempFolder::names() const {
  std::vector<std::string> out;
  for (const auto& entry : fs::directory_iterator(path_)) {
    out.push_back(entry.path().filename().string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::string shellQuote(const std::string& word) {
  std::string out = "'";
  for (char c : word) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

// ---- TmuxSession --------------------------------------------------------------------------

bool TmuxSession::available() {
  int status = -1;
  runCommand("tmux -V >/dev/null 2>&1", &status);
  return status == 0;
}

TmuxSession::TmuxSession() {
  static std::atomic<int> counter{0};
  socketName_ = "gqe2e-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
  confDir_ = makeTempDir("gqe2e-conf-");
  std::ofstream conf(confDir_ + "/tmux.conf");
  // remain-on-exit belongs in the config: set later, a fast exit would be lost.
  conf << "set -g remain-on-exit on\n"
          "set -g status off\n"
          "set -g default-terminal tmux-256color\n";
}

TmuxSession::~TmuxSession() {
  if (started_) {
    tmux("kill-server");
    std::error_code ec;
    if (!socketPath_.empty()) fs::remove(socketPath_, ec);
  }
  std::error_code ec;
  fs::remove_all(confDir_, ec);
}

std::string TmuxSession::tmux(const std::string& args, int* status) const {
  std::string command = "tmux -L " + shellQuote(socketName_) + " -f " +
                        shellQuote(confDir_ + "/tmux.conf") + " " + args + " 2>/dev/null";
  return runCommand(command, status);
}

bool TmuxSession::start(const std::string& folder, const std::string& command, int cols,
                        int rows) {
  // tmux drops what a pane wrote just before its process ended: a shell stays behind the
  // program, notes its exit status in a file and waits until the server goes.
  std::string line = "cd " + shellQuote(folder) + " && " + command + "; echo $? > " +
                     shellQuote(statusFile()) + "; exec tmux -L " + shellQuote(socketName_) +
                     " wait-for gqe2e-never";
  int status = -1;
  tmux("new-session -d -x " + std::to_string(cols) + " -y " + std::to_string(rows) + " -s t " +
           shellQuote(line),
       &status);
  if (status != 0) return false;
  started_ = true;
  socketPath_ = tmux("display -p -t t '#{socket_path}'");
  while (!socketPath_.empty() && (socketPath_.back() == '\n' || socketPath_.back() == ' ')) {
    socketPath_.pop_back();
  }
  return true;
}

void TmuxSession::sendKeys(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    tmux("send-keys -t t " + shellQuote(name));
    // Escape followed at once by a key reads as Alt + that key.
    if (name == "Escape") sleepMs(100);
  }
}

void TmuxSession::sendText(const std::string& literal) {
  tmux("send-keys -t t -l " + shellQuote(literal));
}

bool TmuxSession::sgrMouse() {
  std::string flag = tmux("display -p -t t '#{mouse_sgr_flag}'");
  return !flag.empty() && flag[0] == '1';
}

// button: 0 left, 2 right, 35 motion without a button.
void TmuxSession::sendMouse(int button, int x, int y, bool release) {
  tmux("send-keys -t t -H " + hexBytes(mouseBytes(button, x, y, release)));
}

void TmuxSession::sendMouseReports(const std::vector<MouseReport>& reports) {
  std::string bytes;
  for (const MouseReport& r : reports) bytes += mouseBytes(r.button, r.x, r.y, r.button == 3);
  tmux("send-keys -t t -H " + hexBytes(bytes));
}

std::string TmuxSession::mouseBytes(int button, int x, int y, bool release) {
  std::string bytes;
  if (sgrMouse()) {
    bytes = "\033[<" + std::to_string(button) + ";" + std::to_string(x + 1) + ";" +
            std::to_string(y + 1) + (release ? "m" : "M");
  } else {
    int code = release ? 3 : button;
    bytes = "\033[M";
    bytes += static_cast<char>(32 + code);
    bytes += static_cast<char>(33 + x);
    bytes += static_cast<char>(33 + y);
  }
  return bytes;
}

void TmuxSession::clickAt(int x, int y) {
  sendMouse(0, x, y, false);
  sendMouse(0, x, y, true);
}

void TmuxSession::rightClickAt(int x, int y) {
  sendMouse(2, x, y, false);
  sendMouse(2, x, y, true);
}

void TmuxSession::moveTo(int x, int y) { sendMouse(35, x, y, false); }

std::string TmuxSession::capture() {
  std::string text = tmux("capture-pane -p -t t");
  std::istringstream in(text);
  std::string out, line;
  for (int y = 0; y < 25; ++y) {
    if (!std::getline(in, line)) line.clear();
    out += trimRight(line) + "\n";
  }
  last_ = out;
  return out;
}

std::string TmuxSession::row(int y) {
  std::istringstream in(capture());
  std::string line;
  for (int i = 0; i <= y && std::getline(in, line); ++i) {
  }
  return line;
}

bool TmuxSession::waitFor(const std::string& text, int timeoutMs) {
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (capture().find(text) != std::string::npos) return true;
    if (std::chrono::steady_clock::now() >= until) return false;
    sleepMs(kPollMs);
  }
}

bool TmuxSession::waitForRow(int y, const std::string& text, int timeoutMs) {
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (row(y).find(text) != std::string::npos) return true;
    if (std::chrono::steady_clock::now() >= until) return false;
    sleepMs(kPollMs);
  }
}

bool TmuxSession::waitForChange(const std::string& before, int timeoutMs) {
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (capture() != before) return true;
    if (std::chrono::steady_clock::now() >= until) return false;
    sleepMs(kPollMs);
  }
}

bool TmuxSession::reachMainScreen(int tries, const std::string& title, int waitMs) {
  for (int i = 0; i < tries; ++i) {
    std::string s = capture();
    bool waiting = s.find("Drücken Sie jetzt") != std::string::npos ||
                   s.find("<─┘=Eingabe") != std::string::npos;
    if (!waiting && s.find(title) != std::string::npos) return true;
    if (waiting) sendKeys({"Enter"});
    (void)waitForChange(s, waitMs);
  }
  return false;
}

bool TmuxSession::waitUntilGone(const std::string& text, int timeoutMs) {
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (capture().find(text) == std::string::npos) return true;
    if (std::chrono::steady_clock::now() >= until) return false;
    sleepMs(kPollMs);
  }
}

int TmuxSession::exitStatus(int timeoutMs) {
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    std::ifstream file(statusFile());
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (!text.empty() && text.back() == '\n') return std::atoi(text.c_str());
    // Should the shell behind the program be gone too, the pane's own status tells.
    std::istringstream in(tmux("display -p -t t '#{pane_dead} #{pane_dead_status}'"));
    int dead = 0, status = -1;
    if (in >> dead && dead == 1 && in >> status) return status;
    if (std::chrono::steady_clock::now() >= until) return -1;
    if (dead == 1) tmux("run-shell true");  // tmux sometimes misses the child's end
    sleepMs(kPollMs);
  }
}

void TmuxSession::resize(int cols, int rows) {
  tmux("resize-window -t t -x " + std::to_string(cols) + " -y " + std::to_string(rows));
}

std::string TmuxSession::paneFormat(const std::string& format) {
  std::string out = tmux("display -p -t t " + shellQuote(format));
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

int TmuxSession::processOf(const std::string& path) {
  std::string target = fs::weakly_canonical(path).string();
  std::vector<int> todo{std::atoi(paneFormat("#{pane_pid}").c_str())};
  while (!todo.empty()) {
    int pid = todo.back();
    todo.pop_back();
    if (pid <= 0) continue;
    std::error_code ec;
    std::string dir = "/proc/" + std::to_string(pid);
    if (fs::read_symlink(dir + "/exe", ec).string() == target) return pid;
    std::ifstream children(dir + "/task/" + std::to_string(pid) + "/children");
    int child = 0;
    while (children >> child) todo.push_back(child);
  }
  return 0;
}

std::string TmuxSession::statusFile() const { return confDir_ + "/status"; }

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace e2e
