// settings.h — the user's settings in memory: screen colours, the user-defined printer codes,
// the chart fields and the editor. The defaults hold until the configuration file is read.
//   settings.cpp  the settings and their defaults
#pragma once

#include <cstdint>

namespace settings {

struct WindowColours {
  std::uint8_t frame = 0x20;     // frame and title
  std::uint8_t interior = 0x1E;  // interior
};

// The six user-defined printer controls A..F: NORMAL, SCHMAL, 10CPI, 17CPI, GANZ_FETT,
// NICHT_FETT; up to 6 bytes each, followed by a zero byte.
constexpr int kPrinterCodes = 6;
constexpr int kPrinterCodeSize = 6;
constexpr int kMaxChartFields = 22;
constexpr int kEditorSize = 60;  // 59 characters and a terminator

struct Settings {
  std::uint8_t desk = 3;  // background pattern colour
  WindowColours hauptfenster, kinderfenster, mutterfenster, partnerfenster, vaterfenster;
  std::uint8_t printerCodes[kPrinterCodes][kPrinterCodeSize + 1]{};  // all zero until set
  std::int16_t chartFields[kMaxChartFields + 1]{};  // list field ids of the chart, ended by 0
  char editor[kEditorSize]{};                       // the editor command, CP437
};

Settings& settings();

}  // namespace settings
