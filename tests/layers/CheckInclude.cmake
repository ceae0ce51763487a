# Compiles one line, #include "<INCLUDE>", as a source of a layer would be compiled: from a file
# in FOLDER under the layer's include root ROOT, with the layer's include folders and
# definitions. EXPECT is "compiles" or "fails"; a failure counts only when the compiler could not
# find the included file.
#   -DCOMPILER=... -DROOT=... -DFOLDER=... -DINCLUDE=... -DEXPECT=compiles|fails
#   -DINCLUDE_DIRS=a|b|...  -DDEFINITIONS=x|y|...  -DNAME=<unique probe name>

foreach(required COMPILER ROOT FOLDER INCLUDE EXPECT NAME)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "CheckInclude.cmake: ${required} is not set")
    endif()
endforeach()

string(REPLACE "|" ";" include_dirs "${INCLUDE_DIRS}")
string(REPLACE "|" ";" definitions "${DEFINITIONS}")
set(arguments -std=c++17 -fsyntax-only)
foreach(dir IN LISTS include_dirs)
    list(APPEND arguments "-I${dir}")
endforeach()
foreach(definition IN LISTS definitions)
    list(APPEND arguments "-D${definition}")
endforeach()

# Beside the layer's own sources, under a name no source has; removed again below.
set(probe "${ROOT}/${FOLDER}/.include-probe-${NAME}.cpp")
if(NOT IS_DIRECTORY "${ROOT}/${FOLDER}")
    message(FATAL_ERROR "no folder ${FOLDER} under ${ROOT}: configure the build first")
endif()
file(WRITE "${probe}" "#include \"${INCLUDE}\"\n")
execute_process(COMMAND "${COMPILER}" ${arguments} "${probe}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(REMOVE "${probe}")

if(EXPECT STREQUAL "compiles")
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "#include \"${INCLUDE}\" in ${FOLDER}/ should compile and did not:\n${output}")
    endif()
elseif(EXPECT STREQUAL "fails")
    if(result EQUAL 0)
        message(FATAL_ERROR "#include \"${INCLUDE}\" in ${FOLDER}/ compiled: that layer may not use it")
    endif()
    string(FIND "${output}" "${INCLUDE}: No such file or directory" not_found)
    if(not_found EQUAL -1)
        message(FATAL_ERROR "#include \"${INCLUDE}\" in ${FOLDER}/ failed, but not for want of the file:\n${output}")
    endif()
else()
    message(FATAL_ERROR "EXPECT must be compiles or fails, not '${EXPECT}'")
endif()
message(STATUS "#include \"${INCLUDE}\" in ${FOLDER}/ ${EXPECT}")
