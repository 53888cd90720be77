// tmux_session.h — a real terminal for end-to-end tests: a private tmux server with one
// 80 × 25 pane running the program; keys, text and xterm mouse reports go in, the screen
// text and the exit status come out. Every wait polls with a time-out.
#pragma once

#include <string>
#include <vector>

namespace e2e {

// A fresh empty folder below the system's temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  // The names of the files in the folder, sorted.
  std::vector<std::string> names() const;

 private:
  std::string path_;
};

// The program of this build and the launcher that starts it.
inline const std::string kProgram = GQ_BINARY_DIR "/gqprog";
inline const std::string kLauncher = GQ_SOURCE_DIR "/bin/gq";

// The bytes of a file ("" when it cannot be read).
std::string readFile(const std::string& path);

// Single-quotes a word for the shell that runs a pane's command.
std::string shellQuote(const std::string& word);

class TmuxSession {
 public:
  // True when a tmux program can be run (a missing tmux must fail the test, not skip it).
  static bool available();

  TmuxSession();
  ~TmuxSession();  // kills the private server and removes its socket
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Runs command (a shell command line) in folder inside a new pane, 80 × 25 unless told.
  [[nodiscard]] bool start(const std::string& folder, const std::string& command, int cols = 80,
                           int rows = 25);

  // tmux key names ("Enter", "Escape", "F10", "S-F1", "M-F4", "PPage", …), one after the
  // other; after a lone Escape a short pause keeps it from merging with the next key.
  void sendKeys(const std::vector<std::string>& names);
  void sendText(const std::string& literal);  // typed as it is (UTF-8)
  // Mouse at 0-based screen cell (x, y), in the encoding the program asked the terminal for.
  void clickAt(int x, int y);
  void rightClickAt(int x, int y);
  void moveTo(int x, int y);

  // The screen as text: 25 rows (or the pane's), each ended by '\n', trailing blanks removed.
  std::string capture();
  std::string row(int y);  // one row of a fresh capture
  // Polls the screen until text appears (true) or timeoutMs passes (false).
  [[nodiscard]] bool waitFor(const std::string& text, int timeoutMs = 10000);
  [[nodiscard]] bool waitForRow(int y, const std::string& text, int timeoutMs = 10000);
  // Polls until the screen differs from before (true) or timeoutMs passes (false).
  [[nodiscard]] bool waitForChange(const std::string& before, int timeoutMs = 10000);
  // Polls until text is no longer on the screen.
  [[nodiscard]] bool waitUntilGone(const std::string& text, int timeoutMs = 10000);
  const std::string& lastScreen() const { return last_; }  // the screen the last wait saw
  // Confirms message boxes and help pages (Enter) until the main screen waits for a command:
  // the person window's title ("Person Nummer" or a part of it) and no box asking for a key.
  // False after tries screens, each given waitMs to change.
  [[nodiscard]] bool reachMainScreen(int tries = 40, const std::string& title = "Person Nummer",
                                     int waitMs = 1500);

  // The program's exit status once it has ended; -1 when it still runs after timeoutMs.
  int exitStatus(int timeoutMs = 10000);

  // Makes the window (and so the pane) cols × rows, as a user dragging its edge would.
  void resize(int cols, int rows);
  // A tmux format of the pane ("#{alternate_on}", "#{mouse_all_flag}", "#{pane_tty}" …).
  std::string paneFormat(const std::string& format);
  // The process id of the pane's descendant that runs the program at path (0 when none).
  int processOf(const std::string& path);
  // Several mouse reports written to the program at once (as a busy program finds them):
  // button 0 left press, 3 release, 35 motion, at 0-based cells.
  struct MouseReport {
    int button, x, y;
  };
  void sendMouseReports(const std::vector<MouseReport>& reports);

 private:
  std::string tmux(const std::string& args, int* status = nullptr) const;
  void sendMouse(int button, int x, int y, bool release);
  std::string mouseBytes(int button, int x, int y, bool release);
  bool sgrMouse();
  std::string statusFile() const;

  std::string socketName_;
  std::string confDir_;
  std::string socketPath_;
  bool started_ = false;
  std::string last_;
};

}  // namespace e2e
