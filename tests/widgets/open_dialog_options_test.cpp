#include "widgets/open_dialog_options.h"

#include <gtest/gtest.h>

namespace sumvane::widgets {
namespace {

// Our options are numbered 0, 1, ...; what the dialog gets must be the system's own flags, and
// always the one that keeps out items with no file-system path.
TEST(DialogOptions, EachOptionBecomesItsSystemFlagBesideTheForcedOne) {
  const struct {
    const char* name;
    OpenOptions options;
    FILEOPENDIALOGOPTIONS expected;
  } cases[] = {
      {"none", {}, FOS_FORCEFILESYSTEM},
      {"AllowMultiSelect",
       {OpenOption::AllowMultiSelect},
       FOS_FORCEFILESYSTEM | FOS_ALLOWMULTISELECT},
      {"FileMustExist", {OpenOption::FileMustExist}, FOS_FORCEFILESYSTEM | FOS_FILEMUSTEXIST},
      {"both, as the window asks",
       {OpenOption::AllowMultiSelect, OpenOption::FileMustExist},
       FOS_FORCEFILESYSTEM | FOS_ALLOWMULTISELECT | FOS_FILEMUSTEXIST},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DialogOptions(c.options), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace sumvane::widgets
