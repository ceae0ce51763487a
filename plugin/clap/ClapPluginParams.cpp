/*
 * Connects the processor's parameters to the CLAP params extension in both directions. For the
 * host, getParamInfo, valueToText and textToValue describe every parameter on a fixed 0..1 range,
 * and applyEvent sets values under a hostChange mark so the listener ignores them. For the
 * processor, the listener callbacks push value and gesture edits into edits and ask for a flush
 * when no process call is running; sendQueuedEvents then drains that queue into the host's output
 * events, keeping one refused event in unsentEdit so order holds across calls.
 */
#include "plugin/clap/ClapPluginInstance.h"

#include "plugin/clap/ClapEventWalker.h"
#include "plugin/clap/ClapText.h"

#include <cmath>

namespace harrowvane::brackenmoor::clap
{
namespace
{
// Far beyond any value text; bounds the scan of a host's string that lacks its terminator.
constexpr std::size_t maxHostTextBytes = 4096;
} // namespace

juce::AudioProcessorParameter* ClapPluginInstance::parameterForId (clap_id id) const noexcept
{
    const auto index = ids.indexForId (id);
    // A -1 from indexForId becomes null, which callers treat as an unknown id.
    return index >= 0 ? parameters[index] : nullptr;
}

bool ClapPluginInstance::getParamInfo (std::uint32_t index, clap_param_info_t& info) const
{
    // index is unsigned, so one comparison rejects everything at or past the count.
    if (index >= (std::uint32_t) parameters.size())
        return false;

    auto* param = parameters[(int) index];
    info = {};
    info.id = ids.idForIndex ((int) index);

    // A host truncates a stepped parameter's value to an integer. Only switches are stepped
    // on 0..1; a stepped table parameter (frequencies, bandwidths) would collapse to 0.
    if (param->isBoolean())
        info.flags |= CLAP_PARAM_IS_STEPPED;

    if (param->isAutomatable())
        info.flags |= CLAP_PARAM_IS_AUTOMATABLE;

    if (param == processor->getBypassParameter())
        info.flags |= CLAP_PARAM_IS_BYPASS;

    info.cookie = nullptr;
    // The name is asked for one character less than the field holds.
    copyUtf8 (param->getName ((int) CLAP_NAME_SIZE - 1), info.name, CLAP_NAME_SIZE);
    info.module[0] = 0;
    // Every parameter uses the normalised 0..1 range, so host values go straight to
    // setValueNotifyingHost and getText without conversion.
    info.min_value = 0.0;
    info.max_value = 1.0;
    info.default_value = (double) param->getDefaultValue();
    return true;
}

bool ClapPluginInstance::valueToText (clap_id id, double value, char* buffer, std::uint32_t capacity) const
{
    auto* param = parameterForId (id);

    if (param == nullptr || buffer == nullptr || capacity == 0 || ! std::isfinite (value))
        return false;

    // Out-of-range values are clamped: 1.7 is shown as the text for 1.0; non-finite values were
    // rejected above.
    const auto normalised = (float) juce::jlimit (0.0, 1.0, value);
    auto text = param->getText (normalised, (int) capacity - 1);

    // A non-empty label follows a space, as in "440 Hz"; getText's length limit does not count it,
    // so copyUtf8 sees the full text.
    if (const auto label = param->getLabel(); label.isNotEmpty())
        text << " " << label;

    copyUtf8 (text, buffer, capacity);
    return true;
}

bool ClapPluginInstance::textToValue (clap_id id, const char* text, double& value) const
{
    auto* param = parameterForId (id);

    if (param == nullptr)
        return false;

    // The host's text is read up to maxHostTextBytes; if none can be taken, the call fails.
    const auto hostText = stringFromHost (text, maxHostTextBytes);

    if (! hostText.has_value())
        return false;

    const auto parsed = (double) param->getValueForText (*hostText);

    if (! std::isfinite (parsed))
        return false;

    // The parsed value is clamped to the range getParamInfo announced.
    value = juce::jlimit (0.0, 1.0, parsed);
    return true;
}

void ClapPluginInstance::applyEvent (const clap_event_header_t& event)
{
    // Events other than parameter values are ignored.
    if (! isParamValueEvent (event))
        return;

    const auto& e = reinterpret_cast<const clap_event_param_value_t&> (event);
    const auto index = ids.indexForId (e.param_id);

    if (index < 0 || ! std::isfinite (e.value))
        return;

    // The mark covers this call only, so the listener callback it causes is seen as an echo and
    // not sent back to the host.
    const HostChangeMarker::Scope marked (hostChange, index);
    parameters[index]->setValueNotifyingHost ((float) juce::jlimit (0.0, 1.0, e.value));
}

void ClapPluginInstance::applyEvents (const clap_input_events_t* in)
{
    ClapEventWalker (in).applyRest ([this] (const clap_event_header_t& e) { applyEvent (e); });
}

void ClapPluginInstance::flush (const clap_input_events_t* in, const clap_output_events_t* out)
{
    if (processor == nullptr)
        return;

    applyEvents (in);
    sendQueuedEvents (out);
}

void ClapPluginInstance::sendQueuedEvents (const clap_output_events_t* out)
{
    if (out == nullptr || out->try_push == nullptr)
        return;

    // The host's queue may be full: what it refuses waits, in order, for the next call.
    const auto send = [this, out] (const ParameterEventQueue::Event& edit) {
        const auto id = ids.idForIndex (edit.parameterIndex);

        // An index without an id is dropped by reporting it as sent, so it cannot block the queue.
        if (id == CLAP_INVALID_ID)
            return true;

        if (edit.kind == ParameterEventQueue::Kind::value)
        {
            clap_event_param_value_t e {};
            e.header = { sizeof (e), 0, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_PARAM_VALUE, 0 };
            e.param_id = id;
            e.cookie = nullptr;
            e.note_id = -1;
            e.port_index = -1;
            e.channel = -1;
            e.key = -1;
            e.value = edit.value;
            return out->try_push (out, &e.header);
        }

        clap_event_param_gesture_t e {};
        const auto type = edit.kind == ParameterEventQueue::Kind::gestureBegin ? CLAP_EVENT_PARAM_GESTURE_BEGIN
                                                                               : CLAP_EVENT_PARAM_GESTURE_END;
        e.header = { sizeof (e), 0, CLAP_CORE_EVENT_SPACE_ID, (std::uint16_t) type, 0 };
        e.param_id = id;
        return out->try_push (out, &e.header);
    };

    // Last call's refused edit goes first; while the host still refuses it, nothing newer is sent.
    if (hasUnsentEdit)
    {
        if (! send (unsentEdit))
            return;
        hasUnsentEdit = false;
    }

    // pop writes straight into unsentEdit, so a refused edit is already in place for the next
    // call.
    while (edits.pop (unsentEdit))
    {
        if (! send (unsentEdit))
        {
            hasUnsentEdit = true;
            return;
        }
    }
}

void ClapPluginInstance::requestFlushUnlessProcessing()
{
    // While processing, the next process call carries the events; otherwise the host has to
    // be asked for a flush. Never asked from the audio thread, which only runs while processing.
    if (! processing && hostParams != nullptr && hostParams->request_flush != nullptr)
        hostParams->request_flush (&host);
}

void ClapPluginInstance::audioProcessorParameterChanged (juce::AudioProcessor*, int index, float newValue)
{
    // Values set by a state restore or by the host's own event are not reported back; gestures
    // below are not filtered this way.
    if (restoringState || hostChange.isEcho (index))
        return;

    edits.pushValue (index, (double) newValue);
    requestFlushUnlessProcessing();
}

void ClapPluginInstance::audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index)
{
    edits.pushGestureBegin (index);
    requestFlushUnlessProcessing();
}

void ClapPluginInstance::audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index)
{
    edits.pushGestureEnd (index);
    requestFlushUnlessProcessing();
}

void ClapPluginInstance::audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details)
{
    bool any = false;

    // Each assignment sets both the flag and any; however many flags are set, the host gets one
    // callback request, and onMainThread reports each.
    if (details.latencyChanged)
        any = latencyChanged = true;

    if (details.parameterInfoChanged)
        any = parameterInfoChanged = true;

    if (details.nonParameterStateChanged || details.programChanged)
        any = stateChanged = true;

    if (any && host.request_callback != nullptr)
        host.request_callback (&host);
}
} // namespace harrowvane::brackenmoor::clap
