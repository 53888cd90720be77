// book_index.h — the page index of the genealogy book: the persons that get a chapter, each
// with the page mark where the chapter begins, collected while the book is written; the walk
// that adds a person's descendants; and the index pages at the end of the book.
// Internal to the book (book_writer.cpp, book_command.cpp).
#pragma once

#include <cstdint>
#include <vector>

#include "reports/person_blocks.h"

namespace reports {

struct BookIndexEntry {
  std::int16_t person = 0;
  int page = 0;  // the page mark of the chapter; 0 keeps the entry out of the printed index
};

class BookIndex {
 public:
  BookIndex();

  int size() const { return static_cast<int>(entries_.size()); }
  bool full() const;
  const BookIndexEntry& operator[](int i) const { return entries_[static_cast<std::size_t>(i)]; }
  void setPage(int i, int page) { entries_[static_cast<std::size_t>(i)].page = page; }
  bool contains(int person) const;

  // Appends person with page; false when the index is full.
  bool add(int person, int page);
  // Appends root (page 0, even when it is in the index already) and then, depth first, its
  // descendants: the children of every person in KINDER slot order up to the first empty
  // slot. A person who is in the index already (a descendant reached along a second line) is
  // neither added again nor walked again, so every person comes once and a cycle of links
  // ends; the walk keeps its path in a list of its own and stops when the index is full.
  void addDescendants(PersonBlocks& persons, int root);
  // The first person the walk met again among his own descendants (a cycle of KINDER links),
  // or 0.
  int cyclePerson() const { return cyclePerson_; }

 private:
  std::vector<BookIndexEntry> entries_;
  std::vector<char> listed_;  // by person number: the person is in the index
  int cyclePerson_ = 0;
};

// The lines of the index: the entries with a page, sorted by "surname, first names" (the
// text of list field 303, compared byte by byte, equal names in the order of the index),
// each "surname, first names (geb. date)" filled with dots to 46 characters and the page.
void writeIndexLines(const BookIndex& index, PersonBlocks& persons);

}  // namespace reports
