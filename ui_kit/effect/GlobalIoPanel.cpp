/*
 * Lays out a 260-wide panel with a GLOBAL section (bypass, link, M/S and a slot for a component
 * chosen by the owner) above INPUT and OUTPUT sections. The constructor styles and adds the
 * children. Flag and height setters call resized only on a change, and resized places the global
 * section from a golden-ratio column split and hands both input/output sections to
 * layoutIoSection. The owner binds the controls to parameters.
 */
#include "ui_kit/effect/GlobalIoPanel.h"

#include "ui_kit/controls/PanelLabelStyle.h"

#include <cmath>

namespace harrowvane::ui_velmar::controls
{
namespace
{
// Height of each section background; the io background starts 8 pixels below the global one, so
// the whole panel is 356 + 348 = 704 tall.
constexpr int sectionHeight = 348;
constexpr int minimumSlotHeight = 180;
constexpr int slotTop = 42;
constexpr int ioTop = 356;
constexpr int inputSectionTop = 368;
constexpr int outputSectionTop = 540;
} // namespace

GlobalIoPanel::GlobalIoPanel (juce::Colour accent)
    : bypassButton (accent),
      linkButton (accent),
      msButton (accent),
      inputLinkButton (accent),
      inputAutoGainButton (accent),
      outputLinkButton (accent),
      outputAutoGainButton (accent)
{
    // The backgrounds pass clicks through, and because they are added first they sit beneath every
    // other child.
    globalBackground.setInterceptsMouseClicks (false, false);
    ioBackground.setInterceptsMouseClicks (false, false);

    panelLabelStyle::applyCaption (bypassCaption, "MASTER BYPASS");
    panelLabelStyle::applyCaption (linkCaption, "LINK L/R");
    panelLabelStyle::applyCaption (msCaption, "M/S MODE");

    bypassButton.setLabel ("BYPASS");
    msButton.setLabel ("M/S");
    for (auto* button : std::initializer_list<juce::Button*> { &bypassButton, &linkButton, &msButton })
        button->setClickingTogglesState (true);

    configureIoSection (inputParts());
    configureIoSection (outputParts());

    for (auto* child : std::initializer_list<juce::Component*> {
             &globalBackground, &ioBackground, &globalTitle, &inputTitle, &outputTitle,
             &bypassCaption, &linkCaption, &msCaption, &inputLinkLabel, &outputLinkLabel,
             &bypassButton, &linkButton, &msButton,
             &inputGain1, &inputGain2, &inputLinkButton, &inputAutoGainButton,
             &outputGain1, &outputGain2, &outputLinkButton, &outputAutoGainButton })
        addAndMakeVisible (child);

    // Setting the size triggers the first layout pass.
    setSize (260, 704);
}

GlobalIoPanel::~GlobalIoPanel() = default;

IoSectionParts GlobalIoPanel::inputParts()
{
    return { inputTitle, inputLinkLabel, inputLinkButton, inputGain1, inputGain2, inputAutoGainButton };
}

IoSectionParts GlobalIoPanel::outputParts()
{
    return { outputTitle, outputLinkLabel, outputLinkButton, outputGain1, outputGain2, outputAutoGainButton };
}

int GlobalIoPanel::leftColumnWidth() const
{
    // The golden split of the inner width, the left column holding the slot and the bypass.
    const auto inner = juce::jmax (getWidth() - 28, 0);
    return (int) std::roundf ((float) inner * 0.618f);
}

juce::Rectangle<int> GlobalIoPanel::getGlobalComponentBounds() const
{
    // Uses the fixed slotTop, which equals the top that layoutGlobalSection computes from the
    // title (12 + 22 + 8); at 260 wide, x is 143 / 2 - 71 = 0.
    return { leftColumnWidth() / 2 - 71, slotTop, 170, globalComponentHeight };
}

void GlobalIoPanel::setGlobalComponent (juce::Component* component)
{
    // Setting the same component again does nothing; a new component is placed at once instead of
    // waiting for the next resize.
    if (component == globalComponent)
        return;

    if (globalComponent != nullptr)
        removeChildComponent (globalComponent);

    globalComponent = component;
    if (globalComponent != nullptr)
    {
        addAndMakeVisible (globalComponent);
        globalComponent->setBounds (getGlobalComponentBounds());
    }
}

void GlobalIoPanel::setGlobalComponentHeight (int height)
{
    // Requests below 180 are raised to it, so 120 becomes 180; the panel lays out again only on a
    // real change.
    const auto raised = juce::jmax (height, minimumSlotHeight);
    if (raised == globalComponentHeight)
        return;
    globalComponentHeight = raised;
    resized();
}

void GlobalIoPanel::setSingleChannel (bool single)
{
    if (single == singleChannel)
        return;
    singleChannel = single;
    resized();
}

void GlobalIoPanel::setInputAutoGain (bool on)
{
    if (on == inputAutoGain)
        return;
    inputAutoGain = on;
    resized();
}

void GlobalIoPanel::setOutputAutoGain (bool on)
{
    if (on == outputAutoGain)
        return;
    outputAutoGain = on;
    resized();
}

void GlobalIoPanel::layoutGlobalSection()
{
    const auto width = getWidth();
    globalBackground.setBounds (0, 0, width, sectionHeight);
    globalTitle.setBounds (14, 12, width - 28, 22);
    const auto top = globalTitle.getBottom() + 8;

    const auto inner = juce::jmax (width - 28, 0);
    const auto leftWidth = leftColumnWidth();
    const auto rightWidth = inner - leftWidth;
    const auto rightX = leftWidth + 14;
    globalBackground.setDivider (rightX, top, juce::jmax (336, top));

    if (globalComponent != nullptr)
        globalComponent->setBounds (leftWidth / 2 - 71, top, 170, globalComponentHeight);

    // The caption sits 14 pixels below the slot, so a taller slot pushes the caption and the
    // bypass button down; with height 180 and top 42, the caption starts at y 236.
    bypassCaption.setBounds (14, globalComponentHeight + 14 + top, leftWidth, 14);
    bypassButton.setBounds (leftWidth / 2 - 46, bypassCaption.getBottom() + 4, 120, 32);

    // The link and M/S buttons centre on the right column; at 260 wide that centre is 157 + 44 =
    // 201.
    const auto rightCentre = rightX + rightWidth / 2;
    linkCaption.setBounds (rightX, top, rightWidth, 14);
    linkButton.setBounds (rightCentre - 35, linkCaption.getBottom() + 4, 70, 32);
    msCaption.setBounds (rightX, linkButton.getBottom() + 34, rightWidth, 14);
    msButton.setBounds (rightCentre - 35, msCaption.getBottom() + 4, 70, 32);
}

void GlobalIoPanel::resized()
{
    layoutGlobalSection();

    const auto width = getWidth();
    ioBackground.setBounds (0, ioTop, width, sectionHeight);
    // Both sections span the full width and share the single-channel flag, but each reads its own
    // auto-gain flag.
    layoutIoSection (inputParts(), 0, width, inputSectionTop, singleChannel, inputAutoGain);
    layoutIoSection (outputParts(), 0, width, outputSectionTop, singleChannel, outputAutoGain);
}
} // namespace harrowvane::ui_velmar::controls
