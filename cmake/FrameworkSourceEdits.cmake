# Helpers for the edits the build makes to the framework's sources at configure time (the VST3
# client, the Linux window): the edited copies are generated in the build folder, none is kept in
# the repository.

# The one source of a framework target (its INTERFACE_SOURCES) whose path matches regex, in
# out_var, or stops: "<what>: expected one <name>, found '<sources>'".
function(brackenmoor_framework_source out_var target regex name what)
    get_target_property(_sources ${target} INTERFACE_SOURCES)
    list(FILTER _sources INCLUDE REGEX "${regex}")
    list(LENGTH _sources _count)
    if(NOT _count EQUAL 1)
        message(FATAL_ERROR "${what}: expected one ${name}, found '${_sources}'")
    endif()
    set(${out_var} "${_sources}" PARENT_SCOPE)
endfunction()

# Replaces exactly one occurrence of anchor in the variable named text_var (read from source), or
# stops with the message "<what>: a place to edit was not found once in <source>": a changed
# framework must be looked at rather than the edit silently dropped.
function(brackenmoor_edit_once text_var what source anchor replacement)
    string(FIND "${${text_var}}" "${anchor}" _first)
    string(FIND "${${text_var}}" "${anchor}" _last REVERSE)
    if(_first EQUAL -1 OR NOT _first EQUAL _last)
        message(FATAL_ERROR "${what}: a place to edit was not found once in ${source}")
    endif()
    string(REPLACE "${anchor}" "${replacement}" _edited "${${text_var}}")
    set(${text_var} "${_edited}" PARENT_SCOPE)
endfunction()

# Writes an edited file only when it changes, so that reconfiguring rebuilds nothing.
function(brackenmoor_write_if_changed path text)
    set(_previous "")
    if(EXISTS "${path}")
        file(READ "${path}" _previous)
    endif()
    if(NOT _previous STREQUAL text)
        file(WRITE "${path}" "${text}")
    endif()
endfunction()
