// person_blocks.cpp — records read in blocks for the reports.
#include "reports/person_blocks.h"

namespace reports {

PersonBlocks::PersonBlocks()
    : nextFree_(db::database().nextFree),
      blocks_(static_cast<std::size_t>(nextFree_ > 1 ? (nextFree_ - 2) / kBlock + 1 : 0)) {}

const db::PersonRecord* PersonBlocks::get(int person) {
  if (!stored(person)) {
    // N itself is the person being created, which lives only in memory: no bad read.
    if (person != 0 && person != nextFree_) db::database().badReadNumber = person;
    return nullptr;
  }
  std::size_t index = static_cast<std::size_t>((person - 1) / kBlock);
  if (!blocks_[index]) {
    blocks_[index].reset(new Block);  // filled by the read below, so left uninitialised
    int first = static_cast<int>(index) * kBlock + 1;
    int got = db::readPersons(first, kBlock, blocks_[index]->data());
    for (int i = got < 0 ? 0 : got; i < kBlock; ++i) (*blocks_[index])[static_cast<std::size_t>(i)] = db::PersonRecord{};
  }
  return &(*blocks_[index])[static_cast<std::size_t>((person - 1) % kBlock)];
}

}  // namespace reports
