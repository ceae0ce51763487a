/*
 * Builds the editor frame in the constructor. The shell's header and footer slots are filled with
 * member controls, and the effect area is added on top. Lane components arrive later and become
 * children of this scaffold, not of the effect. Layout always runs in one order: the shell is
 * sized first, the effect is fitted into the shell's content area, and then lane components are
 * placed over the effect's lane rectangles. setScaledBounds chooses a logical size plus a
 * transform, so everything inside is laid out in unscaled design pixels. The effect's lane-change
 * callback re-runs only the lane layout and then notifies the owner.
 */
#include "ui_kit/scaffold/PluginEditorScaffold.h"

#include "ui_kit/style/Theme.h"

#include <cmath>

namespace harrowvane::ui_velmar::layout
{
PluginEditorScaffold::PluginEditorScaffold (juce::AudioProcessorValueTreeState& stateToUse, Config configToUse)
    : state (stateToUse),
      config (std::move (configToUse)),
      effect (state, config.parameterIds, config.primaryAccent, config.secondaryAccent)
{
    const auto& theme = style::theme();
    // The frame starts at design size, so contentBounds is the unscaled frame until
    // setScaledBounds is first called.
    setSize (theme.designWidth, theme.designHeight);
    contentBounds = getLocalBounds();

    addAndMakeVisible (shell);

    auto& header = shell.getHeaderBar();
    const auto& headerSlots = style::headerSlots();
    header.setBrandText (config.headerBrand);
    header.setSlot (&presetSelector, headerSlots.presetSelectorSlot);
    header.setSlot (&undoRedoControl, headerSlots.undoRedoSlot);
    header.setSlot (&copyPasteControl, headerSlots.copyPasteSlot);
    header.setSlot (&initButton, headerSlots.initSlot);
    header.setSlot (&menuControl, headerSlots.menuSlot);

    // The A/B control is created only here, so changing showABControl after construction has no
    // effect.
    if (config.showABControl)
    {
        abControl = std::make_unique<controls::ABControl>();
        header.setSlot (abControl.get(), headerSlots.abSlot);
    }

    auto& footer = shell.getFooterBar();
    const auto& footerSlots = style::footerSlots();
    footer.setSlot (&oversamplingControl, footerSlots.oversamplingSlot);
    footer.setSlot (&latencyControl, footerSlots.latencySlot);
    footer.setSlot (&sampleRateControl, footerSlots.sampleRateSlot);
    footer.setSlot (&outputModeControl, footerSlots.outputModeSlot);
    footer.setSlot (&cpuUsageControl, footerSlots.cpuSlot);
    footer.setSlot (&inputMeters, footerSlots.inputMetersSlot);
    footer.setSlot (&outputMeters, footerSlots.outputMetersSlot);

    versionLabel.setJustificationType (juce::Justification::centredRight);
    versionLabel.setColour (juce::Label::textColourId, style::palette().textPrimary);
    // The label lets clicks through to the footer beneath it.
    versionLabel.setInterceptsMouseClicks (false, false);
    footer.setSlot (&versionLabel, footerSlots.versionLabelSlot);

    // The effect is added after the shell, so it sits above the shell in z-order.
    addAndMakeVisible (effect);

    // The owner hears onLayoutChanged only from lane changes made by the effect, not from resizing
    // or scaling.
    effect.onLanesChanged = [this] {
        layoutLanes();
        if (onLayoutChanged)
            onLayoutChanged();
    };

    // This runs after every child exists, so the first lane pass sees the final effect bounds.
    layoutChildren();
}

PluginEditorScaffold::~PluginEditorScaffold()
{
    // Cleared so the effect cannot call back into this scaffold while its members are being
    // destroyed.
    effect.onLanesChanged = nullptr;
}

void PluginEditorScaffold::setTitles (const juce::String& title, const juce::String& subtitle)
{
    shell.setTitles (title, subtitle);
}

void PluginEditorScaffold::setCurrentPresetName (const juce::String& name)
{
    shell.setPresetName (name);
}

void PluginEditorScaffold::setFooterLabelText (const juce::String& text)
{
    versionLabel.setText (text, juce::dontSendNotification);
}

void PluginEditorScaffold::setPerformanceInfo (double sampleRateHz, double latencyMs, float cpuPercent)
{
    sampleRateControl.setSampleRate (sampleRateHz);
    latencyControl.setLatencyMs ((float) latencyMs);
    cpuUsageControl.setCpuPercent (cpuPercent);
}

void PluginEditorScaffold::setGlobalComponent (juce::Component* component)
{
    globalComponent = component;
    // The scaffold only records the pointer; the effect's global panel parents and places the
    // component.
    effect.getGlobalPanel().setGlobalComponent (component);
}

void PluginEditorScaffold::setLaneTopComponent (int lane, juce::Component* component)
{
    setLaneComponent (laneTop, lane, component);
}

void PluginEditorScaffold::setLaneBottomComponent (int lane, juce::Component* component)
{
    setLaneComponent (laneBottom, lane, component);
}

void PluginEditorScaffold::setLaneComponent (std::array<juce::Component*, 2>& places, int lane, juce::Component* component)
{
    // An out-of-range lane asserts in debug builds and is otherwise ignored.
    jassert (isLaneIndex (lane));
    if (! isLaneIndex (lane))
        return;

    auto& place = places[(size_t) lane];
    // The previous component is only detached, never deleted, because it belongs to the owner.
    if (place != nullptr)
        removeChildComponent (place);

    place = component;
    if (component != nullptr)
        addAndMakeVisible (component);

    layoutLanes();
}

juce::Component* PluginEditorScaffold::getLaneTopComponent (int lane) const
{
    return isLaneIndex (lane) ? laneTop[(size_t) lane] : nullptr;
}

juce::Component* PluginEditorScaffold::getLaneBottomComponent (int lane) const
{
    return isLaneIndex (lane) ? laneBottom[(size_t) lane] : nullptr;
}

void PluginEditorScaffold::setLaneLayoutHook (LaneLayoutHook hook)
{
    laneLayoutHook = std::move (hook);
    // The hook is applied at once, so passing an empty hook restores the default placement
    // immediately.
    layoutLanes();
}

void PluginEditorScaffold::setScaledBounds (juce::Rectangle<int> area)
{
    const auto& theme = style::theme();
    const int ax = area.getX(), ay = area.getY(), aw = area.getWidth(), ah = area.getHeight();

    // An empty area drops the transform and lays out at scale 1 instead of dividing by a zero
    // size.
    if (aw <= 0 || ah <= 0)
    {
        contentBounds = area;
        scale = 1.0f;
        setTransform ({});
        setBounds (area);
        layoutChildren();
        return;
    }

    // The smaller axis ratio wins, so the design always fits. The 0.01 floor keeps the divisions
    // by s below finite.
    const float s = juce::jmax (0.01f, juce::jmin ((float) ah / (float) theme.designHeight, (float) aw / (float) theme.designWidth));
    scale = s;

    // Along the axis with spare room the frame grows in logical pixels instead of leaving bars.
    int logicalWidth = theme.designWidth;
    // Example with a 1000 × 500 design and a 2400 × 1000 area: s is 2, and 2000 is less than 2399,
    // so the logical width grows to ceil(2400 / 2) = 1200. 1000 is not less than 999, so the
    // height stays 500. The one-pixel tolerance keeps rounding from growing the frame.
    if (juce::roundToInt ((float) theme.designWidth * s) < aw - 1)
        logicalWidth = juce::jmax (theme.designWidth, (int) std::ceil ((float) aw / s));

    int logicalHeight = theme.designHeight;
    if (juce::roundToInt ((float) theme.designHeight * s) < ah - 1)
        logicalHeight = juce::jmax (theme.designHeight, (int) std::ceil ((float) ah / s));

    const int w = juce::roundToInt ((float) logicalWidth * s);
    const int h = juce::roundToInt ((float) logicalHeight * s);
    // The scaled frame is centred in the area; in the example above it fills the area exactly.
    contentBounds = { ax + (aw - w) / 2, ay + (ah - h) / 2, w, h };

    // Bounds stay at the origin in logical pixels; the transform alone scales the frame and moves
    // it to contentBounds.
    setBounds (0, 0, logicalWidth, logicalHeight);
    setTransform (juce::AffineTransform::scale (s).translated ((float) contentBounds.getX(),
                                                               (float) contentBounds.getY()));
    layoutChildren();
}

void PluginEditorScaffold::resized()
{
    layoutChildren();
}

void PluginEditorScaffold::layoutChildren()
{
    shell.setBounds (getLocalBounds());
    effect.setBounds (shell.getContentBounds());
    layoutLanes();
}

void PluginEditorScaffold::layoutLanes()
{
    auto& lanes = effect.getLanes();
    for (int lane = 0; lane < 2; ++lane)
    {
        const bool visible = lanes.isLaneVisible (lane);
        // The effect reports lane rectangles in its own coordinates. Adding the effect's position
        // moves them into this scaffold's coordinates, where lane components live.
        const auto laneBounds = lanes.getLaneContentBounds (lane) + effect.getPosition();
        auto* top = laneTop[(size_t) lane];
        auto* bottom = laneBottom[(size_t) lane];

        // Visibility follows the lane even when a hook handles placement.
        if (top != nullptr)
            top->setVisible (visible);
        if (bottom != nullptr)
            bottom->setVisible (visible);

        if (laneLayoutHook)
        {
            laneLayoutHook (lane, laneBounds, visible, top, bottom);
            continue;
        }

        // The footer is clamped to the lane's height. A lane shorter than laneFooterHeight
        // therefore gives all its height to the bottom component.
        const int footerHeight = juce::jlimit (0, juce::jmax (0, laneBounds.getHeight()), config.laneFooterHeight);
        const int aboveFooter = laneBounds.getHeight() - footerHeight;

        // With a 500-high lane and a 150 footer, aboveFooter is 350 and the top component gets
        // 342, leaving an 8-pixel gap above the footer. With 8 pixels or less above the footer,
        // the top component gets zero height.
        if (top != nullptr && visible)
            top->setBounds (laneBounds.getX(), laneBounds.getY(), laneBounds.getWidth(),
                            aboveFooter - juce::jmin (aboveFooter, 8));
        if (bottom != nullptr && visible)
            bottom->setBounds (laneBounds.getX(), laneBounds.getY() + aboveFooter, laneBounds.getWidth(), footerHeight);
    }
}
} // namespace harrowvane::ui_velmar::layout
