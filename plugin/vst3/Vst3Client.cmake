# The framework's VST3 client, compiled from Debian's source with one check added at build time:
# before the client parses a host's state, the stream is refused when the trailer the client
# appends to its state ("JUCEPrivateData" and a size) records a size that cannot fit in the data.
# The client trusts that size, and a forged one makes it read far outside the buffer. No copy of
# the client is kept in this repository: the edited source is generated in the build folder.
# Included from plugin/CMakeLists.txt after juce_add_plugin.

get_target_property(_vst3_client_sources juce_audio_plugin_client_VST3 INTERFACE_SOURCES)
list(FILTER _vst3_client_sources INCLUDE REGEX "/juce_audio_plugin_client_VST3\\.cpp$")
list(LENGTH _vst3_client_sources _vst3_client_count)
if(NOT _vst3_client_count EQUAL 1)
    message(FATAL_ERROR "VST3 client: expected one juce_audio_plugin_client_VST3.cpp, found '${_vst3_client_sources}'")
endif()

get_filename_component(_vst3_client_dir "${_vst3_client_sources}" DIRECTORY)
set(_vst3_wrapper "${_vst3_client_dir}/VST3/juce_VST3_Wrapper.cpp")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    "${_vst3_wrapper}" "${CMAKE_CURRENT_LIST_FILE}")
file(READ "${_vst3_wrapper}" _vst3_text)

# Replaces exactly one occurrence of anchor, or stops: a changed framework must be looked at.
function(_brackenmoor_vst3_edit anchor replacement)
    string(FIND "${_vst3_text}" "${anchor}" _first)
    string(FIND "${_vst3_text}" "${anchor}" _last REVERSE)
    if(_first EQUAL -1 OR NOT _first EQUAL _last)
        message(FATAL_ERROR "VST3 client: the place to add the state check was not found once in ${_vst3_wrapper}")
    endif()
    string(REPLACE "${anchor}" "${replacement}" _edited "${_vst3_text}")
    set(_vst3_text "${_edited}" PARENT_SCOPE)
endfunction()

_brackenmoor_vst3_edit("\nnamespace juce\n{\n\nusing namespace Steinberg;\n"
"
// Added at build time by BrackenmoorEQ (plugin/vst3/Vst3Client.cmake).
namespace harrowvane::brackenmoor::vst3 { bool isSoundStateStream (Steinberg::IBStream&); }

namespace juce
{

using namespace Steinberg;
")
_brackenmoor_vst3_edit(
"        FUnknownPtr<IBStream> stateRefHolder (state); // just in case the caller hasn't properly ref-counted the stream object\n"
"        FUnknownPtr<IBStream> stateRefHolder (state); // just in case the caller hasn't properly ref-counted the stream object

        // Added at build time by BrackenmoorEQ (plugin/vst3/Vst3Client.cmake).
        if (! harrowvane::brackenmoor::vst3::isSoundStateStream (*state))
            return kResultFalse;
")

set(_vst3_checked "${CMAKE_CURRENT_BINARY_DIR}/vst3_client/juce_VST3_Wrapper_checked.cpp")
# Rewritten only when it changes, so reconfiguring does not rebuild the client.
set(_vst3_previous "")
if(EXISTS "${_vst3_checked}")
    file(READ "${_vst3_checked}" _vst3_previous)
endif()
if(NOT _vst3_previous STREQUAL _vst3_text)
    file(WRITE "${_vst3_checked}" "${_vst3_text}")
endif()

set_source_files_properties("${_vst3_client_sources}" PROPERTIES HEADER_FILE_ONLY ON)
target_sources(BrackenmoorEQ_VST3 PRIVATE
    "${_vst3_checked}"
    "${CMAKE_CURRENT_LIST_DIR}/Vst3StateCheck.cpp")
target_link_libraries(BrackenmoorEQ_VST3 PRIVATE brackenmoor_client_common)
if(WIN32)
    target_sources(BrackenmoorEQ_VST3 PRIVATE "${PROJECT_SOURCE_DIR}/plugin/common/RuntimeBuffersReleaser.cpp")
endif()
# The client's own relative includes ("../utility/...") resolve against its folder.
target_include_directories(BrackenmoorEQ_VST3 PRIVATE
    "${_vst3_client_dir}/VST3"
    "${JUCE_MODULES_DIR}/juce_audio_processors/format_types/VST3_SDK")
