// help_fuzz.cpp — the help file "HELP": the keyword index built at the start, then the
// viewer paging through the first, the last and one more text, a keyword that is missing,
// and a tip. Afterwards the index is within its limits and points into the file, every text
// ends within one key per byte of the file, and the screen is given back as it was.
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "help/help.h"

namespace {

using gqfuzz::expect;

std::vector<tb::Cell> screen() {
  std::vector<tb::Cell> cells;
  for (int y = 0; y < tb::kRows; ++y) {
    for (int x = 0; x < tb::kCols; ++x) cells.push_back(tb::ScrLesen(x, y));
  }
  return cells;
}

void expectIndex(std::size_t fileSize) {
  const help::HelpState& s = help::helpState();
  expect(s.entryCount >= 0 && s.entryCount <= help::kMaxHelpEntries, "the index overflowed");
  int tips = 0;
  for (int i = 0; i < s.entryCount; ++i) {
    const help::HelpIndexEntry& e = s.index[i];
    expect(std::memchr(e.keyword, 0, sizeof e.keyword) != nullptr, "a keyword has no end");
    expect(std::strchr(e.keyword, '}') == nullptr, "a keyword holds its closing brace");
    expect(e.textOffset >= 2 && e.textOffset <= fileSize, "a text offset outside the file");
    if (std::strncmp(e.keyword, "INFO", 4) == 0) ++tips;
  }
  expect(s.tipCount == tips, "the tip count differs from the INFO keywords");
}

// Runs body with a budget of one key per byte of the file; it must end by itself and leave
// the screen as it found it.
template <typename F>
void expectEndsAndRestores(gqfuzz::Session& session, std::size_t fileSize, const char* what,
                           F&& body) {
  const std::vector<tb::Cell> before = screen();
  for (std::size_t i = 0; i < fileSize + 4; ++i) session.term.key(13);
  expect(session.run(body) == gqfuzz::Outcome::returned, std::string(what) + " did not end");
  expect(tb::WinAktiv() == tb::kNoWindow, std::string(what) + " left a window open");
  expect(screen() == before, std::string(what) + " did not give the screen back");
  session.drain();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  gqfuzz::Session session;
  const std::string file(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::uint8_t choice = data[0];
  session.put("HELP", file);
  tb::ScrFuellen(219, 3);

  expectEndsAndRestores(session, 1, "building the index", [] { help::buildHelpIndex(); });
  expectIndex(file.size());

  const help::HelpState& s = help::helpState();
  std::vector<std::string> keywords{"KEIN STICHWORT"};
  if (s.entryCount > 0) {
    keywords.push_back(s.index[0].keyword);
    keywords.push_back(s.index[s.entryCount - 1].keyword);
    keywords.push_back(s.index[choice % s.entryCount].keyword);
  }
  for (const std::string& k : keywords) {
    expectEndsAndRestores(session, file.size(), "the viewer", [&] { help::showHelp(k); });
  }
  // The tips command on " ■ nächsten Tip".
  session.term.keys({tb::kKeyDown});
  expectEndsAndRestores(session, file.size(), "the tips", [] { help::showTips(); });
  expect(s.tipCount == 0 || (s.currentTip >= 1 && s.currentTip <= s.tipCount),
         "the current tip is not a tip");
  return 0;
}
