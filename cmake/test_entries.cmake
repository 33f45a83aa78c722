# The ctest entries of a GoogleTest program: one entry for each test suite,
# which runs the whole suite in one process, and one entry for each case
# that OWN_ENTRIES names (the slow cases, the whole analyses and the
# comparisons with the golden files), so that those keep their own line, time
# and verdict in ctest. A process of its own for every case costs more than
# most cases do; the output of a failing entry still names the failing case
# ("[  FAILED  ] Suite.Case"), and the command of each entry shows the
# --gtest_filter that runs it alone.
#
#   probit_test_entries(TARGET
#     [OWN_ENTRIES PATTERN...]   cases with an entry each, as --gtest_filter patterns
#     [CASE_COST COST]           rough cost of one case, for the order in which ctest starts them
#     [PROPERTIES NAME VALUE...]) further ctest properties of every entry
#
# The program is asked for its tests once it is linked (--gtest_list_tests),
# and ctest reads the entries written then. A pattern that names no test
# stops the build, so that a renamed case does not lose its entry unseen.
set(PROBIT_TEST_ENTRIES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/test_entries_write.cmake)

function(probit_test_entries target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "CASE_COST" "OWN_ENTRIES;PROPERTIES")
  if(NOT arg_CASE_COST)
    set(arg_CASE_COST 1)
  endif()
  set(settings ${CMAKE_CURRENT_BINARY_DIR}/${target}_entry_settings.cmake)
  set(entries ${CMAKE_CURRENT_BINARY_DIR}/${target}_entries.cmake)
  set(properties "")
  foreach(item IN LISTS arg_PROPERTIES)
    string(APPEND properties " [==[${item}]==]")
  endforeach()
  set(own "")
  foreach(pattern IN LISTS arg_OWN_ENTRIES)
    string(APPEND own " [==[${pattern}]==]")
  endforeach()
  file(GENERATE OUTPUT ${settings} CONTENT
"set(program [==[$<TARGET_FILE:${target}>]==])
set(program_name [==[${target}]==])
set(working_directory [==[${CMAKE_CURRENT_BINARY_DIR}]==])
set(entries_file [==[${entries}]==])
set(own_patterns${own})
set(case_cost ${arg_CASE_COST})
set(entry_properties${properties})
")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DSETTINGS=${settings} -P ${PROBIT_TEST_ENTRIES_SCRIPT}
    BYPRODUCTS ${entries}
    COMMENT "Listing the tests of ${target}"
    VERBATIM)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_entries_include.cmake)
  file(WRITE ${include_file}
"if(EXISTS [==[${entries}]==])
  include([==[${entries}]==])
else()
  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
