# A library of the engine or the game, where it is shared (the sanitizer build), calls
# its own functions in itself. Every program exports its symbols (CMAKE_ENABLE_EXPORTS),
# the copies of the inline and template functions it compiled among them, and a test
# program compiles them at the test code's level (-O0 there): the loader would send the
# library's calls of those functions, and their time, to the program's copies. Not for
# the test libraries: the game test kit holds a copy of GoogleTest, whose one instance
# is the test program's.
function(skv_library_calls_itself target)
  if(SKV_LIBRARY_TYPE STREQUAL "SHARED")
    target_link_options(${target} PRIVATE -Wl,-Bsymbolic-functions)
  endif()
endfunction()

# A layer is one library of every .cpp below src/<dir> (static; shared in the
# sanitizer build). An empty layer is an interface library, so layers can land one at a time.
function(skv_layer name dir)
  cmake_parse_arguments(L "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp)
  if(srcs)
    add_library(${name} ${SKV_LIBRARY_TYPE} ${srcs})
    skv_library_calls_itself(${name})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${L_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${L_DEPS})
  endif()
endfunction()

# Every test saves below the build tree, each program in a folder of its own
# (tests/support/files/TestDataFolder.cpp), never over the progress of whoever runs the tests.
set(SKV_TEST_ENVIRONMENT "SKARNVEIL_DATA_DIR=${CMAKE_BINARY_DIR}/test-data")

# A test's time limit only catches a hang. The sanitizer build runs several times
# slower, and more again on a machine busy with other work, so its limits are longer.
if(SKV_SANITIZE)
  set(SKV_TIMEOUT_FACTOR 3)
else()
  set(SKV_TIMEOUT_FACTOR 1)
endif()
function(skv_timeout var seconds)
  math(EXPR t "${seconds} * ${SKV_TIMEOUT_FACTOR}")
  set(${var} ${t} PARENT_SCOPE)
endfunction()

# Test code builds at SKV_TEST_OPTIMIZE: in the sanitizer build always, otherwise
# only where the build optimises (a Debug build keeps -O0).
function(skv_test_code target)
  if(SKV_SANITIZE)
    target_compile_options(${target} PRIVATE ${SKV_TEST_OPTIMIZE})
  else()
    target_compile_options(${target} PRIVATE $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:${SKV_TEST_OPTIMIZE}>)
  endif()
endfunction()

# One test binary for the .cpp files of the calling folder (not its subfolders),
# each test registered with ctest under LABEL. A test folder sits where the code it
# tests sits in src/, and its binary is named after it: tests/zorbyne/models/actor
# builds test_zorbyne_models_actor. TIMEOUT gives a folder whose tests are long by
# nature a longer limit (seconds, before the sanitizer factor) than the 300 of others.
# OPTIMISED builds the program at the level of the code it tests, not at the test
# code's: for tests that spend their time in their own code (the level checker's).
function(skv_test name label)
  cmake_parse_arguments(T "OPTIMISED" "TIMEOUT" "LIBS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" expected "test_${folder}")
  string(TOLOWER "${expected}" expected)
  if(NOT name STREQUAL expected)
    message(FATAL_ERROR "The test binary of tests/${folder} is named ${expected}, not ${name}")
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${srcs} ${PROJECT_SOURCE_DIR}/tests/support/files/TestDataFolder.cpp)
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main GTest::gmock)
  # GoogleTest's assertions are safe in an if without braces; GCC warns all the same.
  target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-dangling-else>)
  if(NOT T_OPTIMISED)
    skv_test_code(${name})
  endif()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    SKV_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures"
    SKV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  skv_timeout(timeout ${T_TIMEOUT})
  # A test with a named parameter is named Suite.Test/Name: the value GoogleTest
  # prints after it holds spaces, and ctest reads no test name with a space in its
  # record of test times, so it could not start those tests (the level checker's
  # among them) longest first.
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    NO_PRETTY_VALUES
    DISCOVERY_TIMEOUT 120
    PROPERTIES LABELS ${label} TIMEOUT ${timeout} ENVIRONMENT "${SKV_TEST_ENVIRONMENT}")
endfunction()
