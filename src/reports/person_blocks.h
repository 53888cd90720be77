// person_blocks.h — the persons a report walks through, read from the database file in
// blocks of 128 records on first use and kept for the report's run. A walk that touches many
// persons thus reads the file in large pieces; one that touches few reads only their blocks.
// The current record is never used, so a report leaves the current person as it was.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "db/db.h"

namespace reports {

class PersonBlocks {
 public:
  PersonBlocks();

  // A person stored in the file: 1 .. N - 1.
  bool stored(int person) const { return person >= 1 && person < nextFree_; }
  // The record of a stored person, nullptr for any other number. A number outside the file
  // is remembered as the bad read number, so that the database check offers itself.
  const db::PersonRecord* get(int person);

 private:
  static constexpr int kBlock = 128;
  using Block = std::array<db::PersonRecord, kBlock>;
  int nextFree_;
  std::vector<std::unique_ptr<Block>> blocks_;
};

}  // namespace reports
