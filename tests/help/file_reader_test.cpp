// file_reader_test.cpp — the shared reader: bytes, lines in pieces of 131 bytes with the CR
// kept, the byte 0xFF that is a letter in a line and the end for nextByte, and seeking.
#include <string>

#include "gq_test.h"
#include "help/help.h"

namespace {

using help::FileReader;

class FileReaderTest : public gqtest::GqTest {
 protected:
  FileReader& r = help::fileReader();
};

TEST_F(FileReaderTest, MissingFileCannotBeOpened) { EXPECT_EQ(r.open("NIRGENDS"), -1); }

TEST_F(FileReaderTest, BytesCountThePositionAndEndAs0xFF) {
  writeFile("DATEI", std::string("ab", 2));
  ASSERT_GE(r.open("datei"), 0);  // DOS names: any case
  EXPECT_EQ(r.nextByte(), 'a');
  EXPECT_EQ(r.position(), 1u);
  EXPECT_EQ(r.nextByte(), 'b');
  EXPECT_EQ(r.nextByte(), 0xFF);
  EXPECT_EQ(r.nextByte(), 0xFF);
  EXPECT_EQ(r.position(), 2u);
  r.close();
}

TEST_F(FileReaderTest, LinesKeepTheirCrAndComeInPiecesOf131Bytes) {
  std::string longLine(200, 'x');
  longLine[130] = 'A';  // last byte of the first piece
  longLine[131] = 'B';  // first byte of the second
  std::string exact(130, 'y');  // 130 bytes + CR fill a piece right up to the LF
  writeFile("DATEI", "eins\r\n" + longLine + "\r\n\r\n" + exact + "\r\nzwei\r\nrest");
  ASSERT_GE(r.open("DATEI"), 0);

  ASSERT_EQ(r.nextLine(), FileReader::kLine);
  EXPECT_EQ(std::string(r.line()), "eins\r");
  EXPECT_TRUE(r.lineEnded());

  ASSERT_EQ(r.nextLine(), FileReader::kLine);
  EXPECT_EQ(r.lineLength(), 131);
  EXPECT_EQ(r.line()[130], 'A');
  EXPECT_EQ(r.line()[131], 0);
  EXPECT_FALSE(r.lineEnded());
  ASSERT_EQ(r.nextLine(), FileReader::kLine);
  EXPECT_EQ(std::string(r.line()), longLine.substr(131) + "\r");
  EXPECT_EQ(r.line()[0], 'B');

  ASSERT_EQ(r.nextLine(), FileReader::kLine);  // the empty line
  EXPECT_EQ(std::string(r.line()), "\r");

  ASSERT_EQ(r.nextLine(), FileReader::kLine);
  EXPECT_EQ(std::string(r.line()), exact + "\r");
  EXPECT_TRUE(r.lineEnded());
  ASSERT_EQ(r.nextLine(), FileReader::kLine);  // no empty piece in between
  EXPECT_EQ(std::string(r.line()), "zwei\r");

  ASSERT_EQ(r.nextLine(), FileReader::kLine);  // a last piece without LF
  EXPECT_EQ(std::string(r.line()), "rest");
  EXPECT_FALSE(r.lineEnded());
  EXPECT_EQ(r.nextLine(), FileReader::kEnd);
  EXPECT_EQ(r.lineLength(), 0);
  r.close();
}

TEST_F(FileReaderTest, AByte0xFFIsALetterOfALineAndOnlyNextByteMistakesItForTheEnd) {
  writeFile("DATEI", std::string("ab\xFF" "cd\r\n\xFF" "ef\r\n", 11));
  ASSERT_GE(r.open("DATEI"), 0);
  ASSERT_EQ(r.nextLine(), FileReader::kLine);
  EXPECT_EQ(std::string(r.line()), "ab\xFF" "cd\r");
  ASSERT_EQ(r.nextLine(), FileReader::kLine);  // a 0xFF first in a line is a letter too
  EXPECT_EQ(std::string(r.line()), "\xFF" "ef\r");
  EXPECT_EQ(r.nextLine(), FileReader::kEnd);
  // Byte by byte, the 0xFF reads like the end; atEnd tells the two apart.
  r.seek(2);
  EXPECT_EQ(r.nextByte(), 0xFF);
  EXPECT_FALSE(r.atEnd());
  r.seek(11);
  EXPECT_EQ(r.nextByte(), 0xFF);
  EXPECT_TRUE(r.atEnd());
  r.close();
}

TEST_F(FileReaderTest, SeekRefillsFromTheOffset) {
  // More than one buffer full, so that seeking back must drop the buffered bytes.
  std::string bytes;
  for (int i = 0; i < 40000; ++i) bytes.push_back(static_cast<char>('a' + i % 26));
  writeFile("DATEI", bytes);
  ASSERT_GE(r.open("DATEI"), 0);
  for (int i = 0; i < 35000; ++i) r.nextByte();
  EXPECT_EQ(r.position(), 35000u);
  EXPECT_EQ(r.nextByte(), static_cast<unsigned char>(bytes[35000]));
  r.seek(27);
  EXPECT_EQ(r.position(), 27u);
  EXPECT_EQ(r.nextByte(), 'b');
  r.seek(39999);
  EXPECT_EQ(r.nextByte(), static_cast<unsigned char>(bytes[39999]));
  EXPECT_EQ(r.nextByte(), 0xFF);
  r.close();
}

}  // namespace
