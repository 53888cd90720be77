// typed_file_names_test.cpp — a file name typed in the program is code page 437; on the disk
// it is spelled in UTF-8, as every other program of the system expects, while a file that
// already has the old code page 437 spelling is still found.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "gq_test.h"
#include "platform/files.h"

namespace {

class TypedFileNames : public gqtest::GqTest {};

TEST_F(TypedFileNames, UmlautsAreSpelledInUtf8OnTheDisk) {
  const std::string typed = "M\x81ller.txt";  // "Müller.txt" as the line editor holds it
  EXPECT_EQ(platform::dosName(typed), "Müller.txt");
  EXPECT_EQ(platform::dosName("Müller.txt"), "Müller.txt");  // UTF-8 already: unchanged
  EXPECT_EQ(platform::dosName("../Ablage/\x8E" "rger.txt"), "../Ablage/Ärger.txt");

  platform::File f;
  ASSERT_TRUE(f.open(typed, platform::OpenMode::CreateTruncate));
  f.close();
  EXPECT_TRUE(std::filesystem::exists(dir + "/Müller.txt"));
  EXPECT_TRUE(platform::fileExists(typed));
  EXPECT_TRUE(platform::fileExists("MÜLLER.TXT") || platform::fileExists("Müller.TXT"));
}

TEST_F(TypedFileNames, AFileWithTheOldSpellingIsStillFound) {
  std::ofstream(dir + "/Gr\x94\xE1" "e.dat") << "alt";  // "Größe.dat" from DOS, in code page 437
  EXPECT_EQ(platform::dosName("Gr\x94\xE1" "e.dat"), "Gr\x94\xE1" "e.dat");
  EXPECT_TRUE(platform::fileExists("Gr\x94\xE1" "e.dat"));
  EXPECT_TRUE(platform::fileExists("GR\x94\xE1" "E.DAT"));
}

}  // namespace
