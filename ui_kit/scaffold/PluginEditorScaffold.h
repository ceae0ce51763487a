/*
 * Declares the editor frame. An owner builds it from a parameter state and a Config, then feeds it
 * titles, a preset name, performance figures and lane components. The owner positions it only
 * through setScaledBounds, which sets both the logical bounds and a transform, and reads the
 * resulting on-screen rectangle back with getContentBounds. The fixed controls are members exposed
 * through getters so the owner can wire them up, while lane and global components are only pointed
 * to. A LaneLayoutHook can replace the default lane placement entirely.
 */
#pragma once

#include "ui_kit/commands/CopyPasteControl.h"
#include "ui_kit/commands/UndoRedoControl.h"
#include "ui_kit/controls/ABControl.h"
#include "ui_kit/effect/EffectEditorScaffold.h"
#include "ui_kit/effect/OutputModeControl.h"
#include "ui_kit/layout/PluginShell.h"
#include "ui_kit/menu/MenuControl.h"
#include "ui_kit/meters/MeterPair.h"
#include "ui_kit/presets/PresetSelector.h"
#include "ui_kit/status/CpuUsageControl.h"
#include "ui_kit/status/LatencyControl.h"
#include "ui_kit/status/OversamplingControl.h"
#include "ui_kit/status/SampleRateControl.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>
#include <memory>

namespace harrowvane::ui_velmar::layout
{
// The kit's whole editor frame: the shell with every header and footer control, the meters, the
// version label and the effect area, plus up to two owner components per lane. It always lays
// itself out in design pixels (1672 x 951 or larger); the owner scales it with a transform.
// The lane and global components stay the owner's and must outlive their places.
class PluginEditorScaffold : public juce::Component
{
public:
    // Copied into the scaffold; most fields are read only while it is being constructed.
    struct Config
    {
        // Passed to the effect area's constructor together with both accents.
        controls::EffectEditorScaffold::ParameterIds parameterIds;
        juce::Colour primaryAccent { 0xFFF67F2D };
        juce::Colour secondaryAccent { 0xFF8A92A0 };
        bool showABControl = true;
        // The bottom component's height under the default lane layout, clamped to each lane's
        // height. It is ignored while a hook is set.
        int laneFooterHeight = 150;
        // Written to the header's brand text once, in the constructor.
        juce::String headerBrand { "HARROWVANE" };
    };

    using LaneLayoutHook = std::function<void (int lane, juce::Rectangle<int> laneBounds, bool visible,
                                               juce::Component* top, juce::Component* bottom)>;

    // Called after every lane re-layout that the effect area triggers.
    std::function<void()> onLayoutChanged;

    // The state is held by reference and must outlive the scaffold.
    PluginEditorScaffold (juce::AudioProcessorValueTreeState& state, Config config);
    ~PluginEditorScaffold() override;

    void setTitles (const juce::String& title, const juce::String& subtitle);
    void setCurrentPresetName (const juce::String& name);
    void setFooterLabelText (const juce::String& text);
    void setPerformanceInfo (double sampleRateHz, double latencyMs, float cpuPercent);

    // Forwards to the effect's global panel and keeps the pointer for getGlobalComponent.
    void setGlobalComponent (juce::Component* component);
    // lane 0 or 1; null clears the place.
    void setLaneTopComponent (int lane, juce::Component* component);
    void setLaneBottomComponent (int lane, juce::Component* component);
    // The hook is called for lane 0 and then lane 1. It receives bounds in this scaffold's
    // coordinates and both components already shown or hidden, and it then does all positioning.
    void setLaneLayoutHook (LaneLayoutHook hook);

    // Scales and centres the frame into an area of the owner.
    void setScaledBounds (juce::Rectangle<int> area);
    // The factor last computed by setScaledBounds; 1 for an empty area and before the first call.
    float getScale() const noexcept { return scale; }
    // In the coordinates of the area given to setScaledBounds; before the first call, the unscaled
    // local bounds.
    juce::Rectangle<int> getContentBounds() const noexcept { return contentBounds; }

    const Config& getConfig() const noexcept { return config; }
    PluginShell& getShell() noexcept { return shell; }
    HeaderBar& getHeaderBar() noexcept { return shell.getHeaderBar(); }
    FooterBar& getFooterBar() noexcept { return shell.getFooterBar(); }
    controls::PresetSelector& getPresetSelector() noexcept { return presetSelector; }
    controls::UndoRedoControl& getUndoRedoControl() noexcept { return undoRedoControl; }
    controls::CopyPasteControl& getCopyPasteControl() noexcept { return copyPasteControl; }
    controls::MenuControl& getMenuControl() noexcept { return menuControl; }
    juce::TextButton& getInitButton() noexcept { return initButton; }
    // Null unless the configuration asked for it.
    controls::ABControl* getABControl() noexcept { return abControl.get(); }
    controls::OversamplingControl& getOversamplingControl() noexcept { return oversamplingControl; }
    controls::LatencyControl& getLatencyControl() noexcept { return latencyControl; }
    controls::SampleRateControl& getSampleRateControl() noexcept { return sampleRateControl; }
    controls::OutputModeControl& getOutputModeControl() noexcept { return outputModeControl; }
    controls::CpuUsageControl& getCpuUsageControl() noexcept { return cpuUsageControl; }
    controls::MeterPair& getInputMeters() noexcept { return inputMeters; }
    controls::MeterPair& getOutputMeters() noexcept { return outputMeters; }
    juce::Label& getVersionLabel() noexcept { return versionLabel; }
    controls::EffectEditorScaffold& getEffect() noexcept { return effect; }
    juce::Component* getLaneTopComponent (int lane) const;
    juce::Component* getLaneBottomComponent (int lane) const;
    juce::Component* getGlobalComponent() const noexcept { return globalComponent; }

    void resized() override;

private:
    // Only lanes 0 and 1 exist, matching the two-element place arrays.
    static bool isLaneIndex (int lane) noexcept { return lane == 0 || lane == 1; }
    void setLaneComponent (std::array<juce::Component*, 2>& places, int lane, juce::Component* component);
    void layoutChildren();
    void layoutLanes();

    juce::AudioProcessorValueTreeState& state;
    // Declared before effect because effect's initialiser reads config and state; member order
    // decides initialisation order.
    Config config;
    PluginShell shell;
    controls::PresetSelector presetSelector;
    controls::UndoRedoControl undoRedoControl;
    controls::CopyPasteControl copyPasteControl;
    controls::MenuControl menuControl;
    juce::TextButton initButton { "INIT" };
    // Stays null when showABControl was false at construction.
    std::unique_ptr<controls::ABControl> abControl;
    controls::OversamplingControl oversamplingControl;
    controls::LatencyControl latencyControl;
    controls::SampleRateControl sampleRateControl;
    controls::OutputModeControl outputModeControl;
    controls::CpuUsageControl cpuUsageControl;
    controls::MeterPair inputMeters { "IN L", "IN R" };
    controls::MeterPair outputMeters { "OUT L", "OUT R" };
    juce::Label versionLabel;
    controls::EffectEditorScaffold effect;
    // Non-owning places, indexed by lane number and parented to this scaffold while set.
    std::array<juce::Component*, 2> laneTop { { nullptr, nullptr } };
    std::array<juce::Component*, 2> laneBottom { { nullptr, nullptr } };
    juce::Component* globalComponent = nullptr;
    LaneLayoutHook laneLayoutHook;
    float scale = 1.0f;
    juce::Rectangle<int> contentBounds;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginEditorScaffold)
};
} // namespace harrowvane::ui_velmar::layout
