// record_reader.cpp — one level-0 record at a time as a small tree of nodes: CONC and CONT
// lines joined to the value they continue, tags in capitals. A line that cannot be read, or
// that jumps more than one level deeper, is skipped together with the lines below it and kept
// as a fault; the importer asks the user about them.
#include <algorithm>
#include <cctype>

#include "exchange/gedcom/internal.h"

namespace gedcom {

Node& Record::add() {
  if (static_cast<std::size_t>(size_) == nodes_.size()) nodes_.emplace_back();
  Node& n = nodes_[static_cast<std::size_t>(size_++)];
  n.level = 0;
  n.parent = -1;
  n.end = 0;
  n.line = 0;
  n.xref.clear();
  n.tag.clear();
  n.value.clear();
  n.used = false;
  return n;
}

void Record::finish() {
  // The end of a node is the first later node that is not deeper.
  for (int i = size_ - 1; i >= 0; --i) {
    int j = i + 1;
    while (j < size_ &&
           nodes_[static_cast<std::size_t>(j)].level > nodes_[static_cast<std::size_t>(i)].level) {
      j = nodes_[static_cast<std::size_t>(j)].end;
    }
    nodes_[static_cast<std::size_t>(i)].end = j;
  }
}

int Record::child(int i, std::string_view tag) const {
  const Node& n = (*this)[i];
  for (int j = i + 1; j < n.end; j = (*this)[j].end) {
    if ((*this)[j].tag == tag) return j;
  }
  return -1;
}

Record Record::copy() const {
  Record r;
  r.nodes_.assign(nodes_.begin(), nodes_.begin() + size_);
  r.size_ = size_;
  return r;
}

void Record::useTree(int i) {
  for (int j = i; j < (*this)[i].end; ++j) (*this)[j].used = true;
}

bool Record::anyUnused(int i) const {
  for (int j = i; j < (*this)[i].end; ++j) {
    if (!(*this)[j].used) return true;
  }
  return false;
}

bool isPointer(std::string_view value) {
  return value.size() >= 3 && value.front() == '@' && value.back() == '@' && value[1] != '#' &&
         value.find('@', 1) == value.size() - 1;
}

std::string textValue(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    out.push_back(value[i]);
    if (value[i] == '@' && i + 1 < value.size() && value[i + 1] == '@') ++i;
  }
  return out;
}

void RecordReader::fault(long line, std::string_view text, const char* reason) {
  ++faultCount_;
  if (faults_.size() >= kMaxFaults) return;
  Fault f;
  f.line = line;
  std::size_t cut = std::min<std::size_t>(text.size(), 72);
  while (cut > 0 && cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
    --cut;
  f.text = std::string(text.substr(0, cut));
  f.reason = reason;
  faults_.push_back(std::move(f));
}

bool RecordReader::read() {
  for (;;) {
    if (!lines_.next(text_, number_)) return false;
    if (parseLine(text_, current_)) return true;
    fault(number_, text_, "Zeile ohne Stufennummer oder Kennwort");
    if (first_ && faults_.size() >= 5) return false;  // not a GEDCOM file at all
  }
}

void RecordReader::addLine(Record& record) {
  const Line& l = current_;
  // Tags are compared in capitals; user tags (beginning with '_') too.
  std::string tag(l.tag);
  for (char& c : tag) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (tag == "CONC" || tag == "CONT") {
    // Continues the nearest node one level up.
    int target = record.size() - 1;
    while (target >= 0 && record[target].level >= l.level) target = record[target].parent;
    if (target < 0 || record[target].level != l.level - 1) {
      fault(number_, text_, "Fortsetzungszeile ohne Zeile davor");
      return;
    }
    if (tag == "CONT") record[target].value.push_back('\n');
    record[target].value.append(l.value);
    return;
  }
  int parent = record.size() - 1;
  while (parent >= 0 && record[parent].level >= l.level) parent = record[parent].parent;
  if (parent < 0 || record[parent].level != l.level - 1) {
    fault(number_, text_, "Stufe springt (eine Zwischenstufe fehlt)");
    skipBelow_ = l.level;
    return;
  }
  Node& n = record.add();
  n.level = l.level;
  n.parent = parent;
  n.line = number_;
  n.xref.assign(l.xref);
  n.tag = std::move(tag);
  n.value.assign(l.value);
}

bool RecordReader::next(Record& record) {
  record.clear();
  if (sawTrailer_) return false;
  if (!havePending_) {
    if (!read()) return false;
  }
  havePending_ = false;
  if (first_) {
    first_ = false;
    std::string tag(current_.tag);
    sawHead_ = current_.level == 0 && (tag == "HEAD" || tag == "head");
    if (!sawHead_) return false;
  }
  // Skip to the next level-0 line (after faults before the first record).
  while (current_.level != 0) {
    fault(number_, text_, "Zeile außerhalb eines Datensatzes");
    if (!read()) return false;
  }
  Node& root = record.add();
  root.line = number_;
  root.xref.assign(current_.xref);
  root.tag.assign(current_.tag);
  for (char& c : root.tag) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  root.value.assign(current_.value);
  skipBelow_ = -1;
  while (read()) {
    if (current_.level == 0) {
      havePending_ = true;
      break;
    }
    if (skipBelow_ >= 0 && current_.level > skipBelow_) {
      fault(number_, text_, "gehört zu einer übersprungenen Zeile");
      continue;
    }
    skipBelow_ = -1;
    addLine(record);
  }
  record.finish();
  if (record[0].tag == "TRLR") sawTrailer_ = true;
  return true;
}

}  // namespace gedcom
