# The layers of the program, each a folder of the source tree and a target of
# the build, with the layers each uses directly. A layer may include the
# headers of the layers it uses and of the layers those use in turn, never of
# a layer above it:
#
#   core          the dataset, the models, the fits and their results
#   input         reading the grid and data files                  (core)
#   output        the saved files and the readable summaries       (input)
#   charts        the chart model and the chart procedures         (core)
#   transform     the converters' probit and the probit table      (output)
#   teaching      sayings, greetings, practice data for a class    (input, output)
#   presentation  what the windows show, worked out without Qt     (input, output, transform, teaching)
#   cli           probit-batch's command                           (input, output)
#   webpage       the web page: its binding and its TypeScript      (presentation, charts)
#   ui            the Qt windows                                   (presentation, charts)
#
# Each layer's target links only the targets of the layers it uses and is
# given only their folders to include from, so an include that runs upward
# fails to compile. The test layer_includes_run_downward checks every include
# of the source tree against this table with a message that names the file.
set(PROBIT_LAYERS core input output charts transform teaching presentation cli webpage ui)
set(PROBIT_LAYER_USES_core "")
set(PROBIT_LAYER_USES_input core)
set(PROBIT_LAYER_USES_output input)
set(PROBIT_LAYER_USES_charts core)
set(PROBIT_LAYER_USES_transform output)
set(PROBIT_LAYER_USES_teaching input output)
set(PROBIT_LAYER_USES_presentation input output transform teaching)
set(PROBIT_LAYER_USES_cli input output)
set(PROBIT_LAYER_USES_webpage presentation charts)
set(PROBIT_LAYER_USES_ui presentation charts)

# The layer itself and every layer it may include from, in `out`.
function(probit_layer_reach layer out)
  set(reach ${layer})
  foreach(used IN LISTS PROBIT_LAYER_USES_${layer})
    probit_layer_reach(${used} used_reach)
    list(APPEND reach ${used_reach})
  endforeach()
  list(REMOVE_DUPLICATES reach)
  set(${out} ${reach} PARENT_SCOPE)
endfunction()

# Makes `target` the layer `layer`: it links the targets of the layers it
# uses, and it (and whatever links it) includes from a folder of the build
# that holds links to its own folder and to the folders of the layers it may
# include from, and to nothing else.
function(probit_layer target layer)
  set_property(GLOBAL PROPERTY PROBIT_LAYER_TARGET_${layer} ${target})
  foreach(used IN LISTS PROBIT_LAYER_USES_${layer})
    get_property(used_target GLOBAL PROPERTY PROBIT_LAYER_TARGET_${used})
    if(NOT used_target)
      message(FATAL_ERROR "layer ${layer} uses ${used}, which has no target yet")
    endif()
    target_link_libraries(${target} PUBLIC ${used_target})
  endforeach()

  probit_layer_reach(${layer} reach)
  set(include_dir ${PROJECT_BINARY_DIR}/layer-includes/${layer})
  file(MAKE_DIRECTORY ${include_dir})
  # A link left from an earlier table goes (only the link, not its folder).
  file(GLOB present RELATIVE ${include_dir} ${include_dir}/*)
  foreach(name IN LISTS present)
    if(NOT name IN_LIST reach)
      file(REMOVE ${include_dir}/${name})
    endif()
  endforeach()
  foreach(name IN LISTS reach)
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${name} ${include_dir}/${name} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${include_dir})
endfunction()
