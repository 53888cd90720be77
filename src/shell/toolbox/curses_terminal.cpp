// curses_terminal.cpp — the ncursesw backend: shows the virtual PC screen on a real terminal
// (CP437 as Unicode, PC colours as curses pairs), reads keys and the xterm mouse as PC input.
// The only file of the program that includes curses; it redraws only rows that changed.
// While it waits for input it also acts on signals: SIGTERM, SIGINT and SIGHUP restore the
// terminal and end the program with 128 + the signal; Ctrl+Z or SIGTSTP suspend the whole
// job and every terminal mode comes back on resume. A terminal made smaller than 80 × 25
// shows a notice (input is dropped) until it is large enough again.
#define NCURSES_WIDECHAR 1
#include "shell/toolbox/curses_terminal.h"

#include <curses.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <deque>
#include <string>
#include <thread>
#include <vector>

#include "platform/cp437.h"
#include "platform/process.h"
#include "platform/signals.h"
#include "shell/toolbox/curses_keys.h"

#undef lines  // term.h names terminfo capabilities as macros
#undef columns

namespace tb {

namespace k = keys;
static_assert(k::kCursesDown == KEY_DOWN && k::kCursesUp == KEY_UP && k::kCursesLeft == KEY_LEFT &&
              k::kCursesRight == KEY_RIGHT && k::kCursesHome == KEY_HOME &&
              k::kCursesBackspace == KEY_BACKSPACE && k::kCursesF0 == KEY_F0 &&
              k::kCursesDc == KEY_DC && k::kCursesIc == KEY_IC && k::kCursesNpage == KEY_NPAGE &&
              k::kCursesPpage == KEY_PPAGE && k::kCursesEnter == KEY_ENTER &&
              k::kCursesBtab == KEY_BTAB && k::kCursesEnd == KEY_END);

namespace {

constexpr const char* kMouseAllMotionOn = "\033[?1003h";
constexpr const char* kMouseAllMotionOff = "\033[?1003l";
constexpr const char* kAskFor80x25 = "\033[8;25;80t";
constexpr int kCtrlZ = 26;
// A wait for input is cut into slices, so that a signal noted during the wait is acted on
// soon (a signal usually cuts the slice short as well).
constexpr int kSliceMs = 200;

// Curses colour of each PC colour 0..7 (black, blue, green, cyan, red, magenta, brown, grey).
constexpr short kPcToCurses[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                  COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

enum class ColourMode { Mono, Eight, Sixteen };

struct Style {
  attr_t attrs = A_NORMAL;
  short pair = 0;
};

// Columns and rows of the terminal on stdout; false when it is no terminal.
bool terminalSize(int& cols, int& rows) {
  winsize ws{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0) return false;
  cols = ws.ws_col;
  rows = ws.ws_row;
  return true;
}

void writeRaw(const char* seq) {
  std::fflush(stdout);
  std::size_t left = std::strlen(seq);
  while (left > 0) {
    ssize_t n = ::write(STDOUT_FILENO, seq, left);
    if (n <= 0) return;
    seq += n;
    left -= static_cast<std::size_t>(n);
  }
}

// A terminfo string capability; nullptr when the terminal has none.
const char* capability(const char* name) {
  const char* s = tigetstr(const_cast<char*>(name));
  if (s == nullptr || s == reinterpret_cast<char*>(-1) || s[0] == 0) return nullptr;
  return s;
}

int putToStdout(int c) { return std::putchar(c); }

// The words of text in lines of at most width cells (a longer word is cut).
std::vector<std::wstring> wrapWords(const std::wstring& text, int width) {
  std::vector<std::wstring> lines;
  std::wstring line;
  int used = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(L' ', at);
    if (end == std::wstring::npos) end = text.size();
    std::wstring word = text.substr(at, end - at);
    at = end + 1;
    while (static_cast<int>(word.size()) > width) {
      if (used > 0) lines.push_back(line);
      lines.push_back(word.substr(0, static_cast<std::size_t>(width)));
      word.erase(0, static_cast<std::size_t>(width));
      line.clear();
      used = 0;
    }
    int need = static_cast<int>(word.size()) + (used > 0 ? 1 : 0);
    if (used > 0 && used + need > width) {
      lines.push_back(line);
      line.clear();
      used = 0;
      need = static_cast<int>(word.size());
    }
    if (used > 0) line += L' ';
    line += word;
    used += need;
  }
  if (used > 0) lines.push_back(line);
  return lines;
}

void useUtf8Locale() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

// Makes sure the terminal shows at least 80 × 25 cells, asking it to grow when it is smaller.
bool ensureScreenSize() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fprintf(stderr, "GQ muss in einem Terminal laufen.\n");
    return false;
  }
  int cols = 0, rows = 0;
  if (!terminalSize(cols, rows)) cols = rows = 0;
  if (cols >= kCols && rows >= kRows) return true;
  writeRaw(kAskFor80x25);
  for (int waited = 0; waited < 300; waited += 20) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (terminalSize(cols, rows) && cols >= kCols && rows >= kRows) return true;
  }
  std::fprintf(stderr,
               "GQ braucht ein Terminal von mindestens 80 × 25 Zeichen (dieses hat %d × %d).\n",
               cols, rows);
  return false;
}

class CursesTerminal : public Terminal {
 public:
  ~CursesTerminal() override { stop(); }

  bool start() override;
  void stop() override;
  void show(const Frame& frame) override;
  RawInput poll(int timeoutMs) override;
  void beep() override {
    if (screen_ != nullptr) ::beep();
  }
  bool hasMouse() const override { return mouse_; }
  bool hasColour() const override { return colourMode_ != ColourMode::Mono; }
  void suspend() override;
  void resume() override;

 private:
  // One result of get_wch: a character (OK) or a curses key number (KEY_CODE_YES).
  struct Item {
    int r = ERR;
    wint_t ch = 0;
  };

  bool refuseTerminal();
  void setUpColours();
  void setUpMouse();
  void defineExtraKeys();
  void drawRow(int y, const Cell (&row)[kCols]);
  void placeCursor(const Frame& frame);
  bool readItem(Item& item, int waitMs);
  void handleItem(const Item& item);
  void handleEscape();
  void handleTyped(char32_t c);
  void readMouse();
  void pushKey(int key);
  void actOnSignals();
  void stopJob();
  void sizeChanged();
  void drawTooSmallNotice();

  SCREEN* screen_ = nullptr;
  bool active_ = false;  // between start/resume and stop/suspend
  bool mouse_ = false;
  bool altScreen_ = true;  // the terminal keeps the shell's screen apart from GQ's
  ColourMode colourMode_ = ColourMode::Mono;
  Style styles_[256];
  wchar_t glyphs_[256] = {};
  Frame last_;
  bool haveLast_ = false;
  bool fullRedraw_ = true;
  bool tooSmall_ = false;     // the terminal is smaller than 80 × 25 just now
  bool noticeShown_ = false;  // the notice about it is on the terminal
  int cursorShape_ = -1;      // the curs_set value last used
  std::deque<Item> unread_;   // read ahead and handed back, oldest first
  std::deque<RawInput> pending_;
  k::MouseTracker tracker_;
};

bool CursesTerminal::start() {
  if (screen_ != nullptr) return true;
  useUtf8Locale();
  if (!ensureScreenSize()) return false;
  // Before curses starts, so that it leaves these signals to the program.
  platform::catchSignals();
  set_escdelay(25);
  screen_ = newterm(nullptr, stdout, stdin);
  if (screen_ == nullptr) return refuseTerminal();
  set_term(screen_);
  if (capability("cup") == nullptr) {
    // Without cursor addressing (TERM=dumb) everything would come out on one line.
    endwin();
    delscreen(screen_);
    screen_ = nullptr;
    return refuseTerminal();
  }
  altScreen_ = capability("smcup") != nullptr;
  if (LINES < kRows || COLS < kCols) {
    int cols = COLS, rows = LINES;
    endwin();
    delscreen(screen_);
    screen_ = nullptr;
    std::fprintf(stderr,
                 "GQ braucht ein Terminal von mindestens 80 × 25 Zeichen (dieses hat %d × %d).\n",
                 cols, rows);
    return false;
  }
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  defineExtraKeys();
  setUpColours();
  for (int i = 0; i < 256; ++i) {
    char32_t c = platform::kCp437ToUnicode[static_cast<std::size_t>(i)];
    // A glyph the terminal would draw two cells wide (or not at all) would shift the row.
    glyphs_[i] = wcwidth(static_cast<wchar_t>(c)) == 1 ? static_cast<wchar_t>(c) : L'?';
  }
  curs_set(0);
  cursorShape_ = 0;
  setUpMouse();
  erase();
  refresh();
  active_ = true;
  if (mouse_) writeRaw(kMouseAllMotionOn);
  haveLast_ = false;
  fullRedraw_ = true;
  return true;
}

bool CursesTerminal::refuseTerminal() {
  const char* term = std::getenv("TERM");
  std::fprintf(stderr, "GQ kann dieses Terminal nicht benutzen (TERM=%s).\n",
               term != nullptr ? term : "");
  return false;
}

void CursesTerminal::stop() {
  if (screen_ == nullptr) return;
  if (active_) {
    if (mouse_) writeRaw(kMouseAllMotionOff);
    curs_set(1);
    endwin();
    // A console without an alternate screen (the Linux console) would keep GQ's last
    // screen: clear it, the cursor at the top.
    if (const char* clear = capability("clear"); clear != nullptr && !altScreen_) {
      tputs(clear, 1, &putToStdout);
      std::fflush(stdout);
    }
    active_ = false;
  }
  delscreen(screen_);
  screen_ = nullptr;
}

void CursesTerminal::suspend() {
  if (screen_ == nullptr || !active_) return;
  if (mouse_) writeRaw(kMouseAllMotionOff);
  def_prog_mode();
  endwin();
  active_ = false;
}

void CursesTerminal::resume() {
  if (screen_ == nullptr || active_) return;
  reset_prog_mode();
  clearok(curscr, TRUE);
  refresh();
  active_ = true;
  if (mouse_) writeRaw(kMouseAllMotionOn);
  fullRedraw_ = true;
  cursorShape_ = -1;
}

void CursesTerminal::defineExtraKeys() {
  // Sequences some terminals send that their terminfo entry does not name.
  define_key("\033[1~", KEY_HOME);
  define_key("\033[4~", KEY_END);
  define_key("\033[1;2P", KEY_F(13));
  define_key("\033[1;3S", KEY_F(52));
}

void CursesTerminal::setUpColours() {
  colourMode_ = ColourMode::Mono;
  if (has_colors() && start_color() == OK) {
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    if (COLORS >= 16 && COLOR_PAIRS >= 128) {
      colourMode_ = ColourMode::Sixteen;
    } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
      colourMode_ = ColourMode::Eight;
    }
  }
  for (int a = 0; a < 256; ++a) {
    int fg = a & 15, bg = (a >> 4) & 7;
    Style& st = styles_[a];
    st = Style{};
    if (a & 0x80) st.attrs |= A_BLINK;
    switch (colourMode_) {
      case ColourMode::Sixteen:
        // Pair 0 is the default white on black, which is PC attribute 7.
        st.pair = static_cast<short>((fg + 16 * bg) ^ 7);
        break;
      case ColourMode::Eight:
        st.pair = static_cast<short>(((fg & 7) + 8 * bg) ^ 7);
        if (fg & 8) st.attrs |= A_BOLD;
        break;
      case ColourMode::Mono:
        // A monochrome card: a coloured background is inverse, bright is bold, blue underlined.
        if (bg != 0) st.attrs |= A_REVERSE;
        if (fg & 8) st.attrs |= A_BOLD;
        if (bg == 0 && (fg & 7) == 1) st.attrs |= A_UNDERLINE;
        break;
    }
  }
  if (colourMode_ == ColourMode::Mono) return;
  int bright = colourMode_ == ColourMode::Sixteen ? 16 : 8;
  for (int bg = 0; bg < 8; ++bg) {
    for (int fg = 0; fg < bright; ++fg) {
      int pair = (fg + bright * bg) ^ 7;
      if (pair == 0) continue;
      short cfg = static_cast<short>(kPcToCurses[fg & 7] + ((fg & 8) ? 8 : 0));
      init_pair(static_cast<short>(pair), cfg, kPcToCurses[bg]);
    }
  }
}

void CursesTerminal::setUpMouse() {
  mouse_ = false;
  mmask_t old = 0;
  mmask_t got = mousemask(ALL_MOUSE_EVENTS | REPORT_MOUSE_POSITION, &old);
  const char* kmous = tigetstr(const_cast<char*>("kmous"));
  bool hasKmous = kmous != nullptr && kmous != reinterpret_cast<char*>(-1) && kmous[0] != 0;
  if (got != 0 && hasKmous) {
    mouse_ = true;
    mouseinterval(0);
  } else if (got != 0) {
    mousemask(0, nullptr);
  }
}

void CursesTerminal::drawRow(int y, const Cell (&row)[kCols]) {
  cchar_t cells[kCols];
  for (int x = 0; x < kCols; ++x) {
    wchar_t text[2] = {glyphs_[row[x].ch], 0};
    const Style& st = styles_[row[x].attr];
    setcchar(&cells[x], text, st.attrs, st.pair, nullptr);
  }
  mvadd_wchnstr(y, 0, cells, kCols);
}

void CursesTerminal::placeCursor(const Frame& frame) {
  int shape = frame.cursorVisible ? (frame.cursorBlock ? 2 : 1) : 0;
  if (shape != cursorShape_) {
    if (curs_set(shape) == ERR && shape == 2) curs_set(1);
    cursorShape_ = shape;
  }
  if (frame.cursorVisible) move(frame.cursorY, frame.cursorX);
}

void CursesTerminal::show(const Frame& frame) {
  if (screen_ == nullptr || !active_) return;
  if (tooSmall_) {
    // Kept for the redraw once the terminal is large enough again.
    last_ = frame;
    haveLast_ = true;
    if (!noticeShown_) drawTooSmallNotice();
    return;
  }
  bool all = fullRedraw_ || !haveLast_;
  if (fullRedraw_) clearok(curscr, TRUE);
  for (int y = 0; y < kRows && y < LINES; ++y) {
    if (all || std::memcmp(frame.cells[y], last_.cells[y], sizeof frame.cells[y]) != 0) {
      drawRow(y, frame.cells[y]);
    }
  }
  placeCursor(frame);
  refresh();
  last_ = frame;
  haveLast_ = true;
  fullRedraw_ = false;
}

RawInput CursesTerminal::poll(int timeoutMs) {
  auto started = std::chrono::steady_clock::now();
  for (bool first = true;; first = false) {
    if (pending_.empty() && screen_ != nullptr && active_) actOnSignals();
    if (!pending_.empty()) {
      RawInput in = pending_.front();
      pending_.pop_front();
      return in;
    }
    if (screen_ == nullptr || !active_) return RawInput{};
    int wait = kSliceMs;
    if (timeoutMs >= 0) {
      auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now() - started)
                       .count();
      int left = timeoutMs - static_cast<int>(spent);
      if (left <= 0 && !first) return RawInput{};
      wait = std::clamp(left, 0, kSliceMs);
    }
    Item item;
    if (readItem(item, wait)) handleItem(item);
  }
}

// The next item: one handed back earlier, else what get_wch reads within waitMs. False
// when nothing came (also when a signal cut the wait short).
bool CursesTerminal::readItem(Item& item, int waitMs) {
  if (!unread_.empty()) {
    item = unread_.front();
    unread_.pop_front();
    return true;
  }
  wtimeout(stdscr, waitMs);
  wint_t ch = 0;
  int r = get_wch(&ch);
  if (r == ERR) return false;
  item = Item{r, ch};
  return true;
}

// Turns one item into raw input on pending_ (reading further items where they belong to it).
void CursesTerminal::handleItem(const Item& item) {
  if (item.r == KEY_CODE_YES) {
    if (item.ch == KEY_RESIZE) {
      sizeChanged();
      return;
    }
    if (item.ch == KEY_MOUSE) {
      readMouse();
      return;
    }
    if (!tooSmall_) pushKey(k::pcCodeOfFunctionKey(static_cast<int>(item.ch)));
    return;
  }
  char32_t c = static_cast<char32_t>(item.ch);
  if (c == 27) {
    handleEscape();
  } else if (c == kCtrlZ) {
    stopJob();
  } else if (!tooSmall_) {
    handleTyped(c);
  }
}

void CursesTerminal::pushKey(int key) {
  if (key == 0) return;
  RawInput in;
  in.type = RawInput::Key;
  in.key = key;
  pending_.push_back(in);
}

// After an Escape: Alt + letter, a lone Escape, or an unknown control sequence, dropped.
void CursesTerminal::handleEscape() {
  k::AfterEscape after = k::readAfterEscape([this](char32_t& c, int waitMs) {
    Item item;
    if (!readItem(item, waitMs)) return false;
    if (item.r != OK) {
      unread_.push_front(item);  // a function key or the mouse: input of its own
      return false;
    }
    c = static_cast<char32_t>(item.ch);
    return true;
  });
  // A character read after the Escape that is not part of it came before anything kept.
  if (after.haveNext) unread_.push_front(Item{OK, static_cast<wint_t>(after.next)});
  if (after.kind != k::AfterEscape::kDropped && !tooSmall_) pushKey(after.key);
}

// A typed character, with the combining accents typed right after it.
void CursesTerminal::handleTyped(char32_t c) {
  char32_t marks[4];
  int count = 0;
  if (c >= 0x20 && c != 0x7F) {
    Item next;
    while (count < 4 && readItem(next, 0)) {
      if (next.r == OK && platform::isCombiningMark(static_cast<char32_t>(next.ch))) {
        marks[count++] = static_cast<char32_t>(next.ch);
        continue;
      }
      unread_.push_front(next);
      break;
    }
  }
  k::TypedKeys typed = k::keysOfTyped(c, marks, count);
  for (int i = 0; i < typed.count; ++i) pushKey(typed.keys[i]);
  if (typed.beep) ::beep();
}

// Every report curses has queued (newest first), delivered in the order they happened.
void CursesTerminal::readMouse() {
  struct {
    mmask_t mask;
    unsigned bit;
  } constexpr kMap[] = {
      {BUTTON1_PRESSED, k::kLeftPressed},   {BUTTON1_RELEASED, k::kLeftReleased},
      {BUTTON1_CLICKED | BUTTON1_DOUBLE_CLICKED | BUTTON1_TRIPLE_CLICKED, k::kLeftClicked},
      {BUTTON3_PRESSED, k::kRightPressed},  {BUTTON3_RELEASED, k::kRightReleased},
      {BUTTON3_CLICKED | BUTTON3_DOUBLE_CLICKED | BUTTON3_TRIPLE_CLICKED, k::kRightClicked},
      {REPORT_MOUSE_POSITION, k::kMoved},
  };
  std::vector<k::MouseReport> reports;
  MEVENT ev{};
  while (reports.size() < 64 && getmouse(&ev) == OK) {
    k::MouseReport r;
    for (const auto& m : kMap) {
      if (ev.bstate & m.mask) r.bits |= m.bit;
    }
    r.x = ev.x;
    r.y = ev.y;
    reports.push_back(r);
  }
  if (tooSmall_) return;
  std::vector<RawInput> inputs;
  k::decodeMouseReports(reports, tracker_, inputs);
  pending_.insert(pending_.end(), inputs.begin(), inputs.end());
}

// Signals noted since the last look: an end request ends the program here, where no
// command is half done; a stop suspends the job; a continue after a stop by someone else
// sets every terminal mode again.
void CursesTerminal::actOnSignals() {
  if (int sig = platform::pendingEndSignal(); sig != 0) {
    platform::endProgram(platform::exitCodeForSignal(sig));
  }
  if (platform::takeStopRequest()) {
    stopJob();
  } else if (platform::takeContinued()) {
    suspend();
    resume();
    pending_.push_back(RawInput{RawInput::Resize});
  }
}

// Ctrl+Z: the terminal as the shell had it, the whole job stopped; on resume every mode is
// set again (alternate screen, keypad, mouse with all motion) and the screen is redrawn.
void CursesTerminal::stopJob() {
  if (!platform::canStopJob()) return;
  suspend();
  platform::stopWholeJob();
  (void)platform::takeContinued();
  resume();
  pending_.push_back(RawInput{RawInput::Resize});
}

void CursesTerminal::sizeChanged() {
  tooSmall_ = LINES < kRows || COLS < kCols;
  fullRedraw_ = true;
  noticeShown_ = false;
  if (tooSmall_) drawTooSmallNotice();
  // The Toolbox shows its screen again: drawn in full, or kept behind the notice.
  pending_.push_back(RawInput{RawInput::Resize});
}

void CursesTerminal::drawTooSmallNotice() {
  wchar_t text[256];
  std::swprintf(text, sizeof text / sizeof text[0],
                L"Das Fenster ist zu klein: GQ braucht mindestens 80 × 25 Zeichen (jetzt "
                L"%d × %d). Bitte vergrößern Sie es, dann geht es weiter.",
                COLS, LINES);
  erase();
  int width = std::max(1, COLS - 1);
  std::vector<std::wstring> lines = wrapWords(text, width);
  for (int y = 0; y < LINES && y < static_cast<int>(lines.size()); ++y) {
    mvaddnwstr(y, 0, lines[static_cast<std::size_t>(y)].c_str(), width);
  }
  curs_set(0);
  cursorShape_ = 0;
  refresh();
  noticeShown_ = true;
}

}  // namespace

std::unique_ptr<Terminal> makeCursesTerminal() { return std::make_unique<CursesTerminal>(); }

}  // namespace tb
