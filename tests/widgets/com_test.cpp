#include "widgets/com.h"

#include <gtest/gtest.h>

#include <string>

namespace sumvane::testing {
namespace {

// What the error box says of a failure: the result's name where it has one, its value and a
// sentence; never the words of an unrelated error that happens to share the number.
TEST(ComError, NamesTheResultAndSaysWhatWentWrong) {
  EXPECT_EQ(widgets::ComError("Cannot show the Open dialog", REGDB_E_CLASSNOTREG).what(),
            std::string("Cannot show the Open dialog: REGDB_E_CLASSNOTREG (0x80040154): The "
                        "component is not registered on this system."));
  EXPECT_EQ(widgets::DescribeResult(E_INVALIDARG),
            "E_INVALIDARG (0x80070057): A value handed to the system is not valid.");
  EXPECT_TRUE(widgets::DescribeResult(RPC_E_CHANGED_MODE)
                  .starts_with("RPC_E_CHANGED_MODE (0x80010106): This thread already runs COM"));
  const std::string notFound = widgets::DescribeResult(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
  EXPECT_TRUE(notFound.starts_with("HRESULT_FROM_WIN32(2) (0x80070002): ")) << notFound;
  EXPECT_GT(notFound.size(), 40u) << "the system's words for the Win32 code: " << notFound;
  EXPECT_EQ(widgets::DescribeResult(static_cast<HRESULT>(0xA0FF1234u)),
            "0xA0FF1234: The system gives no explanation for this code.");
}

}  // namespace
}  // namespace sumvane::testing
