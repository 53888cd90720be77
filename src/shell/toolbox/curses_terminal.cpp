// curses_terminal.cpp — the ncursesw backend: shows the virtual PC screen on a real terminal
// (CP437 as Unicode, PC colours as curses pairs), reads keys and the xterm mouse as PC input.
// The only file of the program that includes curses; it redraws only rows that changed.
#define NCURSES_WIDECHAR 1
#include "shell/toolbox/curses_terminal.h"

#include <curses.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <deque>
#include <thread>

#include "platform/cp437.h"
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
  void setUpColours();
  void setUpMouse();
  void defineExtraKeys();
  void drawRow(int y, const Cell (&row)[kCols]);
  void placeCursor(const Frame& frame);
  RawInput readKey(int timeoutMs);
  RawInput translate(int r, wint_t ch);
  RawInput afterEscape();
  RawInput mouseEvent();

  SCREEN* screen_ = nullptr;
  bool active_ = false;  // between start/resume and stop/suspend
  bool mouse_ = false;
  ColourMode colourMode_ = ColourMode::Mono;
  Style styles_[256];
  wchar_t glyphs_[256] = {};
  Frame last_;
  bool haveLast_ = false;
  bool fullRedraw_ = true;
  int cursorShape_ = -1;  // the curs_set value last used
  std::deque<RawInput> pending_;
  k::MouseTracker tracker_;
};

bool CursesTerminal::start() {
  if (screen_ != nullptr) return true;
  useUtf8Locale();
  if (!ensureScreenSize()) return false;
  set_escdelay(25);
  screen_ = newterm(nullptr, stdout, stdin);
  if (screen_ == nullptr) {
    const char* term = std::getenv("TERM");
    std::fprintf(stderr, "GQ kann dieses Terminal nicht benutzen (TERM=%s).\n",
                 term != nullptr ? term : "");
    return false;
  }
  set_term(screen_);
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

void CursesTerminal::stop() {
  if (screen_ == nullptr) return;
  if (active_) {
    if (mouse_) writeRaw(kMouseAllMotionOff);
    curs_set(1);
    endwin();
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
  if (!pending_.empty()) {
    RawInput in = pending_.front();
    pending_.pop_front();
    return in;
  }
  if (screen_ == nullptr || !active_) return RawInput{};
  return readKey(timeoutMs);
}

RawInput CursesTerminal::readKey(int timeoutMs) {
  auto started = std::chrono::steady_clock::now();
  for (;;) {
    int wait = timeoutMs;
    if (timeoutMs > 0) {
      auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now() - started)
                       .count();
      if (spent >= timeoutMs) return RawInput{};
      wait = timeoutMs - static_cast<int>(spent);
    }
    wtimeout(stdscr, wait);
    wint_t ch = 0;
    int r = get_wch(&ch);
    if (r == ERR) return RawInput{};
    RawInput in = (r == OK && ch == 27) ? afterEscape() : translate(r, ch);
    if (in.type != RawInput::None) return in;
    if (!pending_.empty()) return poll(0);
    if (timeoutMs == 0) return in;  // an ignored key; nothing else is waiting to be read
  }
}

// One item read by get_wch as raw input; None for a key without a PC code.
RawInput CursesTerminal::translate(int r, wint_t ch) {
  RawInput in;
  if (r == KEY_CODE_YES) {
    if (ch == KEY_RESIZE) {
      fullRedraw_ = true;
      in.type = RawInput::Resize;
      return in;
    }
    if (ch == KEY_MOUSE) return mouseEvent();
    in.key = k::pcCodeOfFunctionKey(static_cast<int>(ch));
  } else {
    in.key = k::pcCodeOfChar(static_cast<char32_t>(ch));
  }
  if (in.key != 0) in.type = RawInput::Key;
  return in;
}

// After an Escape: a letter at once makes Alt + letter; anything else is a key of its own.
RawInput CursesTerminal::afterEscape() {
  RawInput esc;
  esc.type = RawInput::Key;
  esc.key = kKeyEsc;
  wtimeout(stdscr, 0);
  wint_t ch = 0;
  int r = get_wch(&ch);
  if (r == ERR) return esc;
  if (r == OK) {
    int alt = k::altKeyAfterEscape(static_cast<char32_t>(ch));
    if (alt != 0) {
      esc.key = alt;
      return esc;
    }
  }
  std::size_t before = pending_.size();  // a mouse report may queue inputs of its own
  RawInput next = translate(r, ch);
  if (next.type != RawInput::None) {
    pending_.insert(pending_.begin() + static_cast<std::ptrdiff_t>(before), next);
  }
  return esc;
}

RawInput CursesTerminal::mouseEvent() {
  MEVENT ev{};
  if (getmouse(&ev) != OK) return RawInput{};
  unsigned bits = 0;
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
  for (const auto& m : kMap) {
    if (ev.bstate & m.mask) bits |= m.bit;
  }
  RawInput out[k::kMaxMouseInputs];
  int n = k::decodeMouse(bits, ev.x, ev.y, tracker_, out);
  for (int i = 1; i < n; ++i) pending_.push_back(out[i]);
  return n > 0 ? out[0] : RawInput{};
}

}  // namespace

std::unique_ptr<Terminal> makeCursesTerminal() { return std::make_unique<CursesTerminal>(); }

}  // namespace tb
