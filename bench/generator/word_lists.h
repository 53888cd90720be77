// word_lists.h — the German words the generator draws from: surnames, towns with postcodes in
// regions, professions, streets, remarks, and a small set of first names for a missing NAMEN.
// Every text is code page 437.
#pragma once

#include <span>

namespace benchgen {

struct Town {
  const char* name;      // at most 24 characters
  const char* postcode;  // five digits
  const char* areaCode;  // telephone prefix
  int region;
  bool catholic;         // most people there are "rk."
};

std::span<const char* const> surnames();
std::span<const Town> towns();
int regionCount();
std::span<const char* const> oldProfessionsMen();    // before 1850
std::span<const char* const> newProfessionsMen();    // from 1850 on
std::span<const char* const> oldProfessionsWomen();
std::span<const char* const> newProfessionsWomen();
std::span<const char* const> streets();
std::span<const char* const> builtInMaleNames();
std::span<const char* const> builtInFemaleNames();

}  // namespace benchgen
