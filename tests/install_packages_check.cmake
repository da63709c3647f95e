# Runs scripts/install-packages with stand-ins for dpkg-query, apt-get and
# sudo, and checks what it asks apt-get for: nothing when every package is
# there (held ones too), the packages whose files are not there otherwise
# (also one removed but not purged), and nothing where there is no dpkg.
set(stubs "${WORK_DIR}/stubs")
set(state "${WORK_DIR}/state")
set(log "${WORK_DIR}/apt-get.log")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${stubs}" "${state}" "${WORK_DIR}/empty")

# A package's state is read from state/<package>, "ii " when there is none;
# "none" stands for a package dpkg does not know.
file(WRITE "${stubs}/dpkg-query" [=[#!/bin/sh
for package; do :; done
state="ii "
[ -f "$STUB_STATE/$package" ] && state=$(cat "$STUB_STATE/$package")
if [ "$state" = none ]; then echo "no packages found matching $package" >&2; exit 1; fi
printf '%s' "$state"
]=])
# What apt-get is asked through sudo is marked so: only a user other than
# root needs it.
file(WRITE "${stubs}/apt-get" "#!/bin/sh\necho \"$STUB_SUDO$*\" >> \"$STUB_LOG\"\n")
file(WRITE "${stubs}/sudo" "#!/bin/sh\nSTUB_SUDO='sudo ' exec \"$@\"\n")
foreach(stub dpkg-query apt-get sudo)
  file(CHMOD "${stubs}/${stub}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endforeach()

# Runs the script with the states given as package=state pairs, on `path`.
function(run_script path expected_status expected_log)
  file(REMOVE "${log}")
  file(GLOB old_states "${state}/*")
  if(old_states)
    file(REMOVE ${old_states})
  endif()
  foreach(pair ${ARGN})
    string(REPLACE "=" ";" pair "${pair}")
    list(GET pair 0 package)
    list(GET pair 1 package_state)
    file(WRITE "${state}/${package}" "${package_state}")
  endforeach()
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env "PATH=${path}" "STUB_STATE=${state}" "STUB_LOG=${log}"
            "${BASH}" "${SCRIPT}"
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT status EQUAL expected_status)
    message(FATAL_ERROR "exit status ${status}, not ${expected_status} (${ARGN}):\n${output}${errors}")
  endif()
  set(got "")
  if(EXISTS "${log}")
    file(READ "${log}" got)
  endif()
  if(NOT got STREQUAL expected_log)
    message(FATAL_ERROR "apt-get was asked for\n${got}\nnot\n${expected_log}\n(${ARGN})")
  endif()
  set(errors "${errors}" PARENT_SCOPE)
endfunction()

execute_process(COMMAND id -u OUTPUT_VARIABLE user OUTPUT_STRIP_TRAILING_WHITESPACE)
set(sudo "")
if(NOT user STREQUAL "0")
  set(sudo "sudo ")
endif()
set(system_path "${stubs}:/usr/bin:/bin")
run_script("${system_path}" 0 "" "tmux=hi ")
run_script("${system_path}" 0
  "${sudo}update\n${sudo}install -y --no-install-recommends libgtest-dev tmux\n"
  "libgtest-dev=rc " "tmux=none" "make=hi ")
run_script("${WORK_DIR}/empty" 0 "")
if(NOT errors MATCHES "not a Debian or Ubuntu system")
  message(FATAL_ERROR "no word of the missing dpkg:\n${errors}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
