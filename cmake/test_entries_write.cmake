# Writes the ctest entries of a GoogleTest program (cmake/test_entries.cmake):
#   cmake -DSETTINGS=<target>_entry_settings.cmake -P test_entries_write.cmake
# run once the program is linked.
cmake_minimum_required(VERSION 3.25)
include(${SETTINGS})

execute_process(COMMAND ${program} --gtest_list_tests
  WORKING_DIRECTORY ${working_directory}
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status TIMEOUT 120)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${program_name} --gtest_list_tests failed (${status}):\n${listing}${errors}")
endif()

# "Suite." on a line of its own, then "  Case" for each of its cases; typed and
# parameterised ones carry a comment ("  # GetParam() = ...") after the name.
string(REGEX REPLACE "  #[^\n]*" "" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
set(suite "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ ]+)\\.$")
    set(suite ${CMAKE_MATCH_1})
    list(APPEND suites ${suite})
    set(cases_${suite} "")
  elseif(line MATCHES "^  ([^ ]+)$" AND suite)
    list(APPEND cases_${suite} ${CMAKE_MATCH_1})
  endif()
endforeach()
if(NOT suites)
  message(FATAL_ERROR "${program_name} lists no tests:\n${listing}${errors}")
endif()

# The patterns as regular expressions: * is any text, ? any one character.
set(own_regexes "")
foreach(pattern IN LISTS own_patterns)
  if(NOT pattern MATCHES "^[A-Za-z0-9_/.*?]+$")
    message(FATAL_ERROR "${program_name}: the entry pattern '${pattern}' is not one --gtest_filter pattern")
  endif()
  string(REPLACE "." "\\." regex "${pattern}")
  string(REPLACE "*" ".*" regex "${regex}")
  string(REPLACE "?" "." regex "${regex}")
  list(APPEND own_regexes "^${regex}$")
endforeach()
set(unmatched ${own_patterns})

set(properties "")
foreach(item IN LISTS entry_properties)
  string(APPEND properties " [==[${item}]==]")
endforeach()

set(text "")
foreach(suite IN LISTS suites)
  set(shared "")
  set(own "")
  foreach(case IN LISTS cases_${suite})
    set(name ${suite}.${case})
    set(is_own FALSE)
    foreach(pattern regex IN ZIP_LISTS own_patterns own_regexes)
      if(name MATCHES "${regex}")
        set(is_own TRUE)
        list(REMOVE_ITEM unmatched ${pattern})
      endif()
    endforeach()
    if(is_own)
      list(APPEND own ${name})
    else()
      list(APPEND shared ${name})
    endif()
  endforeach()

  if(shared)
    # The whole suite but the cases with an entry of their own.
    set(filter "${suite}.*")
    if(own)
      list(JOIN own ":" others)
      string(APPEND filter "-${others}")
    endif()
    list(LENGTH shared count)
    math(EXPR cost "${count} * ${case_cost}")
    string(APPEND text
      "add_test([==[${suite}]==] [==[${program}]==] [==[--gtest_filter=${filter}]==])\n"
      "set_tests_properties([==[${suite}]==] PROPERTIES WORKING_DIRECTORY [==[${working_directory}]==]"
      " COST ${cost}${properties})\n")
  endif()
  foreach(name IN LISTS own)
    math(EXPR cost "10 * ${case_cost}")
    string(APPEND text
      "add_test([==[${name}]==] [==[${program}]==] [==[--gtest_filter=${name}]==])\n"
      "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${working_directory}]==]"
      " COST ${cost} SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==]${properties})\n")
  endforeach()
endforeach()

if(unmatched)
  list(JOIN unmatched "', '" names)
  message(FATAL_ERROR "tests/CMakeLists.txt gives the cases '${names}' of ${program_name} "
                      "entries of their own, but ${program_name} has no such test")
endif()

file(WRITE ${entries_file}.new "${text}")
file(RENAME ${entries_file}.new ${entries_file})
