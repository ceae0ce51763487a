#pragma once

// The pieces of the host-loop storm that the host tests and the storm program share, with no
// framework and no plug-in format in them: the walk that automates every parameter, the audio
// thread, the host thread that restores states, and the figures of the host's loop.
//
// The storm: a host's main thread turns its event loop while the editor is open, an audio thread
// moves every parameter every block and another host thread restores a saved state now and then.
// What a host sees of the plug-in is how long each turn of its loop takes: while a turn runs, the
// host draws nothing, takes no input and serves no other plug-in.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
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

private:
    std::vector<Clock::duration> turnTimes, pumpTimes;
    std::size_t idleTurns = 0;
};
} // namespace host_loop_storm
