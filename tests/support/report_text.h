// report_text.h — the text a report, list or book wrote, as the tests read it: its lines, the
// whole text with its line ends and form feeds made visible, and golden files to compare it
// with. Header only, so that the end-to-end journeys use it as well.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp437.h"

namespace gqtest {

// The lines of a file written in DOS text mode (CP437 bytes in, UTF-8 lines out, without the
// line ends); text after the last line end is a line of its own.
inline std::vector<std::string> textLines(const std::string& bytes) {
  std::vector<std::string> out;
  std::string text = platform::cp437ToUtf8(bytes);
  std::size_t start = 0;
  for (std::size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2) {
    out.push_back(text.substr(start, at - start));
  }
  if (start < text.size()) out.push_back(text.substr(start));
  return out;
}

// The bytes as readable text: UTF-8, one "|" before each line end, a form feed as <FF>.
inline std::string readableText(const std::string& bytes) {
  std::string utf8 = platform::cp437ToUtf8(bytes);
  std::string out;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if (utf8[i] == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') {
      out += "|\n";
      ++i;
    } else if (utf8[i] == '\f') {
      out += "<FF>";
    } else {
      out.push_back(utf8[i]);
    }
  }
  return out;
}

// Compares text with tests/golden/<name>.txt; UPDATE_GOLDEN=1 rewrites the file. A difference
// is shown as a diff against <name>.txt.actual.
inline void expectGolden(const std::string& name, const std::string& text) {
  std::string path = std::string(GQ_SOURCE_DIR) + "/tests/golden/" + name + ".txt";
  const char* update = std::getenv("UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    std::ofstream(path, std::ios::binary) << text;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream expected;
  expected << in.rdbuf();
  if (expected.str() == text) return;
  std::string actualPath = path + ".actual";
  std::ofstream(actualPath, std::ios::binary) << text;
  std::string cmd = "git diff --no-index --no-color -- '" + path + "' '" + actualPath + "'";
  int rc = std::system(cmd.c_str());
  (void)rc;
  ADD_FAILURE() << "the text differs from " << path << " (rerun with UPDATE_GOLDEN=1 after review)";
}

// The number after prefix and its blanks, when the line is exactly that; else -1 (the book's
// page marks "    Seite n" and the index's ": Seite n").
inline int pageNumberAfter(const std::string& line, const std::string& prefix) {
  if (line.rfind(prefix, 0) != 0) return -1;
  std::size_t at = line.find_first_not_of(' ', prefix.size());
  if (at == prefix.size() || at == std::string::npos) return -1;
  if (line.find_first_not_of("0123456789", at) != std::string::npos) return -1;
  return std::stoi(line.substr(at));
}

// A line of the book's index "name (geb. date)....: Seite n": the name and the page, or false.
inline bool indexEntry(const std::string& line, std::string& name, int& page) {
  std::size_t born = line.find(" (geb. ");
  if (born == std::string::npos) return false;
  std::size_t close = line.find(')', born);
  if (close == std::string::npos) return false;
  std::size_t dots = line.find_first_not_of('.', close + 1);
  if (dots == std::string::npos) return false;
  page = pageNumberAfter(line.substr(dots), ": Seite");
  if (page < 0) return false;
  name = line.substr(0, born);
  return true;
}

}  // namespace gqtest
