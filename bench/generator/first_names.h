// first_names.h — the first names the generator gives, taken from a first-name dictionary file
// ("<code> <name>" lines, CR LF, final 0x1A) or, when it is missing, from a built-in list.
// A first given name is only taken when looking it up in the dictionary gives the person's sex.
#pragma once

#include <string>
#include <vector>

namespace benchgen {

struct FirstNamePool {
  std::vector<std::string> male;          // usable as a man's first given name
  std::vector<std::string> female;        // usable as a woman's first given name
  std::vector<std::string> maleFurther;   // further given names of men
  std::vector<std::string> femaleFurther; // further given names of women
  bool fromFile = false;
};

// Reads the dictionary at path; falls back to the built-in names when it cannot be read or
// yields no usable name of either sex.
FirstNamePool loadFirstNamePool(const std::string& path);

// The pool made from the text of a dictionary file (exposed for the tests of the generator).
FirstNamePool firstNamePoolFromText(const std::string& bytes);

}  // namespace benchgen
