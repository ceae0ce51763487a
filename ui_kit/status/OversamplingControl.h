#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace harrowvane::ui_velmar::controls
{
// The footer's oversampling readout. With its three callbacks set it opens a list of the four
// modes above itself; without them (as in this product) it is a fixed readout of its factor.
class OversamplingControl : public juce::Component
{
public:
    class Popup;

    struct Callbacks
    {
        std::function<int()> getMode;
        std::function<void (int)> setMode;
        std::function<bool()> canOpen; // empty counts as yes
    };

    // Modes 0 "Live" (1x), 1 "Design" (2x), 2 "Mix" (4x), 3 "Master" (8x); any other mode is 2x.
    static int factorForMode (int mode);
    static juce::String modeName (int mode);
    // The mode's list row, e.g. "Mix (4x)".
    static juce::String modeRowText (int mode);

    OversamplingControl();
    ~OversamplingControl() override;

    std::function<void()> onOpened;
    std::function<void()> onClosed;

    void setCallbacks (Callbacks newCallbacks);
    void clearCallbacks();
    void refreshFromCallbacks();
    void setFixedMode (int m);
    void setFixedFactor (int f);

    int getMode() const noexcept { return mode; }
    int getFactor() const;
    juce::String getLabelText() const { return "OS:"; }
    juce::String getValueText() const;
    bool canOpenPopup() const;
    bool isPopupOpen() const noexcept { return popupOpen; }
    bool isHovered() const noexcept { return hovered; }
    Popup* getPopup() const noexcept { return popup.get(); }

    void openPopup();
    void closePopup();
    void togglePopup();
    void setPopupOpen (bool shouldBeOpen);
    bool selectMode (int m);
    // The list panel in the popup host's coordinates.
    juce::Rectangle<int> getPopupBounds() const;

    void paint (juce::Graphics& g) override;
    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

private:
    // The control's grandparent, else its parent, else the control itself.
    juce::Component& popupHost() const;

    Callbacks callbacks;
    int mode = 1;
    int factor = 2;
    bool popupOpen = false;
    bool hovered = false;
    std::unique_ptr<Popup> popup;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OversamplingControl)
};
} // namespace harrowvane::ui_velmar::controls
