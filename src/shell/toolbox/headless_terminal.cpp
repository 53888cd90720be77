// headless_terminal.cpp — the scripted terminal of the tests.
#include "shell/toolbox/headless_terminal.h"

#include "platform/clock.h"
#include "platform/cp437.h"

namespace tb {

HeadlessTerminal& HeadlessTerminal::key(int code) {
  Item it;
  it.input.type = RawInput::Key;
  it.input.key = code;
  script_.push_back(it);
  return *this;
}

HeadlessTerminal& HeadlessTerminal::keys(std::initializer_list<int> codes) {
  for (int c : codes) key(c);
  return *this;
}

HeadlessTerminal& HeadlessTerminal::type(std::string_view utf8) {
  for (char c : platform::utf8ToCp437(utf8)) key(static_cast<unsigned char>(c));
  return *this;
}

HeadlessTerminal& HeadlessTerminal::press(int x, int y, int button) {
  Item it;
  it.input.type = RawInput::Press;
  it.input.button = button;
  it.input.x = x;
  it.input.y = y;
  script_.push_back(it);
  return *this;
}

HeadlessTerminal& HeadlessTerminal::release(int x, int y, int button) {
  Item it;
  it.input.type = RawInput::Release;
  it.input.button = button;
  it.input.x = x;
  it.input.y = y;
  script_.push_back(it);
  return *this;
}

HeadlessTerminal& HeadlessTerminal::click(int x, int y) { return press(x, y).release(x, y); }

HeadlessTerminal& HeadlessTerminal::rightClick(int x, int y) {
  return press(x, y, 1).release(x, y, 1);
}

HeadlessTerminal& HeadlessTerminal::move(int x, int y) {
  Item it;
  it.input.type = RawInput::Move;
  it.input.x = x;
  it.input.y = y;
  script_.push_back(it);
  return *this;
}

HeadlessTerminal& HeadlessTerminal::pause(int ticks) {
  Item it;
  it.input.type = RawInput::None;
  it.pauseTicks = ticks;
  script_.push_back(it);
  return *this;
}

bool HeadlessTerminal::start() {
  started = true;
  return startOk;
}

void HeadlessTerminal::stop() { stopped = true; }

void HeadlessTerminal::show(const Frame& f) {
  frame_ = f;
  ++shows;
}

RawInput HeadlessTerminal::poll(int timeoutMs) {
  while (!script_.empty() && script_.front().input.type == RawInput::None) {
    platform::advanceFakeTicks(static_cast<std::uint32_t>(script_.front().pauseTicks));
    script_.pop_front();
  }
  if (script_.empty()) {
    if (timeoutMs < 0 || ++idle_ > idleLimit) throw ScriptExhausted{};
    platform::advanceFakeTicks(1);
    return RawInput{};
  }
  idle_ = 0;
  platform::advanceFakeTicks(1);
  RawInput in = script_.front().input;
  script_.pop_front();
  return in;
}

std::string HeadlessTerminal::row(int y) const {
  std::string bytes;
  for (int x = 0; x < kCols; ++x) bytes.push_back(static_cast<char>(frame_.cells[y][x].ch));
  return platform::cp437ToUtf8(bytes, true);
}

std::string HeadlessTerminal::text() const {
  std::string out;
  for (int y = 0; y < kRows; ++y) out += row(y) + "|\n";
  return out;
}

}  // namespace tb
