# Build helpers shared by every area of the tree.

# The tree is clean under -Wall -Wextra and stays so: CI and the build script (scripts/build.sh)
# turn KRV_WERROR on, so a new warning fails there. A plain cmake build leaves it off, since a
# compiler newer than ours may warn where ours does not and a user's build must not fail on it.
option(KRV_WERROR "Treat compiler warnings as errors" OFF)
set(KRV_WARNINGS -Wall -Wextra)
if(KRV_WERROR)
  list(APPEND KRV_WARNINGS -Werror)
endif()
# gcc 12 at -O3 (Release) reports overlapping copies inside std::string's own inlined code
# where the strings cannot overlap (gcc bug 105651, fixed in gcc 13); the warning says nothing
# of our code.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND KRV_WARNINGS $<$<CONFIG:Release>:-Wno-restrict>)
endif()

# KRV_SANITIZE builds everything (tests and fuzz targets included) under AddressSanitizer and
# UndefinedBehaviorSanitizer, plus the check of a REAL too large for the integer it becomes
# (which "undefined" leaves out); undefined behaviour stops the program, it is not just logged.
option(KRV_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(KRV_SANITIZE)
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined,float-cast-overflow)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
  # Programs are compiled as position-independent code, not as position-independent
  # executables. Under -fPIE gcc 12 reaches a thread_local defined in another file (the
  # threads' record buffers and files) by the initial-exec sequence "mov %fs:0; add
  # x@gottpoff(%rip)" and tests the result for null with the flags of that add; the linker
  # relaxes the add into a lea, which sets no flags, so the test reads the flags of the
  # instruction before (often AddressSanitizer's shadow check, which leaves "zero" set) and
  # UBSan reports a member access within a null pointer that is not null. Under -fPIC the
  # address comes from the general-dynamic sequence, which gcc tests explicitly.
  add_compile_options(-fPIC)
  # Programs link at a fixed address. Every pointer in the sanitizers' tables (each check's
  # source place and type, each global's description) is otherwise a relocation the loader
  # applies at every start: about two million in a test program, most of a short test's time.
  string(APPEND CMAKE_EXE_LINKER_FLAGS " -no-pie")
endif()

# RelWithDebInfo, the default build, keeps line tables only (-g1): file and line in every
# backtrace and sanitizer report, no variables. Full debug information took about two fifths
# of a window file's compile (bench/build/window_compile.py), more than its headers did;
# KRV_FULL_DEBUG_INFO brings it back for a debugging session (Debug has it too).
option(KRV_FULL_DEBUG_INFO "Full debug information in RelWithDebInfo builds" OFF)
if(NOT KRV_FULL_DEBUG_INFO)
  add_compile_options($<$<CONFIG:RelWithDebInfo>:-g1>)
endif()

# Programs link with mold where it is installed (scripts/install-deps.sh installs it): every
# test program and host links the whole tree, which mold does several times faster than the
# system's linker.
find_program(KRV_MOLD mold)
if(KRV_MOLD)
  add_link_options(-fuse-ld=mold)
endif()

# Most of a build from scratch is each file parsing the same headers (the standard library's,
# the runtime's, GoogleTest's and the fixtures' for the tests) again. With this option each
# library and test program compiles its files eight to a unit, which makes a build from
# scratch much shorter, but an edit of one file recompiles its seven neighbours too. CI sets
# it; a file therefore keeps the names of its own helpers apart from the other files of its
# library or test program.
option(KRV_UNITY "Compile each library's and test program's files in batches" OFF)
function(krv_unity target)
  if(KRV_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  endif()
endfunction()

# Adds each listed folder that has a CMakeLists.txt, in the order given.
function(krv_add_areas)
  foreach(area IN LISTS ARGN)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${area}/CMakeLists.txt)
      add_subdirectory(${area})
    endif()
  endforeach()
endfunction()

# krv_library(NAME <target> [FOLDERS <subfolders...>] [DEPS <targets...>]) builds one static
# library from the .cpp files of the current folder and of the subfolders named (for an area
# laid out by what a user works on, whose parts call one another).
function(krv_library)
  cmake_parse_arguments(ARG "" "NAME" "FOLDERS;DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(folder IN LISTS ARG_FOLDERS)
    file(GLOB folder_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${folder_sources})
  endforeach()
  if(NOT sources)
    # Headers only, so far.
    add_library(${ARG_NAME} INTERFACE)
    target_include_directories(${ARG_NAME} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${ARG_NAME} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${ARG_NAME} STATIC ${sources})
  target_include_directories(${ARG_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${ARG_NAME} PRIVATE ${KRV_WARNINGS})
  krv_unity(${ARG_NAME})
  target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS})
endfunction()


# The seconds one test may take.
set(KRV_TEST_TIMEOUT 300)

# krv_tests(PREFIX <dotted.prefix.> [DEPS <targets...>]) builds one GoogleTest program
# from the .cpp files of the current folder; CTest names start with PREFIX.
function(krv_tests)
  cmake_parse_arguments(ARG "" "PREFIX" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  string(REPLACE "." "_" target "test_${ARG_PREFIX}")
  string(REGEX REPLACE "_$" "" target "${target}")
  add_executable(${target} ${sources})
  target_compile_options(${target} PRIVATE ${KRV_WARNINGS})
  # A test program's own code is compiled to build quickly, not to run fast: what it tests
  # runs in the libraries, which keep their optimisation. -O1 keeps the flow analysis that
  # some warnings need and took a fifth less time than -O2; under the sanitizers, whose
  # warnings are not errors, no optimisation at all, since at -O1 the instrumented test code
  # took twice as long to compile, most of the sanitized build.
  if(KRV_SANITIZE)
    target_compile_options(${target} PRIVATE -O0)
  else()
    target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O1>)
  endif()
  krv_unity(${target})
  # gmock's matchers (HasSubstr, ElementsAre, ...) are partly compiled into libgmock: linked
  # always, so a test may use them whatever the optimisation level.
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest GTest::gtest_main Threads::Threads)
  if(KRV_SANITIZE)
    krv_add_test_suites(${target} "${ARG_PREFIX}")
  else()
    gtest_discover_tests(${target} TEST_PREFIX "${ARG_PREFIX}" DISCOVERY_TIMEOUT 60
                         PROPERTIES TIMEOUT ${KRV_TEST_TIMEOUT})
  endif()
endfunction()

# Under the sanitizers each test suite of a program (a fixture, or one table of cases) runs as
# one CTest test, in one process: a sanitized program takes about 0.3 s to start (registering
# and poisoning its globals) and to end (the leak scan of its data), as long as a short test
# itself, and with a process per test the sanitized tests took 2.7 times as long (10.2 against
# 3.8 minutes on two cores). The CTest name is the prefix and the suite's name
# (transactions.UpdateINAdjust); a failure's output names the test, and a leak is reported
# when the suite's process ends.
set(KRV_TEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/gtest_suites.cmake)
function(krv_add_test_suites target prefix)
  set(listed "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D "PROGRAM=$<TARGET_FILE:${target}>" -D "PREFIX=${prefix}"
            -D "WORKING_DIRECTORY=${CMAKE_CURRENT_BINARY_DIR}" -D "OUTPUT=${listed}"
            -D TEST_TIMEOUT=${KRV_TEST_TIMEOUT} -P ${KRV_TEST_SUITES_SCRIPT}
    BYPRODUCTS ${listed}
    VERBATIM)
  set(include "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake")
  file(WRITE ${include}
       "if(EXISTS [==[${listed}]==])\n"
       "  include([==[${listed}]==])\n"
       "else()\n"
       "  add_test([==[${prefix}NOT_BUILT]==] [==[${target}_NOT_BUILT]==])\n"
       "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include})
endfunction()

# krv_benchmark(NAME <target> SOURCES <files...> [DEPS <targets...>])
function(krv_benchmark)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;DEPS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_compile_options(${ARG_NAME} PRIVATE ${KRV_WARNINGS})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} benchmark::benchmark Threads::Threads)
endfunction()
