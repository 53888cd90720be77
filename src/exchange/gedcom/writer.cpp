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

}  // namespace

const std::array<GedcomWriter::Utf8Byte, 256>& GedcomWriter::utf8Table() {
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

namespace {

bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// A field this short needs no CONC: 3 bytes per character at most.
constexpr std::size_t kShortField = GedcomWriter::kMaxValue / 3;

}  // namespace

GedcomWriter::GedcomWriter(std::size_t expected, Sink* sink)
    : data_(new char[std::max<std::size_t>(expected, 4096)]),
      capacity_(std::max<std::size_t>(expected, 4096)),
      sink_(sink) {}

bool GedcomWriter::flush() {
  if (sink_ != nullptr && size_ > 0) {
    if (!sinkFailed_ && !sink_->take(bytes())) sinkFailed_ = true;
    size_ = 0;
  }
  return !sinkFailed_;
}

// Without a sink the buffer grows; with one, what it holds goes to the sink first.
void GedcomWriter::makeRoom(std::size_t more) {
  if (sink_ != nullptr) {
    flush();
    if (more <= capacity_) return;
  }
  std::size_t capacity = std::max(capacity_ * 2, size_ + more + 4096);
  std::unique_ptr<char[]> data(new char[capacity]);
  std::memcpy(data.get(), data_.get(), size_);
  data_.swap(data);
  capacity_ = capacity;
}




void GedcomWriter::line(int level, std::string_view tag, std::string_view value) {
  head(level, tag);
  if (!value.empty()) {
    data_[size_++] = ' ';
    put(value);
  }
  end();
}


void GedcomWriter::record(char prefix, int number, std::string_view tag) {
  put("0 ");
  xref(prefix, number);
  ensure(tag.size() + 3);
  data_[size_++] = ' ';
  put(tag);
  end();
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
