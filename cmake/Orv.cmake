# Build helpers: a library per subsystem folder, a test program per test folder, a benchmark per bench file.
# Sources are collected by folder so that adding a class means adding its files, nothing else.

set(ORV_WARNINGS -Wall -Wextra)
if(ORV_WERROR)
  list(APPEND ORV_WARNINGS -Werror)
endif()

# Program text is code page 1254, one byte a character, whatever the source encoding (UTF-8).
set(ORV_CHARSET -finput-charset=UTF-8 -fexec-charset=CP1254)

function(orv_target_defaults target)
  target_compile_options(${target} PRIVATE ${ORV_WARNINGS} ${ORV_CHARSET})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
endfunction()

# Precompiled headers. Most of a compile of program code is spent reading the same headers: the standard library,
# the platform's umbrella headers and, in the tests, GoogleTest. Each is compiled once, into one of three sets, and
# every source of a target reads the set of its kind first, whether or not it includes them all itself: new files
# get it without doing anything. The platform's own parts take the standard library alone: they sit below the
# umbrella headers (and some rename OpenGL calls with macros of their own).
option(ORV_PCH "Compile the shared headers once per build (precompiled headers)" ON)
set(ORV_PCH_STANDARD <algorithm> <array> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <functional> <map>
  <memory> <string> <utility> <vector>)
set(ORV_PCH_PROGRAM ${ORV_PCH_STANDARD} [["platform/framework.h"]])
set(ORV_PCH_TESTS ${ORV_PCH_PROGRAM} <gtest/gtest.h> <gmock/gmock.h>)
if(ORV_PCH)
  # ccache hashes a preprocessed source; with this flag the text names the precompiled header it reads, so the
  # cache sees it (the header's own defines and time macros are let pass: see the launcher in CMakeLists.txt).
  add_compile_options(-fpch-preprocess)
endif()

# orv_pch_set(NAME LIBRARY HEADERS...): the precompiled headers NAME, compiled with the flags of the targets that
# link LIBRARY, which is what lets those targets share it: a header compiled with other defines or code generation
# flags would be refused (-Winvalid-pch, an error here).
function(orv_pch_set name library)
  if(NOT ORV_PCH)
    return()
  endif()
  set(source ${PROJECT_BINARY_DIR}/generated/${name}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// Holds the precompiled headers ${name}; it compiles to nothing.\n")
  add_library(${name} OBJECT ${source})
  orv_target_defaults(${name})
  # LIBRARY's defines and options without linking it (LIBRARY's own sources read these headers, so it depends on
  # them). The headers need no include folder but our own, and take theirs as LIBRARY's sources do: a warning in
  # one of our headers is given here, where the header is compiled.
  foreach(property COMPILE_DEFINITIONS COMPILE_OPTIONS)
    set_property(TARGET ${name} APPEND PROPERTY ${property} $<TARGET_PROPERTY:${library},INTERFACE_${property}>)
  endforeach()
  target_precompile_headers(${name} PRIVATE ${ARGN})
endfunction()

# orv_use_pch(TARGET SET): TARGET's sources read the precompiled headers SET first (see orv_pch_set).
function(orv_use_pch target set)
  if(ORV_PCH)
    target_precompile_headers(${target} REUSE_FROM ${set})
  endif()
endfunction()

# Unity builds. A compile of program code spends much of its time on what every source repeats: reading the
# precompiled headers, instantiating the same templates, writing the same debug information. Compiled in groups of
# about ORV_UNITY_BATCH sources, one translation unit a group, a cold build does that once a group; a one-file change
# recompiles its group only. A source's group follows from a hash of its name, not from its place in the folder,
# so a file added or removed moves no other file into another group (its objects stay in the compiler cache); only a
# folder growing past a multiple of the batch size regroups it. Sources of one target therefore share one
# namespace: names of file scope (in an anonymous namespace, `static`) are kept distinct within a folder
# (scripts/unity-check.sh checks it). Off unless asked for: in a developer's build a change recompiles its own file,
# not its group, and the compiler cache keeps each file's object; scripts/test.sh, and so CI, turns it on.
option(ORV_UNITY "Compile each target's sources in groups, one translation unit a group (unity build)" OFF)
# Groups of 16 rather than 8 halve the translation units, and with them the part of a cold build that each one
# repeats; scripts/test.sh and scripts/unity-check.sh take this default also in a build folder configured before it.
set(ORV_UNITY_BATCH 16 CACHE STRING "The number of sources a unity group holds on average")
if(ORV_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # g++ takes a source included into a group for a header, and a class of it deriving from a type of its anonymous
  # namespace (every test fixture with its TEST_F cases) for one that each includer would define anew; in a group
  # the source is compiled once, as it would be alone.
  list(APPEND ORV_WARNINGS -Wno-subobject-linkage)
endif()

# orv_unity(TARGET): TARGET's own .cpp sources compile in groups (see ORV_UNITY); generated ones compile alone.
function(orv_unity target)
  if(NOT ORV_UNITY)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "^${PROJECT_SOURCE_DIR}/.*\\.cpp$")
  list(LENGTH sources count)
  math(EXPR groups "(${count} + ${ORV_UNITY_BATCH} - 1) / ${ORV_UNITY_BATCH}")
  if(groups LESS 1)
    return()
  endif()
  foreach(source ${sources})
    file(RELATIVE_PATH name ${PROJECT_SOURCE_DIR} ${source})
    string(MD5 hash ${name})
    string(SUBSTRING ${hash} 0 6 hash)
    math(EXPR group "0x${hash} % ${groups}")
    set_property(SOURCE ${source} PROPERTY UNITY_GROUP ${target}_${group})
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()

# Parts of a folder built apart from its library: platform/testing is the test harness, built into its own library;
# platform/rc is the resource compiler, a tool that runs during the build; platform/opengl (OSMesa, which brings in
# LLVM) and the X11 backend with the program's choice of display (Xlib) are libraries of their own, linked only by
# the programs that draw with OpenGL or show a screen.
set(ORV_SEPARATE_PARTS platform/testing platform/rc platform/opengl platform/display/X11Display.cpp
  platform/display/DisplayChoice.cpp)

# orv_library(NAME PARTS DEPS...): every .cpp below each of PARTS (one folder, or a list such as "analysis;design"
# for folders that call each other and so link as one unit; a part may also be a single source file); tests and
# benchmarks live elsewhere.
function(orv_library name folders)
  set(patterns "")
  set(files "")
  foreach(folder ${folders})
    if(folder MATCHES "\\.(cpp|c)$")
      list(APPEND files ${PROJECT_SOURCE_DIR}/${folder})
    else()
      list(APPEND patterns ${PROJECT_SOURCE_DIR}/${folder}/*.cpp ${PROJECT_SOURCE_DIR}/${folder}/*.c)
    endif()
  endforeach()
  set(sources "")
  if(patterns)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
  endif()
  foreach(separate ${ORV_SEPARATE_PARTS})
    if(NOT separate IN_LIST folders)
      string(REPLACE "." "\\." pattern "^${PROJECT_SOURCE_DIR}/${separate}(/|$)")
      list(FILTER sources EXCLUDE REGEX "${pattern}")
    endif()
  endforeach()
  list(APPEND sources ${files})
  # program/Main.cpp and reportview/Main.cpp are the entry points of the program and of the report viewer, linked
  # into their executables rather than the libraries.
  list(FILTER sources EXCLUDE REGEX "/(program|reportview)/Main\\.cpp$")
  if(NOT sources)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${name} INTERFACE ${ARGN})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  orv_target_defaults(${name})
  target_link_libraries(${name} PUBLIC ${ARGN})
  # A library of single files (the X11 backend with the program's choice of display) keeps one object a file: a
  # program takes from its archive only what it uses, and the test harness, which chooses its own display, would
  # otherwise get the program's choice too and define it twice.
  if(NOT files)
    orv_unity(${name})
  endif()
  if(folders MATCHES "^platform")
    orv_use_pch(${name} orv_pch_platform)
  else()
    orv_use_pch(${name} orv_pch_program)
  endif()
  # The test programs of tests/FOLDER link the library made of FOLDER, or of files in it (see orv_tests).
  foreach(folder ${folders})
    if(folder MATCHES "\\.(cpp|c)$")
      get_filename_component(folder ${folder} DIRECTORY)
    endif()
    string(REPLACE "/" "_" key "${folder}")
    set_property(GLOBAL PROPERTY ORV_LIBRARY_OF_${key} ${name})
  endforeach()
endfunction()

# The resource compiler, a tool the build runs: it turns a resource script into a C++ source holding the resources.
function(orv_resource_compiler)
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/rc/*.cpp)
  # The compiler converts script text with the platform's own code page tables.
  add_executable(orvrc ${sources} ${PROJECT_SOURCE_DIR}/platform/system/CodePage.cpp)
  target_compile_options(orvrc PRIVATE ${ORV_WARNINGS})
  target_include_directories(orvrc PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()

# orv_compile_resources(TARGET SCRIPT SYMBOL): compiles SCRIPT into TARGET as the module SYMBOL, the way a resource
# section is linked into a program. The script, its headers and the files it names are the dependencies.
function(orv_compile_resources target script symbol)
  get_filename_component(name ${script} NAME_WE)
  set(out ${PROJECT_BINARY_DIR}/generated/${target}_${name}.cpp)
  add_custom_command(OUTPUT ${out}
    COMMAND orvrc ${script} -o ${out} -s ${symbol} -d ${out}.d
    DEPENDS orvrc ${script}
    DEPFILE ${out}.d
    COMMENT "Compiling the resource script ${name}.rc"
    VERBATIM)
  # The resources are data: reading the precompiled headers would cost more than the source itself.
  set_source_files_properties(${out} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  target_sources(${target} PRIVATE ${out})
endfunction()

# A test program with resources of its own (registered at run time).
function(orv_test_resources target script symbol)
  orv_compile_resources(${target} ${script} ${symbol})
  add_dependencies(${target} orvrc)
endfunction()

# The test harness: the fixtures, scripted answers and the main that installs them.
function(orv_test_support)
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/testing/*.cpp)
  add_library(orv_testing STATIC ${sources})
  orv_target_defaults(orv_testing)
  orv_unity(orv_testing)
  target_link_libraries(orv_testing PUBLIC orv_render GTest::gtest GTest::gmock)
  # Only the file that answers where the checkout lies sees its path (see SourceTree.cpp).
  set_source_files_properties(${PROJECT_SOURCE_DIR}/platform/testing/SourceTree.cpp PROPERTIES
    COMPILE_DEFINITIONS ORV_SOURCE_DIR="${PROJECT_SOURCE_DIR}" SKIP_UNITY_BUILD_INCLUSION ON)
  orv_pch_set(orv_pch_tests orv_testing ${ORV_PCH_TESTS})
  orv_use_pch(orv_testing orv_pch_tests)
endfunction()

# Every folder below tests/ that holds .cpp files directly is one test program, named after its path.
function(orv_tests)
  file(GLOB_RECURSE all_tests CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/*.cpp)
  # tests/demo holds demonstration programs, built on their own.
  list(FILTER all_tests EXCLUDE REGEX "/tests/demo/")
  set(dirs "")
  foreach(f ${all_tests})
    get_filename_component(d ${f} DIRECTORY)
    list(APPEND dirs ${d})
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  foreach(d ${dirs})
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/tests ${d})
    string(REPLACE "/" "_" tname "test_${rel}")
    file(GLOB sources CONFIGURE_DEPENDS ${d}/*.cpp)
    add_executable(${tname} ${sources})
    orv_target_defaults(${tname})
    orv_unity(${tname})
    target_link_libraries(${tname} PRIVATE orv_testing)
    orv_use_pch(${tname} orv_pch_tests)
    # A part built apart from its layer (platform/opengl, the X11 backend in platform/display) is linked only into
    # the tests of its folder.
    string(REPLACE "/" "_" key "${rel}")
    get_property(own GLOBAL PROPERTY ORV_LIBRARY_OF_${key})
    if(own)
      target_link_libraries(${tname} PRIVATE ${own})
    endif()
    list(LENGTH sources count)
    orv_add_test(${tname} ${count})
  endforeach()
endfunction()

# orv_add_test(PROGRAM FILES): the test program is one CTest test, run as one process: starting a sanitized program
# costs more than most of its cases, so a process per case would spend the test time starting programs. GoogleTest's own
# output (shown with --output-on-failure) names every failed case and lists them again at its end; run a single case
# with GTEST_FILTER=Suite.Name in the environment. A program whose cases passed except some skipped ones exits with
# the skip code (platform/testing/TestMain.cpp), so CTest reports the program as skipped, never as passed; a failure
# wins over a skip. Each program leaves its case counts in test-results/ for scripts/test.sh. Sanitizer options are
# built into the programs, not passed here.
#
# The tests' temporary folders (and with them their registry and settings) live on a memory file system where the
# machine has one: the platform writes those files durably, syncing each before its rename, hundreds of times in a
# user-interface test, and on a busy disk the syncs cost more wall time than the test itself.
set(ORV_TEST_TMPDIR "" CACHE PATH "Folder for the tests' temporary folders (empty: /dev/shm where it exists)")
#
# A program of several test files runs as that many shards, up to 8 (GoogleTest's GTEST_TOTAL_SHARDS and
# GTEST_SHARD_INDEX: each shard a process running every n-th case), so that the largest programs spread over the
# jobs instead of holding the run up at its end; the shards are named PROGRAM.I and `-R PROGRAM` still selects them.
function(orv_add_test program files)
  set(shards ${files})
  if(shards GREATER 8)
    set(shards 8)
  endif()
  set(environment "ORV_TEST_SKIP_CODE=77;ORV_TEST_RESULTS=${PROJECT_BINARY_DIR}/test-results")
  set(tmp "${ORV_TEST_TMPDIR}")
  if(NOT tmp AND IS_DIRECTORY /dev/shm)
    set(tmp /dev/shm)
  endif()
  if(tmp)
    list(APPEND environment "TMPDIR=${tmp}")
  endif()
  if(shards LESS 2)
    add_test(NAME ${program} COMMAND ${program})
    set_tests_properties(${program} PROPERTIES TIMEOUT 1800 SKIP_RETURN_CODE 77 ENVIRONMENT "${environment}")
    return()
  endif()
  math(EXPR last "${shards} - 1")
  foreach(shard RANGE ${last})
    add_test(NAME ${program}.${shard} COMMAND ${program})
    set_tests_properties(${program}.${shard} PROPERTIES TIMEOUT 1800 SKIP_RETURN_CODE 77
      ENVIRONMENT "${environment};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${shard}")
  endforeach()
endfunction()

# orv_link_screen(PROGRAM): a program that may show a screen links the X11 backend with the program's choice of
# display (platform/display/DisplayChoice.cpp). It is linked whole: only the layers below, linked after it, ask for the
# choice.
function(orv_link_screen program)
  target_link_libraries(${program} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,orv_x11>")
endfunction()

# Every bench/*.cpp is one Google Benchmark program; like the program, it chooses its display (headless without
# $DISPLAY).
function(orv_benchmarks)
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/bench/*.cpp)
  foreach(f ${sources})
    get_filename_component(n ${f} NAME_WE)
    add_executable(bench_${n} ${f})
    orv_target_defaults(bench_${n})
    orv_link_screen(bench_${n})
    target_link_libraries(bench_${n} PRIVATE orv_render benchmark::benchmark benchmark::benchmark_main
      PkgConfig::CAIRO ${LAPACK_LIBRARIES})
    orv_use_pch(bench_${n} orv_pch_program)
  endforeach()
endfunction()

# Every benchmark checked by the compiler but neither compiled to code nor linked (see CMakeLists.txt): one object
# library, the yardstick's calls declared.
function(orv_benchmark_sources)
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/bench/*.cpp)
  add_library(orv_bench_sources OBJECT ${sources})
  orv_target_defaults(orv_bench_sources)
  target_link_libraries(orv_bench_sources PRIVATE orv_render benchmark::benchmark)
  target_compile_definitions(orv_bench_sources PRIVATE ORV_HAVE_LAPACK)
  orv_use_pch(orv_bench_sources orv_pch_program)
  set_target_properties(orv_bench_sources PROPERTIES CXX_COMPILER_LAUNCHER ${PROJECT_SOURCE_DIR}/cmake/syntax-only.sh)
endfunction()
