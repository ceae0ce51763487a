#include "plugin/clap/ClapPluginInstance.h"

#include <cstring>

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
        properties.name = juce::String::fromUTF8 (info.name, (int) strnlen (info.name, CLAP_NAME_SIZE));

    if ((info.flags & CLAP_TRACK_INFO_HAS_TRACK_COLOR) != 0)
        properties.colour = juce::Colour (info.color.red, info.color.green, info.color.blue, info.color.alpha);

    processor->updateTrackProperties (properties);
}
} // namespace harrowvane::brackenmoor::clap
