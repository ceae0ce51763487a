#pragma once

#include "ui_kit/status/OversamplingControl.h"
#include "ui_kit/overlays/SheetListPopup.h"

namespace harrowvane::ui_velmar::controls
{
// The open mode list: a nearly transparent sheet over the host with the panel drawn on it,
// Master at the top and Live at the bottom. Its control deletes it on closing, which may
// happen inside this popup's own mouse and key handlers.
class OversamplingControl::Popup : public overlays::SheetListPopup
{
public:
    static constexpr int rowModes[] = { 3, 2, 1, 0 };

    explicit Popup (OversamplingControl& ownerToUse);
    ~Popup() override;

    // The list row (0 = Master .. 3 = Live) under a point in popup coordinates, or -1.
    int rowAt (juce::Point<int> position) const override;
    int getHoverRow() const noexcept { return getHotRow(); }

    void paint (juce::Graphics& g) override;

protected:
    juce::Rectangle<int> getPanelBounds() const override;
    void chooseRow (int row) override;
    void closeList() override;

private:
    juce::Rectangle<int> rowBounds (int row) const;

    OversamplingControl& owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Popup)
};
} // namespace harrowvane::ui_velmar::controls
