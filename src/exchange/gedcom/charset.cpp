// charset.cpp — the character sets GEDCOM files come in, and their decoding to UTF-8: UTF-8
// (a broken sequence is read as Windows-1252), UTF-16 in either byte order, ANSEL (the
// GEDCOM default, whose combining marks come before their letter), Windows-1252 ("ANSI")
// and the IBM PC code page 437. ASCII is read as UTF-8, which it is a part of.
#include <algorithm>
#include <cctype>

#include "exchange/gedcom/internal.h"
#include "platform/cp437.h"

namespace gedcom {

namespace {

// Windows-1252 bytes 0x80..0x9F; the five unused ones keep their C1 code points.
constexpr char32_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t cp1252(unsigned char b) {
  if (b >= 0x80 && b < 0xA0) return kCp1252High[b - 0x80];
  return b;
}

// ANSEL spacing characters 0xA1..0xCF (0 = unassigned), with the GEDCOM additions: 0xBE and
// 0xBF the empty and the black box, 0xCD and 0xCE the midline e and o, 0xCF the es-zet.
constexpr char32_t kAnselSpacing[0xD0 - 0xA0] = {
    0,      0x0141, 0x00D8, 0x0110, 0x00DE, 0x00C6, 0x0152, 0x02B9,  // A0..A7
    0x00B7, 0x266D, 0x00AE, 0x00B1, 0x01A0, 0x01AF, 0x02BC, 0,       // A8..AF
    0x02BB, 0x0142, 0x00F8, 0x0111, 0x00FE, 0x00E6, 0x0153, 0x02BA,  // B0..B7
    0x0131, 0x00A3, 0x00F0, 0,      0x01A1, 0x01B0, 0x25A1, 0x25A0,  // B8..BF
    0x00B0, 0x2113, 0x2117, 0x00A9, 0x266F, 0x00BF, 0x00A1, 0x00DF,  // C0..C7
    0x20AC, 0,      0,      0,      0,      0x0065, 0x006F, 0x00DF,  // C8..CF
};

// ANSEL combining marks 0xE0..0xFE (0 = unassigned); they stand before their letter.
constexpr char32_t kAnselMarks[0xFF - 0xE0] = {
    0x0309, 0x0300, 0x0301, 0x0302, 0x0303, 0x0304, 0x0306, 0x0307,  // E0..E7
    0x0308, 0x030C, 0x030A, 0xFE20, 0xFE21, 0x0315, 0x030B, 0x0310,  // E8..EF
    0x0327, 0x0328, 0x0323, 0x0324, 0x0325, 0x0333, 0x0332, 0x0326,  // F0..F7
    0x031C, 0x032E, 0xFE22, 0xFE23, 0,      0,      0x0313,          // F8..FE
};

// One line of ANSEL: marks are held until their letter comes, then written after it.
bool decodeAnsel(std::string_view bytes, std::string& out) {
  bool clean = true;
  char32_t marks[8];
  int held = 0;
  std::size_t start = out.size();
  for (unsigned char b : bytes) {
    if (b >= 0xE0 && b < 0xFF && kAnselMarks[b - 0xE0] != 0) {
      if (held < 8) marks[held++] = kAnselMarks[b - 0xE0];
      continue;
    }
    char32_t c = b;
    if (b >= 0x80) {
      if (b == 0x88 || b == 0x89 || b == 0x8D || b == 0x8E)
        continue;  // sorting and joining controls
      c = b >= 0xA0 && b < 0xD0 ? kAnselSpacing[b - 0xA0] : 0;
      if (c == 0) {
        clean = false;
        c = 0xFFFD;
      }
    }
    appendUtf8(out, c);
    for (int k = 0; k < held; ++k) appendUtf8(out, marks[k]);
    held = 0;
  }
  for (int k = 0; k < held; ++k) appendUtf8(out, marks[k]);  // marks without a letter
  if (out.size() > start) {
    std::string line = out.substr(start);
    composeMarks(line);
    out.replace(start, std::string::npos, line);
  }
  return clean;
}

std::string upper(std::string_view s) {
  std::string u(s);
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  while (!u.empty() && (u.back() == ' ' || u.back() == '\t')) u.pop_back();
  std::size_t first = u.find_first_not_of(" \t");
  return first == std::string::npos ? std::string() : u.substr(first);
}

struct CharsetName {
  const char* name;
  Charset charset;
};
constexpr CharsetName kCharsetNames[] = {
    {"UTF-8", Charset::utf8},         {"UTF8", Charset::utf8},
    {"UNICODE", Charset::utf8},       {"ASCII", Charset::utf8},
    {"US-ASCII", Charset::utf8},      {"ANSEL", Charset::ansel},
    {"ANSI", Charset::cp1252},        {"WINDOWS-1252", Charset::cp1252},
    {"CP1252", Charset::cp1252},      {"WINDOWS", Charset::cp1252},
    {"IBM WINDOWS", Charset::cp1252}, {"ISO-8859-1", Charset::cp1252},
    {"ISO8859-1", Charset::cp1252},   {"ISO-8859-15", Charset::cp1252},
    {"LATIN1", Charset::cp1252},      {"LATIN-1", Charset::cp1252},
    {"IBMPC", Charset::cp437},        {"IBM PC", Charset::cp437},
    {"IBM-PC", Charset::cp437},       {"IBM DOS", Charset::cp437},
    {"MSDOS", Charset::cp437},        {"MS-DOS", Charset::cp437},
    {"DOS", Charset::cp437},          {"CP437", Charset::cp437},
    {"PC-8", Charset::cp437},
};

// The value of the first "1 CHAR" line of the header in the bytes of an 8-bit file.
bool findCharLine(std::string_view start, std::string& value) {
  std::size_t pos = 0;
  int lines = 0;
  while (pos < start.size() && lines < 2000) {
    std::size_t end = start.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = start.size();
    std::string_view line = start.substr(pos, end - pos);
    pos = end + 1;
    std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) continue;
    line.remove_prefix(first);
    ++lines;
    if (lines > 1 && line.size() > 1 && line[0] == '0' && (line[1] == ' ' || line[1] == '\t'))
      break;
    if (line.size() > 7 && line.substr(0, 2) == "1 " && upper(line.substr(2, 4)) == "CHAR" &&
        (line[6] == ' ' || line[6] == '\t')) {
      value = std::string(line.substr(7));
      return true;
    }
  }
  return false;
}

}  // namespace

const char* charsetName(Charset c) {
  switch (c) {
    case Charset::utf8:
      return "UTF-8";
    case Charset::utf16le:
      return "UTF-16 (little endian)";
    case Charset::utf16be:
      return "UTF-16 (big endian)";
    case Charset::ansel:
      return "ANSEL";
    case Charset::cp1252:
      return "Windows-1252 (ANSI)";
    case Charset::cp437:
      return "IBM PC (Codepage 437)";
  }
  return "?";
}

CharsetChoice chooseCharset(std::string_view start) {
  CharsetChoice choice;
  auto at = [&](std::size_t i) {
    return i < start.size() ? static_cast<unsigned char>(start[i]) : 0x100;
  };
  if (at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF) {
    choice.charset = Charset::utf8;
    choice.bom = 3;
  } else if (at(0) == 0xFF && at(1) == 0xFE) {
    choice.charset = Charset::utf16le;
    choice.bom = 2;
  } else if (at(0) == 0xFE && at(1) == 0xFF) {
    choice.charset = Charset::utf16be;
    choice.bom = 2;
  } else if (at(0) == '0' && at(1) == 0) {
    choice.charset = Charset::utf16le;
  } else if (at(0) == 0 && at(1) == '0') {
    choice.charset = Charset::utf16be;
  }
  if (choice.charset == Charset::utf16le || choice.charset == Charset::utf16be) {
    choice.declared = "UNICODE";
    return choice;
  }
  std::string declared;
  bool found = findCharLine(start.substr(choice.bom), declared);
  choice.declared = declared;
  if (choice.bom == 3) return choice;  // the mark decides
  if (!found) {
    // The GEDCOM default; a file whose bytes are plainly UTF-8 is taken as UTF-8.
    bool multibyte =
        std::any_of(start.begin(), start.end(), [](char c) { return (c & 0x80) != 0; });
    std::string_view probe = start.substr(0, std::min<std::size_t>(start.size(), 60000));
    while (!probe.empty() && (static_cast<unsigned char>(probe.back()) & 0xC0) == 0x80)
      probe.remove_suffix(1);
    if (!probe.empty() && (static_cast<unsigned char>(probe.back()) & 0xC0) == 0xC0)
      probe.remove_suffix(1);
    choice.charset = multibyte && isValidUtf8(probe) ? Charset::utf8 : Charset::ansel;
    return choice;
  }
  std::string name = upper(declared);
  for (const CharsetName& n : kCharsetNames) {
    if (name == n.name) {
      choice.charset = n.charset;
      return choice;
    }
  }
  choice.unknown = true;
  choice.charset = Charset::utf8;  // broken sequences then fall back to Windows-1252
  return choice;
}

bool decodeLine(Charset c, std::string_view bytes, std::string& out) {
  switch (c) {
    case Charset::utf8: {
      bool clean = true;
      for (std::size_t i = 0; i < bytes.size();) {
        auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
          out.push_back(static_cast<char>(b));
          ++i;
          continue;
        }
        std::size_t before = i;
        char32_t cp = nextCodePoint(bytes, i);
        if (cp == 0xFFFD && bytes.substr(before, 3) != "\xEF\xBF\xBD") {
          clean = false;
          cp = cp1252(b);
          i = before + 1;
        }
        appendUtf8(out, cp);
      }
      composeMarks(out);
      return clean;
    }
    case Charset::cp1252:
      for (unsigned char b : bytes) appendUtf8(out, cp1252(b));
      return true;
    case Charset::cp437:
      appendCp437AsUtf8(out, bytes, false);
      return true;
    case Charset::ansel:
      return decodeAnsel(bytes, out);
    case Charset::utf16le:
    case Charset::utf16be:
      break;
  }
  out.append(bytes);
  return true;
}

std::size_t decodeUtf16(std::string_view bytes, bool littleEndian, std::string& out) {
  std::size_t i = 0;
  auto unit = [&](std::size_t k) -> char32_t {
    auto a = static_cast<unsigned char>(bytes[k]);
    auto b = static_cast<unsigned char>(bytes[k + 1]);
    return littleEndian ? static_cast<char32_t>(a | (b << 8)) : static_cast<char32_t>((a << 8) | b);
  };
  while (i + 1 < bytes.size()) {
    char32_t c = unit(i);
    if (c >= 0xD800 && c < 0xDC00) {
      if (i + 3 >= bytes.size()) break;  // the second half comes with the next block
      char32_t low = unit(i + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        appendUtf8(out, 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00));
        i += 4;
        continue;
      }
      c = 0xFFFD;
    } else if (c >= 0xDC00 && c < 0xE000) {
      c = 0xFFFD;
    }
    appendUtf8(out, c);
    i += 2;
  }
  return i;
}

}  // namespace gedcom
