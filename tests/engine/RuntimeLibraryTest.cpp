#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "TestSupport.h"
#include "base/RuntimeLibrary.h"

using engine::RuntimeLibrary;

namespace {

// zlib is always at hand (the engine links it), so it stands in for a library opened late.
TEST(RuntimeLibraryTest, OpensAndResolvesOrSaysWhichLibraryOrFunctionIsMissing) {
  struct Case {
    const char* soname;
    const char* function;
    bool opens;
    bool resolves;
  };
  const Case cases[] = {
      {"libz.so.1", "zlibVersion", true, true},
      {"libz.so.1", "tavisu_no_such_function", true, false},
      {"libtavisu-missing.so.0", "zlibVersion", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.soname) + " " + c.function);
    testing_support::LogCapture log;
    RuntimeLibrary library(c.soname);
    EXPECT_EQ(library.isOpen(), c.opens);
    decltype(&zlibVersion) version = nullptr;
    EXPECT_EQ(library.resolve(c.function, &version), c.resolves);
    EXPECT_EQ(version != nullptr, c.resolves);
    EXPECT_EQ(library.isLoaded(), c.resolves);
    if (c.resolves) {
      EXPECT_STREQ(version(), ZLIB_VERSION);  // the pointer calls the real function
      EXPECT_TRUE(library.getError().empty()) << library.getError();
      EXPECT_TRUE(log.lines().empty());
      continue;
    }
    // The library's name always, the function's when the library itself opened.
    const std::string missing = c.opens ? c.function : c.soname;
    EXPECT_NE(library.getError().find(c.soname), std::string::npos) << library.getError();
    EXPECT_NE(library.getError().find(missing), std::string::npos) << library.getError();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(library.getError()), std::string::npos) << log.lines()[0];
  }
}

}  // namespace
