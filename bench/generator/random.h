// random.h — the generator's own pseudo-random numbers (splitmix64), so that a seed gives the
// same database on every compiler and standard library.
#pragma once

#include <cstdint>

namespace benchgen {

class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}

  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 .. n - 1 (0 when n <= 0).
  int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
  // lo .. hi inclusive.
  int range(int lo, int hi) { return hi <= lo ? lo : lo + below(hi - lo + 1); }
  // true with the given chance in per mille.
  bool chance(int perMille) { return below(1000) < perMille; }
  template <typename T, int N>
  const T& pick(const T (&items)[N]) {
    return items[below(N)];
  }

 private:
  std::uint64_t state_;
};

}  // namespace benchgen
