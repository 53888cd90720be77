// process.h — environment, the program's end with its exit code, the user's shell.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Value of an environment variable; empty when unset (set tells the difference).
std::string getEnv(const char* name, bool* set = nullptr);

// Exit codes: 0 normal end, 1 restart through EDITGQ.BAT, 2 backup through SAVEBAT.BAT,
// 3 the program could not start (terminal too small, database unusable).
enum ExitCode { kExitNormal = 0, kExitEdit = 1, kExitBackup = 2, kExitCannotStart = 3 };

// Runs the end actions and the cleanup (terminal restore), then ends the process. Tests
// install a hook that unwinds instead, so that a whole start-up can run inside a test.
[[noreturn]] void endProgram(int code);
// An action every end of the program carries out first, whatever ends it (the end command,
// a signal, a failed start): the database registers its flush to the disk here.
bool addEndAction(void (*action)());
void setCleanupHook(void (*hook)());
void setEndHook(void (*hook)(int code));  // must not return
void (*endHook())(int code);              // the hook set now (nullptr: none)

// Runs the user's shell ($SHELL, else /bin/sh) in the foreground after printing notice;
// returns when the shell exits.
void runUserShell(std::string_view noticeUtf8);

// Console output outside the screen (before the screen exists or after it is gone).
void consoleWrite(std::string_view utf8);
// Messages of the command line to standard error (UTF-8).
void errorWrite(std::string_view utf8);

}  // namespace platform
