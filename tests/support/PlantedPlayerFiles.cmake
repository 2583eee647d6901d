# Runs test programs as on a machine whose player remapped every key: a controls.json in the config
# folder that HOME alone points at (no XDG variables set). The tests must pass all the same and leave
# that home exactly as they found it.
#   cmake -DHOME_DIR=... -DRUNS="program|filter;..." -P PlantedPlayerFiles.cmake
file(REMOVE_RECURSE "${HOME_DIR}")
set(controls "${HOME_DIR}/.config/junction-express/controls.json")
set(planted [[{"throttle_up": "T", "throttle_down": "G", "brake": "X", "left": "Q", "right": "E", "horn": "R", "camera": "Z", "pause": "P"}]])
file(WRITE "${controls}" "${planted}")
file(GLOB_RECURSE before LIST_DIRECTORIES true "${HOME_DIR}/*")

foreach(run IN LISTS RUNS)
  string(REPLACE "|" ";" parts "${run}")
  list(GET parts 0 program)
  list(GET parts 1 filter)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=XDG_CONFIG_HOME --unset=XDG_DATA_HOME "HOME=${HOME_DIR}"
                          "${program}" "--gtest_filter=${filter}"
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${program} --gtest_filter=${filter} failed (${code}) with a remapped controls.json in HOME:\n${out}")
  endif()
endforeach()

file(GLOB_RECURSE after LIST_DIRECTORIES true "${HOME_DIR}/*")
file(READ "${controls}" now)
if(NOT before STREQUAL after OR NOT now STREQUAL planted)
  message(FATAL_ERROR "the tests touched the player's home:\nbefore: ${before}\nafter: ${after}\n${now}")
endif()
file(REMOVE_RECURSE "${HOME_DIR}")
