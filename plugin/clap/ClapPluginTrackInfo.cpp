/*
 * Asks the host's track-info extension for the track's name and colour, and hands the processor
 * only the fields whose flag bits the host set; a missing extension or processor, or a failed
 * query, leaves the processor untouched.
 */
#include "plugin/clap/ClapPluginInstance.h"

#include "plugin/clap/ClapText.h"

namespace harrowvane::brackenmoor::clap
{
void ClapPluginInstance::updateTrackProperties()
{
    if (hostTrackInfo == nullptr || hostTrackInfo->get == nullptr || processor == nullptr)
        return;

    clap_track_info_t info {};

    if (! hostTrackInfo->get (&host, &info))
        return;

    juce::AudioProcessor::TrackProperties properties;

    if ((info.flags & CLAP_TRACK_INFO_HAS_TRACK_NAME) != 0)
        properties.name = stringFromHost (info.name, CLAP_NAME_SIZE).value_or (juce::String());

    if ((info.flags & CLAP_TRACK_INFO_HAS_TRACK_COLOR) != 0)
        properties.colour = juce::Colour (info.color.red, info.color.green, info.color.blue, info.color.alpha);

    processor->updateTrackProperties (properties);
}
} // namespace harrowvane::brackenmoor::clap
