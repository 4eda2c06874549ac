# Plays one scenario script through the headless driver in a fresh data folder and
# compares what it printed with the golden file beside the script.
#   -DBINARY=varnholt -DSCRIPT=path/NAME.script -DWORK=scratch folder
get_filename_component(dir ${SCRIPT} DIRECTORY)
get_filename_component(name ${SCRIPT} NAME_WE)
set(golden ${dir}/${name}.golden)

# Optional first line "#! ARGS..." gives extra driver options (e.g. --clock).
file(STRINGS ${SCRIPT} first LIMIT_COUNT 1)
set(extra "")
if(first MATCHES "^#! (.*)$")
  # @TESTS@ stands for the tests folder (test-only scenes live in tests/data).
  get_filename_component(tests ${dir} DIRECTORY)
  string(REPLACE "@TESTS@" "${tests}" options "${CMAKE_MATCH_1}")
  separate_arguments(extra UNIX_COMMAND "${options}")
endif()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(
  COMMAND ${BINARY} --headless --data-dir ${WORK}/data ${extra} --script ${SCRIPT}
  OUTPUT_FILE ${WORK}/actual
  ERROR_FILE ${WORK}/stderr
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  file(READ ${WORK}/stderr err)
  message(FATAL_ERROR "driver exited with ${rc}:\n${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files --ignore-eol ${golden} ${WORK}/actual RESULT_VARIABLE diff)
if(NOT diff EQUAL 0)
  execute_process(COMMAND diff -u ${golden} ${WORK}/actual OUTPUT_VARIABLE d)
  message(FATAL_ERROR "output differs from ${golden}:\n${d}")
endif()
