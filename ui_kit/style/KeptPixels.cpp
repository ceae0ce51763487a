#include "ui_kit/style/KeptPixels.h"

namespace harrowvane::ui_velmar::style
{
namespace
{
using SoftwareState = juce::RenderingHelpers::SoftwareRendererSavedState;

// The software renderer's current state, reached through its own stack.
struct SoftwareStateAccess : juce::LowLevelGraphicsSoftwareRenderer
{
    static SoftwareState* current (juce::LowLevelGraphicsContext& context)
    {
        auto* software = dynamic_cast<juce::LowLevelGraphicsSoftwareRenderer*> (&context);
        if (software == nullptr)
            return nullptr;
        auto& stack = software->*(&SoftwareStateAccess::stack);
        return stack.operator->();
    }
};
} // namespace

void drawImageOnDevicePixels (juce::Graphics& g, const juce::Image& image, const juce::AffineTransform& placement)
{
    auto* state = SoftwareStateAccess::current (g.getInternalContext());
    if (state == nullptr || image.isNull())
    {
        g.drawImageTransformed (image, placement, false);
        return;
    }

    if (state->clip == nullptr || state->fillType.colour.isTransparent())
        return;

    // Through an edge table a partly transparent copy comes out a level apart from one through
    // rectangles; only whole copies take the short way.
    if (! state->fillType.colour.isOpaque())
    {
        g.drawImageTransformed (image, placement, false);
        return;
    }

    // The renderer copies pixels one for one only for a transform that moves the image by whole
    // device pixels, give or take an eighth; anything else it resamples, and so does this.
    const auto t = state->transform.getTransformWith (placement);
    if (! SoftwareState::isOnlyTranslationAllowingError (t, 0.002f))
    {
        g.drawImageTransformed (image, placement, false);
        return;
    }
    auto tx = (int) (t.getTranslationX() * 256.0f);
    auto ty = (int) (t.getTranslationY() * 256.0f);
    if (state->interpolationQuality != juce::Graphics::lowResamplingQuality && ((tx | ty) & 224) != 0)
    {
        g.drawImageTransformed (image, placement, false);
        return;
    }
    tx = (tx + 128) >> 8;
    ty = (ty + 128) >> 8;

    const auto area = juce::Rectangle<int> (tx, ty, image.getWidth(), image.getHeight()).getIntersection (state->getMaximumBounds());
    if (area.isEmpty())
        return;

    const SoftwareState::BaseRegionType::Ptr target (new SoftwareState::RectangleListRegionType (area));
    if (auto clipped = state->clip->applyClipTo (target))
        clipped->renderImageUntransformed (*state, image, 255, tx, ty, false);
}

KeptPixels::KeptPixels (juce::Component& ownerToUse, CutCovered cutCoveredToUse)
    : owner (ownerToUse), cutCovered (std::move (cutCoveredToUse))
{
}

void KeptPixels::paint (juce::Graphics& g)
{
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto bounds = owner.getLocalBounds();
    const auto pixels = bounds * scale;
    const auto opaque = owner.isOpaque();

    if (image.isNull() || image.getBounds() != pixels)
    {
        image = juce::Image (opaque ? juce::Image::RGB : juce::Image::ARGB, juce::jmax (1, pixels.getWidth()),
                             juce::jmax (1, pixels.getHeight()), ! opaque);
        valid.clear();
    }

    if (! valid.containsRectangle (bounds))
    {
        juce::Graphics ig (image);
        auto& context = ig.getInternalContext();
        context.addTransform (juce::AffineTransform::scale (scale));
        for (const auto& r : valid)
            context.excludeClipRectangle (r);
        if (! opaque)
        {
            context.setFill (juce::Colours::transparentBlack);
            context.fillRect (bounds, true);
            context.setFill (juce::Colours::black);
        }
        owner.paintEntireComponent (ig, true);
        valid = bounds;
    }

    const juce::Graphics::ScopedSaveState state (g);
    if (cutCovered)
        cutCovered (g);

    g.setColour (juce::Colours::black.withAlpha (owner.getAlpha()));
    drawImageOnDevicePixels (g, image, juce::AffineTransform::scale ((float) bounds.getWidth() / (float) pixels.getWidth(), (float) bounds.getHeight() / (float) pixels.getHeight()));
}

bool KeptPixels::invalidateAll()
{
    valid.clear();
    return true;
}

bool KeptPixels::invalidate (const juce::Rectangle<int>& area)
{
    valid.subtract (area);
    return true;
}

void KeptPixels::releaseResources()
{
    image = {};
}
} // namespace harrowvane::ui_velmar::style
