#include "presets/UserPresetScan.h"

#include "presets/PresetFileName.h"
#include "presets/PresetXmlReader.h"

#include <algorithm>

namespace harrowvane::ui::presets
{
namespace
{
juce::juce_wchar foldAsciiCase (juce::juce_wchar c) noexcept
{
    return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c;
}

// Directory order is arbitrary on Linux. File names compare with ASCII letters folded (fixed,
// unlike the locale's case rules), then exactly, so the order is the same on every run.
bool fileNameComesFirst (const juce::File& a, const juce::File& b)
{
    const auto nameA = a.getFileName();
    const auto nameB = b.getFileName();

    for (auto pa = nameA.getCharPointer(), pb = nameB.getCharPointer();;)
    {
        const auto ca = foldAsciiCase (pa.getAndAdvance());
        const auto cb = foldAsciiCase (pb.getAndAdvance());

        if (ca != cb)
            return ca < cb;

        if (ca == 0)
            break;
    }

    return nameA.compare (nameB) < 0;
}
} // namespace

bool readUserPreset (const juce::File& file, Preset& preset)
{
    const auto root = parsePresetFile (file);

    if (root == nullptr || ! root->getTagName().equalsIgnoreCase ("BrackenmoorPreset"))
        return false;

    preset = {};
    preset.name = (root->hasAttribute ("name") ? root->getStringAttribute ("name")
                                               : file.getFileNameWithoutExtension())
                      .toStdString();
    preset.description = root->getStringAttribute ("description").toStdString();
    preset.category = Preset::userCategory;
    preset.favourite = false;

    for (auto* child : root->getChildIterator())
    {
        if (child->getTagName().equalsIgnoreCase ("BrackenmoorParams"))
        {
            const auto text = child->toString();
            juce::MemoryBlock block (text.toRawUTF8(), text.getNumBytesAsUTF8());
            preset.stateText = block.toBase64Encoding().toStdString();
            break;
        }
    }

    return true;
}

void scanUserPresets (const juce::File& folder, std::vector<Preset>& presets, std::vector<juce::File>& files)
{
    if (folder.getFullPathName().isEmpty() || ! folder.isDirectory())
        return;

    // The extension matches without regard to letter case, as file patterns do on the desktop
    // platform the files are shared with; JUCE's own patterns are case-sensitive here.
    auto candidates = folder.findChildFiles (juce::File::findFiles, false, "*");
    candidates.removeIf ([] (const juce::File& file) { return ! file.getFileName().endsWithIgnoreCase (presetFileExtension); });
    std::sort (candidates.begin(), candidates.end(), fileNameComesFirst);

    for (const auto& file : candidates)
    {
        Preset preset;

        if (readUserPreset (file, preset))
        {
            presets.push_back (std::move (preset));
            files.push_back (file);
        }
    }
}
} // namespace harrowvane::ui::presets
