// platform_test.cpp — the code page table, DOS file names and CR LF text.
#include <gtest/gtest.h>

#include "gq_test.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/text.h"

namespace {

TEST(Cp437, TableAndLiteralAgree) {
  EXPECT_EQ(platform::kCp437ToUnicode[0x8E], U'Ä');
  EXPECT_EQ(platform::kCp437ToUnicode[0xE1], U'ß');
  EXPECT_EQ(platform::kCp437ToUnicode[0xFE], U'■');
  EXPECT_EQ(platform::kCp437ToUnicode[0xFF], U'\u00A0');  // the last entry is filled
  EXPECT_EQ(std::string("Straße Ä ö ü ■ ║"_cp), "Stra\xE1" "e \x8E \x94 \x81 \xFE \xBA");
  EXPECT_EQ(platform::utf8ToCp437("Müller €"), "M\x81ller ?");
  EXPECT_EQ(platform::cp437ToUtf8("M\x81ller \xC9\xCD"), "Müller ╔═");
  for (int b = 32; b < 256; ++b) {
    std::string one(1, static_cast<char>(b));
    EXPECT_EQ(platform::utf8ToCp437(platform::cp437ToUtf8(one)), one) << b;
  }
}

TEST(TextFiles, LineEndsBecomeCrLf) {
  EXPECT_EQ(platform::toCrLf("eins\nzwei\n\n"), "eins\r\nzwei\r\n\r\n");
  EXPECT_EQ(platform::toCrLf("ohne Ende"), "ohne Ende");
}

class DosNames : public gqtest::GqTest {};

TEST_F(DosNames, AreFoundInAnyCaseAndLoseATrailingDot) {
  writeFile("GQCONFIG", "x");
  EXPECT_EQ(platform::dosName("gqconfig."), "GQCONFIG");
  EXPECT_EQ(platform::dosName("GqConfig"), "GQCONFIG");
  EXPECT_TRUE(platform::fileExists("gqconfig."));
  EXPECT_EQ(platform::dosName("NAMNEU.$"), "NAMNEU.$");  // a new file keeps its spelling
  EXPECT_TRUE(platform::renameFile("gqconfig", "Neu.txt"));
  EXPECT_TRUE(platform::fileExists("NEU.TXT"));
  EXPECT_TRUE(platform::removeFile("neu.txt"));
  EXPECT_FALSE(platform::fileExists("Neu.txt"));
}

}  // namespace
