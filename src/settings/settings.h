// settings.h — the user's settings in memory: screen colours, and later the printer codes,
// the chart fields and the editor. The defaults hold until the configuration file is read.
//   settings.cpp  the settings and their defaults
#pragma once

#include <cstdint>

namespace settings {

struct WindowColours {
  std::uint8_t frame = 0x20;     // frame and title
  std::uint8_t interior = 0x1E;  // interior
};

struct Settings {
  std::uint8_t desk = 3;  // background pattern colour
  WindowColours hauptfenster, kinderfenster, mutterfenster, partnerfenster, vaterfenster;
};

Settings& settings();

}  // namespace settings
