// terminal.h — the backend below the Toolbox: shows the screen, delivers raw input,
// beeps and steps aside for a shell. Keys arrive already as PC key codes.
#pragma once

#include "shell/toolbox/toolbox.h"

namespace tb {

struct RawInput {
  enum Type { None, Key, Press, Release, Move, Resize } type = None;
  int key = 0;     // for Key: CP437 character or 256 + scan code
  int button = 0;  // for Press/Release: 0 left, 1 right
  int x = 0, y = 0;
};

struct Frame {
  Cell cells[kRows][kCols];
  int cursorX = 0, cursorY = 0;
  bool cursorVisible = false;
  bool cursorBlock = false;
};

class Terminal {
 public:
  virtual ~Terminal() = default;
  // Prepares the terminal; false (after telling the user why) when it cannot be used.
  virtual bool start() = 0;
  virtual void stop() = 0;
  virtual void show(const Frame& frame) = 0;
  // Next input; waits up to timeoutMs (0 = do not wait, -1 = until something comes).
  virtual RawInput poll(int timeoutMs) = 0;
  virtual void beep() = 0;
  virtual bool hasMouse() const = 0;
  virtual bool hasColour() const = 0;
  virtual void suspend() = 0;  // before a shell runs
  virtual void resume() = 0;   // after it; the next show redraws everything
};

}  // namespace tb
