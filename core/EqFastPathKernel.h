// The per-chunk kernel of EqFastPath. EqFastPath.cpp includes it twice, inside two namespaces:
// once for the baseline instruction set and once for a wider one chosen at run time. Both builds
// perform the same IEEE operations in the same order, so both give the same bits. No include
// guard on purpose; it expects <emmintrin.h>, Stage, OutputSide, RunResult and EqBlockParameters.

struct Constants
{
    __m128d zero = _mm_setzero_pd();
    __m128d offset = _mm_set1_pd (BiquadSection::denormalOffset);
    __m128d largest = _mm_set1_pd (BiquadSection::largestFloat);
    __m128d negativeLargest = _mm_set1_pd (-BiquadSection::largestFloat);
    __m128d absMask = _mm_castsi128_pd (_mm_set1_epi64x (0x7fffffffffffffffLL));
};

/** What a run has seen that the fast code cannot reproduce by itself. */
struct Watch
{
    __m128d outOfRange; // a guard would have fired: NaN, infinity or beyond the float range
    __m128d highest, lowest;
    __m128d stateZero; // a state landed on exactly 0, which the warm step does not handle
};

/** The plain code's silence rule resets a state only when the input, the old z1 and the new t1
    are all exactly 0; with every z1 away from 0 (a warm chain) it cannot apply, so the warm step
    skips it and only watches for a z1 that lands on 0. Until a guard fires every input is finite
    or infinite, never NaN, so the first overflow always shows in the running extremes. */
template <bool warm, bool masked = false, bool watchExtremes = true>
[[gnu::always_inline]] inline __m128d stepSection (Stage& s, __m128d x, Watch& w, const Constants& k) noexcept
{
    auto y = _mm_add_pd (_mm_mul_pd (s.b0, x), s.z1);
    const auto t1 = _mm_add_pd (_mm_sub_pd (_mm_mul_pd (s.b1, x), _mm_mul_pd (s.a1, y)), s.z2);
    const auto t2 = _mm_sub_pd (_mm_mul_pd (s.b2, x), _mm_mul_pd (s.a2, y));
    __m128d z1, z2;

    if constexpr (warm)
    {
        z1 = _mm_add_pd (t1, k.offset);
        z2 = _mm_add_pd (t2, k.offset);
        const auto landedOnZero = _mm_cmpeq_pd (z1, k.zero);
        w.stateZero = _mm_or_pd (w.stateZero, masked ? _mm_andnot_pd (s.keep, landedOnZero) : landedOnZero);
    }
    else
    {
        const auto silent = _mm_and_pd (_mm_and_pd (_mm_cmpeq_pd (x, k.zero), _mm_cmpeq_pd (s.z1, k.zero)),
                                        _mm_cmpeq_pd (t1, k.zero));
        z1 = _mm_andnot_pd (silent, _mm_add_pd (t1, k.offset));
        z2 = _mm_andnot_pd (silent, _mm_add_pd (t2, k.offset));
    }

    // A lane whose section is switched off passes its input and keeps its state.
    if constexpr (masked)
    {
        y = _mm_or_pd (_mm_and_pd (s.keep, x), _mm_andnot_pd (s.keep, y));
        z1 = _mm_or_pd (_mm_and_pd (s.keep, s.z1), _mm_andnot_pd (s.keep, z1));
        z2 = _mm_or_pd (_mm_and_pd (s.keep, s.z2), _mm_andnot_pd (s.keep, z2));
    }

    s.z1 = z1;
    s.z2 = z2;

    if constexpr (warm && watchExtremes)
    {
        w.highest = _mm_max_pd (y, w.highest);
        w.lowest = _mm_min_pd (y, w.lowest);
    }
    else if constexpr (! warm)
    {
        w.outOfRange = _mm_or_pd (w.outOfRange, _mm_cmpnle_pd (_mm_and_pd (y, k.absMask), k.largest));
    }
    return y;
}

/** The character low-pass can see NaN (opposite infinities after decoding), so it always checks
    its output exactly, which makes the running extremes redundant for it. */
template <bool warm>
[[gnu::always_inline]] inline __m128d stepLowPass (Stage& s, __m128d x, Watch& w, const Constants& k) noexcept
{
    const auto y = stepSection<warm, false, false> (s, x, w, k);
    if constexpr (warm)
        w.outOfRange = _mm_or_pd (w.outOfRange, _mm_cmpnle_pd (_mm_and_pd (y, k.absMask), k.largest));
    return y;
}

inline RunResult verdict (const Watch& w, const Constants& k) noexcept
{
    const auto beyond = _mm_or_pd (_mm_or_pd (w.outOfRange, _mm_cmpgt_pd (w.highest, k.largest)),
                                   _mm_cmplt_pd (w.lowest, k.negativeLargest));
    if (_mm_movemask_pd (beyond) != 0)
        return RunResult::guardFired;
    if (_mm_movemask_pd (w.stateZero) != 0)
        return RunResult::stateReachedZero;
    return RunResult::done;
}

[[gnu::always_inline]] inline __m128 finiteOrZero (__m128 v) noexcept
{
    return _mm_and_ps (v, _mm_cmpeq_ps (_mm_sub_ps (v, v), _mm_setzero_ps()));
}

/** Input side for the whole chunk: non-finite samples to 0, M/S encoding and input gains,
    written as interleaved lane pairs. */
inline void encode (const float* left, const float* right, float* frames, int n, const EqBlockParameters& p) noexcept
{
    const auto half = _mm_set1_ps (0.5f);
    const auto gainA = _mm_set1_ps (p.inGainA);
    const auto gainB = _mm_set1_ps (p.inGainB);
    int i = 0;

    for (; i + 4 <= n; i += 4)
    {
        auto l = finiteOrZero (_mm_loadu_ps (left + i));
        auto r = finiteOrZero (_mm_loadu_ps (right + i));
        auto a = l, b = r;
        if (p.msMode)
        {
            a = _mm_mul_ps (_mm_add_ps (l, r), half);
            b = _mm_mul_ps (_mm_sub_ps (l, r), half);
        }
        a = _mm_mul_ps (a, gainA);
        b = _mm_mul_ps (b, gainB);
        _mm_store_ps (frames + 2 * i, _mm_unpacklo_ps (a, b));
        _mm_store_ps (frames + 2 * i + 4, _mm_unpackhi_ps (a, b));
    }

    for (; i < n; ++i)
    {
        const auto l = std::isfinite (left[i]) ? left[i] : 0.0f;
        const auto r = std::isfinite (right[i]) ? right[i] : 0.0f;
        frames[2 * i] = (p.msMode ? (l + r) * 0.5f : l) * p.inGainA;
        frames[2 * i + 1] = (p.msMode ? (l - r) * 0.5f : r) * p.inGainB;
    }
}

inline void deinterleave (const float* frames, float* left, float* right, int n) noexcept
{
    int i = 0;
    for (; i + 4 <= n; i += 4)
    {
        const auto lo = _mm_load_ps (frames + 2 * i);     // l0 r0 l1 r1
        const auto hi = _mm_load_ps (frames + 2 * i + 4); // l2 r2 l3 r3
        _mm_storeu_ps (left + i, _mm_shuffle_ps (lo, hi, _MM_SHUFFLE (2, 0, 2, 0)));
        _mm_storeu_ps (right + i, _mm_shuffle_ps (lo, hi, _MM_SHUFFLE (3, 1, 3, 1)));
    }
    for (; i < n; ++i)
    {
        left[i] = frames[2 * i];
        right[i] = frames[2 * i + 1];
    }
}

/** Output gains and M/S decoding of one frame. */
[[gnu::always_inline]] inline __m128 gainedAndDecoded (__m128 lanes, const OutputSide& o) noexcept
{
    auto v = _mm_mul_ps (lanes, o.outGains);

    if (o.msMode)
    {
        const auto a = _mm_shuffle_ps (v, v, _MM_SHUFFLE (0, 0, 0, 0));
        const auto b = _mm_xor_ps (_mm_shuffle_ps (v, v, _MM_SHUFFLE (1, 1, 1, 1)), o.sideSign);
        v = _mm_add_ps (a, b);
    }
    return v;
}

/** The character harmonics of a frame, as the low-pass takes them. */
[[gnu::always_inline]] inline __m128d characterHarmonics (__m128 v, const OutputSide& o) noexcept
{
    const auto squared = _mm_mul_ps (v, v);
    return _mm_cvtps_pd (_mm_add_ps (_mm_mul_ps (o.third, _mm_mul_ps (squared, v)), _mm_mul_ps (o.second, squared)));
}

/** Output gains, M/S decoding, character and the final non-finite check for one frame. */
template <bool withCharacter, bool warm>
[[gnu::always_inline]] inline void finishFrame (__m128 lanes, OutputSide& o, float* frame, Watch& w, const Constants& k) noexcept
{
    auto v = gainedAndDecoded (lanes, o);

    if constexpr (withCharacter)
        v = _mm_add_ps (_mm_cvtpd_ps (stepLowPass<warm> (o.lowPass, characterHarmonics (v, o), w, k)), v);

    _mm_storel_pi (reinterpret_cast<__m64*> (frame), finiteOrZero (v));
}

[[gnu::always_inline]] inline __m128 loadFrame (const float* frame) noexcept
{
    return _mm_castpd_ps (_mm_load_sd (reinterpret_cast<const double*> (frame)));
}

/** The chain of N active sections, run as a wavefront: in iteration j section s works on sample
    j - s, so the N steps of one iteration do not wait for each other. Outputs overwrite the
    frames they came from; states are written back only when the run is done. */
template <int N, bool withCharacter, bool warm, bool masked>
RunResult runChain (Stage* stagesIn, OutputSide& outputIn, float* frames, int n) noexcept
{
    const Constants k;
    Watch w { k.zero, k.zero, k.zero, k.zero };
    auto output = outputIn;

    if constexpr (N == 0)
    {
        for (int i = 0; i < n; ++i)
            finishFrame<withCharacter, warm> (loadFrame (frames + 2 * i), output, frames + 2 * i, w, k);

        const auto result = verdict (w, k);
        if (result == RunResult::done)
            outputIn = output;
        return result;
    }
    else
    {
        Stage stages[(std::size_t) N];
        for (int s = 0; s < N; ++s)
            stages[s] = stagesIn[s];

        __m128d x[(std::size_t) N];
        for (int s = 0; s < N; ++s)
            x[s] = k.zero;

        // Later sections first: each consumes its input before the section in front of it
        // replaces that input for the next iteration.
        const auto iterate = [&] (int j, auto bounded) {
            if (! decltype (bounded)::value || j < n)
                x[0] = _mm_cvtps_pd (loadFrame (frames + 2 * j));

#pragma GCC unroll 8
            for (int s = N - 1; s >= 0; --s)
            {
                if constexpr (decltype (bounded)::value)
                {
                    const auto sample = j - s;
                    if (sample < 0 || sample >= n)
                        continue;
                }

                const auto y = stepSection<warm, masked> (stages[s], x[s], w, k);
                const auto rounded = _mm_mul_ps (_mm_cvtpd_ps (y), stages[s].trim);

                if (s == N - 1)
                    finishFrame<withCharacter, warm> (rounded, output, frames + 2 * (j - s), w, k);
                else
                    x[s + 1] = _mm_cvtps_pd (rounded);
            }
        };

        int j = 0;
        for (; j < N - 1 && j < n; ++j)
            iterate (j, std::true_type {});
        for (; j < n; ++j)
            iterate (j, std::false_type {});
        for (; j < n + N - 1; ++j)
            iterate (j, std::true_type {});

        const auto result = verdict (w, k);
        if (result == RunResult::done)
        {
            for (int s = 0; s < N; ++s)
                stagesIn[s] = stages[s];
            outputIn = output;
        }
        return result;
    }
}

template <int N, bool withCharacter>
RunResult runVariant (Stage* stages, OutputSide& output, float* frames, int n, bool warm, bool masked) noexcept
{
    if (masked)
        return warm ? runChain<N, withCharacter, true, true> (stages, output, frames, n)
                    : runChain<N, withCharacter, false, true> (stages, output, frames, n);
    return warm ? runChain<N, withCharacter, true, false> (stages, output, frames, n)
                : runChain<N, withCharacter, false, false> (stages, output, frames, n);
}

template <int N>
RunResult runVariant (Stage* stages, OutputSide& output, float* frames, int n, bool withCharacter, bool warm, bool masked) noexcept
{
    return withCharacter ? runVariant<N, true> (stages, output, frames, n, warm, masked)
                         : runVariant<N, false> (stages, output, frames, n, warm, masked);
}

inline RunResult runActive (int count, Stage* stages, OutputSide& output, float* frames, int n, bool withCharacter, bool warm, bool masked) noexcept
{
    switch (count)
    {
        case 0: return runVariant<0> (stages, output, frames, n, withCharacter, warm, masked);
        case 1: return runVariant<1> (stages, output, frames, n, withCharacter, warm, masked);
        case 2: return runVariant<2> (stages, output, frames, n, withCharacter, warm, masked);
        case 3: return runVariant<3> (stages, output, frames, n, withCharacter, warm, masked);
        case 4: return runVariant<4> (stages, output, frames, n, withCharacter, warm, masked);
        case 5: return runVariant<5> (stages, output, frames, n, withCharacter, warm, masked);
        case 6: return runVariant<6> (stages, output, frames, n, withCharacter, warm, masked);
        case 7: return runVariant<7> (stages, output, frames, n, withCharacter, warm, masked);
        case 8: return runVariant<8> (stages, output, frames, n, withCharacter, warm, masked);
        default: return RunResult::guardFired;
    }
}
