# The framework's Linux window, compiled from Debian's source with one edit made at build time:
# its display timer, which runs at the display's refresh rate (100 Hz where the display reports
# none, as under Xvfb) for as long as the window exists, drawn or not, can be paused while the
# window cannot be seen. Hosts keep a closed editor's window hidden for the rest of the session,
# and that timer was most of what it cost. Paused, the window paints nothing; an expose (the
# window seen again) resumes it, and so does the editor once it finds itself seen.
# No copy of the framework is kept in this repository: the edited source is generated in the
# build folder. Included from plugin/CMakeLists.txt once the shared code links the modules.

include("${PROJECT_SOURCE_DIR}/cmake/FrameworkSourceEdits.cmake")

brackenmoor_framework_source(_gui_sources juce_gui_basics "/juce_gui_basics\\.cpp$" juce_gui_basics.cpp
    "Framework window")
get_filename_component(_gui_dir "${_gui_sources}" DIRECTORY)
set(_gui_windowing "${_gui_dir}/native/juce_linux_Windowing.cpp")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    "${_gui_sources}" "${_gui_windowing}" "${CMAKE_CURRENT_LIST_FILE}")

set(_gui_out "${CMAKE_CURRENT_BINARY_DIR}/framework_window")

set(_gui_source "${_gui_windowing}")
file(READ "${_gui_source}" _gui_text)
brackenmoor_edit_once(_gui_text "Framework window" "${_gui_source}"
"    void repaintOpenGLContexts()
    {
"
"    void repaintOpenGLContexts()
    {
        // Edited at build time by BrackenmoorEQ: called for every expose, which a window that can
        // be seen again receives first.
        setDisplayTimerPaused (false);
")
brackenmoor_edit_once(_gui_text "Framework window" "${_gui_source}"
"    void updateVBlankTimer()
    {
"
"public:
    // Added at build time by BrackenmoorEQ (plugin/framework/LinuxWindowTimer.cmake).
    void setDisplayTimerPaused (bool shouldBePaused)
    {
        if (displayTimerPaused == shouldBePaused)
            return;

        displayTimerPaused = shouldBePaused;

        if (shouldBePaused)
            vBlankManager.stopTimer();
        else
            updateVBlankTimer();
    }

private:
    bool displayTimerPaused = false;

    void updateVBlankTimer()
    {
        if (displayTimerPaused) // Edited at build time by BrackenmoorEQ.
            return;

")
brackenmoor_edit_once(_gui_text "Framework window" "${_gui_source}"
"bool LinuxComponentPeer::isActiveApplication = false;
"
"bool LinuxComponentPeer::isActiveApplication = false;

} // namespace juce

// Added at build time by BrackenmoorEQ (plugin/framework/LinuxWindowTimer.cmake).
namespace harrowvane::platform
{
void pauseWindowDisplayTimer (juce::ComponentPeer* peer, bool paused)
{
    if (auto* linuxPeer = dynamic_cast<juce::LinuxComponentPeer*> (peer))
        linuxPeer->setDisplayTimerPaused (paused);
}
} // namespace harrowvane::platform

namespace juce
{
")
brackenmoor_write_if_changed("${_gui_out}/juce_linux_Windowing_edited.cpp" "${_gui_text}")

set(_gui_source "${_gui_sources}")
file(READ "${_gui_source}" _gui_text)
brackenmoor_edit_once(_gui_text "Framework window" "${_gui_source}"
    " #include \"native/juce_linux_Windowing.cpp\"\n"
" #include \"${_gui_out}/juce_linux_Windowing_edited.cpp\" // Edited at build time by BrackenmoorEQ.\n")
brackenmoor_write_if_changed("${_gui_out}/juce_gui_basics_edited.cpp" "${_gui_text}")

set_source_files_properties("${_gui_sources}" PROPERTIES HEADER_FILE_ONLY ON)
target_sources(BrackenmoorEQ PRIVATE "${_gui_out}/juce_gui_basics_edited.cpp")
# The module's own relative includes resolve against its folder.
set_source_files_properties("${_gui_out}/juce_gui_basics_edited.cpp" PROPERTIES INCLUDE_DIRECTORIES "${_gui_dir}")
