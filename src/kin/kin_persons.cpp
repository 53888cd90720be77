// kin_persons.cpp — the persons the kinship reports look at, read from the database file in
// blocks on first use: of each record only the fields kinship uses, and its links once more in
// one table for all persons, which keeps a search over many of them within little memory. The
// current record is never touched, so a report leaves the current person as it was.
#include <algorithm>
#include <cstring>

#include "kin/kin.h"

namespace kin {

namespace {

void copyFields(const db::PersonRecord& r, Person& p) {
  p.VATER = r.VATER;
  p.MUTTER = r.MUTTER;
  std::memcpy(p.PARTNR, r.PARTNR, sizeof p.PARTNR);
  std::memcpy(p.KINDER, r.KINDER, sizeof p.KINDER);
  p.GESCHLECHT = r.GESCHLECHT;
  std::memcpy(p.NAME, r.NAME, sizeof p.NAME);
  std::memcpy(p.GEBDAT, r.GEBDAT, sizeof p.GEBDAT);
}

// Bit 15 of each 16-bit lane of word set when the lane is not 0 (no carry crosses a lane).
constexpr std::uint64_t lanesNotZero(std::uint64_t word) {
  constexpr std::uint64_t kLow = 0x7FFF7FFF7FFF7FFFull;
  return (((word & kLow) + kLow) | word) & ~kLow;
}

// Those four lane bits as bits 0 .. 3: the product puts lane k's bit at bit 48 + k, and no other
// partial product reaches bits 48 .. 51.
constexpr std::uint32_t laneBits(std::uint64_t lanes) {
  constexpr std::uint64_t kGather = (1ull << 48) | (1ull << 33) | (1ull << 18) | (1ull << 3);
  return static_cast<std::uint32_t>(((lanes >> 15) * kGather) >> 48) & 0xFu;
}
static_assert(laneBits(lanesNotZero(0x0000000500000000ull)) == 0x4);
static_assert(laneBits(lanesNotZero(0x800000010001FFFFull)) == 0xF);
static_assert(laneBits(lanesNotZero(0x8000000100010000ull)) == 0xE);
static_assert(laneBits(lanesNotZero(0)) == 0);

std::uint32_t notZero(std::int16_t v) { return v != 0 ? 1u : 0u; }

// The links of a record and the mask of those in use; the sixteen children four at a time.
void fillLinks(const db::PersonRecord& r, Links& out) {
  out.person[0] = r.VATER;
  out.person[1] = r.MUTTER;
  std::memcpy(&out.person[2], r.PARTNR, sizeof r.PARTNR);
  std::memcpy(&out.person[5], r.KINDER, sizeof r.KINDER);
  std::uint32_t used = notZero(r.VATER) | notZero(r.MUTTER) << 1 | notZero(r.PARTNR[0]) << 2 |
                       notZero(r.PARTNR[1]) << 3 | notZero(r.PARTNR[2]) << 4;
  std::uint64_t children[4];
  std::memcpy(children, r.KINDER, sizeof children);
  for (int w = 0; w < 4; ++w) used |= laneBits(lanesNotZero(children[w])) << (5 + 4 * w);
  out.used = used;
}

}  // namespace

Persons::Persons()
    : nextFree_(db::database().nextFree),
      blocks_(static_cast<std::size_t>(nextFree_ > 1 ? (nextFree_ - 2) / kBlock + 1 : 0)),
      // Only the parts of the blocks that are read are ever touched.
      links_(new Links[blocks_.size() * kBlock + 1]) {}

void Persons::readBlock(std::size_t index) {
  if (!buffer_) buffer_.reset(new std::array<db::PersonRecord, kBlock>);  // filled by the read
  blocks_[index] = std::make_unique<Block>();
  Block& block = *blocks_[index];
  const int first = static_cast<int>(index) * kBlock + 1;
  const int got = std::max(0, db::readPersons(first, kBlock, buffer_->data()));
  // Persons the read did not reach (beyond the file's end) stay empty.
  static const db::PersonRecord kEmpty{};
  for (int i = 0; i < kBlock; ++i) {
    const db::PersonRecord& r = i < got ? (*buffer_)[static_cast<std::size_t>(i)] : kEmpty;
    copyFields(r, block[static_cast<std::size_t>(i)]);
    fillLinks(r, links_[static_cast<std::size_t>(first + i)]);
  }
}

const Person* Persons::get(int person) {
  if (!stored(person)) {
    // N itself is the person being created, which lives only in memory: no bad read.
    if (person != 0 && person != nextFree_) db::database().badReadNumber = person;
    return nullptr;
  }
  std::size_t index = static_cast<std::size_t>((person - 1) / kBlock);
  if (!blocks_[index]) readBlock(index);
  return &(*blocks_[index])[static_cast<std::size_t>((person - 1) % kBlock)];
}

const Person& Persons::record(int person) {
  static const Person kEmpty{};
  const Person* r = get(person);
  return r != nullptr ? *r : kEmpty;
}

const Links& Persons::links(int person) {
  static const Links kNone{};
  return get(person) != nullptr ? links_[static_cast<std::size_t>(person)] : kNone;
}

void Persons::loadAll() {
  for (int person = 1; person < nextFree_; person += kBlock) (void)get(person);
}

std::string nameOf(const Person& r) { return std::string(r.NAME, strnlen(r.NAME, sizeof r.NAME)); }

}  // namespace kin
