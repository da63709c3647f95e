# Renders the manual page as man shows it on an 80-column terminal and fails
# on every warning groff or man gives about it (in the C locale, which every
# system has, so that a missing locale is not taken for a fault of the page).
execute_process(COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C MANWIDTH=80 man --warnings -l "${MANUAL}"
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE warnings)
if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "man ${MANUAL} (status ${status}):\n${warnings}")
endif()
