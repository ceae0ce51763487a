/*
 * Installs on a component a cached image that paints nothing and bumps a shared integer on each
 * invalidation; sharing that integer keeps it alive whichever of the counter and the component's
 * image goes first.
 */
#include "support/RepaintCounter.h"

namespace harrowvane::testing
{
namespace
{
class CountingImage : public juce::CachedComponentImage
{
public:
    explicit CountingImage (std::shared_ptr<int> c) : counter (std::move (c)) {}

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override
    {
        ++*counter;
        return false;
    }
    bool invalidate (const juce::Rectangle<int>&) override
    {
        ++*counter;
        return false;
    }
    void releaseResources() override {}

private:
    std::shared_ptr<int> counter;
};
} // namespace

RepaintCounter::RepaintCounter (juce::Component& component)
    : target (&component), counter (std::make_shared<int> (0))
{
    component.setVisible (true);
    component.setCachedComponentImage (new CountingImage (counter));
    // Attaching can itself request repaints, so zeroing here makes the count start from what the
    // test does next.
    reset();
}

RepaintCounter::~RepaintCounter()
{
    if (auto* c = target.getComponent())
        c->setCachedComponentImage (nullptr);
}
} // namespace harrowvane::testing
