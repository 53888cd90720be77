// file_reader.cpp — the shared buffered reader through which the help file, the first-name
// dictionary and the configuration file are read, one at a time. It hands out bytes and
// lines from a 30,000-byte buffer and keeps the file offset of the next byte.
#include <cstring>

#include "help/help.h"

namespace help {

FileReader& fileReader() { return helpState().reader; }

int FileReader::open(std::string_view name) {
  position_ = 0;
  byteCount_ = 0;
  byteIndex_ = kBufferSize;
  lineLength_ = 0;
  lineEnded_ = false;
  failed_ = false;
  if (!file_.open(name, platform::OpenMode::Read)) return -1;
  return 0;
}

void FileReader::close() { file_.close(); }

bool FileReader::fill() {
  byteIndex_ = 0;
  byteCount_ = 0;
  if (!file_.isOpen()) return false;
  long n = file_.read(buffer_, sizeof buffer_);
  if (n < 0) failed_ = true;
  if (n <= 0) return false;  // the end, or a read error: both end the file for the reader
  byteCount_ = static_cast<std::uint16_t>(n);
  return true;
}

bool FileReader::atEnd() { return byteIndex_ >= byteCount_ && !fill(); }

std::uint8_t FileReader::nextByte() {
  if (atEnd()) return 0xFF;
  ++position_;
  return buffer_[byteIndex_++];
}

int FileReader::nextChar() {
  if (atEnd()) return kEndOfFile;
  ++position_;
  return buffer_[byteIndex_++];
}

int FileReader::nextLine() {
  std::memset(line_, 0, sizeof line_);
  lineLength_ = 0;
  lineEnded_ = false;
  for (;;) {
    // The end of the file, not a byte 0xFF (a letter of the code page), ends the line.
    if (atEnd()) return lineLength_ == 0 ? kEnd : kLine;
    std::uint8_t b = nextByte();
    if (b == '\n') {
      lineEnded_ = true;
      return kLine;
    }
    line_[lineLength_++] = static_cast<char>(b);
    if (lineLength_ == kLineSize - 1) {
      // A piece that fills the buffer right up to the line's end takes its LF along, so
      // that a line of exactly 131 bytes does not leave an empty line behind.
      if (!atEnd() && buffer_[byteIndex_] == '\n') {
        ++byteIndex_;
        ++position_;
        lineEnded_ = true;
      }
      return kLine;
    }
  }
}

void FileReader::seek(std::uint32_t offset) {
  if (file_.isOpen()) file_.seek(offset);
  position_ = offset;
  byteIndex_ = byteCount_;
}

}  // namespace help
