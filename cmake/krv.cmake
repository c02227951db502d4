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
endif()

# Precompiled headers: a library whose code sits on the form layer reads the layer's headers
# once instead of in every window file. Off by default: measured on the shared build machine
# they saved little (a window's own templates and code generation cost more than the headers,
# and the precompiled header is 160 MB to load); bench/build/window_compile.py compares both.
# Through it gcc 12 takes std::string's inlined copies for our code and reports false
# overflows where "std::string(a) + b" is inlined (as -Wrestrict does above): write
# "std::string(a).append(b)" or "a + std::string(b)" there.
option(KRV_PRECOMPILE_HEADERS "Compile the form layer's headers once per library built on it" OFF)

# Sets `result` to TRUE when `target` is `wanted` or links it, directly or through the
# libraries it links.
function(krv_links result target wanted)
  set(pending ${target})
  set(seen)
  while(pending)
    list(POP_FRONT pending current)
    if(current STREQUAL wanted)
      set(${result} TRUE PARENT_SCOPE)
      return()
    endif()
    if(NOT TARGET ${current} OR current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(links ${current} INTERFACE_LINK_LIBRARIES)
    if(links)
      list(APPEND pending ${links})
    endif()
  endwhile()
  set(${result} FALSE PARENT_SCOPE)
endfunction()

# A library built on the form layer (krv_form, or a library linking it) precompiles the
# layer's header.
function(krv_precompile_form_layer target)
  krv_links(usesForm ${target} krv_form)
  if(KRV_PRECOMPILE_HEADERS AND usesForm)
    target_precompile_headers(${target} PRIVATE "${PROJECT_SOURCE_DIR}/frame/form/form.h")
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
  target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS})
  krv_precompile_form_layer(${ARG_NAME})
endfunction()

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
  # gmock's matchers (HasSubstr, ElementsAre, ...) are partly compiled into libgmock: linked
  # always, so a test may use them whatever the optimisation level.
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest GTest::gtest_main Threads::Threads)
  gtest_discover_tests(${target} TEST_PREFIX "${ARG_PREFIX}" DISCOVERY_TIMEOUT 60
                       PROPERTIES TIMEOUT 300)
endfunction()

# krv_benchmark(NAME <target> SOURCES <files...> [DEPS <targets...>])
function(krv_benchmark)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;DEPS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_compile_options(${ARG_NAME} PRIVATE ${KRV_WARNINGS})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} benchmark::benchmark Threads::Threads)
endfunction()
