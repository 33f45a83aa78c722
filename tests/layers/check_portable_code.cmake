# Checks that the layers below the windows use nothing that builds or
# computes differently for the web: the C library's elementary functions
# (their last bit differs between C libraries and processors; the layers call
# core/portable_math.h instead), and what emscripten's standard library lacks
# (std::bit_cast, std::make_unique_for_overwrite, std::jthread, and the
# floating-point std::to_chars, which std::chars_format goes with; numbers go
# to text and back through core/number_text.h). Run as
#   cmake -DSOURCE_ROOT=<tree> -DLAYERS_FILE=<layers.cmake> -P check_portable_code.cmake
# Names every use with its file and line, and fails.
cmake_minimum_required(VERSION 3.25)
include(${LAYERS_FILE})

set(functions "exp|exp2|expm1|log|log2|log10|log1p|pow|erf|erfc|lgamma|tgamma|sin|cos|tan|asin|acos|atan|atan2|sinh|cosh|tanh|cbrt|hypot")
set(missing "bit_cast|make_unique_for_overwrite|jthread|chars_format")
set(pattern "std::(${functions})[ \t]*\\(|std::(${missing})[^a-z_]")

set(problems "")
list(REMOVE_ITEM PROBIT_LAYERS ui)
foreach(layer IN LISTS PROBIT_LAYERS)
  file(GLOB_RECURSE files RELATIVE ${SOURCE_ROOT}
       ${SOURCE_ROOT}/${layer}/*.h ${SOURCE_ROOT}/${layer}/*.cpp)
  list(SORT files)
  foreach(file IN LISTS files)
    file(STRINGS ${SOURCE_ROOT}/${file} lines)
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      string(REGEX REPLACE "//.*$" "" code "${line}")
      string(REGEX MATCH "${pattern}" found "${code}")
      if(found)
        list(APPEND problems "${file}:${number}: ${found}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  list(LENGTH problems count)
  string(REPLACE ";" "\n  " listed "${problems}")
  message(FATAL_ERROR "${count} use(s) of what builds or computes differently for the web "
                      "(core/portable_math.h, core/number_text.h):\n  ${listed}")
endif()
message(STATUS "the layers below the windows build and compute the same for the web")
