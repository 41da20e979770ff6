// A C locale whose decimal point is a comma, as many desktops set one.
#pragma once

#include <string>

#include "tests/support/temp_dir.h"

namespace lw::test {

// Sets the process's C locale to de_DE.UTF-8 while it lives, generated with localedef into a
// temporary folder when the system has not got it; back to "C" at the end.
class CommaLocale {
 public:
  CommaLocale();
  ~CommaLocale();
  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;

  // One line saying which locale is missing; empty when it is set.
  const std::string& missing() const { return missing_; }

 private:
  TempDir generated_;
  std::string missing_;
};

}  // namespace lw::test
