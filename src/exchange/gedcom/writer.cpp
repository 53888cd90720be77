// writer.cpp — GEDCOM 5.5.1 lines in UTF-8 into a memory buffer: level, tag and value; texts
// from the database (CP437) converted on the way, @ doubled, line breaks as CONT lines and
// long lines cut into CONC pieces so that no line exceeds the standard's 255 characters.
// Field values go straight into the buffer; only long texts take the slower way.
#include <algorithm>
#include <array>
#include <cstring>

#include "exchange/gedcom/internal.h"

namespace gedcom {

namespace {

// The UTF-8 of each CP437 byte, with @ doubled; the PC glyphs for the whole control range,
// so that a field never breaks its line.
struct Utf8Byte {
  char bytes[4];
  std::uint8_t length;
};

const std::array<Utf8Byte, 256>& utf8Table() {
  static const std::array<Utf8Byte, 256> table = [] {
    std::array<Utf8Byte, 256> t{};
    for (int b = 0; b < 256; ++b) {
      std::string u;
      if (b == '\t' || b == '\n' || b == '\r') {
        appendUtf8(u, b == '\t' ? 0x25CB : b == '\n' ? 0x25D9 : 0x266A);
      } else {
        appendCp437AsUtf8(u, std::string(1, static_cast<char>(b)), false);
      }
      if (b == '@') u = "@@";
      Utf8Byte& e = t[static_cast<std::size_t>(b)];
      e.length = static_cast<std::uint8_t>(u.size());
      std::memcpy(e.bytes, u.data(), u.size());
    }
    return t;
  }();
  return table;
}

bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

bool plainByte(unsigned char b) { return b >= 32 && b < 127 && b != '@'; }

// A field this short needs no CONC: 3 bytes per character at most.
constexpr std::size_t kShortField = GedcomWriter::kMaxValue / 3;
constexpr std::size_t kLineRoom = 64;  // level, tag, delimiters and line end

}  // namespace

GedcomWriter::GedcomWriter(std::size_t expected)
    : data_(new char[std::max<std::size_t>(expected, 4096)]),
      capacity_(std::max<std::size_t>(expected, 4096)) {}

void GedcomWriter::grow(std::size_t more) {
  std::size_t capacity = std::max(capacity_ * 2, size_ + more + 4096);
  std::unique_ptr<char[]> data(new char[capacity]);
  std::memcpy(data.get(), data_.get(), size_);
  data_.swap(data);
  capacity_ = capacity;
}

void GedcomWriter::head(int level, std::string_view tag) {
  ensure(tag.size() + kLineRoom);
  char* p = data_.get() + size_;
  if (level < 10) {
    *p++ = static_cast<char>('0' + level);
  } else {
    *p++ = static_cast<char>('0' + level / 10);
    *p++ = static_cast<char>('0' + level % 10);
  }
  *p++ = ' ';
  std::memcpy(p, tag.data(), tag.size());
  size_ = static_cast<std::size_t>(p - data_.get()) + tag.size();
}

void GedcomWriter::start(int level, std::string_view tag) {
  head(level, tag);
  data_[size_++] = ' ';
}

void GedcomWriter::raw(std::string_view utf8) { put(utf8); }

void GedcomWriter::end() {
  ensure(2);
  data_[size_++] = '\r';
  data_[size_++] = '\n';
}

void GedcomWriter::line(int level, std::string_view tag, std::string_view value) {
  head(level, tag);
  if (!value.empty()) {
    data_[size_++] = ' ';
    put(value);
  }
  end();
}

void GedcomWriter::xref(char prefix, int number) {
  ensure(16);
  char* p = data_.get() + size_;
  p[0] = '@';
  p[1] = prefix;
  unsigned v = number < 0 ? 0u : static_cast<unsigned>(number);
  int digits = 5;
  for (unsigned w = v; w >= 100000; w /= 10) ++digits;
  for (int k = digits; k >= 1; --k) {
    p[1 + k] = static_cast<char>('0' + v % 10);
    v /= 10;
  }
  p[digits + 2] = '@';
  size_ += static_cast<std::size_t>(digits) + 3;
}

void GedcomWriter::record(char prefix, int number, std::string_view tag) {
  put("0 ");
  xref(prefix, number);
  ensure(tag.size() + 3);
  data_[size_++] = ' ';
  put(tag);
  end();
}

void GedcomWriter::pointer(int level, std::string_view tag, char prefix, int number) {
  start(level, tag);
  xref(prefix, number);
  end();
}

void GedcomWriter::value(std::string_view cp437) {
  const auto& table = utf8Table();
  ensure(cp437.size() * 3 + 4);
  char* out = data_.get() + size_;
  for (unsigned char b : cp437) {
    if (plainByte(b)) {
      *out++ = static_cast<char>(b);
    } else {
      const Utf8Byte& e = table[b];
      std::memcpy(out, e.bytes, 4);
      out += e.length;
    }
  }
  size_ = static_cast<std::size_t>(out - data_.get());
}

void GedcomWriter::field(int level, std::string_view tag, std::string_view cp437) {
  if (cp437.size() <= kShortField) {
    start(level, tag);
    value(cp437);
    end();
    return;
  }
  text(level, tag, cp437);
}

void GedcomWriter::date(int level, std::string_view text) {
  start(level, "DATE");
  ensure(16);
  std::size_t n = plainGedcomDate(text, data_.get() + size_);
  if (n > 0) {
    size_ += n;
  } else {
    put(dateToGedcom(text));
  }
  end();
}

// One line of text (no line breaks, @ already doubled) with its CONC pieces at concLevel.
void GedcomWriter::logicalLine(int level, std::string_view tag, std::string_view utf8,
                               int concLevel) {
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
    line(first ? level : concLevel, first ? tag : std::string_view("CONC"), utf8.substr(0, cut));
    first = false;
    utf8.remove_prefix(cut);
  }
  line(first ? level : concLevel, first ? tag : std::string_view("CONC"), utf8);
}

void GedcomWriter::textUtf8(int level, std::string_view tag, std::string_view utf8) {
  bool first = true;
  std::size_t start = 0;
  std::string piece;
  for (;;) {
    std::size_t end = utf8.find_first_of("\r\n", start);
    std::string_view one =
        utf8.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    piece.clear();
    for (char c : one) {
      piece.push_back(c);
      if (c == '@') piece.push_back('@');
    }
    // CONT and CONC lines all continue the first line, one level below it.
    logicalLine(first ? level : level + 1, first ? tag : std::string_view("CONT"), piece,
                level + 1);
    first = false;
    if (end == std::string_view::npos) break;
    start = end + (utf8[end] == '\r' && end + 1 < utf8.size() && utf8[end + 1] == '\n' ? 2 : 1);
  }
}

void GedcomWriter::text(int level, std::string_view tag, std::string_view cp437, bool marks) {
  scratch_.clear();
  appendCp437AsUtf8(scratch_, cp437, marks);
  std::string utf8;
  utf8.swap(scratch_);
  textUtf8(level, tag, utf8);
  scratch_.swap(utf8);
}

}  // namespace gedcom
