// platform.h — the only area that knows it runs on Linux.
//   cp437.h/.cpp    the code page table, UTF-8 conversion, the _cp literal
//   nearest_letters.cpp  characters the code page lacks (typed, command line, GEDCOM): put
//                   together with their marks or spelt with the nearest letters
//   text.h/.cpp     printf-style formatting into std::string, CR LF text
//   files.h/.cpp    DOS file names, the one file interface (with fault injection for tests)
//   replacing_file  a file written beside its target and renamed over it when complete
//   printer         the printer "lpt1": the lp spooler, or GQ_LPT1 (a file or "|command")
//   clock.h/.cpp    local date and time, timer ticks (1/18.2 s), a fake clock for tests
//   process.h/.cpp  environment, program end and exit codes, running the user's shell
//   signals.h/.cpp  the signals that end or pause GQ from outside, noted for the terminal
//   state_registry  the resets of every module's state, for tests
#pragma once

#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "platform/process.h"
#include "platform/replacing_file.h"
#include "platform/text.h"
