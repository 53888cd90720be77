// writer.cpp — GEDCOM 5.5.1 lines in UTF-8 into a memory buffer: level, tag and value; texts
// from the database (CP437) converted on the way, @ doubled, line breaks as CONT lines and
// long lines cut into CONC pieces so that no line exceeds the standard's 255 characters.
#include <cstring>

#include "exchange/gedcom/internal.h"

namespace gedcom {

namespace {

void appendNumber(std::string& out, int n) {
  char digits[12];
  int k = 0;
  unsigned v = n < 0 ? 0u : static_cast<unsigned>(n);
  do {
    digits[k++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  while (k > 0) out.push_back(digits[--k]);
}

bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

void GedcomWriter::head(int level, std::string_view tag) {
  appendNumber(out_, level);
  out_.push_back(' ');
  out_.append(tag);
}

void GedcomWriter::line(int level, std::string_view tag, std::string_view value) {
  head(level, tag);
  if (!value.empty()) {
    out_.push_back(' ');
    out_.append(value);
  }
  out_ += "\r\n";
}

void GedcomWriter::record(char prefix, int number, std::string_view tag) {
  out_ += "0 @";
  out_.push_back(prefix);
  appendNumber(out_, number);
  out_ += "@ ";
  out_.append(tag);
  out_ += "\r\n";
}

void GedcomWriter::pointer(int level, std::string_view tag, char prefix, int number) {
  head(level, tag);
  out_ += " @";
  out_.push_back(prefix);
  appendNumber(out_, number);
  out_ += "@\r\n";
}

// One line of text (no line breaks, @ already doubled) with its CONC pieces.
void GedcomWriter::logicalLine(int level, std::string_view tag, std::string_view utf8) {
  bool first = true;
  while (utf8.size() > kMaxValue) {
    std::size_t cut = kMaxValue;
    // Not inside a character, not beside a blank, and not between the two @ of "@@".
    for (std::size_t k = kMaxValue; k > kMaxValue / 2; --k) {
      if (isContinuation(utf8[k]) || utf8[k] == ' ' || utf8[k - 1] == ' ') continue;
      std::size_t ats = 0;
      while (ats < k && utf8[k - 1 - ats] == '@') ++ats;
      if (ats % 2 != 0) continue;
      cut = k;
      break;
    }
    while (cut > 0 && isContinuation(utf8[cut])) --cut;
    if (first) {
      line(level, tag, utf8.substr(0, cut));
    } else {
      line(level + 1, "CONC", utf8.substr(0, cut));
    }
    first = false;
    utf8.remove_prefix(cut);
  }
  if (first) {
    line(level, tag, utf8);
  } else {
    line(level + 1, "CONC", utf8);
  }
}

void GedcomWriter::textUtf8(int level, std::string_view tag, std::string_view utf8) {
  bool first = true;
  std::size_t start = 0;
  std::string piece;
  for (;;) {
    std::size_t end = utf8.find_first_of("\r\n", start);
    std::string_view one = utf8.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    piece.clear();
    for (char c : one) {
      piece.push_back(c);
      if (c == '@') piece.push_back('@');
    }
    logicalLine(first ? level : level + 1, first ? tag : std::string_view("CONT"), piece);
    first = false;
    if (end == std::string_view::npos) break;
    start = end + (utf8[end] == '\r' && end + 1 < utf8.size() && utf8[end + 1] == '\n' ? 2 : 1);
  }
}

void GedcomWriter::text(int level, std::string_view tag, std::string_view cp437, bool marks) {
  bool plain = cp437.size() <= kMaxValue / 2;
  for (std::size_t i = 0; plain && i < cp437.size(); ++i) {
    auto b = static_cast<unsigned char>(cp437[i]);
    plain = b >= 32 && b < 127 && b != '@' && b != '<';
  }
  if (plain) {
    line(level, tag, cp437);
    return;
  }
  scratch_.clear();
  appendCp437AsUtf8(scratch_, cp437, marks);
  std::string utf8 = scratch_;
  textUtf8(level, tag, utf8);
}

}  // namespace gedcom
