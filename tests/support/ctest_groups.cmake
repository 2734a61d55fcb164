# Lists the tests of one test program for ctest, one ctest test per group of tests that run in one process:
# a suite, or a part of a long suite of at most MAX_GROUP tests. Run after the program is linked:
#   cmake -D TEST_EXECUTABLE=... -D PREFIX=girder_rows: -D CTEST_FILE=... -D TIMES_DIR=... -D MAX_GROUP=16
#         -D EXCLUDE_SUITES=a;b -D LONG_GROUPS=a;b -D TEST_TIMEOUT=300 -P ctest_groups.cmake
# A group is named by its program's PREFIX and its suite (girder_rows:StiffnessPass, and end_to_end:Examples/
# OneFieldSweep#2 for the second part of a long one): two programs may hold suites of one name.
# A process per group rather than per test: under the sanitizers the start and the leak check at the end of a
# test process took about 70 ms, and the fixture of a suite that runs a girder or an example once for all
# its tests ran once per test. Every group writes the times of its tests to TIMES_DIR/<group>.xml, from which
# ./run-tests prints the slowest tests of the build. The suites named in EXCLUDE_SUITES run in the shared-run
# groups of CMakeLists.txt. The groups named in LONG_GROUPS start first, so that none of them ends the run
# alone; the other groups start by their number of tests.

cmake_minimum_required(VERSION 3.22)

execute_process(COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests OUTPUT_VARIABLE listing RESULT_VARIABLE rc
                ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${rc}): ${err}")
endif()

# The listing: a suite line "Suite." (a parameterised one "Prefix/Suite.  # TypeParam = ..."), then its
# tests indented by two spaces ("  Name" or "  Name/0  # GetParam() = ..."). Lines are split here by hand:
# a value printed after '#' may hold ';' or brackets, which a CMake list would take apart.
string(REPLACE ";" "," listing "${listing}")
string(REPLACE "[" "(" listing "${listing}")
string(REPLACE "]" ")" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")

set(suites)
set(suite "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "[ \t]*#.*$" "" line "${line}")
  if(line STREQUAL "")
    continue()
  endif()
  if(line MATCHES "^  +(.+)$")
    if(suite STREQUAL "")
      message(FATAL_ERROR "${TEST_EXECUTABLE}: test before its suite: ${line}")
    endif()
    string(STRIP "${CMAKE_MATCH_1}" name)
    list(APPEND tests_of_${suite_id} "${suite}.${name}")
  elseif(line MATCHES "^([^ ]+)\\.$")
    set(suite "${CMAKE_MATCH_1}")
    string(MAKE_C_IDENTIFIER "${suite}" suite_id)
    if(NOT suite IN_LIST EXCLUDE_SUITES AND NOT suite IN_LIST suites)
      list(APPEND suites "${suite}")
      set(tests_of_${suite_id})
    elseif(suite IN_LIST EXCLUDE_SUITES)
      set(suite_id "excluded")
    endif()
  elseif(line MATCHES "^Running main\\(\\) from ")
    # the line gtest_main prints first
  else()
    message(FATAL_ERROR "${TEST_EXECUTABLE}: line of the test listing not understood: '${line}'")
  endif()
endforeach()

file(MAKE_DIRECTORY "${TIMES_DIR}")
set(out "")
get_filename_component(program "${TEST_EXECUTABLE}" NAME)
foreach(suite IN LISTS suites)
  string(MAKE_C_IDENTIFIER "${suite}" suite_id)
  set(tests ${tests_of_${suite_id}})
  list(LENGTH tests n)
  if(n EQUAL 0)
    continue()
  endif()
  # Parts of even size, none above MAX_GROUP tests.
  math(EXPR parts "(${n} + ${MAX_GROUP} - 1) / ${MAX_GROUP}")
  math(EXPR last_part "${parts} - 1")
  foreach(p RANGE 0 ${last_part})
    math(EXPR first "${p} * ${n} / ${parts}")
    math(EXPR end "(${p} + 1) * ${n} / ${parts}")
    if(parts EQUAL 1)
      set(name "${PREFIX}${suite}")
      set(filter "${suite}.*")
    else()
      math(EXPR shown "${p} + 1")
      set(name "${PREFIX}${suite}#${shown}")
      math(EXPR count "${end} - ${first}")
      list(SUBLIST tests ${first} ${count} members)
      list(JOIN members ":" filter)
    endif()
    math(EXPR cost "${end} - ${first}")
    if(suite IN_LIST LONG_GROUPS)
      set(cost 1000)
    endif()
    string(MAKE_C_IDENTIFIER "${name}" xml)
    string(APPEND out
           "add_test([==[${name}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${filter}]==] "
           "[==[--gtest_output=xml:${TIMES_DIR}/${xml}.xml]==])\n"
           "set_tests_properties([==[${name}]==] PROPERTIES TIMEOUT ${TEST_TIMEOUT} COST ${cost})\n")
  endforeach()
endforeach()
file(WRITE "${CTEST_FILE}" "${out}")
