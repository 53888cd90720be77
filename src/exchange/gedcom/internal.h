// internal.h — what the files of the GEDCOM room share among themselves; other areas use
// gedcom.h only. Texts here are UTF-8 unless a name says CP437.
#pragma once

#include <cstddef>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "db/person_record.h"
#include "exchange/gedcom/gedcom.h"
#include "platform/cp437.h"
#include "platform/files.h"

namespace gedcom {

// ---- gedcom_text.cpp: UTF-8 and code page 437 ------------------------------------------------

using platform::appendUtf8;     // platform/cp437.h
using platform::nextCodePoint;  // U+FFFD for a broken sequence
bool isValidUtf8(std::string_view s);
// Letters followed by combining marks become the precomposed letters Unicode has for them.
void composeMarks(std::string& utf8);
// For record fields: CP437, each character the code page lacks as its nearest letters ('?'
// where there are none). exact is set to false when anything had to change.
std::string toCp437Nearest(std::string_view utf8, bool& exact);
// For texts (extra-information files, the report): CP437 in which each character the code
// page lacks is written as <U+XXXX>, so that nothing is lost.
std::string toCp437Marked(std::string_view utf8);
// CP437 → UTF-8. Bytes 1..31 other than tab, CR and LF become the PC's glyphs; with marks,
// <U+XXXX> becomes its character again.
void appendCp437AsUtf8(std::string& out, std::string_view cp437, bool marks);


// ---- charset.cpp: the character sets of GEDCOM files -------------------------------------------

enum class Charset { utf8, utf16le, utf16be, ansel, cp1252, cp437 };

struct CharsetChoice {
  Charset charset = Charset::ansel;
  std::string declared;  // the value of the header's CHAR line ("" when there is none)
  std::size_t bom = 0;   // bytes of a byte-order mark to skip
  bool unknown = false;  // CHAR names a set this reader does not know
};

// The character set from the first bytes of a file: a byte-order mark, the byte pattern of
// UTF-16, or the CHAR line of the header (ANSEL, the GEDCOM default, when it has none).
CharsetChoice chooseCharset(std::string_view start);
const char* charsetName(Charset c);
// One line of an 8-bit set as UTF-8, appended to out. For UTF-8 a broken sequence is taken
// as Windows-1252; the result is false when that happened.
bool decodeLine(Charset c, std::string_view bytes, std::string& out);
// UTF-16 → UTF-8 appended to out; returns the bytes used (an odd byte or the first half of
// a surrogate pair at the end waits for the next block).
std::size_t decodeUtf16(std::string_view bytes, bool littleEndian, std::string& out);

// ---- line_reader.cpp: the file as lines
// ----------------------------------------------------------

struct Line {
  int level = 0;
  std::string_view xref;  // with its @ signs, "" when none
  std::string_view tag;
  std::string_view value;  // everything after the one blank behind the tag
};
// Splits one line; false when it has no level number or no tag.
bool parseLine(std::string_view text, Line& line);

class LineReader {
 public:
  // Opens the file and chooses its character set; false when it cannot be read at all.
  bool open(const std::string& path);
  // The next line that is not empty, as UTF-8 (valid until the next call); false at the end
  // of the file or after a read error.
  bool next(std::string_view& text, long& number);
  bool failed() const { return failed_; }
  const CharsetChoice& charset() const { return choice_; }
  long brokenLines() const { return broken_; }
  std::int64_t position() const { return consumed_; }  // bytes read from the file so far
  std::int64_t size() const { return size_; }

 private:
  bool utf16() const {
    return choice_.charset == Charset::utf16le || choice_.charset == Charset::utf16be;
  }
  bool fill();
  bool splitLine(std::string_view& text);

  platform::File file_;
  CharsetChoice choice_;
  std::string raw_;      // bytes read, not yet decoded (UTF-16) or not yet split (8 bit)
  std::string text_;     // UTF-16 only: the decoded text not yet split
  std::string line_;     // a decoded line of an 8-bit set
  std::size_t pos_ = 0;  // next unsplit byte in raw_ (8 bit) or text_ (UTF-16)
  bool eof_ = false;
  bool failed_ = false;
  bool afterCr_ = false;
  long number_ = 0;
  long broken_ = 0;
  std::int64_t consumed_ = 0;
  std::int64_t size_ = 0;
};

// ---- record_reader.cpp: level-0 records as small trees
// -------------------------------------------

struct Node {
  int level = 0;
  int parent = -1;
  int end = 0;  // index after the last node below this one
  long line = 0;
  std::string xref;   // with its @ signs
  std::string tag;    // in capitals
  std::string value;  // CONC and CONT already joined (CONT as "\n"), @@ still doubled
  bool used = false;  // taken into the record, or deliberately left out
};

class Record {
 public:
  void clear() { size_ = 0; }
  Node& add();
  void finish();  // sets the end of every node
  int size() const { return size_; }
  bool empty() const { return size_ == 0; }
  Node& operator[](int i) { return nodes_[static_cast<std::size_t>(i)]; }
  const Node& operator[](int i) const { return nodes_[static_cast<std::size_t>(i)]; }
  // The first node directly below i with this tag, or -1.
  int child(int i, std::string_view tag) const;
  void useTree(int i);  // marks i and everything below it
  Record copy() const;  // a copy of the nodes in use only
  // Whether anything in the subtree of i is still unused.
  bool anyUnused(int i) const;

 private:
  std::vector<Node> nodes_;
  int size_ = 0;
};

class RecordReader {
 public:
  [[nodiscard]] bool open(const std::string& path) { return lines_.open(path); }
  // The next level-0 record with everything below it; false at the end of the file, after
  // "0 TRLR" or on a read error.
  bool next(Record& record);
  bool sawHead() const { return sawHead_; }
  bool sawTrailer() const { return sawTrailer_; }
  bool failed() const { return lines_.failed(); }
  const std::vector<Fault>& faults() const { return faults_; }  // the first kMaxFaults
  long faultCount() const { return faultCount_; }
  const LineReader& lines() const { return lines_; }
  static constexpr std::size_t kMaxFaults = 2000;

 private:
  bool read();  // the next line into current_, false at the end
  void fault(long line, std::string_view text, const char* reason);
  void addLine(Record& record);

  LineReader lines_;
  std::vector<Fault> faults_;
  long faultCount_ = 0;
  std::string_view text_;
  Line current_;
  long number_ = 0;
  bool havePending_ = false;  // current_ holds a level-0 line for the next record
  bool first_ = true;
  bool sawHead_ = false;
  bool sawTrailer_ = false;
  int skipBelow_ = -1;  // lines deeper than this level follow a skipped line
};

// True for "@X@" pointers (not "@#D...@" calendar escapes).
bool isPointer(std::string_view value);
// A text value with its doubled @@ made single.
std::string textValue(std::string_view value);

// ---- dates.cpp: dates
// ----------------------------------------------------------------------------

struct DateText {
  std::string text;    // TT.MM.JJJJ with '?' for unknown digits, or "" when nothing fits
  bool exact = false;  // the text says exactly what the GEDCOM date says
};
DateText dateFromGedcom(std::string_view value);
// A stored date text (CP437 bytes of digits, '?', blanks and full stops) as a GEDCOM date:
// the exact form where there is one, else INT with the text as phrase, else the phrase.
std::string dateToGedcom(std::string_view text);
// The usual forms (full date, month and year, year) into out (at least 16 bytes) without a
// detour; the length, or 0 for a text that needs dateToGedcom.
std::size_t plainGedcomDate(std::string_view text, char* out);
// A GEDCOM date in German words ("etwa März 1901", "12. Tischri 4800 (jüdischer Kalender)").
std::string dateInGerman(std::string_view value);

// ---- writer.cpp: GEDCOM 5.5.1 lines in UTF-8 ----------------------------------------------------

class GedcomWriter {
 public:
  // Where a writer with a sink sends its bytes, a block at a time; false stops the sending.
  class Sink {
   public:
    virtual ~Sink() = default;
    virtual bool take(std::string_view bytes) = 0;
  };

  explicit GedcomWriter(std::size_t expected = 1 << 16, Sink* sink = nullptr);
  // The bytes not yet given to the sink (all of them without a sink).
  std::string_view bytes() const { return std::string_view(data_.get(), size_); }
  // Gives what is left to the sink; false when the sink refused anything.
  bool flush();

  // A line whose value is UTF-8 that needs no @@ (fixed words, dates).
  void line(int level, std::string_view tag, std::string_view value = {});
  // "0 @<prefix><number>@ TAG"; numbers have at least five digits ("@P00042@").
  void record(char prefix, int number, std::string_view tag);
  // "n TAG @<prefix><number>@"
  void pointer(int level, std::string_view tag, char prefix, int number);
  // A short one-line field given in CP437 as "n TAG value"; anything longer goes to text().
  void field(int level, std::string_view tag, std::string_view cp437);
  // A text given in CP437: @ doubled, line breaks as CONT, long lines split with CONC (never
  // next to a blank, never inside a character). With marks, <U+XXXX> becomes its character.
  void text(int level, std::string_view tag, std::string_view cp437, bool marks = false);
  // The same for a text that is UTF-8 already.
  void textUtf8(int level, std::string_view tag, std::string_view utf8);
  // "n DATE <the GEDCOM form of a stored date text>"
  void date(int level, std::string_view text);
  // Pieces of a line built by the caller: the start "n TAG ", CP437 values, the end.
  void start(int level, std::string_view tag);
  void value(std::string_view cp437);  // converted, @ doubled; bytes below 32 as PC glyphs
  void raw(std::string_view utf8);
  void end();

  static constexpr std::size_t kMaxValue = 200;  // bytes of a value on one line

  // The UTF-8 of each CP437 byte, with @ doubled; the PC glyphs for the whole control range,
  // so that a field never breaks its line.
  struct Utf8Byte {
    char bytes[4];
    std::uint8_t length;
  };
  static const std::array<Utf8Byte, 256>& utf8Table();

 private:
  static constexpr std::size_t kLineRoom = 64;  // level, tag, delimiters and line end
  static bool plainByte(unsigned char b) { return b >= 32 && b < 127 && b != '@'; }

  void logicalLine(int level, std::string_view tag, std::string_view utf8, int concLevel);
  void head(int level, std::string_view tag);
  void xref(char prefix, int number);
  void ensure(std::size_t more) {
    if (size_ + more > capacity_) makeRoom(more);
  }
  void makeRoom(std::size_t more);
  void put(std::string_view s) {
    ensure(s.size());
    std::memcpy(data_.get() + size_, s.data(), s.size());
    size_ += s.size();
  }

  std::unique_ptr<char[]> data_;  // not zeroed: only [0, size_) is ever read
  std::size_t size_ = 0, capacity_ = 0;
  Sink* sink_ = nullptr;
  bool sinkFailed_ = false;
  std::string scratch_;
};

// The small steps of the writer, inline: they run for every line of an export.
inline void GedcomWriter::head(int level, std::string_view tag) {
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

inline void GedcomWriter::start(int level, std::string_view tag) {
  head(level, tag);
  data_[size_++] = ' ';
}

inline void GedcomWriter::raw(std::string_view utf8) { put(utf8); }

inline void GedcomWriter::end() {
  ensure(2);
  data_[size_++] = '\r';
  data_[size_++] = '\n';
}

inline void GedcomWriter::xref(char prefix, int number) {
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

inline void GedcomWriter::pointer(int level, std::string_view tag, char prefix, int number) {
  start(level, tag);
  xref(prefix, number);
  end();
}

inline void GedcomWriter::value(std::string_view cp437) {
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

// ---- the import's shared data: importer.cpp fills it, the builders read it -------------------

struct FamilyRef {
  std::string xref;
  int family = -1;    // resolved index, -1 for none
  bool birth = true;  // FAMC: the person's own parents (no PEDI, or PEDI birth)
};

// What the first pass learns about an INDI record.
struct PersonEntry {
  std::string xref;
  std::string name;   // "Given Surname" as the file gives it, for messages
  std::string birth;  // the stored date text of the first birth, to order children
  char sex = 0;       // 'M', 'F' or 0
  std::vector<FamilyRef> spouseIn, childIn;  // FAMS and FAMC, in the order of the file
};

struct FamilyEntry {
  struct Spouse {
    int person;
    char role;  // 'H' husband, 'W' wife
  };
  std::string xref;
  Record record;
  std::vector<Spouse> spouses;       // resolved, without repeats
  std::vector<int> children;         // resolved, without repeats
  int father = -1, mother = -1;      // the parents of the children
  int partnerA = -1, partnerB = -1;  // the couple who become partners
  bool noPartners = false;           // written by GQ for parents who are not partners
  bool linked = false;               // the couple holds each other in a partner slot
  std::string marriageDate, marriagePlace, divorceDate;  // CP437, for the partner slots
  std::string extra;  // the family's data that the records cannot hold (UTF-8)
};

// The links of one person as they will be stored, and what did not fit.
struct PersonLinks {
  struct Partner {
    int person;
    int family;
  };
  int father = -1, mother = -1;
  int fatherFamily = -1, motherFamily = -1;  // the families that gave them
  std::vector<Partner> partners;   // at most 3, in slot order
  std::vector<int> children;       // in order; only the first 16 are stored
  std::vector<std::string> notes;  // links that could not be stored
  std::vector<int> families;       // families whose other data goes into the extra file
};

struct ImportData {
  std::string fileName;  // as the user named it
  std::vector<PersonEntry> persons;
  std::vector<FamilyEntry> families;
  std::unordered_map<std::string, int> personByXref, familyByXref;
  // Records that persons point to, by their cross-reference.
  std::unordered_map<std::string, Record> notes, sources, others;
  std::vector<PersonLinks> links;
  std::vector<Fault> linkFaults;          // references to persons or families that do not exist
  int firstNumber = 1;                    // the number person 0 gets
  std::vector<std::string> otherRecords;  // level-0 records not taken ("SUBM", …)
  long changeDates = 0;                   // CHAN lines left out
};

// family_links.cpp: resolves the references and works out parents, partners and children;
// then the marriage data of the linked couples and the text of what else the families hold.
void linkFamilies(ImportData& data);
void describeFamilies(ImportData& data);
// The name of person i for messages: "Max Mustermann (Nr. 12)".
std::string personLabel(const ImportData& data, int i);

// extra_text.cpp: what the records do not take, as readable German text (UTF-8, "\n").
std::string labelOf(std::string_view tag);
// The unused nodes below (and including) node i of record, indented by indent blanks.
void renderUnused(const ImportData& data, const Record& record, int i, int indent,
                  std::string& out);
// A whole node with everything below it, whether used or not.
void renderNode(const ImportData& data, const Record& record, int i, int indent, std::string& out);

// person_builder.cpp: an INDI record into its PersonRecord.
struct BuiltPerson {
  db::PersonRecord record{};
  std::string savedExtra;  // the text of an extra-information file that GQ exported as NOTE
  bool shortened = false;  // a field holds less than the file gives
};
void buildPerson(const ImportData& data, Record& indi, BuiltPerson& out);
// The parts of a NAME value: given names, surname, and what follows the surname.
struct NameParts {
  std::string given, surname, suffix;
  bool slashes = false;
};
NameParts splitGedcomName(std::string_view value);
// A place into postcode and place ("10115 Berlin"); false when it does not begin with a
// postcode.
bool splitPostcode(std::string_view place, std::string& postcode, std::string& rest);
// Text into a field of at most maxChars characters and its terminator (CP437, nearest
// letters, cut at the end); false when it had to change.
bool putField(char* field, std::size_t maxChars, std::string_view utf8);
// A place into a field: whole when it fits, else as many of its comma-separated parts as fit.
bool putPlace(char* field, std::size_t maxChars, std::string_view utf8);
// Whether a NOTE text is an extra-information file that GQ exported.
bool isSavedExtraFile(std::string_view text);

}  // namespace gedcom
