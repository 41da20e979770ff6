/*
 * Tries the installed locale first, then one that localedef builds in the temporary folder; if
 * neither gives a comma, the process is left in "C" with missing_ set.
 */
#include "tests/support/comma_locale.h"

#include <clocale>
#include <cstdlib>
#include <cstring>

namespace lw::test {

namespace {
constexpr const char* commaLocale = "de_DE.UTF-8";

bool setComma() {
  return std::setlocale(LC_ALL, commaLocale) != nullptr && std::strcmp(std::localeconv()->decimal_point, ",") == 0;
}
}  // namespace

CommaLocale::CommaLocale() {
  if (setComma()) return;
  // glibc reads LOCPATH at each setlocale; localedef needs the sources of the locales package.
  const std::string made = generated_.file(commaLocale);
  const std::string command = "localedef -i de_DE -f UTF-8 '" + made + "' >/dev/null 2>&1";
  if (std::system(command.c_str()) == 0) {
    ::setenv("LOCPATH", generated_.path.c_str(), 1);
    if (setComma()) return;
  }
  // Also undoes a setlocale that succeeded but gave no comma.
  std::setlocale(LC_ALL, "C");
  missing_ = std::string("no ") + commaLocale + " locale, and localedef could not make one (Debian package locales)";
}

// Members are destroyed after this body, so LOCPATH is unset before generated_ removes its folder.
CommaLocale::~CommaLocale() {
  std::setlocale(LC_ALL, "C");
  ::unsetenv("LOCPATH");
}

}  // namespace lw::test
