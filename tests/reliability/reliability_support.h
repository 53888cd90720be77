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

#include "gq_test.h"
#include "platform/files.h"
#include "platform/state_registry.h"
#include "shell/toolbox/headless_terminal.h"
#include "shell/toolbox/terminal.h"

namespace reliability {

// A headless terminal that keeps the text of every screen it showed. It hands over one
// input at a time, as a user types, so that the program shows its screen before each one
// (a fast script would otherwise answer a message before it was ever drawn). A message
// that holds one of `answered` is closed with Enter before the script goes on, as a user
// reads a message that comes up unexpectedly and then carries on.
class RecordingTerminal : public tb::HeadlessTerminal {
 public:
  std::vector<std::string> answered;

  void show(const tb::Frame& frame) override {
    HeadlessTerminal::show(frame);
    seen += text();
  }
  tb::RawInput poll(int timeoutMs) override {
    if (delivered_ && timeoutMs == 0) {
      delivered_ = false;
      return tb::RawInput{};
    }
    if (shows > answeredAt_) {
      const std::string now = text();
      for (const std::string& a : answered) {
        if (now.find(a) == std::string::npos) continue;
        answeredAt_ = shows;
        delivered_ = true;
        tb::RawInput enter;
        enter.type = tb::RawInput::Key;
        enter.key = tb::kKeyEnter;
        return enter;
      }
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

  std::unique_ptr<RecordingTerminal> screen;

 private:
  static bool& wasKilled() {
    static bool flag = false;
    return flag;
  }
};

}  // namespace reliability
