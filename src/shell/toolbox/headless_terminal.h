// headless_terminal.h — a terminal without a screen, for tests: input comes from a script,
// the last shown screen is readable as text and attributes.
#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "shell/toolbox/terminal.h"

namespace tb {

// Thrown when the program waits for input and the script has none left. Only the
// headless terminal throws it, so that a test never hangs; tests catch it.
struct ScriptExhausted {};

class HeadlessTerminal : public Terminal {
 public:
  // ---- the script -----------------------------------------------------------------------
  HeadlessTerminal& key(int code);
  HeadlessTerminal& keys(std::initializer_list<int> codes);
  HeadlessTerminal& type(std::string_view utf8);  // each character as a key (CP437)
  HeadlessTerminal& press(int x, int y, int button = 0);
  HeadlessTerminal& release(int x, int y, int button = 0);
  HeadlessTerminal& click(int x, int y);       // left press and release
  HeadlessTerminal& rightClick(int x, int y);  // right press and release
  HeadlessTerminal& move(int x, int y);
  HeadlessTerminal& pause(int ticks);  // the fake clock moves on before the next input
  bool scriptDone() const { return script_.empty(); }
  std::size_t scriptLeft() const { return script_.size(); }

  // ---- what the program did ---------------------------------------------------------------
  const Frame& frame() const { return frame_; }
  std::string row(int y) const;   // UTF-8 text of a row of the last shown screen
  std::string text() const;       // all rows, each ended by "|\n"
  int beeps = 0;
  int shells = 0;
  int shows = 0;
  bool started = false;
  bool stopped = false;

  // ---- settings -----------------------------------------------------------------------------
  bool mouse = true;
  bool colour = true;
  bool startOk = true;
  int idleLimit = 2000;  // empty polls in a row before the script counts as exhausted

  // Terminal
  bool start() override;
  void stop() override;
  void show(const Frame& frame) override;
  RawInput poll(int timeoutMs) override;
  void beep() override { ++beeps; }
  bool hasMouse() const override { return mouse; }
  bool hasColour() const override { return colour; }
  void suspend() override { ++shells; }
  void resume() override {}

 private:
  struct Item {
    RawInput input;
    int pauseTicks = 0;
  };
  std::deque<Item> script_;
  Frame frame_;
  int idle_ = 0;
};

}  // namespace tb
