// reliability_support.h — the fixture of the reliability tests: a fresh program in a fresh
// folder for every run (so that one test can run a writer hundreds of times), a terminal that
// keeps every screen it was shown (so that a message is seen even when later keys closed it),
// the files of the folder as a snapshot, and a kill of the program through the file layer.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "db/db.h"
#include "edit/first_names.h"
#include "gq_test.h"
#include "platform/files.h"
#include "platform/state_registry.h"
#include "shell/toolbox/headless_terminal.h"
#include "shell/toolbox/terminal.h"
#include "shell/view/view.h"

namespace reliability {

// A headless terminal that keeps the text of every screen it showed. It hands over one
// input at a time, as a user types, so that the program shows its screen before each one
// (a fast script would otherwise answer a message before it was ever drawn). A screen that
// holds the text of one of `replies` is answered with that reply's keys before the script
// goes on, as a user answers a message or question that comes up unexpectedly, each time it
// comes (at most `replyBudget` times in all).
class RecordingTerminal : public tb::HeadlessTerminal {
 public:
  struct Reply {
    std::string text;  // UTF-8, as on the screen
    std::vector<int> keys{tb::kKeyEnter};
  };
  std::vector<Reply> replies;
  int replyBudget = 500;

  void show(const tb::Frame& frame) override {
    HeadlessTerminal::show(frame);
    seen += text();
  }
  tb::RawInput poll(int timeoutMs) override {
    if (delivered_ && timeoutMs == 0) {
      delivered_ = false;
      return tb::RawInput{};
    }
    if (pending_.empty() && shows > answeredAt_ && replyBudget > 0) {
      const std::string now = text();
      for (const Reply& r : replies) {
        if (now.find(r.text) == std::string::npos) continue;
        answeredAt_ = shows;
        --replyBudget;
        pending_.assign(r.keys.begin(), r.keys.end());
        break;
      }
    }
    if (!pending_.empty()) {
      tb::RawInput key;
      key.type = tb::RawInput::Key;
      key.key = pending_.front();
      pending_.erase(pending_.begin());
      delivered_ = true;
      return key;
    }
    tb::RawInput in = HeadlessTerminal::poll(timeoutMs);
    delivered_ = in.type != tb::RawInput::None;
    return in;
  }
  bool saw(const std::string& utf8) const { return seen.find(utf8) != std::string::npos; }
  std::string seen;

 private:
  bool delivered_ = false;
  int answeredAt_ = 0;  // the screen (count of shows) last answered
  std::vector<int> pending_;
};

// Every file of the working folder with its bytes.
using Files = std::map<std::string, std::string>;

// The exit code of a program killed through the file layer's crash hook.
constexpr int kKilled = 137;

class ReliabilityTest : public gqtest::GqTest {
 protected:
  void SetUp() override {
    gqtest::GqTest::SetUp();
    freshProgram();
  }
  void TearDown() override {
    tb::ToolboxStop();
    tb::ToolboxReset();
    gqtest::GqTest::TearDown();
  }

  // A new program on a new terminal; the files of the folder stay.
  void freshProgram() {
    tb::ToolboxStop();
    tb::ToolboxReset();
    platform::resetAllState();
    platform::resetIoFaults();
    screen = std::make_unique<RecordingTerminal>();
    ASSERT_TRUE(tb::ToolboxStart(screen.get()));
  }
  // An empty folder and a new program.
  void freshFolder() {
    freshProgram();
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(".", ec)) {
      std::filesystem::remove_all(e.path(), ec);
    }
  }
  static Files snapshot() {
    Files files;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(".", ec)) {
      files[e.path().filename().string()] = readFile(e.path().filename().string());
    }
    return files;
  }
  // Arms a kill before the nth change to a file from now on; killed() tells whether it came.
  static void killBeforeChange(long n) {
    platform::ioFaults().crash = [] {
      wasKilled() = true;
      throw gqtest::ProgramEnded{kKilled};
    };
    platform::ioFaults().crashAt = platform::ioFaults().changes + n;
    wasKilled() = false;
  }
  static bool killed() { return wasKilled(); }

 public:
  // Opens "GQ" as the start does, with the person view of `current` on the screen.
  void openWithView(int current = 1) {
    tb::MausInit();
    ASSERT_TRUE(db::openDatabase());
    db::database().currentPerson = current;
    db::readCurrent();
    view::hooks().sexFromName = [](char* name) { return edit::sexFromFirstName(name); };
    ASSERT_TRUE(view::createMainWindows());
    view::personZeigen();
  }

 protected:
  std::unique_ptr<RecordingTerminal> screen;

 private:
  static bool& wasKilled() {
    static bool flag = false;
    return flag;
  }
};

}  // namespace reliability
