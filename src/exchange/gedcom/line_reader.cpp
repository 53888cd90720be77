// line_reader.cpp — the GEDCOM file as a stream of lines: read in large blocks, decoded from
// its character set to UTF-8, split at CR, LF or CR LF; and one line split into its level,
// cross-reference, tag and value. Memory stays at about one block whatever the file's size.
#include <algorithm>
#include <cstring>

#include "exchange/gedcom/internal.h"

namespace gedcom {

namespace {
constexpr std::size_t kBlock = 1 << 20;
bool isBlank(char c) { return c == ' ' || c == '\t'; }
}  // namespace

bool parseLine(std::string_view text, Line& line) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && isBlank(text[i])) ++i;
  int level = 0;
  std::size_t digits = 0;
  while (i < n && text[i] >= '0' && text[i] <= '9') {
    level = level * 10 + (text[i] - '0');
    ++i;
    if (++digits > 2) return false;
  }
  if (digits == 0 || i >= n || !isBlank(text[i])) return false;
  while (i < n && isBlank(text[i])) ++i;
  line.xref = {};
  if (i < n && text[i] == '@') {
    std::size_t close = text.find('@', i + 1);
    if (close == std::string_view::npos || close == i + 1) return false;
    line.xref = text.substr(i, close - i + 1);
    i = close + 1;
    if (i >= n || !isBlank(text[i])) return false;
    while (i < n && isBlank(text[i])) ++i;
  }
  std::size_t tagStart = i;
  while (i < n && !isBlank(text[i])) ++i;
  if (i == tagStart) return false;
  line.level = level;
  line.tag = text.substr(tagStart, i - tagStart);
  line.value = i < n ? text.substr(i + 1) : std::string_view();
  return true;
}

bool LineReader::open(const std::string& path) {
  if (!file_.open(path, platform::OpenMode::Read)) return false;
  size_ = file_.size();
  raw_.clear();
  if (!fill()) return false;
  choice_ = chooseCharset(raw_);
  pos_ = choice_.bom;
  if (choice_.charset == Charset::utf16le || choice_.charset == Charset::utf16be) {
    std::size_t used = decodeUtf16(std::string_view(raw_).substr(pos_),
                                   choice_.charset == Charset::utf16le, text_);
    raw_.erase(0, pos_ + used);
    pos_ = 0;
  }
  return true;
}

// Reads the next block behind what raw_ holds; false on a read error.
bool LineReader::fill() {
  if (eof_) return true;
  std::size_t old = raw_.size();
  raw_.resize(old + kBlock);
  long got = file_.read(raw_.data() + old, kBlock);
  if (got < 0) {
    raw_.resize(old);
    failed_ = true;
    return false;
  }
  raw_.resize(old + static_cast<std::size_t>(got));
  consumed_ += got;
  if (got == 0) eof_ = true;
  return true;
}

// Cuts the next line out of the buffer (8-bit sets: raw_, UTF-16: text_); false when the
// buffer holds no complete line and the file has more.
bool LineReader::splitLine(std::string_view& text) {
  const std::string& buf = utf16() ? text_ : raw_;
  const char* data = buf.data();
  std::size_t n = buf.size();
  std::size_t p = pos_;
  if (afterCr_ && p < n) {
    afterCr_ = false;
    if (data[p] == '\n') ++p;
  }
  std::size_t end = p;
  while (end < n && data[end] != '\n' && data[end] != '\r') ++end;
  if (end == n && !eof_) return false;
  text = std::string_view(data + p, end - p);
  if (end < n) {
    if (data[end] == '\r') {
      if (end + 1 < n) {
        if (data[end + 1] == '\n') ++end;
      } else {
        afterCr_ = true;
      }
    }
    ++end;
  }
  pos_ = end;
  return true;
}

bool LineReader::next(std::string_view& text, long& number) {
  const bool wide = utf16();
  for (;;) {
    std::string& buf = wide ? text_ : raw_;
    if (pos_ >= buf.size() && eof_) return false;
    std::string_view line;
    if (!splitLine(line)) {
      // Move the rest to the front and read on.
      buf.erase(0, pos_);
      pos_ = 0;
      if (wide) {
        if (!fill()) return false;
        std::size_t used = decodeUtf16(raw_, choice_.charset == Charset::utf16le, text_);
        raw_.erase(0, used);
        if (eof_ && !raw_.empty()) {
          text_ += "\xEF\xBF\xBD";  // an odd byte at the very end
          raw_.clear();
        }
      } else if (!fill()) {
        return false;
      }
      continue;
    }
    ++number_;
    if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
    number = number_;
    if (wide || choice_.charset == Charset::utf8) {
      bool plain = std::none_of(line.begin(), line.end(), [](char c) { return (c & 0x80) != 0; });
      if (plain || wide) {
        if (plain) {
          text = line;
          return true;
        }
        line_.assign(line);
        composeMarks(line_);
        text = line_;
        return true;
      }
    }
    line_.clear();
    if (!decodeLine(choice_.charset, line, line_)) ++broken_;
    text = line_;
    return true;
  }
}

}  // namespace gedcom
