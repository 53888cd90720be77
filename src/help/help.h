// help.h — all help of the program: the help file "HELP" with its keyword index, the paged
// viewer, the tips, selective help, and the one shared text-file reader.
//   file_reader.cpp     FileReader: the shared buffered reader (HELP, NAMEN, GQCONFIG)
//   help_index.cpp      buildHelpIndex: the keyword index and tipCount, built at start-up
//   help_viewer.cpp     showHelp: the text of a keyword in paged windows
//   tips.cpp            showTips (command 31004) and currentTip
//   selective_help.cpp  selectiveHelp (command 31002), menuContextHelp, the shell's hooks
// Texts of the help file are code page 437 and are shown as they are. This area knows
// nothing of the shell above it: what it needs from there comes through help::hooks().
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/files.h"
#include "shell/toolbox/toolbox.h"

namespace help {

// ---- the shared file reader ---------------------------------------------------------------
// One file at a time, read through a 30,000-byte buffer. nextByte gives the end of the file
// as the byte 0xFF (atEnd tells it from a byte 0xFF in the file); nextChar gives kEndOfFile
// instead, for files in which 0xFF is a character; nextLine hands out every byte of a line,
// 0xFF included.
class FileReader {
 public:
  static constexpr int kBufferSize = 30000;
  static constexpr int kEndOfFile = -1;  // nextChar: no byte is left
  static constexpr int kLineSize = 132;  // at most 131 bytes and a terminator
  static constexpr int kLine = 2;        // nextLine: a line (or a piece of one) was stored
  static constexpr int kEnd = 5;         // nextLine: the file ended before any byte

  // Opens the file read-only; 0 (the handle) or -1 when it cannot be opened.
  int open(std::string_view name);
  void close();
  bool isOpen() const { return file_.isOpen(); }

  std::uint8_t nextByte();
  // The next byte as 0..255, or kEndOfFile: for the exchange file, where the byte 0xFF is a
  // character of the code page and must not end the file.
  int nextChar();
  // Fills line() with up to 131 bytes, up to but not including the next LF; a CR before
  // the LF stays. A longer line comes in pieces of 131 bytes.
  int nextLine();
  bool atEnd();  // true when no byte is left
  // Moves to the offset; the next read refills the buffer from there.
  void seek(std::uint32_t offset);

  std::uint32_t position() const { return position_; }  // offset of the next byte
  std::int64_t size() const { return file_.isOpen() ? file_.size() : -1; }
  const char* line() const { return line_; }
  int lineLength() const { return lineLength_; }
  bool lineEnded() const { return lineEnded_; }  // the last nextLine stopped at an LF
  // A read of the file failed since it was opened: what came before it is all the reader
  // gave, and the rest of the file was taken for its end.
  bool failed() const { return failed_; }

 private:
  bool fill();  // refills the buffer; false at the end of the file

  platform::File file_;
  std::uint8_t buffer_[kBufferSize]{};
  std::uint16_t byteCount_ = 0;
  std::uint16_t byteIndex_ = kBufferSize;
  std::uint32_t position_ = 0;
  char line_[kLineSize]{};
  int lineLength_ = 0;
  bool lineEnded_ = false;
  bool failed_ = false;
};

FileReader& fileReader();  // the one shared instance

// ---- the help index -----------------------------------------------------------------------
constexpr int kMaxHelpEntries = 200;
constexpr int kMaxKeywordLength = 24;

struct HelpIndexEntry {
  char keyword[kMaxKeywordLength + 1];  // zero-terminated
  std::uint32_t textOffset;             // the byte after the closing '}'
};

// State of the help area for the whole run.
struct HelpState {
  FileReader reader;
  HelpIndexEntry index[kMaxHelpEntries]{};
  int entryCount = 0;
  std::uint16_t tipCount = 0;    // entries whose keyword begins with "INFO"
  std::uint16_t currentTip = 1;  // the tip shown last by the tips command
};
HelpState& helpState();

// Reads the keywords of "HELP" once at start-up (status box while it works).
void buildHelpIndex();
std::uint16_t tipCount();
std::uint16_t currentTip();

// The index entry of a keyword (the first equal one), or nullptr.
const HelpIndexEntry* findHelpEntry(std::string_view keyword);

// ---- showing help -------------------------------------------------------------------------
// Shows the text of the keyword page by page; returns when the user has paged through it.
void showHelp(std::string_view keyword);

// Command 31004: a chosen, the next or a random tip. Without any tip in the help file it
// says so in a message box.
void showTips();

// ---- selective help and the hooks of the shell ---------------------------------------------
// Services of the shell that selective help uses. Unset hooks are skipped.
struct Hooks {
  bool (*hasMouse)() = nullptr;                           // a mouse is present
  void (*pointerShape)(char shape) = nullptr;             // keyboard pointer: '?' or '_'
  void (*pointerKey)(tb::ToolboxEvent& event) = nullptr;  // moves the keyboard pointer;
                                                          // Enter → kind 5, Esc → kind 6
  void (*areaHelp)(int x, int y) = nullptr;               // help of the screen area at x, y
  const char* (*menuText)(int commandId) = nullptr;       // the menu text of a command id
};
Hooks& hooks();

// Help of a menu entry: the keyword is the entry's menu text. Only the entries of the menus
// FUNKTIONEN, ANWAHL, STATISTIK/AUSGABEN and HILFE show help. Returns 0.
int menuContextHelp(int commandId, const char* menuText);
int menuContextHelp(int commandId);  // the text through hooks().menuText

// Command 31002: until Esc or a right click, a click explains the screen area under the
// pointer and a menu choice explains the entry instead of running it.
void selectiveHelp();

}  // namespace help
