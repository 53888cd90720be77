// mouse_sound_shell.cpp — the mouse pointer, the speaker and the DOS shell.
#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/process.h"
#include "shell/toolbox/toolbox_state.h"

namespace tb {

using detail::state;

int MausInit() {
  auto& s = state();
  bool forcedOff = platform::getEnv("GQ_NOMOUSE") == "1";
  s.mousePresent = s.term != nullptr && s.term->hasMouse() && !forcedOff;
  s.mouseVisible = false;
  return s.mousePresent ? 1 : 0;
}

void MausZeigen() {
  state().mouseVisible = true;
  detail::markDirty();
}

void MausVerbergen() {
  state().mouseVisible = false;
  detail::markDirty();
}

void MausForm(std::uint16_t screenMask, std::uint16_t cursorMask) {
  state().screenMask = screenMask;
  state().cursorMask = cursorMask;
  detail::markDirty();
}

void MausPosition(int& x, int& y) {
  x = state().mouseX;
  y = state().mouseY;
}

void Ton(int hertz) {
  auto& s = state();
  if (hertz > 0 && s.term != nullptr) s.term->beep();
}

void TonPause(int ticks) {
  detail::flush();
  if (ticks > 0) platform::waitTicks(static_cast<std::uint32_t>(ticks));
}

void DosShell(std::string_view programPath) {
  auto& s = state();
  if (s.term == nullptr) return;
  std::string_view name = programPath;
  std::size_t slash = name.rfind('\\');
  if (slash != std::string_view::npos) name = name.substr(slash + 1);
  std::string notice = platform::cp437ToUtf8(
      "\r\n"_cp + std::string(name) +
      " ist noch geladen. Mit EXIT kehren Sie zu "_cp + std::string(name) + " zurück.\r\n\r\n"_cp);
  s.term->suspend();
  platform::runUserShell(notice);
  s.term->resume();
  s.fullRedraw = true;
  detail::flush();
}

}  // namespace tb
