# Checks that every include of the library and the windows runs downward:
# a file of a layer includes only from its own folder and from the layers that
# cmake/layers.cmake lets it use. Run as
#   cmake -DSOURCE_ROOT=<tree> -DLAYERS_FILE=<layers.cmake> -P check_includes.cmake
# Names every include that runs upward (or sideways, or through "..") and fails.
cmake_minimum_required(VERSION 3.25)
include(${LAYERS_FILE})

# The folders of the tree an include may name: the layers, and the folders
# above every layer that no layer may include from.
set(project_folders ${PROBIT_LAYERS} tests tools app bench fuzz)

set(problems "")
set(file_count 0)
foreach(layer IN LISTS PROBIT_LAYERS)
  probit_layer_reach(${layer} reach)
  string(REPLACE ";" ", " reach_text "${reach}")
  file(GLOB_RECURSE files RELATIVE ${SOURCE_ROOT}
       ${SOURCE_ROOT}/${layer}/*.h ${SOURCE_ROOT}/${layer}/*.cpp)
  list(SORT files)
  foreach(file IN LISTS files)
    math(EXPR file_count "${file_count} + 1")
    file(STRINGS ${SOURCE_ROOT}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" path "${line}")
      if(path MATCHES "(^|/)\\.\\./")
        list(APPEND problems "${file} includes ${path}: a layer names the folder it includes from")
        continue()
      endif()
      if(NOT path MATCHES "/")
        continue()  # a header of the standard library, or of the file's own folder
      endif()
      string(REGEX REPLACE "/.*$" "" folder "${path}")
      if(folder IN_LIST project_folders AND NOT folder IN_LIST reach)
        list(APPEND problems
             "${file} includes ${path}: ${layer} may include only from ${reach_text}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  list(LENGTH problems count)
  string(REPLACE ";" "\n  " listed "${problems}")
  message(FATAL_ERROR "${count} include(s) run against the layers of cmake/layers.cmake:\n  ${listed}")
endif()
message(STATUS "${file_count} files: every include runs downward")
