# The include check passes a small tree whose includes all run downward, and
# fails on the same tree with upward includes planted in it, naming each.
# Run as
#   cmake -DCHECK=<check_includes.cmake> -DLAYERS_FILE=<layers.cmake> -DWORK_DIR=<dir> -P ...
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK_DIR})
function(plant path text)
  file(WRITE ${WORK_DIR}/${path} "${text}\n")
endfunction()
function(run_check result output)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_ROOT=${WORK_DIR} -DLAYERS_FILE=${LAYERS_FILE}
                          -P ${CHECK}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${result} ${status} PARENT_SCOPE)
  set(${output} "${out}${err}" PARENT_SCOPE)
endfunction()

# Downward, sideways within a folder, and the standard library: all allowed.
plant(core/fit.h "#pragma once\n#include <vector>")
plant(core/fit.cpp "#include \"core/fit.h\"\n#include \"fit.h\"")
plant(input/reader.h "#pragma once\n#include \"core/fit.h\"")
plant(output/report.cpp "#include \"input/reader.h\"\n#include \"core/fit.h\"")
plant(teaching/class.cpp "#include \"output/report.h\"")
plant(presentation/window.cpp "#include \"teaching/class.h\"\n#include \"transform/table.h\"")
plant(cli/command.cpp "#include \"output/report.h\"")
plant(ui/form.cpp "#include <QWidget>\n#include \"presentation/window.h\"\n#include \"charts/chart.h\"")
run_check(status output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the check refuses a tree whose includes run downward:\n${output}")
endif()

# Upward, across to the command line, into the tests, and through "..".
plant(core/planted.cpp "#include \"output/report.h\"")
plant(input/planted.h "#  include <teaching/class.h>")
plant(charts/planted.cpp "#include \"transform/table.h\"")
plant(output/planted.cpp "#include \"../presentation/window.h\"")
plant(presentation/planted.cpp "#include \"ui/form.h\"")
plant(ui/planted.cpp "#include \"cli/command.h\"\n#include \"tests/test_support.h\"")
run_check(status output)
if(status EQUAL 0)
  message(FATAL_ERROR "the check passes a tree with upward includes:\n${output}")
endif()
foreach(expected IN ITEMS "core/planted.cpp includes output/report.h"
                          "input/planted.h includes teaching/class.h"
                          "charts/planted.cpp includes transform/table.h"
                          "output/planted.cpp includes ../presentation/window.h"
                          "presentation/planted.cpp includes ui/form.h"
                          "ui/planted.cpp includes cli/command.h"
                          "ui/planted.cpp includes tests/test_support.h")
  string(FIND "${output}" "${expected}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the check does not report \"${expected}\":\n${output}")
  endif()
endforeach()
string(REGEX MATCHALL "includes [^:]*:" reported "${output}")
list(LENGTH reported count)
if(NOT count EQUAL 7)
  message(FATAL_ERROR "the check reports ${count} includes, not the 7 planted:\n${output}")
endif()
