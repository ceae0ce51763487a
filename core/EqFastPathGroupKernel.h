// The chain run of EqFastPath for processors with AVX-512: one 512-bit register holds four
// sections side by side, each with both lanes, and a wavefront moves through them: section s works
// on sample j - 2 s in iteration j, so a section's input is the output its front neighbour made
// two iterations earlier. The float rounding, trim and shift between neighbours then overlap the
// next iteration's work instead of holding up every iteration. Every section performs the
// baseline's IEEE operations in the same order, so the bits are the same. EqFastPath.cpp includes
// this inside the namespace it compiles for AVX-512, after EqFastPathKernel.h, whose frame helpers
// and watch it shares. No include guard on purpose.

constexpr int sectionsPerGroup = 4;
constexpr int sectionLag = 2; // iterations between a section and the one after it

struct Group
{
    __m512d b0, b1, b2, a1, a2;
    __m512d z1, z2;
    __m256 trim;
    __mmask8 keep; // two bits per section (lane A, lane B): the section is off there
};

struct GroupWatch
{
    // What the warm run watches is kept in integer form: comparisons into masks and the
    // floating-point range and compare instructions compete with the additions and conversions
    // for the same execution units, the integer minimum and maximum do not.
    __mmask8 outOfRange = 0; // the cold run's exact check of the doubles

    // The lowest raw bits of any working lane's new z1: 0 when one landed on exactly 0. A state
    // is always some t1 + offset with a positive offset, which is never -0, and every other
    // value has nonzero bits.
    __m512i lowestState;

    // The largest magnitude of the sections' outputs rounded to float, as raw bits with the sign
    // cleared, whose integer order is the order of magnitudes with infinity and NaN above every
    // finite value. That is less work than watching the doubles: an output beyond the float
    // range rounds to the largest float or to infinity, so this catches it too, and the rare
    // output of exactly the largest float that it also takes for an overflow only sends the chunk
    // to the plain code.
    __m256i largestMagnitude;

    // The character low-pass's: the largest magnitude of its outputs as raw bits of the doubles
    // with the sign cleared, against the plain code's exact limit, and the lowest raw bits of its
    // new z1.
    __m128i lowPassLargest;
    __m128i lowPassLowestState;
};

/** One step of a group: the baseline's stepSection for four sections at once. */
template <bool warm, bool masked>
[[gnu::always_inline]] inline __m512d stepGroup (Group& g, __m512d x, __mmask8 keep, GroupWatch& w) noexcept
{
    const auto zero = _mm512_setzero_pd();
    const auto offset = _mm512_set1_pd (BiquadSection::denormalOffset);

    auto y = _mm512_add_pd (_mm512_mul_pd (g.b0, x), g.z1);
    const auto t1 = _mm512_add_pd (_mm512_sub_pd (_mm512_mul_pd (g.b1, x), _mm512_mul_pd (g.a1, y)), g.z2);
    const auto t2 = _mm512_sub_pd (_mm512_mul_pd (g.b2, x), _mm512_mul_pd (g.a2, y));
    __m512d z1, z2;

    if constexpr (warm)
    {
        z1 = _mm512_add_pd (t1, offset);
        z2 = _mm512_add_pd (t2, offset);
        w.lowestState = masked ? _mm512_mask_min_epu64 (w.lowestState, (__mmask8) ~keep, _mm512_castpd_si512 (z1), w.lowestState)
                               : _mm512_min_epu64 (w.lowestState, _mm512_castpd_si512 (z1));
    }
    else
    {
        const auto silent = (__mmask8) (_mm512_cmp_pd_mask (x, zero, _CMP_EQ_OQ) & _mm512_cmp_pd_mask (g.z1, zero, _CMP_EQ_OQ)
                                        & _mm512_cmp_pd_mask (t1, zero, _CMP_EQ_OQ));
        z1 = _mm512_maskz_add_pd ((__mmask8) ~silent, t1, offset);
        z2 = _mm512_maskz_add_pd ((__mmask8) ~silent, t2, offset);
    }

    if constexpr (masked)
    {
        y = _mm512_mask_blend_pd (keep, y, x);
        z1 = _mm512_mask_blend_pd (keep, z1, g.z1);
        z2 = _mm512_mask_blend_pd (keep, z2, g.z2);
    }

    g.z1 = z1;
    g.z2 = z2;

    if constexpr (! warm)
    {
        w.outOfRange = (__mmask8) (w.outOfRange | _mm512_cmp_pd_mask (_mm512_abs_pd (y), _mm512_set1_pd (BiquadSection::largestFloat), _CMP_NLE_UQ));
    }
    return y;
}

inline RunResult groupVerdict (const GroupWatch& w) noexcept
{
    const auto largestFloatBits = _mm256_set1_epi32 (0x7f7fffff);
    const auto lowPassLimitBits = _mm_castpd_si128 (_mm_set1_pd (BiquadSection::largestFloat));
    if (w.outOfRange != 0 || _mm256_cmp_epu32_mask (w.largestMagnitude, largestFloatBits, _MM_CMPINT_NLT) != 0
        || _mm_cmp_epu64_mask (w.lowPassLargest, lowPassLimitBits, _MM_CMPINT_NLE) != 0)
        return RunResult::guardFired;

    const auto zero = _mm512_setzero_si512();
    if (_mm512_cmpeq_epi64_mask (w.lowestState, zero) != 0 || _mm_cmpeq_epi64_mask (w.lowPassLowestState, _mm_setzero_si128()) != 0)
        return RunResult::stateReachedZero;
    return RunResult::done;
}

/** The character low-pass of the warm run: the baseline's stepSection with the watch in integer
    form. Until a guard fires its input is finite or infinite; NaN (opposite infinities after
    decoding) shows in the magnitude as well, above every finite limit. */
template <bool warm>
[[gnu::always_inline]] inline __m128d stepCharacterLowPass (Stage& s, __m128d x, Watch& w, GroupWatch& gw, const Constants& k) noexcept
{
    if constexpr (! warm)
    {
        return stepLowPass<false> (s, x, w, k);
    }
    else
    {
        const auto y = _mm_add_pd (_mm_mul_pd (s.b0, x), s.z1);
        const auto t1 = _mm_add_pd (_mm_sub_pd (_mm_mul_pd (s.b1, x), _mm_mul_pd (s.a1, y)), s.z2);
        const auto t2 = _mm_sub_pd (_mm_mul_pd (s.b2, x), _mm_mul_pd (s.a2, y));
        s.z1 = _mm_add_pd (t1, k.offset);
        s.z2 = _mm_add_pd (t2, k.offset);
        gw.lowPassLowestState = _mm_min_epu64 (gw.lowPassLowestState, _mm_castpd_si128 (s.z1));
        gw.lowPassLargest = _mm_max_epu64 (gw.lowPassLargest, _mm_castpd_si128 (_mm_and_pd (y, k.absMask)));
        return y;
    }
}

/** Non-finite values to 0 in one instruction that leaves every other value's bits as they are:
    the fix-up table answers NaN and infinities with +0 and keeps the rest. */
[[gnu::always_inline]] inline __m128 finiteOrZeroFixedUp (__m128 v) noexcept
{
    // Four bits per class of input: quiet NaN, signalling NaN, 0, +1, -inf, +inf, negative,
    // positive; 8 answers +0 and 0 keeps the value.
    constexpr int nonFiniteToZero = 0x00880088;
    return _mm_fixupimm_ps (v, v, _mm_set1_epi32 (nonFiniteToZero), 0);
}

/** The baseline's finishFrame for the AVX-512 run, with its watches in integer form. */
template <bool withCharacter, bool warm>
[[gnu::always_inline]] inline void finishFrameWide (__m128 lanes, OutputSide& o, float* frame, Watch& w, GroupWatch& gw,
                                                    const Constants& k) noexcept
{
    auto v = gainedAndDecoded (lanes, o);

    if constexpr (withCharacter)
        v = _mm_add_ps (_mm_cvtpd_ps (stepCharacterLowPass<warm> (o.lowPass, characterHarmonics (v, o), w, gw, k)), v);

    _mm_storel_pi (reinterpret_cast<__m64*> (frame), finiteOrZeroFixedUp (v));
}

/** Loads the active stages into groups of four; sections past the last are switched off in
    both lanes and pass their input through unchanged. Built in registers: stores of the pairs
    followed by loads of whole groups would wait for the stores to land. */
template <int G>
void loadGroups (const Stage* stages, int count, Group* groups) noexcept
{
    const auto zero = _mm_setzero_pd();
    const Stage padding { _mm_set1_pd (1.0), zero, zero, zero, zero, zero, zero, _mm_castsi128_pd (_mm_set1_epi64x (-1)),
                          _mm_set1_ps (1.0f) };

    for (int g = 0; g < G; ++g)
    {
        const Stage* in[sectionsPerGroup];
        unsigned keep = 0;
        for (int i = 0; i < sectionsPerGroup; ++i)
        {
            const auto s = g * sectionsPerGroup + i;
            in[i] = s < count ? stages + s : &padding;
            keep |= (unsigned) _mm_movemask_pd (in[i]->keep) << (2 * i);
        }

        const auto gather = [&in] (__m128d Stage::*field) {
            const auto low = _mm512_insertf64x2 (_mm512_castpd128_pd512 (in[0]->*field), in[1]->*field, 1);
            return _mm512_insertf64x2 (_mm512_insertf64x2 (low, in[2]->*field, 2), in[3]->*field, 3);
        };
        const auto trims = _mm256_insertf128_ps (_mm256_castps128_ps256 (_mm_movelh_ps (in[0]->trim, in[1]->trim)),
                                                 _mm_movelh_ps (in[2]->trim, in[3]->trim), 1);

        groups[g] = { gather (&Stage::b0), gather (&Stage::b1), gather (&Stage::b2), gather (&Stage::a1),
                      gather (&Stage::a2), gather (&Stage::z1), gather (&Stage::z2), trims, (__mmask8) keep };
    }
}

template <int G>
void storeGroupStates (const Group* groups, int count, Stage* stages) noexcept
{
    alignas (64) double z1[2 * sectionsPerGroup], z2[2 * sectionsPerGroup];
    for (int g = 0; g < G; ++g)
    {
        _mm512_store_pd (z1, groups[g].z1);
        _mm512_store_pd (z2, groups[g].z2);
        for (int i = 0; i < sectionsPerGroup && g * sectionsPerGroup + i < count; ++i)
        {
            stages[g * sectionsPerGroup + i].z1 = _mm_load_pd (z1 + 2 * i);
            stages[g * sectionsPerGroup + i].z2 = _mm_load_pd (z2 + 2 * i);
        }
    }
}

/** Sections whose sample j - lag s lies outside the chunk in iteration j: they must not step. */
template <int G>
[[gnu::always_inline]] inline void outsideChunk (int j, int n, __mmask8* out) noexcept
{
    // Section s steps for j - n < lag s <= j; each section's bit stands for both of its lanes.
    static constexpr unsigned char bothLanes[16] = { 0x00, 0x03, 0x0c, 0x0f, 0x30, 0x33, 0x3c, 0x3f,
                                                     0xc0, 0xc3, 0xcc, 0xcf, 0xf0, 0xf3, 0xfc, 0xff };
    constexpr int last = G * sectionsPerGroup - 1;
    const auto from = j - n + 1 > 0 ? (j - n + sectionLag) / sectionLag : 0;
    const auto to = std::min (j / sectionLag, last);
    const auto stepping = to >= from ? (2u << to) - (1u << from) : 0u;

    for (int g = 0; g < G; ++g)
        out[g] = (__mmask8) ~bothLanes[(stepping >> (g * sectionsPerGroup)) & 15u];
}

/** One iteration's step of one group and the float rounding and trims after it; `rounded` gets
    the four sections' float results, each lane pair in the place of its section. A group whose
    trims are all 1 skips them: a product with 1 is its other factor. */
template <bool warm, bool masked>
[[gnu::always_inline]] inline __m512d advanceGroup (Group& g, __m512d x, __mmask8 keep, bool trimmed, GroupWatch& w,
                                                    __m256& roundedFloats) noexcept
{
    const auto y = stepGroup<warm, masked> (g, x, keep, w);
    const auto single = _mm512_cvtpd_ps (y);
    if constexpr (warm)
        w.largestMagnitude = _mm256_max_epu32 (w.largestMagnitude, _mm256_and_si256 (_mm256_castps_si256 (single), _mm256_set1_epi32 (0x7fffffff)));
    roundedFloats = trimmed ? _mm256_mul_ps (single, g.trim) : single;
    return _mm512_cvtps_pd (roundedFloats);
}

/** The next inputs of a group: its front neighbour's last output followed by its own first three. */
[[gnu::always_inline]] inline __m512d shiftedInputs (__m512d rounded, __m512d front) noexcept
{
    return _mm512_castsi512_pd (_mm512_alignr_epi64 (_mm512_castpd_si512 (rounded), _mm512_castpd_si512 (front), 6));
}

template <int G, bool withCharacter, bool warm, bool masked>
RunResult runGroups (Stage* stagesIn, int count, OutputSide& outputIn, float* frames, int n) noexcept
{
    static_assert (G == 1 || G == 2);
    constexpr int padded = G * sectionsPerGroup;
    const Constants k;
    Watch w { k.zero, k.zero, k.zero, k.zero }; // the character low-pass's, as in the baseline
    GroupWatch gw;
    gw.lowestState = _mm512_set1_epi64 (-1);
    gw.largestMagnitude = _mm256_setzero_si256();
    gw.lowPassLargest = _mm_setzero_si128();
    gw.lowPassLowestState = _mm_set1_epi64x (-1);
    auto output = outputIn;

    Group loaded[(std::size_t) G];
    loadGroups<G> (stagesIn, count, loaded);

    // The groups, their inputs and their last outputs live in named variables, not arrays, so
    // that every variant keeps them in registers through the loop instead of storing and
    // reloading them each iteration. x0, x1: the inputs of the groups' four sections in this
    // iteration; section 0 starts on frame 0. before0, before1: the groups' rounded outputs of
    // the iteration before, which become the inputs of the iteration after this one.
    auto g0 = loaded[0];
    auto g1 = loaded[G - 1];
    const auto ones = _mm256_set1_ps (1.0f);
    const bool trimmed0 = _mm256_cmp_ps_mask (g0.trim, ones, _CMP_NEQ_UQ) != 0;
    const bool trimmed1 = _mm256_cmp_ps_mask (g1.trim, ones, _CMP_NEQ_UQ) != 0;
    auto x0 = _mm512_setzero_pd();
    auto x1 = _mm512_setzero_pd();
    auto before0 = _mm512_setzero_pd();
    auto before1 = _mm512_setzero_pd();
    if (n > 0)
        x0 = _mm512_castpd128_pd512 (_mm_cvtps_pd (loadFrame (frames)));

    // Iterations from a frame's input to its last section's output, and from that output to the
    // frame's finish: finishing a frame some iterations after its last step lets the finish start
    // as soon as the processor reads it, instead of holding places in the processor's queues until
    // the step it needs is done.
    constexpr int latency = sectionLag * (padded - 1);
    constexpr int finishDelay = 2;
    __m256 delayed[finishDelay];
    for (auto& d : delayed)
        d = _mm256_setzero_ps();

    // Both lambdas are forced inline: left to itself, the compiler ran each iteration as a call
    // with the loop's registers passed through memory.
    const auto finish = [&](__m256 lastRounded, int sample) __attribute__ ((always_inline))
    {
        const auto last = _mm256_permute4x64_pd (_mm256_castps_pd (lastRounded), 3); // the last section's pair
        finishFrameWide<withCharacter, warm> (_mm256_castps256_ps128 (_mm256_castpd_ps (last)), output, frames + 2 * sample, w, gw, k);
    };

    const auto iterate = [&](int j, auto bounded) __attribute__ ((always_inline))
    {
        constexpr bool edge = decltype (bounded)::value;
        const auto sample = j - latency - finishDelay; // the frame finished in this iteration
        if (! edge || (sample >= 0 && sample < n))
            finish (delayed[finishDelay - 1], sample);

        // In front of the first group stands the next input frame.
        const auto next = ! edge || j + 1 < n ? _mm_cvtps_pd (loadFrame (frames + 2 * (j + 1))) : _mm_setzero_pd();
        const auto front = _mm512_shuffle_f64x2 (_mm512_castpd128_pd512 (next), _mm512_castpd128_pd512 (next), 0);

        auto floats0 = _mm256_setzero_ps(), floats1 = floats0;
        auto rounded0 = _mm512_setzero_pd(), rounded1 = rounded0;
        if constexpr (edge)
        {
            // A group none of whose sections has a sample in this iteration sits it out: what it
            // would pass on reaches only sections that sit out too.
            constexpr auto noneStepping = (__mmask8) 0xff;
            __mmask8 outside[(std::size_t) G];
            outsideChunk<G> (j, n, outside);
            if (outside[0] != noneStepping)
                rounded0 = advanceGroup<warm, true> (g0, x0, (__mmask8) (g0.keep | outside[0]), trimmed0, gw, floats0);
            if constexpr (G == 2)
                if (outside[1] != noneStepping)
                    rounded1 = advanceGroup<warm, true> (g1, x1, (__mmask8) (g1.keep | outside[1]), trimmed1, gw, floats1);
        }
        else
        {
            rounded0 = advanceGroup<warm, masked> (g0, x0, g0.keep, trimmed0, gw, floats0);
            if constexpr (G == 2)
                rounded1 = advanceGroup<warm, masked> (g1, x1, g1.keep, trimmed1, gw, floats1);
        }

        if constexpr (G == 2)
        {
            x1 = shiftedInputs (before1, before0);
            before1 = rounded1;
        }
        x0 = shiftedInputs (before0, front);
        before0 = rounded0;

        for (int d = finishDelay - 1; d > 0; --d)
            delayed[d] = delayed[d - 1];
        delayed[0] = G == 2 ? floats1 : floats0;
    };

    constexpr int span = latency + finishDelay;
    int j = 0;
    for (; j < span && j < n + span; ++j)
        iterate (j, std::true_type {});
    for (; j < n - 1; ++j)
        iterate (j, std::false_type {});
    for (; j < n + span; ++j)
        iterate (j, std::true_type {});

    auto result = verdict (w, k);
    if (result != RunResult::guardFired)
    {
        const auto groups = groupVerdict (gw);
        if (groups != RunResult::done)
            result = groups;
    }

    if (result == RunResult::done)
    {
        loaded[0] = g0;
        if constexpr (G == 2)
            loaded[1] = g1;
        storeGroupStates<G> (loaded, count, stagesIn);
        outputIn = output;
    }
    return result;
}

template <int G, bool withCharacter>
RunResult runGroupVariant (Stage* stages, int count, OutputSide& output, float* frames, int n, bool warm, bool masked) noexcept
{
    if (masked)
        return warm ? runGroups<G, withCharacter, true, true> (stages, count, output, frames, n)
                    : runGroups<G, withCharacter, false, true> (stages, count, output, frames, n);
    return warm ? runGroups<G, withCharacter, true, false> (stages, count, output, frames, n)
                : runGroups<G, withCharacter, false, false> (stages, count, output, frames, n);
}

inline RunResult runGrouped (int count, Stage* stages, OutputSide& output, float* frames, int n, bool withCharacter, bool warm, bool masked) noexcept
{
    if (count <= 0 || count > 2 * sectionsPerGroup)
        return runActive (count, stages, output, frames, n, withCharacter, warm, masked);

    // Sections that fill out the last group are switched off in both lanes.
    masked = masked || count % sectionsPerGroup != 0;

    if (count <= sectionsPerGroup)
        return withCharacter ? runGroupVariant<1, true> (stages, count, output, frames, n, warm, masked)
                             : runGroupVariant<1, false> (stages, count, output, frames, n, warm, masked);
    return withCharacter ? runGroupVariant<2, true> (stages, count, output, frames, n, warm, masked)
                         : runGroupVariant<2, false> (stages, count, output, frames, n, warm, masked);
}
