// printer_controls.cpp — the control sequences of the printer types, as data: one row per
// built-in type, one entry per control A to F; type 5 takes the user's codes from the settings.
#include <array>
#include <string>

#include "output/output.h"
#include "settings/settings.h"

namespace output {

namespace {

constexpr char kEsc = 27;

struct Sequence {
  const char* bytes;
  int length;  // explicit, because a sequence may hold a zero byte
};

// Sequences of A..F for the types 0 (Kyocera 1200), 1 (Canon Bubblejet 300), 2 (Epson),
// 3 (HP LaserJet PCL) and 4 (HP DeskJet 500).
constexpr char kKyoceraNormal[] = {kEsc, 'A', 8, kEsc, '2'};
constexpr char kKyoceraNarrow[] = {kEsc, 'A', 0, kEsc, '2'};
constexpr char kDeskJetNormal[] = {kEsc, '(', 's', '0', 'P', kEsc, '&', 'l', '8', 'D'};
constexpr char kDeskJetNarrow[] = {kEsc, '(', 's', '0', 'P', kEsc, '&', 'l', 'x', '2', '0', 'D'};

#define SEQ(array) {array, static_cast<int>(sizeof array)}
#define TEXT(literal) {literal, static_cast<int>(sizeof literal - 1)}

constexpr std::array<std::array<Sequence, 6>, 5> kSequences = {{
    {{SEQ(kKyoceraNormal), SEQ(kKyoceraNarrow), TEXT("\x12"), TEXT("\x0f"), TEXT("\x1b" "E"),
      TEXT("\x1b" "F")}},
    {{SEQ(kKyoceraNormal), SEQ(kKyoceraNarrow), TEXT("\x12"), TEXT("\x0f"), TEXT("\x1b" "E"),
      TEXT("\x1b" "F")}},
    {{SEQ(kKyoceraNormal), SEQ(kKyoceraNarrow), TEXT("\x1b" "P"), TEXT("\x1b" "g"),
      TEXT("\x1b" "E"), TEXT("\x1b" "F")}},
    {{TEXT("\x1b" "&l48D"), TEXT("\x1b" "&l8D"), TEXT("\x1b" "&k0S"), TEXT("\x1b" "&k2S"),
      TEXT("\x1b" "(s2B"), TEXT("\x1b" "(s0B")}},
    {{SEQ(kDeskJetNormal), SEQ(kDeskJetNarrow), TEXT("\x1b" "(s10H"), TEXT("\x1b" "(s17H"),
      TEXT("\x1b" "(s3B"), TEXT("\x1b" "(s0B")}},
}};

#undef SEQ
#undef TEXT

// A user code goes out up to its first zero byte; code B always with all six bytes.
std::string userCode(PrinterControl control) {
  int index = control - kNormalLines;
  const auto& code = settings::settings().printerCodes[index];
  if (control == kNarrowLines) {
    return std::string(reinterpret_cast<const char*>(code), settings::kPrinterCodeSize);
  }
  std::string bytes;
  for (int i = 0; i < settings::kPrinterCodeSize && code[i] != 0; ++i) {
    bytes.push_back(static_cast<char>(code[i]));
  }
  return bytes;
}

}  // namespace

std::string printerControlBytes(int printerType, PrinterControl control) {
  if (control < kNormalLines || control > kBoldOff) return {};
  if (printerType == kUserDefined) return userCode(control);
  if (printerType < 0 || printerType > kDeskJet500) return {};
  const Sequence& s = kSequences[static_cast<std::size_t>(printerType)]
                                [static_cast<std::size_t>(control - kNormalLines)];
  return std::string(s.bytes, static_cast<std::size_t>(s.length));
}

void sendPrinterControl(PrinterControl control) {
  OutputState& s = outputState();
  if (!s.open || s.target == kScreen || s.sendControls != 1) return;
  s.stream.writeControl(printerControlBytes(s.printerType, control));
}

void sendWidthControl() {
  sendPrinterControl(outputState().printWidth == kNarrow ? kSeventeenPerInch : kTenPerInch);
}

}  // namespace output
