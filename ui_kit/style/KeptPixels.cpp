/*
 * Speeds up image and path drawing under the software renderer's clip by reaching into that
 * renderer's saved state, and builds on this a cached-image class that keeps a component's pixels.
 * drawImageOnDevicePixels and fillPathInClip hand the work to the plain Graphics call when the
 * context is not the software renderer or the case is not one they handle. KeptPixels repaints
 * only the parts of its image not yet marked valid, then puts the image on screen through
 * drawImageOnDevicePixels at the physical pixel scale. Invalidate calls shrink the valid region,
 * and releaseResources drops the image.
 */
#include "ui_kit/style/KeptPixels.h"

#include <array>

namespace harrowvane::ui_velmar::style
{
namespace
{
using SoftwareState = juce::RenderingHelpers::SoftwareRendererSavedState;

// The software renderer's current state, reached through its own stack.
struct SoftwareStateAccess : juce::LowLevelGraphicsSoftwareRenderer
{
    // Derives from the renderer only to name its protected stack member through a member pointer;
    // the stack's arrow operator gives the state now on top. Any other kind of context returns
    // null.
    static SoftwareState* current (juce::LowLevelGraphicsContext& context)
    {
        auto* software = dynamic_cast<juce::LowLevelGraphicsSoftwareRenderer*> (&context);
        if (software == nullptr)
            return nullptr;
        auto& stack = software->*(&SoftwareStateAccess::stack);
        return stack.operator->();
    }
};

// An edge table whose runs are cut to a list of rectangles as they are handed on. The table stays
// as built: cutting the gaps out of it first costs a pass over the rows per gap.
struct ClippedEdgeTable
{
    static constexpr int maxRectangles = 64;

    const juce::EdgeTable& table;
    const juce::RectangleList<int>& clip;

    // Runs come left to right along a row, so the row's spans are sorted once and walked with it.
    template <class Callback>
    struct Cutter
    {
        Callback& callback;
        const juce::RectangleList<int>& clip;
        std::array<juce::Range<int>, maxRectangles> spans {};
        int numSpans = 0, next = 0;

        // Called at the start of each row. It collects the clip rectangles that cross row y and
        // insertion-sorts their x ranges by start, so the row's runs can be matched by walking
        // forward; rectangles spanning 40..60 and 0..10 become spans [0,10) then [40,60). The
        // array holds at most maxRectangles, which fillPathInClip checks before building a table.
        void setEdgeTableYPos (int y) noexcept
        {
            numSpans = next = 0;
            for (const auto& r : clip)
            {
                if (y < r.getY() || y >= r.getBottom())
                    continue;
                auto i = numSpans++;
                for (; i > 0 && spans[(size_t) i - 1].getStart() > r.getX(); --i)
                    spans[(size_t) i] = spans[(size_t) i - 1];
                spans[(size_t) i] = { r.getX(), r.getRight() };
            }
            callback.setEdgeTableYPos (y);
        }

        // next only moves forward within a row, which works because runs arrive in increasing x. A
        // pixel passes only if it lies in the first span that has not yet ended.
        bool covers (int x) noexcept
        {
            while (next < numSpans && spans[(size_t) next].getEnd() <= x)
                ++next;
            return next < numSpans && spans[(size_t) next].getStart() <= x;
        }

        // Splits a run at the spans it crosses and hands on each overlapping part. A run from x 5
        // of width 40 over spans [0,10) and [20,30) yields (5,5) and (20,10).
        template <class Handle>
        void forEachPart (int x, int width, Handle&& handle) noexcept
        {
            const auto end = x + width;
            while (next < numSpans && spans[(size_t) next].getEnd() <= x)
                ++next;
            for (auto i = next; i < numSpans && spans[(size_t) i].getStart() < end; ++i)
            {
                const auto start = juce::jmax (x, spans[(size_t) i].getStart());
                const auto stop = juce::jmin (end, spans[(size_t) i].getEnd());
                if (start < stop)
                    handle (start, stop - start);
            }
        }

        void handleEdgeTablePixel (int x, int alpha) noexcept
        {
            if (covers (x))
                callback.handleEdgeTablePixel (x, alpha);
        }

        void handleEdgeTablePixelFull (int x) noexcept
        {
            if (covers (x))
                callback.handleEdgeTablePixelFull (x);
        }

        void handleEdgeTableLine (int x, int width, int alpha) noexcept
        {
            forEachPart (x, width, [&] (int start, int length) { callback.handleEdgeTableLine (start, length, alpha); });
        }

        void handleEdgeTableLineFull (int x, int width) noexcept
        {
            forEachPart (x, width, [&] (int start, int length) { callback.handleEdgeTableLineFull (start, length); });
        }
    };

    template <class Callback>
    void iterate (Callback& callback) const noexcept
    {
        // The cutter sits between the edge table and the renderer's callback, so the renderer
        // fills only inside the clip's rectangles.
        Cutter<Callback> cutter { callback, clip };
        table.iterate (cutter);
    }
};
} // namespace

void drawImageOnDevicePixels (juce::Graphics& g, const juce::Image& image, const juce::AffineTransform& placement)
{
    auto* state = SoftwareStateAccess::current (g.getInternalContext());
    // With no software state, or with a null image, drawImageTransformed does the work.
    if (state == nullptr || image.isNull())
    {
        g.drawImageTransformed (image, placement, false);
        return;
    }

    // An empty clip or a transparent colour would draw nothing, so the function returns.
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
    // The translation goes to fixed point with 256 steps per pixel. Outside low-quality
    // resampling, a fraction the mask catches is sent to the resampling path. Any other
    // translation is rounded to the nearest pixel: 10.25 px gives 2624, and (2624 + 128) >> 8 is
    // 10.
    auto tx = (int) (t.getTranslationX() * 256.0f);
    auto ty = (int) (t.getTranslationY() * 256.0f);
    if (state->interpolationQuality != juce::Graphics::lowResamplingQuality && ((tx | ty) & 224) != 0)
    {
        g.drawImageTransformed (image, placement, false);
        return;
    }
    tx = (tx + 128) >> 8;
    ty = (ty + 128) >> 8;

    // The image's device rectangle is cut to the state's maximum bounds, turned into a
    // rectangle-list region and intersected with the clip. renderImageUntransformed then copies it
    // at full alpha, since the colour is opaque on this path.
    const auto area = juce::Rectangle<int> (tx, ty, image.getWidth(), image.getHeight()).getIntersection (state->getMaximumBounds());
    if (area.isEmpty())
        return;

    const SoftwareState::BaseRegionType::Ptr target (new SoftwareState::RectangleListRegionType (area));
    if (auto clipped = state->clip->applyClipTo (target))
        clipped->renderImageUntransformed (*state, image, 255, tx, ty, false);
}

void fillPathInClip (juce::Graphics& g, const juce::Path& path)
{
    auto* state = SoftwareStateAccess::current (g.getInternalContext());
    // Only a clip held as a rectangle list, with a fill that is not a tiled image and no more than
    // maxRectangles rectangles, takes the cut path; everything else goes to fillPath.
    auto* clip = state != nullptr && state->clip != nullptr
        ? dynamic_cast<SoftwareState::RectangleListRegionType*> (state->clip.get())
        : nullptr;
    if (clip == nullptr || state->fillType.isTiledImage() || clip->clip.getNumRectangles() > ClippedEdgeTable::maxRectangles)
    {
        g.fillPath (path);
        return;
    }
    if (path.isEmpty())
        return;

    // The state's transform alone maps path coordinates to device pixels. A path whose device
    // bounds miss the clip's bounds draws nothing.
    const auto toDevice = state->transform.getTransformWith ({});
    const auto reach = path.getBoundsTransformed (toDevice).getSmallestIntegerContainer();
    const auto clipBounds = clip->clip.getBounds();
    if (! reach.intersects (clipBounds))
        return;

    // One column more than the clip: the table puts whatever lies beyond its right edge into its
    // last column, which would lighten that column's pixels by a level.
    const juce::EdgeTable table (clipBounds.withWidth (clipBounds.getWidth() + 1), path, toDevice);
    const ClippedEdgeTable edges { table, clip->clip };

    // What the renderer does with the fill of a shape it has clipped.
    const auto& fill = state->fillType;
    if (fill.isGradient())
    {
        // The gradient is copied before its opacity is folded in, so the state's fill is left
        // untouched. When the half-pixel-shifted transform is only a translation, it is applied to
        // the gradient's points and the renderer is told to take its identity path.
        auto gradient = *fill.gradient;
        gradient.multiplyOpacity (fill.getOpacity());
        auto t = state->transform.getTransformWith (fill.transform).translated (-0.5f, -0.5f);
        const auto isIdentity = t.isOnlyTranslation();
        if (isIdentity)
        {
            gradient.point1.applyTransform (t);
            gradient.point2.applyTransform (t);
            t = {};
        }
        state->fillWithGradient (edges, gradient, t, isIdentity);
    }
    else
    {
        // A solid fill is passed as premultiplied ARGB with replace set to false, so it blends
        // over what is already there.
        state->fillWithSolidColour (edges, fill.colour.getPixelARGB(), false);
    }
}

void strokePathInClip (juce::Graphics& g, const juce::Path& path, const juce::PathStrokeType& stroke)
{
    juce::Path outline;
    // The outline is built at the context's physical pixel scale so that curves are flattened
    // finely enough on high-density displays.
    stroke.createStrokedPath (outline, path, {}, g.getInternalContext().getPhysicalPixelScaleFactor());
    fillPathInClip (g, outline);
}

KeptPixels::KeptPixels (juce::Component& ownerToUse, CutCovered cutCoveredToUse)
    : owner (ownerToUse), cutCovered (std::move (cutCoveredToUse))
{
}

void KeptPixels::paint (juce::Graphics& g)
{
    // The image is sized in physical pixels, the bounds times the scale. A 200 x 100 component at
    // scale 2 keeps a 400 x 200 image, and an empty component still gets at least 1 x 1.
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto bounds = owner.getLocalBounds();
    const auto pixels = bounds * scale;
    const auto opaque = owner.isOpaque();

    // A new or resized image drops all validity, so the next step repaints the whole component. An
    // opaque owner gets an RGB image; any other owner gets a cleared ARGB one.
    if (image.isNull() || image.getBounds() != pixels)
    {
        image = juce::Image (opaque ? juce::Image::RGB : juce::Image::ARGB, juce::jmax (1, pixels.getWidth()),
                             juce::jmax (1, pixels.getHeight()), ! opaque);
        valid.clear();
    }

    if (! valid.containsRectangle (bounds))
    {
        // Drawing uses the same scale, and the valid rectangles are excluded from the clip so only
        // invalid areas are repainted. For a transparent owner those areas are first cleared to
        // transparent with replace, so old pixels do not show through the new paint.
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
        // With ignoreAlphaLevel set to true, children are painted but the owner's alpha is not;
        // that alpha is applied when the image is drawn below. After this the whole bounds count
        // as valid.
        owner.paintEntireComponent (ig, true);
        valid = bounds;
    }

    const juce::Graphics::ScopedSaveState state (g);
    // cutCovered may shrink the clip. It runs inside the saved state, so the caller's clip comes
    // back afterwards.
    if (cutCovered)
        cutCovered (g);

    g.setColour (juce::Colours::black.withAlpha (owner.getAlpha()));
    // The colour's alpha carries the owner's alpha into the image draw, and the transform scales
    // physical pixels back to component units, for example 200 / 400 = 0.5 at scale 2.
    drawImageOnDevicePixels (g, image, juce::AffineTransform::scale ((float) bounds.getWidth() / (float) pixels.getWidth(), (float) bounds.getHeight() / (float) pixels.getHeight()));
}

bool KeptPixels::invalidateAll()
{
    valid.clear();
    return true;
}

// Subtracting the area makes the next paint redraw only that part. Returning true reports that the
// cached image has handled the invalidation.
bool KeptPixels::invalidate (const juce::Rectangle<int>& area)
{
    valid.subtract (area);
    return true;
}

void KeptPixels::releaseResources()
{
    // valid is left as it is; the next paint finds a null image, makes a new one and clears valid.
    image = {};
}
} // namespace harrowvane::ui_velmar::style
