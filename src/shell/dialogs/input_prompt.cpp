// input_prompt.cpp — the input prompt: a small window with the question as its title and the
// line editor on the shared input buffer, which keeps the last entry between prompts.
#include <algorithm>
#include <cstring>

#include "platform/state_registry.h"
#include "shell/dialogs/dialogs.h"

namespace ui {

namespace {

constexpr std::uint8_t kPromptFrame = 48;
constexpr std::uint8_t kPromptInterior = 32;
constexpr std::uint8_t kPromptField = 48;

struct PromptState {
  char buffer[kInputSize] = {};
};
PromptState gPrompt;
const bool kRegistered = platform::registerReset([] { gPrompt = PromptState{}; });

std::size_t bufferLength() { return strnlen(gPrompt.buffer, kInputSize); }

}  // namespace

char* eingabePuffer() { return gPrompt.buffer; }

void eingabePufferLeeren() { std::memset(gPrompt.buffer, 0, sizeof gPrompt.buffer); }

std::string eingabeText() { return std::string(gPrompt.buffer, bufferLength()); }

int eingabe(std::string_view prompt, int width, std::string_view helpKeyword) {
  width = std::clamp(width, 1, kInputSize - 1);
  char* buf = gPrompt.buffer;
  buf[kInputSize - 1] = 0;
  // The field holds at most width characters; a longer text left from an earlier prompt is cut.
  if (bufferLength() > static_cast<std::size_t>(width)) {
    std::memset(buf + width, 0, static_cast<std::size_t>(kInputSize - width));
  }
  int b = std::max(static_cast<int>(prompt.size()), width);
  tb::WindowHandle h = tb::WinErzeugen(38 - b / 2, 8, b + 4, 3);
  if (h == tb::kNoWindow) return tb::kKeyEsc;
  tb::WinFarben(h, kPromptFrame, kPromptFrame, kPromptInterior);
  tb::WinTitel(h, prompt, 1);
  tb::WinAktivieren(h);
  tb::WinCursorAn(1);
  tb::WinCursorPos((b + 2 - width) / 2, 0);
  if (buf[0] != 0) tb::WinSchreiben(std::string_view(buf, bufferLength()));
  tb::ScrAttribut(40 - width / 2, 9, width, 1, kPromptField);
  int key = zeilenEditor(buf, width, static_cast<int>(bufferLength()), helpKeyword, false);
  tb::WinCursorAn(0);
  tb::WinEntfernen(h);
  return key;
}

}  // namespace ui
