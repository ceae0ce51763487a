#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace harrowvane::ui_velmar::controls
{
// A full-size page that summarises the plug-in and its environment and offers the support
// actions: copy or save the diagnostics report, contact support, copy the support address, reset
// the processing, open the settings folder, the manual or the quick start, and close. Its texts
// come from its own copy of the facts and never change after construction.
class SupportDiagnosticsPanel : public juce::Component
{
public:
    struct Info
    {
        juce::String pluginName;
        juce::String version; // without a leading "v"
        juce::String format;
        juce::String architecture;
        juce::String pluginType;
        juce::String osName;
        juce::String cpuName;
        juce::String hostName; // empty when unknown
        juce::String channelsText;
        int ramMb = 0;
        int numInputs = 0;
        int numOutputs = 0;
        int blockSize = 0;
        double sampleRate = 0.0;
        juce::String supportUrl; // each empty address makes its action do nothing
        juce::String supportEmail;
        juce::String manualUrl;
        juce::String quickStartUrl;
        juce::File configFolder;
    };

    // What the actions do to the world outside the panel. An empty member means the system's own
    // behaviour: the clipboard, the desktop's browser and file manager, the native save dialog
    // and the wall clock.
    struct Services
    {
        std::function<void (const juce::String& text)> copyToClipboard;
        std::function<void (const juce::String& address)> openWebAddress;
        std::function<void (const juce::File& folder)> revealFolder;
        // Asks for a file to save to, starting at initialFile; onChosen gets the chosen file, or
        // an empty File when the user cancels.
        std::function<void (const juce::File& initialFile, std::function<void (const juce::File&)> onChosen)>
            chooseFileToSave;
        std::function<juce::Time()> currentTime;
    };

    // A flat button with an action icon and an upper-case label.
    class IconActionButton : public juce::Button
    {
    public:
        enum Style
        {
            normal = 0,
            primary = 1,
            danger = 2
        };

        static constexpr int noIcon = 8;

        IconActionButton (const juce::String& buttonText, int iconIndex, int styleIndex);

        int getIcon() const noexcept { return icon; }
        int getStyle() const noexcept { return style; }

        void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

    private:
        int icon = noIcon;
        int style = normal;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IconActionButton)
    };

    // The button order of the page; also the order of the children.
    enum ButtonIndex
    {
        copyDiagnosticsButton,
        saveDiagnosticsButton,
        contactSupportButton,
        copyEmailButton,
        resetDspButton,
        openConfigFolderButton,
        userManualButton,
        quickStartButton,
        closeButton,
        numButtons
    };

    // The page's rectangles for a panel size, shared by paint and resized.
    struct PageLayout
    {
        float scale = 1.0f;
        juce::Rectangle<int> header, about, system, privacy, buttonArea;
        std::array<juce::Rectangle<int>, numButtons> buttons;
    };

    struct Row
    {
        juce::String label;
        juce::String value;
    };

    std::function<void()> onResetDsp;
    std::function<void()> onClose;

    explicit SupportDiagnosticsPanel (Info info, Services services = {});
    ~SupportDiagnosticsPanel() override;

    static PageLayout layoutFor (int width, int height);

    const Info& getInfo() const noexcept { return info; }
    bool hasLogo() const noexcept { return logo != nullptr; }
    IconActionButton& getButton (ButtonIndex index) const;

    // The label and value texts of the ABOUT and SYSTEM cards, as painted.
    std::vector<Row> aboutRows() const;
    std::vector<Row> systemRows() const;

    // The plain-text report of the facts and the current time, lines ending in "\n".
    juce::String buildReport() const;
    void copyDiagnostics();
    void doSaveDiagnostics();
    void contactSupport();
    void copyEmail();
    void resetDsp();
    void openConfigFolder();
    void openUserManual();
    void openQuickStart();
    void closePanel();

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void initButtons();
    juce::Time now() const;
    void openWebAddress (const juce::String& address);

    Info info;
    Services services;
    std::unique_ptr<juce::Drawable> logo;
    std::array<std::unique_ptr<IconActionButton>, numButtons> buttons;
    std::unique_ptr<juce::FileChooser> fileChooser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SupportDiagnosticsPanel)
};
} // namespace harrowvane::ui_velmar::controls
