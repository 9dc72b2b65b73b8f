# What the tests, the benchmarks and tools/ are built with here, and whether they are. The
# in-process tests need GoogleTest alone; the pixel tests tools/ too, and the end-to-end ones
# X11 with XTEST (on Debian, script/bootstrap test installs them all). What is missing leaves
# out only what needs it, saying so.
include(CTest)
# GoogleTest's tests are listed when ctest runs, not after the build, so that a cross build runs
# none of its programs on the build machine; unless the packager chooses otherwise with -D.
if(NOT DEFINED CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE)
  set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
endif()
find_package(X11 QUIET COMPONENTS Xtst Xext)

# Whether a program that uses `library` links with this compiler and standard library: a
# library built against GCC's libstdc++, as Debian's GoogleTest and Google Benchmark are, does
# not link into a clang build with -stdlib=libc++. The source passes a std::string across.
include(CheckCXXSourceCompiles)
function(check_links_with library source result)
  set(CMAKE_REQUIRED_LIBRARIES ${library})
  set(CMAKE_REQUIRED_QUIET ON)
  check_cxx_source_compiles("${source}" ${result})
endfunction()
string(CONCAT standard_library_hint "Debian's is built against GCC's libstdc++: with clang, "
  "leave out -stdlib=libc++, or use one built with libc++")

if(BUILD_TESTING)
  find_package(GTest QUIET)
  if(NOT GTest_FOUND)
    message(WARNING "The tests are left out: GoogleTest not found. On Debian, "
      "script/bootstrap test installs it; -DBUILD_TESTING=OFF builds the viewer alone without "
      "this warning.")
    set(BUILD_TESTING OFF)
  else()
    check_links_with(GTest::gtest [[
      #include <gtest/gtest.h>
      #include <string>
      TEST(Link, Strings) { EXPECT_EQ(std::string("a"), "a"); }
      int main(int argc, char** argv) {
          testing::InitGoogleTest(&argc, argv);
          return RUN_ALL_TESTS();
      }]] OSTREL_GTEST_LINKS)
    if(NOT OSTREL_GTEST_LINKS)
      message(WARNING "The tests are left out: GoogleTest does not link with this compiler and "
        "standard library (" ${standard_library_hint} "). -DBUILD_TESTING=OFF builds the "
        "viewer alone without this warning.")
      set(BUILD_TESTING OFF)
    endif()
  endif()
endif()

# The benchmarks only when asked for (script/bench and the default preset ask).
option(OSTREL_BENCHMARKS "Build the benchmarks in bench/" OFF)
if(OSTREL_BENCHMARKS)
  find_package(benchmark QUIET)
  if(NOT benchmark_FOUND OR NOT X11_Xtst_FOUND OR NOT X11_Xext_FOUND)
    message(WARNING "The benchmarks are left out: they need Google Benchmark and X11's XTEST "
      "(Debian: libbenchmark-dev and libxtst-dev; script/bootstrap test installs them)")
    set(OSTREL_BENCHMARKS OFF)
  else()
    check_links_with(benchmark::benchmark [[
      #include <benchmark/benchmark.h>
      #include <string>
      int main(int argc, char** argv) {
          benchmark::Initialize(&argc, argv);
          benchmark::AddCustomContext(std::string("a"), std::string("b"));
      }]] OSTREL_BENCHMARK_LINKS)
    if(NOT OSTREL_BENCHMARK_LINKS)
      message(WARNING "The benchmarks are left out: Google Benchmark does not link with this "
        "compiler and standard library (" ${standard_library_hint} ")")
      set(OSTREL_BENCHMARKS OFF)
    endif()
  endif()
endif()

# harness/'s window helper of the pixel tests, the benchmarks and the picture tools draws
# through freeglut's own calls, and so do the programs in tools/ that make pictures for others,
# which only OSTREL_PICTURE_TOOLS builds (script/screenshots and script/test-web use them
# through the default preset).
option(OSTREL_PICTURE_TOOLS "Build screenshots and native_frames in tools/ (need libpng)" OFF)
set(OSTREL_BUILD_TOOLS OFF)
if(BUILD_TESTING OR OSTREL_BENCHMARKS OR OSTREL_PICTURE_TOOLS)
  if(EXISTS "${GLUT_INCLUDE_DIR}/GL/freeglut.h")
    set(OSTREL_BUILD_TOOLS ON)
  else()
    message(WARNING "tools/, the pixel and end-to-end tests and the benchmarks are left out: "
      "they need freeglut's own header, GL/freeglut.h, which is not in '${GLUT_INCLUDE_DIR}'")
    set(OSTREL_BENCHMARKS OFF)
  endif()
endif()
if(BUILD_TESTING AND OSTREL_BUILD_TOOLS AND NOT X11_Xtst_FOUND)
  message(WARNING "The end-to-end tests are left out: X11's XTEST not found")
endif()
