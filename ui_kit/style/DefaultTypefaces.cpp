/*
 * Builds typefaces from font data compiled into the binary and installs a look-and-feel that hands
 * them out for the default sans-serif and monospaced names, in bold or regular. A single-threaded
 * singleton owns that look-and-feel. Creating the singleton makes the look-and-feel the default
 * and empties the typeface cache so that no face picked earlier stays in use; destroying it at GUI
 * shutdown undoes both. installDefaultTypefaces only makes sure the singleton exists, so repeated
 * calls reuse it.
 */
#include "ui_kit/style/DefaultTypefaces.h"

#include <BrackenmoorFonts.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace harrowvane::ui_velmar::style
{
namespace
{
juce::Typeface::Ptr loadTypeface (const char* data, int size)
{
    return juce::Typeface::createSystemTypefaceFor (data, (size_t) size);
}

// Font look-ups go through the default look-and-feel whichever look-and-feel a component uses,
// so replacing the default one reaches every component, window and popup of the plug-in.
class ShippedTypefacesLookAndFeel final : public juce::LookAndFeel_V4
{
public:
    ShippedTypefacesLookAndFeel()
        : sans (loadTypeface (BrackenmoorFonts::DejaVuSans_ttf, BrackenmoorFonts::DejaVuSans_ttfSize)),
          sansBold (loadTypeface (BrackenmoorFonts::DejaVuSansBold_ttf, BrackenmoorFonts::DejaVuSansBold_ttfSize)),
          mono (loadTypeface (BrackenmoorFonts::DejaVuSansMono_ttf, BrackenmoorFonts::DejaVuSansMono_ttfSize)),
          monoBold (loadTypeface (BrackenmoorFonts::DejaVuSansMonoBold_ttf, BrackenmoorFonts::DejaVuSansMonoBold_ttfSize))
    {
    }

    // A face that failed to load is null and falls through, so that font then comes from the base
    // look-and-feel. Any other typeface name is passed on unchanged.
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override
    {
        const auto& name = font.getTypefaceName();
        if (name == juce::Font::getDefaultSansSerifFontName())
            if (auto face = font.isBold() ? sansBold : sans)
                return face;
        if (name == juce::Font::getDefaultMonospacedFontName())
            if (auto face = font.isBold() ? monoBold : mono)
                return face;
        return juce::LookAndFeel_V4::getTypefaceForFont (font);
    }

private:
    juce::Typeface::Ptr sans, sansBold, mono, monoBold;
};

// Deleted with the framework's GUI, after it stops being the default.
class InstalledTypefaces final : public juce::DeletedAtShutdown
{
public:
    InstalledTypefaces()
    {
        juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
        juce::Typeface::clearTypefaceCache();
    }

    ~InstalledTypefaces() override
    {
        // The default is reset only if it is still this one, so a look-and-feel installed
        // elsewhere later stays in place. The reset happens before the member look-and-feel is
        // destroyed.
        if (&juce::LookAndFeel::getDefaultLookAndFeel() == &lookAndFeel)
            juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        juce::Typeface::clearTypefaceCache();
        // Clears the singleton pointer so that a later getInstance builds a fresh instance instead
        // of returning this deleted one.
        clearSingletonInstance();
    }

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (InstalledTypefaces)

private:
    ShippedTypefacesLookAndFeel lookAndFeel;
};

JUCE_IMPLEMENT_SINGLETON (InstalledTypefaces)
} // namespace

void installDefaultTypefaces()
{
    InstalledTypefaces::getInstance();
}
} // namespace harrowvane::ui_velmar::style
