// damaged_db.h — database files for the reliability tests and the fuzz seeds, built byte by
// byte: a sound family, and files damaged in the ways a database can be (cycles of parent
// and child links, links beyond the file, all sixteen child slots on one person, texts
// without their terminating zero, a person who is its own parent).
#pragma once

#include <string>
#include <vector>

namespace gqtest {

struct NamedDatabase {
  std::string name;   // a short word for test output and file names
  std::string bytes;  // the whole file "GQ"
};

// Six persons with mutual links: Hans (1) and Eva (2) with the children Karl (3) and Anna
// (4), Hans's parents Otto (5) and Maria (6).
std::string soundFamily();

// Each damaged file, with the same six names where they fit.
std::vector<NamedDatabase> damagedDatabases();

// A record (582 bytes) with its children sorted and its partners, each with the data of
// that marriage, sorted, the slots without a partner empty: the person view keeps children
// in the order of birth and packs the partners, so a record it showed may come back in
// another order but holds the same persons and marriages.
std::string inLinkOrder(const std::string& record);
// The file (header and records) with every record in that order.
std::string inLinkOrderFile(const std::string& file);

// The text fields of a record: offset and size, for filling them to the last byte.
struct TextField {
  int offset, size;
};
const std::vector<TextField>& textFields();

}  // namespace gqtest
