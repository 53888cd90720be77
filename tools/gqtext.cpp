// gqtext.cpp — developer tool for the shipped text files (HELP, NAMEN): turns readable UTF-8
// with LF line ends into the program's code page 437 with CR LF, and back.
//   gqtext encode [--eof] < text.utf8 > FILE     (--eof appends the end-of-file byte 0x1A)
//   gqtext decode < FILE > text.utf8             (a final 0x1A is dropped)
// A character that code page 437 lacks stops the encoding with its line number.
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/cp437.h"

namespace {

constexpr char kEndOfFile = 0x1A;

std::string readAll() {
  return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
}

// Every line (also a last one without LF) gets CR LF; a CR already before the LF is kept
// only once. Fails when a line has a character outside the code page.
int encode(bool withEof) {
  const std::string in = readAll();
  std::string out;
  std::size_t start = 0;
  int lineNumber = 0;
  while (start < in.size()) {
    std::size_t end = in.find('\n', start);
    if (end == std::string::npos) end = in.size();
    std::string_view line(in.data() + start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++lineNumber;
    std::string bytes = platform::utf8ToCp437(line);
    if (platform::cp437ToUtf8(bytes) != line) {
      std::cerr << "gqtext: line " << lineNumber
                << " holds a character that code page 437 does not have\n";
      return 1;
    }
    out += bytes;
    out += "\r\n";
    start = end + 1;
  }
  if (withEof) out.push_back(kEndOfFile);
  std::cout << out;
  return std::cout ? 0 : 1;
}

// CR LF becomes LF; a single 0x1A at the very end is dropped.
int decode() {
  std::string in = readAll();
  if (!in.empty() && in.back() == kEndOfFile) in.pop_back();
  std::string lf;
  lf.reserve(in.size());
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (in[i] == '\r' && i + 1 < in.size() && in[i + 1] == '\n') continue;
    lf.push_back(in[i]);
  }
  std::cout << platform::cp437ToUtf8(lf);
  return std::cout ? 0 : 1;
}

int usage() {
  std::cerr << "usage: gqtext encode [--eof] < utf8-with-LF > cp437-with-CRLF\n"
               "       gqtext decode < cp437 > utf8\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  if (argc < 2) return usage();
  const std::string_view command = argv[1];
  if (command == "encode") {
    if (argc == 2) return encode(false);
    if (argc == 3 && std::string_view(argv[2]) == "--eof") return encode(true);
    return usage();
  }
  if (command == "decode" && argc == 2) return decode();
  return usage();
}
