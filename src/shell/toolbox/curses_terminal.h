// curses_terminal.h — the ncursesw backend of the Toolbox (real terminals).
#pragma once

#include <memory>

#include "shell/toolbox/terminal.h"

namespace tb {

std::unique_ptr<Terminal> makeCursesTerminal();

}  // namespace tb
