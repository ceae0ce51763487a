#include "core/ParameterTable.h"

#include <cstring>

namespace harrowvane::brackenmoor
{
namespace
{
constexpr auto P = ParameterKind::plain;
constexpr auto D = ParameterKind::decimal;
constexpr auto G = ParameterKind::gain;
constexpr auto FL = ParameterKind::lowFrequency;
constexpr auto FM = ParameterKind::midFrequency;
constexpr auto FH = ParameterKind::highFrequency;
constexpr auto BW = ParameterKind::bandwidth;

constexpr std::array<ParameterSpec, numParameters> table { {
    { "loShelfFL", "Lo Shelf F L", 0.0f, true, true, P },
    { "loShelfGL", "Lo Shelf Gain L", 0.5f, false, true, G },
    { "loBwL", "Lo BW L", 0.5f, false, true, BW },
    { "loFreqL", "Lo Freq L", 0.4783f, false, true, FL },
    { "loGainL", "Lo Gain L", 0.5f, false, true, G },
    { "midBwL", "Mid BW L", 0.5f, false, true, BW },
    { "midFreqL", "Mid Freq L", 0.4783f, false, true, FM },
    { "midGainL", "Mid Gain L", 0.5f, false, true, G },
    { "hiBwL", "Hi BW L", 0.5f, false, true, BW },
    { "hiFreqL", "Hi Freq L", 0.4783f, false, true, FH },
    { "hiGainL", "Hi Gain L", 0.5f, false, true, G },
    { "hiShelfFL", "Hi Shelf F L", 0.0f, true, true, P },
    { "hiShelfGL", "Hi Shelf Gain L", 0.5f, false, true, G },
    { "enableL", "Enable L", 1.0f, true, true, P },
    { "loShelfFR", "Lo Shelf F R", 0.0f, true, true, P },
    { "loShelfGR", "Lo Shelf Gain R", 0.5f, false, true, G },
    { "loBwR", "Lo BW R", 0.5f, false, true, BW },
    { "loFreqR", "Lo Freq R", 0.4783f, false, true, FL },
    { "loGainR", "Lo Gain R", 0.5f, false, true, G },
    { "midBwR", "Mid BW R", 0.5f, false, true, BW },
    { "midFreqR", "Mid Freq R", 0.4783f, false, true, FM },
    { "midGainR", "Mid Gain R", 0.5f, false, true, G },
    { "hiBwR", "Hi BW R", 0.5f, false, true, BW },
    { "hiFreqR", "Hi Freq R", 0.4783f, false, true, FH },
    { "hiGainR", "Hi Gain R", 0.5f, false, true, G },
    { "hiShelfFR", "Hi Shelf F R", 0.0f, true, true, P },
    { "hiShelfGR", "Hi Shelf Gain R", 0.5f, false, true, G },
    { "enableR", "Enable R", 1.0f, true, true, P },
    { "character", "Character", 0.5f, false, true, D },
    { "link", "Link", 1.0f, true, true, P },
    { "bypass", "Master Bypass", 0.0f, true, true, P },
    { "bbLoL", "BB Lo L", 0.0f, true, true, P },
    { "bbMidL", "BB Mid L", 0.0f, true, true, P },
    { "bbHiL", "BB Hi L", 0.0f, true, true, P },
    { "bbLoR", "BB Lo R", 0.0f, true, true, P },
    { "bbMidR", "BB Mid R", 0.0f, true, true, P },
    { "bbHiR", "BB Hi R", 0.0f, true, true, P },
    { "msMode", "M/S Mode", 0.0f, true, true, P },
    { "inGainLink", "Input Gain Link", 1.0f, true, true, P },
    { "inGain1", "In Gain 1", 0.5f, false, true, G },
    { "inGain2", "In Gain 2", 0.5f, false, true, G },
    { "outGain1", "Out Gain 1", 0.5f, false, true, G },
    { "outGain2", "Out Gain 2", 0.5f, false, true, G },
    { "outGainLink", "Output Gain Link", 1.0f, true, true, P },
    { "disableLink", "Disable Link", 1.0f, true, false, P },
    { "invertGainLink", "Invert Gain Link", 1.0f, true, false, P },
    { "abBlend", "AB Blend", 0.0f, false, true, P },
    { "loShelfEnableL", "Lo Shelf Enable L", 1.0f, true, true, P },
    { "loBandEnableL", "Lo Band Enable L", 1.0f, true, true, P },
    { "midBandEnableL", "Mid Band Enable L", 1.0f, true, true, P },
    { "hiBandEnableL", "Hi Band Enable L", 1.0f, true, true, P },
    { "hiShelfEnableL", "Hi Shelf Enable L", 1.0f, true, true, P },
    { "loShelfEnableR", "Lo Shelf Enable R", 1.0f, true, true, P },
    { "loBandEnableR", "Lo Band Enable R", 1.0f, true, true, P },
    { "midBandEnableR", "Mid Band Enable R", 1.0f, true, true, P },
    { "hiBandEnableR", "Hi Band Enable R", 1.0f, true, true, P },
    { "hiShelfEnableR", "Hi Shelf Enable R", 1.0f, true, true, P },
    { "inAutoGain", "Input Auto Gain", 0.0f, true, true, P },
    { "outAutoGain", "Output Auto Gain", 0.0f, true, true, P },
} };
} // namespace

const std::array<ParameterSpec, numParameters>& parameterTable() noexcept
{
    return table;
}

int findParameterIndex (const char* id) noexcept
{
    if (id == nullptr)
        return -1;

    for (int i = 0; i < numParameters; ++i)
        if (std::strcmp (table[(size_t) i].id, id) == 0)
            return i;

    return -1;
}
} // namespace harrowvane::brackenmoor
