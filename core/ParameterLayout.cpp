/*
 * Builds the host's parameter list from the parameter table, one parameter per row in table order.
 * Rows marked isBool become SwitchParameter, which reports only 0 or 1. Every other row becomes a
 * float parameter whose range is 0..1, so the stored value is already the normalised one, snapped
 * to table steps for frequency and bandwidth kinds. Each kind gets its text and parse functions
 * from ParameterTexts, and the four shelf frequency switches get texts of their own.
 */
#include "core/BrackenmoorCore.h"
#include "core/ParameterTexts.h"

#include <memory>

namespace harrowvane::brackenmoor
{
namespace
{
// Every parameter id carries this same version hint.
constexpr int parameterVersionHint = 1;

using FloatAttributes = juce::AudioParameterFloatAttributes;
using BoolAttributes = juce::AudioParameterBoolAttributes;

/** A switch holds exactly 0 or 1. The framework's switch keeps any value a host sets (0.67) and
    reports it back, and its state apply skips a switch whose stored value rounds to the current
    one, so a host would go on reading 0.67 after restoring a state that holds 1. */
class SwitchParameter final : public juce::AudioParameterBool
{
public:
    using juce::AudioParameterBool::AudioParameterBool;

    // get() is on for a stored value of 0.5 or more, so a host that sets 0.3 reads back 0 and one
    // that sets 0.67 reads back 1.
    float getValue() const override { return get() ? 1.0f : 0.0f; }
};

// The step interval of a kind's 0..1 range, which makes the stored value land on a table step: 24
// frequency steps give 1/23 (about 0.0435), and five bandwidth steps give 0.25. The other kinds
// return 0, which the framework's range treats as continuous.
float intervalOf (ParameterKind kind) noexcept
{
    switch (kind)
    {
        case ParameterKind::lowFrequency:
        case ParameterKind::midFrequency:
        case ParameterKind::highFrequency:
            return 1.0f / static_cast<float> (BandValueTables::numFrequencySteps - 1);
        case ParameterKind::bandwidth:
            return 1.0f / static_cast<float> (BandValueTables::numBandwidthSteps - 1);
        case ParameterKind::plain:
        case ParameterKind::decimal:
        case ParameterKind::gain:
            break;
    }
    return 0.0f;
}

// Both lambdas capture the table by reference, so the table passed in must outlive the parameter;
// the callers pass BandValueTables' own tables.
FloatAttributes frequencyAttributes (const BandValueTables::FrequencyTable& table, bool inKilohertz)
{
    return FloatAttributes()
        .withStringFromValueFunction ([&table, inKilohertz] (float v, int) { return frequencyText (v, table, inKilohertz); })
        .withValueFromStringFunction ([&table] (const juce::String& text) { return frequencyFromText (text, table); });
}

// Only the high band shows its frequencies in kHz; the low and mid bands show Hz.
FloatAttributes floatAttributesFor (ParameterKind kind)
{
    switch (kind)
    {
        case ParameterKind::decimal:
            return FloatAttributes()
                .withStringFromValueFunction ([] (float v, int) { return decimalText (v); })
                .withValueFromStringFunction ([] (const juce::String& text) { return decimalFromText (text); });
        case ParameterKind::gain:
            return FloatAttributes()
                .withStringFromValueFunction ([] (float v, int) { return gainText (v); })
                .withValueFromStringFunction ([] (const juce::String& text) { return gainFromText (text); });
        case ParameterKind::lowFrequency:
            return frequencyAttributes (BandValueTables::lowFrequencies, false);
        case ParameterKind::midFrequency:
            return frequencyAttributes (BandValueTables::midFrequencies, false);
        case ParameterKind::highFrequency:
            return frequencyAttributes (BandValueTables::highFrequencies, true);
        case ParameterKind::bandwidth:
            return FloatAttributes()
                .withStringFromValueFunction ([] (float v, int) { return bandwidthText (v); })
                .withValueFromStringFunction ([] (const juce::String& text) { return bandwidthFromText (text); });
        case ParameterKind::plain:
            break;
    }

    // The framework's own text, but a parser that cannot hand the parameter a NaN.
    return FloatAttributes().withValueFromStringFunction ([] (const juce::String& text) { return plainFromText (text); });
}

// Every switch gets an empty label, the generic category and the row's automatable flag; only the
// shelf frequency switches add texts.
BoolAttributes boolAttributesFor (const ParameterSpec& spec)
{
    auto attributes = BoolAttributes()
                          .withLabel ({})
                          .withCategory (juce::AudioProcessorParameter::genericParameter)
                          .withAutomatable (spec.automatable);

    // The lookup goes by the row's id, so a switch whose id is in no row gets -1 and keeps the
    // plain attributes.
    const auto row = findParameterIndex (spec.id);
    // Both lanes share each shelf's texts, since the texts depend only on which shelf it is.
    const auto lowShelf = row == loShelfFL || row == loShelfFR;
    if (lowShelf || row == hiShelfFL || row == hiShelfFR)
    {
        const auto shelf = lowShelf ? ShelfSwitch::low : ShelfSwitch::high;
        // The framework's switch parser reads any non-zero number as on, which would turn the
        // off text "50 Hz" into on; these switches read their own texts back.
        attributes = attributes
                         .withStringFromValueFunction ([shelf] (bool on, int) { return shelfSwitchText (shelf, on); })
                         .withValueFromStringFunction ([shelf] (const juce::String& text) { return shelfSwitchFromText (shelf, text); });
    }

    return attributes;
}
} // namespace

// Hosts see the parameters in the order they are added, which is the table's row order.
juce::AudioProcessorValueTreeState::ParameterLayout BrackenmoorCore::createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    for (const auto& spec : parameterTable())
    {
        const juce::ParameterID parameterId { spec.id, parameterVersionHint };

        if (spec.isBool)
        {
            // Switch rows hold defaults of 0 or 1; any default of 0.5 or more starts the switch
            // on.
            layout.add (std::make_unique<SwitchParameter> (parameterId, spec.name, spec.defaultValue >= 0.5f,
                                                           boolAttributesFor (spec)));
            continue;
        }

        // A skew of 1 keeps the range linear; natural units such as Hz and dB come only from the
        // kind's texts.
        const juce::NormalisableRange<float> range (0.0f, 1.0f, intervalOf (spec.kind), 1.0f);
        // The row's automatable flag is applied on top of the kind's attributes, so the kind never
        // decides it.
        layout.add (std::make_unique<juce::AudioParameterFloat> (parameterId, spec.name, range, spec.defaultValue,
                                                                 floatAttributesFor (spec.kind).withAutomatable (spec.automatable)));
    }

    return layout;
}
} // namespace harrowvane::brackenmoor
