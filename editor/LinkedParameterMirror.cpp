#include "editor/LinkedParameterMirror.h"

#include "core/MessageLoopTurn.h"
#include "core/MessageThreadCheck.h"

#include <optional>

namespace harrowvane::brackenmoor
{
using namespace channellink;

LinkedParameterMirror::LinkedParameterMirror (juce::AudioProcessorValueTreeState& state, ParameterApplyGate* gate)
    : applyGate (gate)
{
    linkValue = state.getRawParameterValue (parameterId (link));
    for (size_t k = 0; k < gainPairs.size(); ++k)
    {
        gainLinkValues[k] = state.getRawParameterValue (parameterId (gainPairs[k].linkSwitch));
        gains[k] = { state.getParameter (parameterId (gainPairs[k].first)), state.getParameter (parameterId (gainPairs[k].second)) };
    }
    for (size_t p = 0; p < linkedPairs.size(); ++p)
        lanes[p] = { state.getParameter (parameterId (linkedPairs[p].laneA)), state.getParameter (parameterId (linkedPairs[p].laneB)) };
}

LinkedParameterMirror::~LinkedParameterMirror()
{
    cancelPendingUpdate();
}

void LinkedParameterMirror::noteChange (const juce::String& parameterId, float newValue)
{
    noteChange (findParameterIndex (parameterId.toRawUTF8()), newValue);
}

void LinkedParameterMirror::noteChange (int parameterIndex, float newValue)
{
    if (applyGate != nullptr && applyGate->isApplyingOnThisThread())
        return;

    if (parameterIndex == link)
    {
        if (isSwitchOn (newValue))
            mark (linkCopy);
        return;
    }

    for (size_t k = 0; k < gainPairs.size(); ++k)
        if (parameterIndex == gainPairs[k].linkSwitch)
        {
            if (newValue >= 0.5f && gains[k][0] != nullptr && gains[k][1] != nullptr)
                mark (gainLinkCopy + k);
            return;
        }

    // Only the message thread runs the mirror's writes, so only there can a change be their echo.
    const auto isEcho = MessageThreadCheck::isMessageThread() && writingDepth > 0;

    for (size_t k = 0; k < gainPairs.size(); ++k)
        for (size_t side = 0; side < 2; ++side)
            if (parameterIndex == (side == 0 ? gainPairs[k].first : gainPairs[k].second))
            {
                if (! isEcho && switchOn (gainLinkValues[k]) && gains[k][1 - side] != nullptr)
                    mark (gainMirror + 2 * k + side);
                return;
            }

    const auto pair = linkedPairIndex (parameterIndex);
    if (pair < 0 || isEcho || ! switchOn (linkValue))
        return;

    const auto p = (size_t) pair;
    const size_t side = parameterIndex == linkedPairs[p].laneA ? 0 : 1;
    if (lanes[p][1 - side] != nullptr)
        mark (laneMirror + 2 * p + side);
}

void LinkedParameterMirror::writePending()
{
    JUCE_ASSERT_MESSAGE_THREAD

    // Not while a replacement runs: what it sets must reach the parameters as stored. The flag
    // stays up, so the owner's next pass comes back for what was noted after it.
    std::optional<ParameterApplyGate::ScopedExclusion> exclusion;
    if (applyGate != nullptr)
    {
        exclusion.emplace (*applyGate);
        if (! exclusion->isHeld())
            return;
    }

    if (! anyPending.exchange (false))
        return;

    const auto current = noteStamp();

    // Every switch is read again now: a write noted before the link went off is dropped.
    if (take (linkCopy, current) && switchOn (linkValue))
        copyLaneAToLaneB();

    for (size_t k = 0; k < gainPairs.size(); ++k)
        if (take (gainLinkCopy + k, current) && switchOn (gainLinkValues[k]))
            copyValue (gains[k][0], gains[k][1]);

    for (size_t p = 0; p < lanes.size(); ++p)
        for (size_t side = 0; side < 2; ++side)
            if (take (laneMirror + 2 * p + side, current) && switchOn (linkValue))
                copyValue (lanes[p][side], lanes[p][1 - side]);

    for (size_t k = 0; k < gainPairs.size(); ++k)
        for (size_t side = 0; side < 2; ++side)
            if (take (gainMirror + 2 * k + side, current) && switchOn (gainLinkValues[k]))
                copyValue (gains[k][side], gains[k][1 - side]);
}

void LinkedParameterMirror::copyLaneAToLaneB()
{
    JUCE_ASSERT_MESSAGE_THREAD

    for (auto& pair : lanes)
        copyValue (pair[0], pair[1]);
}

void LinkedParameterMirror::handleAsyncUpdate()
{
    MessageThreadCheck::confirmMessageThread();
    writePending();
}

void LinkedParameterMirror::mark (size_t route)
{
    pending[route].store (noteStamp());
    anyPending.store (true);

    // A change made while a sweep or relayout runs waits for the editor's next tick, like one
    // from another thread: posted, it would run in the same drain of the message queue.
    if (MessageThreadCheck::isMessageThread() && ! MessageLoopTurn::isBusy())
        triggerAsyncUpdate();
}

bool LinkedParameterMirror::take (size_t route, std::uint64_t currentNote)
{
    // A note from before a replacement no longer applies.
    return pending[route].exchange (0) == currentNote;
}

std::uint64_t LinkedParameterMirror::noteStamp() const noexcept
{
    // The count a pass sees once any replacement running now has ended: a change noted while
    // another thread replaces the state counts as coming after it. Never 0, which marks a route
    // with nothing pending.
    const auto count = applyGate != nullptr ? applyGate->replacementCount() : 0u;
    const auto settled = (count + 1u) & ~1u;
    return ((std::uint64_t) settled << 1) | 1u;
}

bool LinkedParameterMirror::switchOn (std::atomic<float>* raw) const
{
    return raw != nullptr && raw->load() >= 0.5f;
}

void LinkedParameterMirror::copyValue (juce::RangedAudioParameter* from, juce::RangedAudioParameter* to)
{
    if (from == nullptr || to == nullptr)
        return;

    // The source's value now, not the one it had when the change was noted.
    const auto value = from->getValue();
    if (valuesAgree (value, to->getValue()))
        return;

    ++writingDepth;
    to->setValueNotifyingHost (value);
    --writingDepth;
}
} // namespace harrowvane::brackenmoor
