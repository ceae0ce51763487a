#pragma once

// The host-loop storm that the host tests and the storm program share, with no framework and no
// plug-in format in them: the walk that automates every parameter, the audio thread, the host
// thread that restores states, the host's loop turned and timed while they run, and the look of
// the window once the storm is over.
//
// The storm: a host's main thread turns its event loop while the editor is open, an audio thread
// moves every parameter every block and another host thread restores a saved state now and then.
// What a host sees of the plug-in is how long each turn of its loop takes: while a turn runs, the
// host draws nothing, takes no input and serves no other plug-in.

#include "X11Probe.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

namespace host_loop_storm
{
using Clock = std::chrono::steady_clock;

inline double milliseconds (Clock::duration d)
{
    return std::chrono::duration<double, std::milli> (d).count();
}

// The longest a turn of the host's loop may take in the storm tests: one sweep of the controls,
// one relayout and one paint of the whole editor, on a loaded two-core machine. Optimised, those
// take a few milliseconds and some hundreds at worst; a module whose drain feeds itself holds a
// turn for seconds once its message thread has no time to spare. A second lies between the two.
//
// The sanitizer builds (the host and the module built alike) are far slower. Unoptimised under
// AddressSanitizer, the CLAP storm's longest call measured 0.21 s on an idle machine and 0.83 to
// 1.42 s on two cores shared with two to four busy processes, with 3 to 7 pumps of 50 ms in 3 s.
// Under ThreadSanitizer one paint of the whole editor alone takes 0.15 to 0.7 s, and a turn 0.2
// to 1.5 s, 1.7 s on cores shared with two busy processes and 2.9 s in a cold two-core CI run
// beside the Windows build. A drain that feeds itself holds the loop for the storm's whole length
// and more (3.5 to 4.2 s of a 3 s storm on two idle cores, both sanitizers): so the storm lasts
// 8 s there, and 5 s lies between.
//
// The counts of what a slow turn delays shrink alike: pumps of 50 ms, restores that wait for a
// turn to end (under ThreadSanitizer the VST3 storm's fell to 7 in 3 s, its pumps to 3). A loop
// held for the storm's whole length manages one of either, two at most.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool sanitizerBuild = true;
#else
inline constexpr bool sanitizerBuild = false;
#endif
inline constexpr double longestTurnBoundMs = sanitizerBuild ? 5000.0 : 1000.0;
inline constexpr auto stormLength = std::chrono::seconds (sanitizerBuild ? 8 : 3);

// The fewest pumps or restores a storm test expects: its own count where optimised, two in the
// sanitizer builds, where the longest turn's bound is what tells a held loop apart.
inline constexpr int atLeast (int optimised) { return sanitizerBuild ? 2 : optimised; }

// Every parameter's normalised value, moved on each block by a pseudo-random 0.55 to 0.85 of its
// range, wrapping from 1 back to 0: the same sequence on every run. Every value changes a lot
// every block and sweeps its range, and a switch, on from 0.5, flips on most blocks, as do the
// values derived from the switches (the link's mirror, the lanes shown, M/S).
class ParameterWalk
{
public:
    explicit ParameterWalk (std::size_t count, std::uint32_t seed = 0x9e3779b9u) : values (count, 0.5f), state (seed | 1u) {}

    const std::vector<float>& step()
    {
        for (auto& v : values)
        {
            v += 0.55f + 0.3f * unitRandom();
            if (v >= 1.0f)
                v -= 1.0f;
        }
        return values;
    }

    // A value in [0, 1) from the same sequence, for whatever else a run varies.
    float unitRandom()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return (float) (state >> 8) / 16777216.0f;
    }

private:
    std::vector<float> values;
    std::uint32_t state;
};

// A thread that calls work every period of real time until stopped or until the instant given,
// as a host's audio thread asks for a block (512 frames at 48 kHz: every 10.7 ms) or a host thread
// restores a state. The count is of the calls that returned. A call that comes late is not made up
// for. The storm's threads end at its end by themselves: a host's main thread held inside the
// module might otherwise never get to stop them.
class PeriodicThread
{
public:
    PeriodicThread (Clock::duration periodIn, std::function<void (int)> workIn, Clock::time_point endIn = Clock::time_point::max())
        : period (periodIn), end (endIn), work (std::move (workIn))
    {
        thread = std::thread ([this] { run(); });
    }

    ~PeriodicThread()
    {
        requestStop();
        if (thread.joinable())
            thread.join();
    }

    void requestStop() { running = false; }

    // Whether the thread has stopped; a call it is in may wait for the host's main thread, which
    // must go on turning its loop until then.
    bool finished() const { return done.load(); }

    // After finished(): gone.
    void join()
    {
        if (thread.joinable())
            thread.join();
    }

    int count() const { return calls.load(); }

private:
    void run()
    {
        auto next = Clock::now();

        while (running && Clock::now() < end)
        {
            work (calls.load());
            ++calls;
            next += period;
            next = std::max (next, Clock::now());
            std::this_thread::sleep_until (next);
        }

        done = true;
    }

    Clock::duration period;
    Clock::time_point end;
    std::function<void (int)> work;
    std::atomic<bool> running { true };
    std::atomic<bool> done { false };
    std::atomic<int> calls { 0 };
    std::thread thread;
};

// The host's main thread as timed: each turn of its loop, and each pump, a slice of 50 ms in
// which the host turns its loop again and again, as a host that runs its loop in slices between
// its own work does (the framework's runDispatchLoopUntil (50)). A pump lasts as long as the
// turns inside it: one that starts at 49 ms and takes 3 s makes a pump of 3 s.
class LoopFigures
{
public:
    static constexpr auto pumpSlice = std::chrono::milliseconds (50);

    // Runs pumps until the time has passed; pump turns the loop until the instant it is given.
    void runPumps (Clock::duration howLong, const std::function<void (Clock::time_point)>& pump)
    {
        const auto end = Clock::now() + howLong;

        while (Clock::now() < end)
        {
            const auto start = Clock::now();
            pump (start + pumpSlice);
            pumpTimes.push_back (Clock::now() - start);
        }
    }

    // One turn that did work (a turn that found nothing to do is counted apart).
    void addTurn (Clock::duration d) { turnTimes.push_back (d); }
    void addIdleTurn() { ++idleTurns; }

    std::size_t turns() const { return turnTimes.size(); }
    std::size_t idleTurnCount() const { return idleTurns; }
    std::size_t pumps() const { return pumpTimes.size(); }
    double longestTurnMs() const { return turnTimes.empty() ? 0.0 : milliseconds (*std::max_element (turnTimes.begin(), turnTimes.end())); }
    double longestPumpMs() const { return pumpTimes.empty() ? 0.0 : milliseconds (*std::max_element (pumpTimes.begin(), pumpTimes.end())); }

    double turnPercentileMs (double percentile) const
    {
        if (turnTimes.empty())
            return 0.0;
        auto sorted = turnTimes;
        std::sort (sorted.begin(), sorted.end());
        const auto index = std::min (sorted.size() - 1, (std::size_t) (percentile / 100.0 * (double) (sorted.size() - 1) + 0.5));
        return milliseconds (sorted[index]);
    }

    // Turns that took longer than the given time.
    std::size_t turnsLongerThan (Clock::duration d) const
    {
        return (std::size_t) std::count_if (turnTimes.begin(), turnTimes.end(), [d] (auto t) { return t > d; });
    }

    // Turns, the longest and the 99th percentile, pumps and the longest: the host's view of a run.
    void print (const char* name) const
    {
        std::printf ("%s: %zu turns, longest %.1f ms, 99th percentile %.2f ms; %zu pumps of 50 ms, longest %.1f ms\n", name, turns(),
                     longestTurnMs(), turnPercentileMs (99.0), pumps(), longestPumpMs());
    }

private:
    std::vector<Clock::duration> turnTimes, pumpTimes;
    std::size_t idleTurns = 0;
};

// Turns a loop until the instant given, as a host's main thread does: turn() is one turn, true
// when it ran something. A turn that ran something is timed; one that found nothing is counted
// apart and followed by a wait of a millisecond, as a host's loop waits for its descriptors.
// figures may be null: the loop turned untimed.
inline void turnLoopUntil (Clock::time_point until, const std::function<bool()>& turn, LoopFigures* figures)
{
    while (Clock::now() < until)
    {
        const auto start = Clock::now();

        if (turn())
        {
            if (figures != nullptr)
                figures->addTurn (Clock::now() - start);
        }
        else
        {
            if (figures != nullptr)
                figures->addIdleTurn();
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
    }
}

// A block of the storm where the host sets each parameter itself (the framework's hosting): every
// automated parameter to the walk's next value, then process () for the block.
template <typename Parameters, typename Process>
std::function<void (int)> automatedBlocks (const Parameters& automated, ParameterWalk& walk, Process process)
{
    return [&automated, &walk, process] (int) {
        const auto& values = walk.step();
        for (std::size_t i = 0; i < automated.size(); ++i)
            automated[i]->setValue (values[i]);
        process();
    };
}

// The host's loop as a host runs it: turned until the instant given, timed into the figures
// given, or untimed when they are null.
using Pump = std::function<void (Clock::time_point, LoopFigures*)>;

struct StormCounts
{
    int restores = 0, blocks = 0;
};

// The storm itself: block (n) on an audio thread every blockPeriod, restore (n) on a host thread
// every restoreInterval, while the host's main thread runs pumps for the length given, timed into
// the figures. Both threads end at the storm's end by themselves; the loop then goes on turning,
// untimed, until both have returned, since a call of theirs may wait for a turn to end (a host's
// message lock, a request for the main thread).
inline StormCounts runStorm (Clock::duration length, Clock::duration blockPeriod, std::function<void (int)> block,
                             Clock::duration restoreInterval, std::function<void (int)> restore, const Pump& pump,
                             LoopFigures& figures)
{
    const auto stormEnd = Clock::now() + length;
    PeriodicThread audio (blockPeriod, std::move (block), stormEnd);
    PeriodicThread restorer (restoreInterval, std::move (restore), stormEnd);

    figures.runPumps (stormEnd - Clock::now(), [&] (Clock::time_point until) { pump (until, &figures); });

    audio.requestStop();
    restorer.requestStop();
    while (! audio.finished() || ! restorer.finished())
        pump (Clock::now() + std::chrono::milliseconds (10), nullptr);

    return { restorer.count(), audio.count() };
}

// The editor's effect area at 836 x 476, between the header and the footer, whose readouts change
// on their own: the lanes (lane B's only while split), the band and lane switches, the global
// panel. The two states a storm test tells apart differ there; the window shows a state when no
// more than 1 % of it differs from a capture of that state.
constexpr int effectX = 6, effectY = 46, effectW = 824, effectH = 390;

inline bool showsState (const x11_probe::Snapshot& shown, const x11_probe::Snapshot& state)
{
    return ! shown.empty() && shown.countDiffering (state, effectX, effectY, effectW, effectH) <= effectW * effectH / 100;
}

// The window once a change has had some ticks to show and two captures 200 ms apart agree over
// the effect area; pumpFor (ms) turns the host's loop.
inline x11_probe::Snapshot settledCapture (unsigned long window, const std::function<void (int)>& pumpFor)
{
    pumpFor (300);
    auto last = x11_probe::capture (window);
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        pumpFor (200);
        auto now = x11_probe::capture (window);
        if (! now.empty() && ! last.empty() && now.countDiffering (last, effectX, effectY, effectW, effectH) == 0)
            break;
        last = std::move (now);
    }
    return last;
}

// After the storm, the last state set from a host thread (restore ()), and the loop turned as a
// host turns it until the window shows the state's look or 20 s have passed: how long after the
// call returned the window showed it, in milliseconds, timed turns into the figures, the last
// capture into shown.
inline double showDelayOfLastState (const std::function<void()>& restore, const Pump& pump, unsigned long window,
                                    const x11_probe::Snapshot& look, LoopFigures& figures, x11_probe::Snapshot& shown)
{
    std::atomic<bool> restored { false };
    Clock::time_point restoredAt;
    std::thread host ([&] {
        restore();
        restoredAt = Clock::now();
        restored = true;
    });
    // A restore may wait for a turn to end (a host's message lock): the loop turns meanwhile.
    while (! restored)
        figures.runPumps (std::chrono::milliseconds (5), [&] (Clock::time_point until) { pump (until, &figures); });
    host.join();

    while (! showsState (shown = x11_probe::capture (window), look) && Clock::now() < restoredAt + std::chrono::seconds (20))
        figures.runPumps (std::chrono::milliseconds (20), [&] (Clock::time_point until) { pump (until, &figures); });
    return milliseconds (Clock::now() - restoredAt);
}
} // namespace host_loop_storm
