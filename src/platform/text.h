// text.h — small text helpers on CP437 byte strings.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// printf into a std::string; the format and the %s arguments are CP437 bytes.
std::string strprintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Text written to a DOS text file: every "\n" becomes CR LF.
std::string toCrLf(std::string_view text);

}  // namespace platform
