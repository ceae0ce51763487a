# Runs two modules through brackenmoor_module_host and compares what they give back; run by
# ctest as `cmake -D... -P CompareModules.cmake`. Each side is a host program, an optional
# emulator in front of it (Wine for a Windows host; lists joined with "|"), a format and a
# module binary.
#
#   CHECK=output          A and B each render the fixed work; their output must be bit-identical,
#                         and with COMPARE_STATE=ON their saved states byte-identical too.
#   CHECK=state-transfer  A renders and saves its state; B loads that state into a fresh instance
#                         and saves it again, which must give the same bytes.
#
#   PREPARED              optional: both sides render with their module prepared for blocks of
#                         this many frames, fewer than the work sends
#   COMPARER              a host that runs here without an emulator, for the comparisons
#   WORK_DIR              where the files go
#   A_NAME A_HOST A_EMULATOR A_FORMAT A_MODULE, and the same for B

foreach(var CHECK COMPARER WORK_DIR A_NAME A_HOST A_FORMAT A_MODULE B_NAME B_HOST B_FORMAT B_MODULE)
    if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
        message(FATAL_ERROR "CompareModules.cmake needs ${var}")
    endif()
endforeach()

if(NOT DEFINED ENV{WINEDEBUG})
    set(ENV{WINEDEBUG} "-all")
endif()

foreach(side A B)
    foreach(file HOST MODULE)
        if(NOT EXISTS "${${side}_${file}}")
            message(FATAL_ERROR "${${side}_NAME}: no ${file} at ${${side}_${file}} (is that build complete?)")
        endif()
    endforeach()
    string(REPLACE "|" ";" ${side}_EMULATOR "${${side}_EMULATOR}")
endforeach()

file(MAKE_DIRECTORY "${WORK_DIR}")

# Runs one side's host with the given arguments; stops the test with its output when it fails.
# The output goes through a file, not a pipe: an emulator may start helpers (Wine's services)
# that inherit the pipe and outlive the host, and reading a pipe would wait for them.
function(run_host side)
    set(log "${WORK_DIR}/${${side}_NAME}.${ARGV1}.log")
    execute_process(
        COMMAND ${${side}_EMULATOR} "${${side}_HOST}" ${ARGN}
        RESULT_VARIABLE result
        OUTPUT_FILE "${log}"
        ERROR_FILE "${log}")
    file(READ "${log}" output)
    string(STRIP "${output}" output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${${side}_NAME}: `${ARGV1}` failed (${result}):\n${output}")
    endif()
    message(STATUS "${${side}_NAME}: ${output}")
endfunction()

function(compare kind label a b)
    execute_process(
        COMMAND "${COMPARER}" compare-${kind} "${a}" "${b}"
        RESULT_VARIABLE result
        OUTPUT_VARIABLE output
        ERROR_VARIABLE output)
    string(STRIP "${output}" output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${label}:\n${output}")
    endif()
    message(STATUS "${label}: ${output}")
endfunction()

set(a "${WORK_DIR}/${A_NAME}")
set(b "${WORK_DIR}/${B_NAME}")
file(REMOVE "${a}.f32" "${a}.state" "${b}.f32" "${b}.state" "${b}.resaved.state")

if(CHECK STREQUAL "output")
    run_host(A render ${A_FORMAT} "${A_MODULE}" "${a}.f32" "${a}.state" ${PREPARED})
    run_host(B render ${B_FORMAT} "${B_MODULE}" "${b}.f32" "${b}.state" ${PREPARED})
    compare(samples "${A_NAME} against ${B_NAME}, output" "${a}.f32" "${b}.f32")
    if(COMPARE_STATE)
        compare(state "${A_NAME} against ${B_NAME}, saved state" "${a}.state" "${b}.state")
    endif()
elseif(CHECK STREQUAL "state-transfer")
    run_host(A render ${A_FORMAT} "${A_MODULE}" "${a}.f32" "${a}.state")
    run_host(B resave ${B_FORMAT} "${B_MODULE}" "${a}.state" "${b}.resaved.state")
    compare(state "state of ${A_NAME} loaded into ${B_NAME} and saved again" "${a}.state" "${b}.resaved.state")
else()
    message(FATAL_ERROR "unknown CHECK ${CHECK} (output or state-transfer)")
endif()
