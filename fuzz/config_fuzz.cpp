// config_fuzz.cpp — the configuration file "GQCONFIG." as the start reads it. Afterwards the
// settings are within their limits, the file the program writes for them reads back to the
// very same settings without a bad line, and saving replaces the file whole.
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "settings/settings.h"

namespace {

using gqfuzz::expect;

void expectWithinLimits(const settings::Settings& s) {
  expect(s.editor[settings::kEditorSize - 1] == 0, "the editor has no terminator");
  expect(s.chartFields[settings::kMaxChartFields] == 0, "the chart fields have no end mark");
  bool ended = false;
  for (int i = 0; i < settings::kMaxChartFields; ++i) {
    int id = s.chartFields[i];
    if (id == 0) ended = true;
    expect(ended ? id == 0 : settings::isListFieldId(id), "a chart field that is no list field");
  }
  for (const auto& code : s.printerCodes) {
    expect(code[settings::kPrinterCodeSize] == 0, "a printer code has no terminator");
  }
}

// The editor command up to its first control character: a CR or NUL read from a damaged line
// is nothing an editor's name holds, and the reader may drop it on the next start.
std::string editorOf(const settings::Settings& s) {
  std::string e(s.editor, strnlen(s.editor, sizeof s.editor));
  std::size_t control = 0;
  while (control < e.size() && static_cast<unsigned char>(e[control]) >= 32) ++control;
  return e.substr(0, control);
}

// Equal as far as the program uses them.
bool sameSettings(const settings::Settings& a, const settings::Settings& b) {
  auto sameWindow = [](const settings::WindowColours& x, const settings::WindowColours& y) {
    return x.frame == y.frame && x.interior == y.interior;
  };
  return a.desk == b.desk && sameWindow(a.hauptfenster, b.hauptfenster) &&
         sameWindow(a.kinderfenster, b.kinderfenster) &&
         sameWindow(a.mutterfenster, b.mutterfenster) &&
         sameWindow(a.partnerfenster, b.partnerfenster) &&
         sameWindow(a.vaterfenster, b.vaterfenster) &&
         std::memcmp(a.printerCodes, b.printerCodes, sizeof a.printerCodes) == 0 &&
         std::memcmp(a.chartFields, b.chartFields, sizeof a.chartFields) == 0 &&
         editorOf(a) == editorOf(b);
}

// Reads the text line by line as the start does, but without the file and its message.
settings::Settings readText(const std::string& text) {
  settings::Settings s;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    std::string line = text.substr(at, end - at);
    expect(settings::readSettingsLine(line, s) != settings::LineVerdict::Bad,
           "a line the program wrote reads as bad: " + line);
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gqfuzz::Session session;
  const std::string file(reinterpret_cast<const char*>(data), size);
  session.put("GQCONFIG", file);
  session.term.keys({13, 13});  // the message about bad lines
  expect(session.run([] { settings::readSettings(); }) == gqfuzz::Outcome::returned,
         "reading the settings did not end");
  const settings::Settings read = settings::settings();
  expectWithinLimits(read);

  const std::string text = settings::settingsFileText(read);
  expect(sameSettings(readText(text), read), "the written settings read back differently");

  // Command 101 saves without asking; the file is replaced whole.
  settings::hooks().commandId = [] { return 101; };
  int saved = 0;
  expect(session.run([&] { saved = settings::saveSettings(); }) == gqfuzz::Outcome::returned,
         "saving the settings did not end");
  settings::hooks().commandId = nullptr;
  expect(saved == 1, "the settings were not saved");
  expect(gqfuzz::Session::get("GQCONFIG") == text, "GQCONFIG holds other bytes than written");
  expect(gqfuzz::Session::names() == std::vector<std::string>{"GQCONFIG"},
         "saving left another file behind");
  return 0;
}
