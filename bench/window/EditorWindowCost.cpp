// What an open editor costs in a real window, and what it shows. Run under xvfb-run:
//
//   brackenmoor_editor_window cpu <width> <height> [seconds]   message-thread CPU with audio running
//   brackenmoor_editor_window cpu closed [seconds]             the same with no editor open
//   brackenmoor_editor_window snapshot <width> <height> <file.png>
//   brackenmoor_editor_window compare <a.png> <b.png> [differences.png]
//
// cpu: a thread plays noise through the processor in real time (48 kHz, blocks of 512) while
// the message loop runs the editor on the display; it prints the share of one core the message
// thread used over the run. It reports and asserts nothing about time.
//
// snapshot: the editor in a window after one timer tick over a fixed input, so that two builds
// can be compared pixel by pixel; the footer's CPU figure, which measures the machine, is set to
// a fixed value before the picture is taken.
//
// compare: the largest difference of any channel of any pixel, and how many pixels differ;
// optionally a picture of where they differ (brighter for larger differences).
#include "WindowManagerAtoms.h"
#include "support/MessagePump.h"

#include "core/BrackenmoorProcessor.h"
#include "editor/BrackenmoorEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <thread>
#include <utility>

namespace
{
using harrowvane::brackenmoor::BrackenmoorEditor;
using harrowvane::brackenmoor::BrackenmoorProcessor;

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

double threadCpuSeconds()
{
    timespec t {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return (double) t.tv_sec + (double) t.tv_nsec * 1.0e-9;
}

// A tone sweeping over pink-ish noise whose level moves, so the spectra and meters change on
// every tick as they do with music.
class Signal
{
public:
    explicit Signal (int seed) : random (seed) {}

    void fill (juce::AudioBuffer<float>& buffer)
    {
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            if (++sampleInSegment >= 4800)
            {
                sampleInSegment = 0;
                level = 0.05f + 0.3f * random.nextFloat();
            }
            phase += 2.0 * juce::MathConstants<double>::pi * (300.0 + 200.0 * std::sin (slow)) / sampleRate;
            slow += 1.0e-5;
            const auto white = random.nextFloat() - 0.5f;
            smooth = 0.9f * smooth + 0.1f * white;
            const auto tone = level * (float) std::sin (phase);
            buffer.setSample (0, i, tone + 0.3f * smooth + 0.02f * white);
            buffer.setSample (1, i, 0.7f * tone + 0.3f * smooth + 0.03f * (random.nextFloat() - 0.5f));
        }
    }

private:
    juce::Random random;
    double phase = 0.0, slow = 0.0;
    float smooth = 0.0f, level = 0.2f;
    int sampleInSegment = 0;
};

// Processes blocks in real time on its own thread, as a host's audio thread would.
class AudioPlayer
{
public:
    explicit AudioPlayer (BrackenmoorProcessor& p) : processor (p)
    {
        thread = std::thread ([this] { run(); });
    }

    ~AudioPlayer()
    {
        running = false;
        thread.join();
    }

private:
    void run()
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        Signal signal (11);
        const auto period = std::chrono::nanoseconds ((long long) (1.0e9 * blockSize / sampleRate));
        auto next = std::chrono::steady_clock::now();
        while (running)
        {
            signal.fill (buffer);
            processor.processBlock (buffer, midi);
            next += period;
            std::this_thread::sleep_until (next);
        }
    }

    BrackenmoorProcessor& processor;
    std::atomic<bool> running { true };
    std::thread thread;
};

void prepare (BrackenmoorProcessor& processor)
{
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);
    // The two lanes apart, so that both curve views and all four meters are on screen.
    processor.getValueTreeState().getParameter ("link")->setValueNotifyingHost (0.0f);
}

std::unique_ptr<BrackenmoorEditor> openEditor (BrackenmoorProcessor& processor, int width, int height)
{
    auto editor = std::make_unique<BrackenmoorEditor> (processor);
    editor->setSize (width, height);
    editor->addToDesktop (juce::ComponentPeer::windowIsResizable);
    editor->setVisible (true);
    return editor;
}

// Runs the message loop (once: the framework's loop cannot start again after it was stopped)
// for a second to settle and then for the given time, and returns the message thread's CPU in
// that time as a share of one core.
double runMessageLoop (double seconds)
{
    struct Measurement : juce::Timer
    {
        double seconds = 0.0, cpuStart = 0.0, wallStart = 0.0, share = 0.0;
        bool started = false;

        void timerCallback() override
        {
            const auto cpu = threadCpuSeconds();
            const auto wall = juce::Time::getMillisecondCounterHiRes() / 1000.0;
            if (! started)
            {
                started = true;
                cpuStart = cpu;
                wallStart = wall;
                startTimer ((int) (seconds * 1000.0));
                return;
            }
            stopTimer();
            share = (cpu - cpuStart) / (wall - wallStart);
            juce::MessageManager::getInstance()->stopDispatchLoop();
        }
    } measurement;

    measurement.seconds = seconds;
    measurement.startTimer (1000);
    juce::MessageManager::getInstance()->runDispatchLoop();
    return measurement.share;
}

int measureCpu (int width, int height, double seconds)
{
    BrackenmoorProcessor processor;
    prepare (processor);
    std::unique_ptr<BrackenmoorEditor> editor;
    if (width > 0)
        editor = openEditor (processor, width, height);

    AudioPlayer player (processor);
    const auto share = runMessageLoop (seconds);

    if (editor != nullptr)
        std::printf ("editor %dx%d (window %dx%d): message thread %.1f %% of a core over %.0f s\n", width, height,
                     editor->getWidth(), editor->getHeight(), 100.0 * share, seconds);
    else
        std::printf ("editor closed: message thread %.1f %% of a core over %.0f s\n", 100.0 * share, seconds);

    editor.reset();
    return 0;
}

int snapshot (int width, int height, const juce::File& file)
{
    BrackenmoorProcessor processor;
    prepare (processor);
    // Curves that bend, so that the picture shows the response and its handles away from 0 dB.
    const std::pair<const char*, float> settings[] {
        { "loShelfGL", 0.65f }, { "loGainL", 0.8f }, { "midGainL", 0.3f }, { "midFreqL", 0.55f }, { "hiGainL", 0.75f }, { "hiShelfGL", 0.4f }, { "loGainR", 0.35f }, { "midGainR", 0.7f }, { "hiGainR", 0.2f }, { "hiShelfGR", 0.6f }
    };
    for (const auto& [id, value] : settings)
        processor.getValueTreeState().getParameter (id)->setValueNotifyingHost (value);
    auto editor = openEditor (processor, width, height);
    editor->stopTimer();
    harrowvane::testing::pumpMessages (500);

    // The same input on every run: the spectra and meters come out the same.
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    Signal signal (3);
    for (int block = 0; block < 64; ++block)
    {
        signal.fill (buffer);
        processor.processBlock (buffer, midi);
    }
    editor->timerCallback();
    editor->getScaffold()->setPerformanceInfo (sampleRate, 0.0f, 1.0f);
    harrowvane::testing::pumpMessages (300);

    const auto image = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    if (! out.openedOk() || ! png.writeImageToStream (image, out))
    {
        std::fprintf (stderr, "cannot write %s\n", file.getFullPathName().toRawUTF8());
        return 1;
    }
    std::printf ("%s: %dx%d\n", file.getFullPathName().toRawUTF8(), image.getWidth(), image.getHeight());
    return 0;
}

int compare (const juce::File& fileA, const juce::File& fileB, const juce::File& differenceFile)
{
    const auto a = juce::ImageFileFormat::loadFrom (fileA);
    const auto b = juce::ImageFileFormat::loadFrom (fileB);
    if (! a.isValid() || ! b.isValid() || a.getBounds() != b.getBounds())
    {
        std::fprintf (stderr, "the images cannot be compared (missing or of different sizes)\n");
        return 1;
    }

    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData db (b, juce::Image::BitmapData::readOnly);
    int largest = 0;
    long differing = 0;
    juce::Rectangle<int> where;
    juce::Point<int> largestAt;
    juce::Image map (juce::Image::RGB, a.getWidth(), a.getHeight(), true);
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto ca = da.getPixelColour (x, y), cb = db.getPixelColour (x, y);
            const auto d = juce::jmax (std::abs (ca.getRed() - cb.getRed()), std::abs (ca.getGreen() - cb.getGreen()),
                                       std::abs (ca.getBlue() - cb.getBlue()), std::abs (ca.getAlpha() - cb.getAlpha()));
            if (d == 0)
                continue;
            if (d > largest)
                largestAt = { x, y };
            ++differing;
            map.setPixelAt (x, y, juce::Colour::greyLevel (juce::jmin (1.0f, 0.25f + (float) d / 16.0f)));
            largest = juce::jmax (largest, d);
            where = where.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : where.getUnion ({ x, y, 1, 1 });
        }

    std::printf ("largest difference %d levels (at %d,%d: %s against %s); %ld pixels differ; within %s\n", largest,
                 largestAt.x, largestAt.y, da.getPixelColour (largestAt.x, largestAt.y).toDisplayString (true).toRawUTF8(),
                 db.getPixelColour (largestAt.x, largestAt.y).toDisplayString (true).toRawUTF8(), differing,
                 where.toString().toRawUTF8());

    if (differenceFile != juce::File())
    {
        differenceFile.deleteFile();
        juce::FileOutputStream out (differenceFile);
        juce::PNGImageFormat png;
        if (! out.openedOk() || ! png.writeImageToStream (map, out))
            return 1;
    }
    return 0;
}

int usage()
{
    std::fprintf (stderr, "usage: brackenmoor_editor_window cpu <width> <height> [seconds] | cpu closed [seconds]\n"
                          "       brackenmoor_editor_window snapshot <width> <height> <file.png>\n"
                          "       brackenmoor_editor_window compare <a.png> <b.png> [differences.png]\n");
    return 2;
}
} // namespace

int main (int argc, char** argv)
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (argv[i]);

    if (args[0] == "compare" && (args.size() == 3 || args.size() == 4))
    {
        juce::ScopedJuceInitialiser_GUI gui;
        const auto cwd = juce::File::getCurrentWorkingDirectory();
        return compare (cwd.getChildFile (args[1]), cwd.getChildFile (args[2]),
                        args.size() == 4 ? cwd.getChildFile (args[3]) : juce::File());
    }

    if (! harrowvane::testing::internWindowManagerAtoms())
    {
        std::fprintf (stderr, "no X display: run under xvfb-run\n");
        return 1;
    }
    juce::ScopedJuceInitialiser_GUI gui;

    if (args[0] == "cpu" && args[1] == "closed")
        return measureCpu (0, 0, args.size() > 2 ? args[2].getDoubleValue() : 10.0);
    if (args[0] == "cpu" && args.size() >= 3)
        return measureCpu (args[1].getIntValue(), args[2].getIntValue(), args.size() > 3 ? args[3].getDoubleValue() : 10.0);
    if (args[0] == "snapshot" && args.size() == 4)
        return snapshot (args[1].getIntValue(), args[2].getIntValue(),
                         juce::File::getCurrentWorkingDirectory().getChildFile (args[3]));
    return usage();
}
