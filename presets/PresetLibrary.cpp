/*
 * Keeps the list of presets as owned records, with a list of their files kept in step by index,
 * plus the search text and filter mode that getFilteredPresets applies. Every change that alters
 * what a view would show calls onChanged through notifyChanged. Pointers to records stay valid
 * until setPresets swaps in a list that differs.
 */
#include "presets/PresetLibrary.h"

namespace harrowvane::ui::presets
{
namespace
{
// Every field counts, favourite included, so toggling a favourite makes a rescan that reports
// false replace the list.
bool sameRecord (const Preset& a, const Preset& b)
{
    return a.name == b.name && a.description == b.description && a.category == b.category
        && a.favourite == b.favourite && a.stateText == b.stateText;
}
} // namespace

void PresetLibrary::setPresets (std::vector<Preset>&& newPresets, std::vector<juce::File> files)
{
    // Padding with empty Files, or dropping extra ones, keeps presetFiles the same size as
    // presets, so getPresetFile can use the same index.
    files.resize (newPresets.size());

    // When the list is unchanged, the existing objects are kept, so pointers the UI holds stay
    // valid and no change is reported.
    if (equalsCurrentList (newPresets))
    {
        // The records are unchanged, but a file may have been renamed behind the same record.
        presetFiles = std::move (files);
        return;
    }

    std::vector<std::unique_ptr<Preset>> replacement;
    replacement.reserve (newPresets.size());

    for (auto& preset : newPresets)
        replacement.push_back (std::make_unique<Preset> (std::move (preset)));

    // From here on, every Preset pointer handed out earlier dangles.
    presets = std::move (replacement);
    presetFiles = std::move (files);
    notifyChanged();
}

void PresetLibrary::setPresets (const std::vector<Preset>& newPresets, std::vector<juce::File> files)
{
    auto copy = newPresets;
    setPresets (std::move (copy), std::move (files));
}

bool PresetLibrary::equalsCurrentList (const std::vector<Preset>& other) const
{
    if (other.size() != presets.size())
        return false;

    for (size_t i = 0; i < other.size(); ++i)
        if (presets[i] == nullptr || ! sameRecord (*presets[i], other[i]))
            return false;

    return true;
}

void PresetLibrary::setSearchText (const juce::String& text)
{
    // Trimming and lowering the case means that, for example, "  Air " and "air" count as the same
    // search and cause no second notification.
    auto normalised = text.trim().toLowerCase();

    if (normalised == searchText)
        return;

    searchText = std::move (normalised);
    notifyChanged();
}

void PresetLibrary::setFilterMode (int mode)
{
    if (mode == filterMode)
        return;

    filterMode = mode;
    notifyChanged();
}

std::vector<Preset*> PresetLibrary::getFilteredPresets() const
{
    std::vector<Preset*> result;

    for (const auto& owned : presets)
    {
        auto* preset = owned.get();

        if (preset == nullptr)
            continue;

        // Modes 1 and 2 keep only that category and mode 3 keeps only favourites; any other value
        // filters nothing.
        if ((filterMode == Preset::factoryCategory || filterMode == Preset::userCategory) && preset->category != filterMode)
            continue;

        if (filterMode == 3 && ! preset->favourite)
            continue;

        if (searchText.isNotEmpty())
        {
            // Name and description are joined by a space, so a search such as "air forward" can
            // match across the end of the name and the start of the description.
            const auto haystack = (juce::String::fromUTF8 (preset->name.c_str()) + " "
                                   + juce::String::fromUTF8 (preset->description.c_str()))
                                      .toLowerCase();

            if (! haystack.contains (searchText))
                continue;
        }

        result.push_back (preset);
    }

    return result;
}

bool PresetLibrary::toggleFavourite (Preset* preset)
{
    if (preset == nullptr)
        return false;

    for (auto& owned : presets)
    {
        // Only a record this library owns is toggled; any other pointer returns false and is left
        // unchanged.
        if (owned.get() == preset)
        {
            preset->favourite = ! preset->favourite;
            notifyChanged();
            return true;
        }
    }

    return false;
}

juce::File PresetLibrary::getPresetFile (const Preset* preset) const
{
    if (preset != nullptr)
        for (size_t i = 0; i < presets.size(); ++i)
            if (presets[i].get() == preset)
                return presetFiles[i];

    return {};
}

bool PresetLibrary::load (const Preset& preset, juce::AudioProcessor& processor)
{
    // A set loader replaces the base64 path entirely, including for presets whose stateText is
    // empty.
    if (loader)
        return loader (preset, processor);

    if (preset.stateText.empty())
        return false;

    juce::MemoryBlock block;

    // fromBase64Encoding fails on malformed text, and then the processor is left as it was.
    if (! block.fromBase64Encoding (juce::String::fromUTF8 (preset.stateText.c_str())))
        return false;

    // setStateInformation returns nothing, so true means only that a block was decoded and handed
    // over.
    processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
    return true;
}

void PresetLibrary::addUserPresetFromState (const juce::String& name, juce::AudioProcessor& processor)
{
    const auto trimmed = name.trim();

    if (trimmed.isEmpty())
        return;

    const auto utf8Name = trimmed.toStdString();

    // Names are compared byte for byte after trimming; a duplicate is silently ignored.
    for (const auto& owned : presets)
        if (owned != nullptr && owned->name == utf8Name)
            return;

    auto preset = std::make_unique<Preset>();
    preset->name = utf8Name;
    preset->category = Preset::userCategory;

    juce::MemoryBlock block;
    processor.getStateInformation (block);

    // An empty state leaves stateText empty, so loading this preset later without a loader returns
    // false.
    if (! block.isEmpty())
        preset->stateText = block.toBase64Encoding().toStdString();

    presets.push_back (std::move (preset));
    // The empty File keeps presetFiles in step with presets.
    presetFiles.emplace_back();
    notifyChanged();
}

void PresetLibrary::notifyChanged()
{
    if (onChanged)
        onChanged();
}
} // namespace harrowvane::ui::presets
