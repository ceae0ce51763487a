/*
 * Declares the kit's design tokens as plain structs with default member values, one per area or
 * control, gathered into Theme with the design and minimum window sizes and a 31-entry accent
 * table. Theme.cpp keeps one constant instance and exposes it through theme() and the per-struct
 * accessors declared below, so tokens are read in place and never edited. Rectangles are x, y,
 * width and height in design pixels. Many sizes and colours repeat values found in other structs,
 * so changing one usually means changing its partners too.
 */
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace harrowvane::ui_velmar::style
{
// Accent colours are picked by plain number (0 to 30); out-of-range numbers fall back to role 0.
using AccentColorRole = int;

// The kit's single token record. Built once from constants on first use and never changed,
// so components read tokens at paint or layout time through the accessors instead of copying.
// All sizes are design pixels of the 1672 x 951 layout; colours are ARGB.
struct Palette
{
    juce::Colour backgroundMid { 0xFF0A0D0F };
    juce::Colour backgroundTop { 0xFF10161A };
    juce::Colour backgroundBase { 0xFF050708 };
    juce::Colour backgroundGlow { 0x0F50788C }; // only its hue is used; the alpha is always replaced
    juce::Colour surfaceRaised { 0xFF151B20 };
    juce::Colour headerFill { 0xFF07090B };
    juce::Colour panelBase { 0xEB0C1114 };
    juce::Colour panelBaseAlt { 0xF20E1418 };
    juce::Colour panelBaseHot { 0xF5121414 };
    juce::Colour panelSheen { 0x09FFFFFF };
    juce::Colour outline { 0xFF252D34 };
    juce::Colour outlineSoft { 0x40B4C8D2 };
    juce::Colour outlineAccent { 0xBFF67F2D };
    juce::Colour outlineFaint { 0x1A646E73 };
    juce::Colour dropShadow { 0x4D000000 };
    juce::Colour textPrimary { 0xFFF2F4F6 };
    juce::Colour textSecondary { 0xFFAAB2BA };
    juce::Colour textTertiary { 0xFF68727D };
    // This value also appears as entry 0 of the accent table (what accentColor returns for bad
    // roles) and is repeated literally in outlineAccent, accentWash, abUnderline, iconHovered,
    // checkColour, haloColour, previewCurveColour and others, so changing the accent means editing
    // each copy.
    juce::Colour accent { 0xFFF67F2D };
    juce::Colour accentWash { 0x33F67F2D };
    juce::Colour warning { 0xFFFFC857 };
    juce::Colour clip { 0xFFFF4D4F };
};

struct Spacing
{
    // Fits the 32-pixel header slots placed at y 18 with equal space below: 18 + 32 + 18 = 68.
    int headerHeight = 68;
    // Fits the 44-pixel footer slots placed at y 6: 6 + 44 + 6 = 56, the same 6 as
    // footerContentInsetY.
    int footerHeight = 56;
};

struct LayoutMetrics
{
    int shellMargin = 12;
    int headerContentInsetX = 30;
    int headerContentInsetY = 12;
    int headerGap = 12;
    int footerGap = 12;
    int panelPadding = 16;
    int panelTitleTop = 13;
    int panelTitleInset = 18;
    int panelPaddingTight = 14;
    int panelPaddingCompact = 10;
    int panelPaddingSide = 14;
};

struct SurfaceRadii
{
    int windowRadius = 12;
    int panelRadius = 8;
    int panelRadiusTight = 6;
    int panelRadiusSmall = 5;
};

struct StrokeWidths
{
    float strokeThin = 1.0f;
    float strokeMedium = 1.25f;
    float strokeThick = 1.5f;
};

struct Typography
{
    float brandSize = 19.0f;
    // The support panel caps this at 30 before applying its page scale.
    float titleSize = 38.0f;
    float subtitleSize = 15.0f;
    float selectorTextSize = 15.0f;
    float controlTextSize = 14.0f;
    float browserHeadingSize = 18.0f;
    float panelTitleSize = 15.0f;
    float browserSmallSize = 12.0f;
    float listTextSize = 14.0f;
};

struct HeaderSlots
{
    // Listed out of screen order; from left to right the slots are init (1024 to 1096), preset
    // selector (1108 to 1394), undo/redo (1406 to 1484), A/B (1498 to 1568), copy/paste (1572 to
    // 1612) and menu (1620 to 1658), which leaves 14 pixels before the 1672 design width.
    juce::Rectangle<int> presetSelectorSlot { 1108, 18, 286, 32 };
    // Width 78 equals EditCommandTokens::controlWidth.
    juce::Rectangle<int> undoRedoSlot { 1406, 18, 78, 32 };
    // Width 70 equals AbControlTokens::abWidth.
    juce::Rectangle<int> abSlot { 1498, 18, 70, 32 };
    // Width 38 equals MenuControlTokens::buttonWidth.
    juce::Rectangle<int> menuSlot { 1620, 18, 38, 32 };
    juce::Rectangle<int> initSlot { 1024, 18, 72, 32 };
    juce::Rectangle<int> copyPasteSlot { 1572, 18, 40, 32 };
};

struct FooterBarTokens
{
    int footerContentInsetX = 12;
    int footerContentInsetY = 6;
    int footerRadius = 5;
    // Same value as Palette::headerFill.
    juce::Colour footerFill { 0xFF07090B };
    // Same value as Palette::outline.
    juce::Colour footerOutline { 0xFF252D34 };
    juce::Colour footerTopLine { 0xFF1B2228 };
};

struct FooterSlots
{
    // From left to right the slots are input meters (16 to 516), output meters (524 to 1024),
    // version label (1030 to 1110), CPU (1118 to 1190), latency (1202 to 1288), sample rate (1300
    // to 1382), oversampling (1394 to 1466) and output mode (1486 to 1660).
    juce::Rectangle<int> cpuSlot { 1118, 6, 72, 44 };
    juce::Rectangle<int> latencySlot { 1202, 6, 86, 44 };
    juce::Rectangle<int> sampleRateSlot { 1300, 6, 82, 44 };
    // Width 72 equals OversamplingTokens::width.
    juce::Rectangle<int> oversamplingSlot { 1394, 6, 72, 44 };
    // Width 174 equals OutputModeTokens::width.
    juce::Rectangle<int> outputModeSlot { 1486, 6, 174, 44 };
    juce::Rectangle<int> inputMetersSlot { 16, 6, 500, 44 };
    juce::Rectangle<int> outputMetersSlot { 524, 6, 500, 44 };
    juce::Rectangle<int> versionLabelSlot { 1030, 6, 80, 44 };
};

struct AbControlTokens
{
    // Two 28-pixel segments plus the 14-pixel separator: 28 + 14 + 28 = 70, the width of
    // headerSlots().abSlot.
    int abWidth = 70;
    int abHeight = 32;
    int abSegmentWidth = 28;
    int abSegmentHeight = 32;
    int abSeparatorWidth = 14;
    int abRadius = 5;
    int abUnderlineHeight = 2;
    int abUnderlineInset = 7;
    int abUnderlineBottom = 4;
    juce::Colour abFill { 0xFF0B1013 };
    juce::Colour abHoverFill { 0xFF11181D };
    juce::Colour abFillDisabled { 0xFF090C0E };
    // The inactive, active, separator and underline colours repeat Palette's textSecondary,
    // textPrimary, textTertiary and accent values.
    juce::Colour abTextInactive { 0xFFAAB2BA };
    juce::Colour abTextActive { 0xFFF2F4F6 };
    juce::Colour abSeparatorText { 0xFF68727D };
    juce::Colour abDisabled { 0xFF4A535B };
    juce::Colour abUnderline { 0xFFF67F2D };
};

struct ResizeHandleTokens
{
    int gripInset = 3;
    int gripLineSpacing = 5;
    float gripStrokeWidth = 1.25f;
    juce::Colour gripNormal { 0x887F8A92 };
    juce::Colour gripHover { 0xB09AA6AE };
    juce::Colour gripDragging { 0x99F67F2D };
};

struct KnobTokens
{
    int defaultWidth = 86;
    int defaultHeight = 96;
    int horizontalPadding = 2;
    int labelHeight = 16;
    int valueTextHeight = 18;
    int valueColumnWidth = 42; // side layout
    int labelGap = 5;          // between label and knob
    int valueGap = 1;          // between knob and value text
    int defaultDiameter = 54;
    int dragRange = 140; // pixels of vertical drag for the full 0..1 range
    float labelFontHeight = 11.0f;
    float valueFontHeight = 13.0f;
    float arcTrackWidth = 3.0f;
    float needleWidth = 2.5f;
    float faceInset = 6.0f;
    float rimStroke = 1.25f;
    float innerRingStroke = 1.0f;
    float trackGap = 1.0f;
    float trackInset = 0.0f;
    float outerRingWidth = 1.0f;
    float highlightStroke = 1.0f;
    float highlightRadiusOffset = -0.45f;
    float needleOuterInset = 2.0f;
    float needleInnerInset = 2.0f;
    juce::Colour labelColour { 0xFFF2F4F6 };
    juce::Colour valueColour { 0xFFF2F4F6 };
    juce::Colour disabledColour { 0xFF4A535B };
    juce::Colour faceTop { 0xFF20262B };
    juce::Colour faceBottom { 0xFF151A1E };
    juce::Colour faceHighlight { 0x10FFFFFF };
    juce::Colour transparentWhite { 0x00FFFFFF };
    juce::Colour faceShadow { 0x08000000 };
    juce::Colour rimColour { 0xFF6A747B };
    juce::Colour innerRingColour { 0x80515B62 };
    juce::Colour trackColour { 0xFF050708 };
    juce::Colour outerRingColour { 0x8C606A72 };
    juce::Colour arcHighlightStart { 0xBFFFF1A8 };
    juce::Colour arcHighlightEnd { 0x00FFF1A8 };
    juce::Colour disabledFace { 0xFF090C0E };
    // Top highlight position and reach, as fractions of the face.
    float highlightCentreX = 0.5f;
    float highlightCentreY = 0.08f;
    float highlightRadius = 0.58f;
};

// One layout shared by the CPU, latency and sample-rate readouts of the footer.
struct StatusReadoutTokens
{
    // These defaults are the CPU readout's size; Theme gives the latency and sample-rate copies
    // their own widths.
    int width = 72;
    int height = 44;
    int cornerRadius = 4;
    int horizontalPadding = 8;
    int labelTop = 6;
    int valueTop = 20;
    float labelFontSize = 11.0f;
    float valueFontSize = 15.0f;
    juce::Colour fill { 0xFF0B1013 };
    juce::Colour disabledFill { 0xFF090C0E };
    juce::Colour outline { 0xFF252D34 };
    juce::Colour labelColour { 0xFFAAB2BA };
    juce::Colour valueColour { 0xFFF2F4F6 };
    juce::Colour disabledText { 0xFF4A535B };
};

struct OutputModeTokens
{
    int width = 174;
    int height = 44;
    int cornerRadius = 4;
    int textInsetX = 8;
    int captionTop = 6;
    int modeTop = 20;
    // The 72-pixel text column leaves 4 pixels before the knob at x 76, and the knob's 96-pixel
    // width ends at 172, 2 short of the 174 total.
    int textColumnWidth = 72;
    juce::Rectangle<int> knobBounds { 76, 0, 96, 44 };
    float captionFontSize = 11.0f;
    float modeFontSize = 15.0f;
    juce::Colour fill { 0xFF0B1013 };
    juce::Colour disabledFill { 0xFF090C0E };
    juce::Colour outline { 0xFF252D34 };
    juce::Colour captionColour { 0xFFAAB2BA };
    juce::Colour modeColour { 0xFFF2F4F6 };
    juce::Colour disabledText { 0xFF4A535B };
};

struct OversamplingTokens
{
    int width = 72;
    int height = 44;
    int cornerRadius = 4;
    int horizontalPadding = 8;
    int labelTop = 6;
    int valueTop = 20;
    int popupArrowWidth = 14;
    int popupWidth = 180;
    int popupRowHeight = 38;
    int popupPadding = 8;
    int popupGap = 8; // between popup and control
    int popupCornerRadius = 8;
    int popupMargin = 12; // from the host's edges
    int rowCornerRadius = 5;
    float labelFontSize = 11.0f;
    float valueFontSize = 15.0f;
    float rowFontSize = 14.0f;
    float arrowStrokeWidth = 1.35f;
    juce::Colour fill { 0xFF0B1013 };
    juce::Colour hoveredFill { 0xFF11181D };
    juce::Colour disabledFill { 0xFF090C0E };
    juce::Colour outline { 0xFF252D34 };
    juce::Colour openOutline { 0xBFF67F2D };
    juce::Colour labelColour { 0xFFAAB2BA };
    juce::Colour valueColour { 0xFFFFFFFF };
    juce::Colour disabledText { 0xFF4A535B };
    juce::Colour arrowColour { 0xFF8F9AA3 };
    juce::Colour haloColour { 0xFFF67F2D };
    juce::Colour popupVeil { 0x01000000 };
    juce::Colour popupBody { 0xF80B1013 };
    juce::Colour popupOutline { 0xFF2B343B };
    juce::Colour popupShadow { 0x66000000 };
    juce::Colour hoveredRow { 0x1AF2F4F6 }; // a light wash: a dark one vanishes on the dark list
    juce::Colour selectedRow { 0x33181512 };
};

struct EditCommandTokens
{
    // Two 36-pixel buttons and one 6-pixel gap: 36 + 6 + 36 = 78, the width of
    // headerSlots().undoRedoSlot.
    int controlWidth = 78;
    int controlHeight = 32;
    int buttonWidth = 36;
    int buttonHeight = 32;
    int buttonGap = 6;
    int cornerRadius = 5;
    float iconStrokeWidth = 1.6f;
    float arrowheadLength = 4.5f;
    float arrowheadSpread = 3.5f;
    juce::Colour surfaceNormal { 0xFF0B1013 };
    juce::Colour surfaceHovered { 0xFF11181D };
    juce::Colour surfacePressed { 0xFF181512 }; // kept for the pressed look; no control draws it yet
    juce::Colour surfaceDisabled { 0xFF090C0E };
    juce::Colour border { 0xFF252D34 };
    juce::Colour iconNormal { 0xFFAAB2BA };
    juce::Colour iconHovered { 0xFFF67F2D };
    juce::Colour iconDisabled { 0xFF4A535B };
};

struct MenuControlTokens
{
    // Same width as headerSlots().menuSlot.
    int buttonWidth = 38;
    int buttonHeight = 32;
    int buttonRadius = 5;
    int iconBarWidth = 16;
    int iconBarHeight = 2;
    int iconBarGap = 4;
    int panelWidth = 320;
    int panelMinHeight = 220;
    int panelMaxHeight = 620;
    int itemRowHeight = 42;
    int headerRowHeight = 34;
    int separatorRowHeight = 12;
    int panelRadius = 8;
    int panelMargin = 12; // to the root's edges
    int panelGap = 8;     // between button and panel
    int panelPadding = 8;
    int hoverRadius = 5;
    float labelFontSize = 15.0f;
    float descriptionFontSize = 12.5f;
    float headerFontSize = 12.0f;
    juce::Colour buttonFill { 0xFF0B1013 };
    juce::Colour buttonFillHot { 0xFF11181D }; // hovered or open
    juce::Colour buttonFillDisabled { 0xFF090C0E };
    juce::Colour buttonOutline { 0xFF252D34 };
    juce::Colour buttonOutlineOpen { 0xBFF67F2D };
    juce::Colour panelFill { 0xF80B1013 };
    juce::Colour panelOutline { 0xFF2B343B };
    juce::Colour panelShadow { 0x66000000 };
    juce::Colour overlayFill { 0x01000000 };
    juce::Colour rowHoverFill { 0x1AF2F4F6 }; // a light wash: a dark one vanishes on the dark panel
    juce::Colour separatorLine { 0xFF252D34 };
    juce::Colour labelColour { 0xFFF2F4F6 };
    juce::Colour descriptionColour { 0xFF8F9AA3 };
    juce::Colour headerTextColour { 0xFFF67F2D };
    juce::Colour arrowColour { 0xFFAAB2BA }; // link arrow and closed icon bars
    juce::Colour checkColour { 0xFFF67F2D }; // check mark, open icon bars and open halo
    juce::Colour alternateLabelColour { 0xFFFF4D4F };
    juce::Colour disabledColour { 0xFF4A535B };
};

struct PresetBrowserTokens
{
    // The rectangles below are relative to this 1052 x 660 popup: collections (0 to 230), list
    // (238 to 808) and details (816 to 1036) share the band from y 70 to 618 with 8-pixel gaps,
    // and the status strip sits under the list from y 618 to 646.
    int popupWidth = 1052;
    int popupHeight = 660;
    int selectorGap = 8; // below the selector strip
    int horizontalMargin = 12;
    int rowHeight = 34;
    juce::Rectangle<int> toolbarArea { 16, 18, 984, 38 };
    juce::Rectangle<int> collectionsArea { 0, 70, 230, 548 };
    juce::Rectangle<int> listArea { 238, 70, 570, 548 };
    juce::Rectangle<int> detailsArea { 816, 70, 220, 548 };
    juce::Rectangle<int> statusArea { 238, 618, 570, 28 };
    // Sits inside detailsArea, starting 18 pixels in from its left edge and ending 16 short of its
    // right edge (1020 versus 1036).
    juce::Rectangle<int> previewCard { 834, 154, 186, 74 };
    juce::Colour previewCardFill { 0xFF07090B };
    juce::Colour previewGridColour { 0x243D4850 };
    juce::Colour previewCurveColour { 0xFFF67F2D };
};

struct Theme
{
    // Theme.cpp divides by both design sizes, so neither may be zero.
    int designWidth = 1672;
    int designHeight = 951;
    // Both minimums are 80 percent of the design size rounded up: 1672 x 0.8 = 1337.6 and 951 x
    // 0.8 = 760.8.
    int minimumWidth = 1338;
    int minimumHeight = 761;

    Palette palette;
    // Read through accentColor, so valid roles are 0 to 30. Entries 0, 15 and 16 hold the same
    // value, and entry 30 equals Palette::textSecondary.
    std::array<juce::Colour, 31> accentTable { { juce::Colour (0xFFF67F2D), juce::Colour (0xFFE8B51B), juce::Colour (0xFFB8E620), juce::Colour (0xFF4CD964),
                                                 juce::Colour (0xFF22D68A), juce::Colour (0xFF20C7D8), juce::Colour (0xFF3E87F5), juce::Colour (0xFF7D82FF),
                                                 juce::Colour (0xFFB26DFF), juce::Colour (0xFFE674FF), juce::Colour (0xFFFF78C9), juce::Colour (0xFFFF858C),
                                                 juce::Colour (0xFFFF7668), juce::Colour (0xFFFF704F), juce::Colour (0xFFFB783E),
                                                 // 15 to 29 repeat the hues above in the builder's order (29 is role 1 again, not 13).
                                                 juce::Colour (0xFFF67F2D), juce::Colour (0xFFF67F2D), juce::Colour (0xFFE8B51B), juce::Colour (0xFFB8E620),
                                                 juce::Colour (0xFF4CD964), juce::Colour (0xFF22D68A), juce::Colour (0xFF20C7D8), juce::Colour (0xFF3E87F5),
                                                 juce::Colour (0xFF7D82FF), juce::Colour (0xFFB26DFF), juce::Colour (0xFFE674FF), juce::Colour (0xFFFF78C9),
                                                 juce::Colour (0xFFFF858C), juce::Colour (0xFFFF7668), juce::Colour (0xFFE8B51B),
                                                 juce::Colour (0xFFAAB2BA) } };
    Spacing spacing;
    LayoutMetrics layoutMetrics;
    SurfaceRadii surfaceRadii;
    StrokeWidths strokeWidths;
    Typography typography;
    HeaderSlots headerSlots;
    FooterBarTokens footerBarTokens;
    FooterSlots footerSlots;
    AbControlTokens abControlTokens;
    ResizeHandleTokens resizeHandleTokens;
    KnobTokens knobTokens;
    // Aggregate initialisation sets only width and height; every other field keeps its default.
    // The widths 72, 86 and 82 match cpuSlot, latencySlot and sampleRateSlot in FooterSlots.
    StatusReadoutTokens cpuUsageTokens { 72, 44 };
    StatusReadoutTokens latencyTokens { 86, 44 };
    StatusReadoutTokens sampleRateTokens { 82, 44 };
    OutputModeTokens outputModeTokens;
    OversamplingTokens oversamplingTokens;
    EditCommandTokens editCommandTokens;
    MenuControlTokens menuControlTokens;
    PresetBrowserTokens presetBrowserTokens;
};

// Returns the same constant for the whole run; the first call builds it.
const Theme& theme();

// Each accessor returns a reference into theme(), valid until the program ends.
const Palette& palette();
const Spacing& spacing();
const LayoutMetrics& layoutMetrics();
const SurfaceRadii& surfaceRadii();
const StrokeWidths& strokeWidths();
const Typography& typography();
const KnobTokens& knobTokens();
const HeaderSlots& headerSlots();
const FooterBarTokens& footerBarTokens();
const FooterSlots& footerSlots();
// These three accessors return the same struct type; only the width differs between them.
const StatusReadoutTokens& cpuUsageTokens();
const StatusReadoutTokens& latencyTokens();
const StatusReadoutTokens& sampleRateTokens();
const OutputModeTokens& outputModeTokens();
const OversamplingTokens& oversamplingTokens();
const EditCommandTokens& editCommandTokens();
const AbControlTokens& abControlTokens();
const MenuControlTokens& menuControlTokens();
const ResizeHandleTokens& resizeHandleTokens();
const PresetBrowserTokens& presetBrowserTokens();

// Roles 1 to 30 give their table entry; 0 and anything outside 1..30 give role 0's colour.
juce::Colour accentColor (AccentColorRole role);

// The factor that fits the design size into the bounds (at least 0.01); 1 for empty bounds.
float scaleForBounds (juce::Rectangle<int> bounds);

// The design rectangle scaled by scaleForBounds and centred in the bounds.
juce::Rectangle<int> scaledDesignBounds (juce::Rectangle<int> bounds);
} // namespace harrowvane::ui_velmar::style
