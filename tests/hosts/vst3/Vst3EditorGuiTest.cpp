// The product editor in a host window through the VST3 module, under Xvfb: its size, resizing
// by the host, what it draws, the main menu's support panel, closing, and the message loop
// changing hands between the plug-in's own thread and the host's run loop as it opens and closes.

#include "Vst3PluginFixture.h"

#include "X11Probe.h"
#include "AllocationCounter.h"
#include "HostLoopStorm.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace juce
{
// Part of the framework's Linux messaging; its public header hides it unless modal loops are on.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace brackenmoor_test::vst3_editor_gui_test
{
namespace
{
void pump (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + milliseconds;
    while (juce::Time::getMillisecondCounterHiRes() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (2);
}

bool pumpUntil (const std::function<bool()>& condition, int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + milliseconds;
    while (! condition())
    {
        if (juce::Time::getMillisecondCounterHiRes() > end)
            return false;
        pump (10);
    }
    return true;
}

/** The host's own top-level window around the plug-in's view; it follows the view's size. */
class HostWindow : public juce::Component,
                   private juce::ComponentListener
{
public:
    explicit HostWindow (juce::AudioProcessorEditor& editorToHost) : editor (editorToHost)
    {
        setOpaque (true);
        addAndMakeVisible (editor);
        editor.addComponentListener (this);
        setSize (editor.getWidth(), editor.getHeight());
        setTopLeftPosition (0, 0);
        addToDesktop (0);
        setVisible (true);
    }

    ~HostWindow() override
    {
        editor.removeComponentListener (this);
        removeChildComponent (&editor);
    }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }

    unsigned long nativeWindow() const { return (unsigned long) (juce::pointer_sized_uint) getWindowHandle(); }

private:
    void componentMovedOrResized (juce::Component&, bool, bool wasResized) override
    {
        if (wasResized)
            setSize (editor.getWidth(), editor.getHeight());
    }

    juce::AudioProcessorEditor& editor;
};

juce::File artefact (const juce::String& name)
{
    return juce::File (BRACKENMOOR_TEST_ARTEFACTS).getChildFile (name);
}

void keep (const x11_probe::Snapshot& snapshot, const juce::String& name)
{
    juce::Image image (juce::Image::RGB, snapshot.width, snapshot.height, false);
    for (int y = 0; y < snapshot.height; ++y)
        for (int x = 0; x < snapshot.width; ++x)
            image.setPixelAt (x, y, juce::Colour (snapshot.at (x, y)));

    const auto file = artefact (name);
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (image, out);
}

/** Header, effect area and footer each show text or controls where the layout puts them. */
bool isFrameDrawn (const x11_probe::Snapshot& snapshot, float scale)
{
    if (snapshot.empty())
        return false;
    const auto area = [&] (int x, int y, int w, int h) { return juce::Rectangle<int> (x, y, w, h).toFloat().transformedBy (juce::AffineTransform::scale (scale)).toNearestInt(); };

    for (const auto& r : { area (0, 0, 1672, 80), area (12, 92, 1648, 779), area (0, 883, 1672, 68) })
        if (snapshot.countBrighterThan (r.getX(), r.getY(), r.getWidth(), r.getHeight(), 200) <= 20
            || snapshot.countColours (r.getX(), r.getY(), r.getWidth(), r.getHeight()) <= 8)
            return false;
    return true;
}

/** The plug-in paints on its own schedule: the first capture that shows the whole frame. */
x11_probe::Snapshot waitForFrame (const HostWindow& window, float scale)
{
    x11_probe::Snapshot snapshot;
    pumpUntil ([&] { return isFrameDrawn (snapshot = x11_probe::capture (window.nativeWindow()), scale); }, 60000);
    return snapshot;
}

/** The framework's embedding posts work that refers to itself after a resize of the plug-in's
    window; run it all while the embedding still exists, then close. */
void closeEditor (std::unique_ptr<HostWindow>& window, std::unique_ptr<juce::AudioProcessorEditor>& editor)
{
    pump (300);
    window.reset();
    editor.reset();
}

juce::Point<int> onScreen (const HostWindow& window, juce::Point<int> local)
{
    int x = 0, y = 0;
    x11_probe::rootPosition (window.nativeWindow(), x, y);
    return { x + local.x, y + local.y };
}
/** Each test starts with the product editor open in the host's window. */
class Vst3EditorGui : public Vst3PluginFixture
{
protected:
    void SetUp() override
    {
        if (! x11_probe::hasDisplay())
            GTEST_SKIP() << "no X display";
        Vst3PluginFixture::SetUp();
        if (HasFatalFailure())
            return;
        editor.reset (plugin->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        window = std::make_unique<HostWindow> (*editor);
        pump (500);
    }

    void TearDown() override
    {
        if (editor != nullptr)
            closeEditor (window, editor);
        Vst3PluginFixture::TearDown();
    }

    std::unique_ptr<juce::AudioProcessorEditor> editor;
    std::unique_ptr<HostWindow> window;
};
} // namespace

TEST_F (Vst3EditorGui, OpensResizesThroughTheHostDrawsAndCloses)
{
    EXPECT_EQ (editor->getWidth(), 836);
    EXPECT_EQ (editor->getHeight(), 476);
    auto snapshot = waitForFrame (*window, 0.5f);
    keep (snapshot, "vst3_editor_836x476.png");
    EXPECT_TRUE (isFrameDrawn (snapshot, 0.5f)) << "header, effect area and footer drawn";

    // The host asks for sizes; the plug-in's limits decide what it gets.
    const struct
    {
        int askedWidth, askedHeight, width, height;
    } sizes[] { { 1672, 951, 1672, 951 }, { 400, 200, 669, 380 }, { 5000, 3000, 3344, 1902 }, { 1672, 951, 1672, 951 } };

    for (const auto& size : sizes)
    {
        editor->setSize (size.askedWidth, size.askedHeight);
        pump (300);
        EXPECT_EQ (editor->getWidth(), size.width) << size.askedWidth;
        EXPECT_EQ (editor->getHeight(), size.height) << size.askedHeight;
        EXPECT_EQ (window->getWidth(), size.width);
    }

    snapshot = waitForFrame (*window, 1.0f);
    keep (snapshot, "vst3_editor_1672x951.png");
    EXPECT_TRUE (isFrameDrawn (snapshot, 1.0f)) << "header, effect area and footer drawn";

    closeEditor (window, editor);
    pump (100);
    EXPECT_EQ (plugin->getActiveEditor(), nullptr);
}

// A host that closes an editor by hiding its own window keeps the view for the session, and may
// embed it in a way that ends with the plug-in's window (XEmbed): the plug-in's windows stay in
// the host's, the very same ones, however often it is hidden, and are drawn whole once shown.
TEST_F (Vst3EditorGui, AnEditorTheHostHidesKeepsItsWindowAndIsDrawnWhenShownAgain)
{
    ASSERT_TRUE (isFrameDrawn (waitForFrame (*window, 0.5f), 0.5f));
    const auto host = window->nativeWindow();
    const auto withEditor = x11_probe::windowsInside (host);
    ASSERT_FALSE (withEditor.empty());

    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE (round);
        x11_probe::setWindowMapped (host, false);
        // Ticks that find the window unseen, which is when the editor once took it away.
        pump (300);
        EXPECT_EQ (x11_probe::windowsInside (host), withEditor) << "the plug-in's windows while hidden";

        x11_probe::setWindowMapped (host, true);
        const auto snapshot = waitForFrame (*window, 0.5f);
        keep (snapshot, "vst3_editor_shown_again.png");
        EXPECT_TRUE (isFrameDrawn (snapshot, 0.5f)) << "header, effect area and footer drawn";
        EXPECT_EQ (x11_probe::windowsInside (host), withEditor) << "the plug-in's windows once shown";
    }
    EXPECT_EQ (editor->getWidth(), 836);
}

TEST_F (Vst3EditorGui, MenuOpensTheSupportPanelAndEscapeClosesIt)
{
    ASSERT_EQ (editor->getWidth(), 836);

    const auto before = waitForFrame (*window, 0.5f);
    ASSERT_TRUE (isFrameDrawn (before, 0.5f));

    // The menu button sits at the header's right end: design (1622..1658, 18..50), half size here.
    const auto menuButton = onScreen (*window, { 820, 17 });
    const auto capture = [this] { return x11_probe::capture (window->nativeWindow()); };
    x11_probe::click (menuButton.x, menuButton.y);

    // The drop-down list (320 wide, right-aligned under the button) then covers part of the lanes.
    const juce::Rectangle<int> list { 504, 33, 320, 322 };
    const auto listDrawn = [&] (const x11_probe::Snapshot& now) { return now.countDiffering (before, list.getX(), list.getY(), list.getWidth(), list.getHeight()) > list.getWidth() * list.getHeight() / 4; };
    x11_probe::Snapshot menuOpen;
    EXPECT_TRUE (pumpUntil ([&] { return listDrawn (menuOpen = capture()); }, 60000)) << "the menu list is drawn";
    keep (menuOpen, "vst3_walk_1_menu.png");

    // Rows from the list's top padding: reset, separator, quick start, manual, then support.
    const auto supportRow = onScreen (*window, { list.getCentreX(), list.getY() + 8 + 42 + 12 + 42 + 42 + 21 });
    x11_probe::click (supportRow.x, supportRow.y);

    // The overlay dims the window and the panel, once slid in, covers all of it.
    const auto panelShown = [&] (const x11_probe::Snapshot& now) {
        return now.countDiffering (before, 0, 0, before.width, before.height) > before.width * before.height / 2
            && now.countBrighterThan (418, 0, 418, 476, 200) > 200;
    };
    x11_probe::Snapshot panel;
    EXPECT_TRUE (pumpUntil ([&] { return panelShown (panel = capture()); }, 60000)) << "the support panel is shown";
    pump (300);
    keep (capture(), "vst3_walk_2_support_panel.png");

    x11_probe::pressKey ("Escape");
    EXPECT_TRUE (pumpUntil ([&] { return capture().countDiffering (before, 0, 0, before.width, before.height) < before.width * before.height / 10; },
                            60000))
        << "Escape slides the panel out";
    keep (capture(), "vst3_walk_3_after_escape.png");

    closeEditor (window, editor);
    pump (100);
}
} // namespace brackenmoor_test::vst3_editor_gui_test

namespace brackenmoor_test::vst3_editor_gui_test
{
namespace
{
// The hosted parameter of a stable id, found by its name: the VST3 client numbers the ids.
juce::AudioProcessorParameter* parameterWithId (juce::AudioPluginInstance& plugin, const juce::String& id)
{
    static const std::map<juce::String, juce::String> names { { "link", "Link" }, { "inGainLink", "Input Gain Link" }, { "outGainLink", "Output Gain Link" }, { "inGain1", "In Gain 1" }, { "inGain2", "In Gain 2" }, { "midGainL", "Mid Gain L" }, { "midGainR", "Mid Gain R" } };
    for (auto* parameter : plugin.getParameters())
        if (parameter->getName (1024) == names.at (id))
            return parameter;
    return nullptr;
}
} // namespace

// What the blocks of automateEveryParameter cost inside processBlock, on the audio thread.
struct BlockCosts
{
    int allocations = 0, locks = 0;
};

// Every automatable parameter moved every block from an audio thread of its own while the message
// loop runs, from the first block after prepareToPlay on.
BlockCosts automateEveryParameter (juce::AudioPluginInstance& instance, int blockSize, const std::function<void()>& pumpMessages)
{
    std::atomic<bool> done { false };
    BlockCosts costs;
    std::thread audio ([&] {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        const auto& all = instance.getParameters();
        // The three link switches move only below 0.5, so that no link copy on the message thread
        // changes a value the next block sets, which would spare that change its notification
        // and the count its locks.
        const std::set<juce::AudioProcessorParameter*> linkSwitches { parameterWithId (instance, "link"),
                                                                      parameterWithId (instance, "inGainLink"),
                                                                      parameterWithId (instance, "outGainLink") };
        for (int block = 0; block < 300; ++block)
        {
            for (int i = 0; i < all.size(); ++i)
                if (all[i]->isAutomatable() && all[i] != instance.getBypassParameter())
                    all[i]->setValue ((float) ((block * 7 + i * 3) % 10) / 9.0f * (linkSwitches.count (all[i]) > 0 ? 0.4f : 1.0f));
            buffer.clear();
            const clap_test::ScopedAllocationCount count;
            instance.processBlock (buffer, midi);
            costs.allocations += count.count();
            costs.locks += count.lockCount();
            std::this_thread::sleep_for (std::chrono::microseconds (300));
        }
        done = true;
    });
    while (! done)
        pumpMessages();
    audio.join();
    return costs;
}

TEST_F (Vst3EditorGui, AutomationOfEveryParameterEveryBlockAllocatesAndLocksNoMoreWithTheEditorOpenAndTheMirrorStillFollows)
{
    // The framework's hosting side has costs of its own, and its client takes each parameter's
    // listener lock to notify: an instance without an editor, automated the same way, is the
    // measure. The editor's listeners must add nothing to it. The host's own locks vary with
    // the message loop's timing, and are left out.
    if (clap_test::ScopedAllocationCount::countsLocks())
    {
        ASSERT_TRUE (clap_test::countLocksOnlyIn (juce::File (BRACKENMOOR_VST3_BINARY).getFileName().toRawUTF8()));
    }
    juce::String error;
    auto closed = format.createInstanceFromDescription (description, sampleRate, blockSize, error);
    ASSERT_NE (closed, nullptr) << error;
    closed->setPlayConfigDetails (2, 2, sampleRate, blockSize);
    closed->prepareToPlay (sampleRate, blockSize);
    const auto withoutEditor = automateEveryParameter (*closed, blockSize, [] { pump (5); });
    closed->releaseResources();

    prepare();
    const auto withEditor = automateEveryParameter (*plugin, blockSize, [] { pump (5); });
    EXPECT_EQ (withEditor.allocations, withoutEditor.allocations) << "allocations over 300 blocks with the editor open and without it";
    // Now and then the framework's hosting side hands a change to the module from its message
    // thread rather than in the block, which spares that block the change's notification: the
    // two runs differ by a few dozen locks either way. A listener that locked would add one for
    // each change of every block, some 30,000.
    EXPECT_LE (withEditor.locks, withoutEditor.locks + 300) << "mutex locks over 300 blocks with the editor open and without it";
    if (clap_test::ScopedAllocationCount::countsLocks())
    {
        EXPECT_GT (withoutEditor.locks, 0) << "the count sees the module's locks";
    }
    std::printf ("over 300 blocks: %d allocations and %d locks with the editor open, %d and %d without\n",
                 withEditor.allocations, withEditor.locks, withoutEditor.allocations, withoutEditor.locks);

    // Link on and one side of a pair moved by automation: the other side follows on the message thread.
    auto* midGainL = parameterWithId (*plugin, "midGainL");
    auto* midGainR = parameterWithId (*plugin, "midGainR");
    ASSERT_NE (midGainL, nullptr);
    ASSERT_NE (midGainR, nullptr);
    const auto automateOneBlock = [&] (juce::AudioProcessorParameter& parameter, float value) {
        std::thread audio ([&] {
            parameter.setValue (value);
            juce::AudioBuffer<float> buffer (2, blockSize);
            buffer.clear();
            juce::MidiBuffer midi;
            plugin->processBlock (buffer, midi);
        });
        audio.join();
    };
    // Link goes on in one block and has reached the editor before the gain moves in a later one.
    automateOneBlock (*parameterWithId (*plugin, "link"), 1.0f);
    pump (200);
    automateOneBlock (*midGainL, 0.875f);
    EXPECT_TRUE (pumpUntil ([&] { return midGainR->getValue() == midGainL->getValue(); }, 2000));
}

TEST_F (Vst3EditorGui, ARestoredStateIsSetAsStoredAndSavesAgainUnchanged)
{
    // Saved by an instance whose editor never opened: "link" and "inGainLink" on, yet the lanes
    // and the two input gains differ.
    juce::MemoryBlock stored;
    {
        juce::String error;
        auto source = format.createInstanceFromDescription (description, sampleRate, blockSize, error);
        ASSERT_NE (source, nullptr) << error;
        for (const auto& [id, value] : { std::pair { "link", 1.0f }, { "inGainLink", 1.0f }, { "inGain1", 0.55f }, { "inGain2", 0.5f }, { "midGainL", 0.8f }, { "midGainR", 0.3f } })
            parameterWithId (*source, id)->setValueNotifyingHost (value);
        pump (200);
        source->getStateInformation (stored);
    }

    plugin->setStateInformation (stored.getData(), (int) stored.getSize());
    pump (300);
    for (const auto& [id, value] : { std::pair { "inGain1", 0.55f }, { "inGain2", 0.5f }, { "midGainL", 0.8f }, { "midGainR", 0.3f } })
        EXPECT_NEAR (parameterWithId (*plugin, id)->getValue(), value, 1.0e-6f) << id;

    juce::MemoryBlock saved;
    plugin->getStateInformation (saved);
    plugin->setStateInformation (saved.getData(), (int) saved.getSize());
    pump (300);
    juce::MemoryBlock again;
    plugin->getStateInformation (again);
    EXPECT_EQ (again, saved);
    EXPECT_NEAR (parameterWithId (*plugin, "inGain2")->getValue(), 0.5f, 1.0e-6f);
}
} // namespace brackenmoor_test::vst3_editor_gui_test

namespace brackenmoor_test::vst3_editor_gui_test
{
namespace
{
std::set<int> threadIds()
{
    std::set<int> ids;
    for (const auto& entry : std::filesystem::directory_iterator ("/proc/self/task"))
        ids.insert (std::stoi (entry.path().filename().string()));
    return ids;
}

std::set<int> missingFrom (const std::set<int>& all, const std::set<int>& some)
{
    std::set<int> missing;
    for (auto id : all)
        if (some.count (id) == 0)
            missing.insert (id);
    return missing;
}

/** The plug-in loaded, no editor yet: the client's own message thread serves its loop. */
class Vst3MessageLoopGui : public Vst3PluginFixture
{
protected:
    void SetUp() override
    {
        if (! x11_probe::hasDisplay())
            GTEST_SKIP() << "no X display";
        Vst3PluginFixture::SetUp();
    }

    void TearDown() override
    {
        if (window != nullptr)
            closeEditor (window, editor);
        editor.reset();
        Vst3PluginFixture::TearDown();
    }

    std::unique_ptr<juce::AudioProcessorEditor> editor;
    std::unique_ptr<HostWindow> window;
};
} // namespace

// The editor's view is made before it is embedded, as hosts do, and again after each close: until
// it is attached the client's own thread serves the framework's messages. Making the view takes
// the framework's message lock from the host's thread, which only a posted message that thread
// delivers grants. Attached, the host's run loop (IRunLoop) serves them and the client's thread
// ends; closed, the thread is back. In every phase a move of one side of a linked pair on the
// audio thread reaches the other side through the editor's timer; while open, so does a move from
// the host's main thread, the message thread then, through the editor's async update. Then the
// last instance and the module go, at once.
TEST_F (Vst3MessageLoopGui, EditorOpensClosesAndReopensWithMessagesAndTimersServedInEveryPhaseThenTheModuleUnloads)
{
    auto* midGainL = parameterNamed ("Mid Gain L");
    auto* midGainR = parameterNamed ("Mid Gain R");
    auto* link = parameterNamed ("Link");
    ASSERT_NE (midGainL, nullptr);
    ASSERT_NE (midGainR, nullptr);
    ASSERT_NE (link, nullptr);
    ASSERT_EQ (link->getValue(), 1.0f) << "the lanes are linked";
    prepare();

    float value = 0.2f;
    const auto nextValue = [&] { return value = value > 0.75f ? 0.15f : value + 0.1f; };

    const auto followsAnAudioThreadMove = [&] (const std::string& phase) {
        std::thread audio ([&, moved = nextValue()] {
            midGainL->setValue (moved);
            juce::AudioBuffer<float> buffer (2, blockSize);
            buffer.clear();
            juce::MidiBuffer midi;
            plugin->processBlock (buffer, midi);
        });
        audio.join();
        EXPECT_TRUE (pumpUntil ([&] { return midGainR->getValue() == midGainL->getValue(); }, 10000))
            << phase << ": a move on the audio thread";
    };

    const auto followsAMainThreadMove = [&] (const std::string& phase) {
        midGainR->setValue (nextValue());
        EXPECT_TRUE (pumpUntil ([&] { return midGainL->getValue() == midGainR->getValue(); }, 10000))
            << phase << ": a move from the host's main thread";
    };

    const auto makeView = [&] (const std::string& phase) {
        editor.reset (plugin->createEditorIfNeeded());
        EXPECT_NE (editor, nullptr) << phase;
        return editor != nullptr;
    };

    int clientThread = -1;

    for (const auto* phase : { "before opening", "after closing", "after closing again" })
    {
        ASSERT_TRUE (makeView (phase));
        followsAnAudioThreadMove (phase);

        if (std::string (phase) == "after closing again")
            break;

        const auto closed = threadIds();
        window = std::make_unique<HostWindow> (*editor);
        EXPECT_TRUE (pumpUntil ([&] { return missingFrom (closed, threadIds()).size() == 1; }, 10000))
            << "the client's message thread ends when the host's run loop takes over";
        followsAnAudioThreadMove ("open");
        followsAMainThreadMove ("open");

        const auto open = threadIds();
        closeEditor (window, editor);
        std::set<int> started;
        EXPECT_TRUE (pumpUntil ([&] { return (started = missingFrom (threadIds(), open)).size() == 1; }, 10000))
            << "the client's message thread is back once the editor has closed";
        if (started.size() == 1)
            clientThread = *started.begin();
    }

    editor.reset();
    ASSERT_NE (clientThread, -1);

    const auto start = std::chrono::steady_clock::now();
    plugin.reset();
    unloadVst3Modules();
    EXPECT_LT (std::chrono::steady_clock::now() - start, std::chrono::seconds (1)) << "the last instance and the module went";
    EXPECT_TRUE (pumpUntil ([&] { return threadIds().count (clientThread) == 0; }, 10000)) << "the client's message thread has ended";
}
} // namespace brackenmoor_test::vst3_editor_gui_test

namespace brackenmoor_test::vst3_editor_gui_test
{
namespace
{
using host_loop_storm::Clock;

// One turn is one call of dispatchNextMessageOnSystemQueue (true): one poll of every descriptor
// the loop watches and one round of the callbacks of the ready ones, the module's among them
// while its view is attached; a pump turns it for 50 ms, as runDispatchLoopUntil (50) does.
void pumpTimed (Clock::time_point until, host_loop_storm::LoopFigures* figures)
{
    host_loop_storm::turnLoopUntil (
        until, [] { return juce::dispatchNextMessageOnSystemQueue (true); }, figures);
}
} // namespace

// A host's storm: the editor open on the host's run loop, every automatable parameter moved every
// block of 512 in real time (the switches too: link, M/S, lane and band enables), a state restored
// from a host thread every 50 ms, as hosts restore. The module's descriptors are served by this
// loop, so whatever its message queue's callback does runs inside one turn: a turn that keeps
// going while the module posts more holds the host for seconds. Afterwards the editor shows the
// state restored last.
TEST_F (Vst3EditorGui, UnderAutomationOfEveryParameterAndRestoresFromAHostThreadTheHostsLoopKeepsTurningAndTheEditorShowsTheLastState)
{
    prepare();
    std::vector<juce::AudioProcessorParameter*> automated;
    for (auto* parameter : plugin->getParameters())
        if (parameter->isAutomatable())
            automated.push_back (parameter);
    ASSERT_GT (automated.size(), 50u);

    // States the module saved itself. The last one restored splits the lanes, turns M/S on and a
    // few band and lane switches off; another is linked with everything on; two more are steps of
    // the walk the storm automates.
    const auto saveWith = [&] (const std::vector<std::pair<const char*, float>>& values, bool allDefaults) {
        if (allDefaults)
            for (auto* parameter : automated)
                parameter->setValueNotifyingHost (parameter->getDefaultValue());
        for (const auto& [name, value] : values)
            parameterNamed (name)->setValueNotifyingHost (value);
        pump (200);
        juce::MemoryBlock state;
        plugin->getStateInformation (state);
        return state;
    };
    const auto last = saveWith ({ { "Link", 0.0f }, { "M/S Mode", 1.0f }, { "Lo Band Enable L", 0.0f }, { "Mid Band Enable R", 0.0f }, { "Hi Shelf Enable R", 0.0f }, { "Enable R", 0.0f } }, true);
    const auto linked = saveWith ({ { "Link", 1.0f }, { "M/S Mode", 0.0f } }, true);
    std::vector<juce::MemoryBlock> states { last, linked };
    host_loop_storm::ParameterWalk stateWalk (automated.size(), 0x51a7e5u);
    for (int i = 0; i < 2; ++i)
    {
        const auto& values = stateWalk.step();
        for (std::size_t p = 0; p < automated.size(); ++p)
            automated[p]->setValueNotifyingHost (values[p]);
        states.push_back (saveWith ({}, false));
    }

    // What each of the first two looks like: the split lanes and the switches tell them apart.
    const auto restoreAndCapture = [&] (const juce::MemoryBlock& state) {
        plugin->setStateInformation (state.getData(), (int) state.getSize());
        return host_loop_storm::settledCapture (window->nativeWindow(), pump);
    };
    const auto linkedLook = restoreAndCapture (linked);
    const auto lastLook = restoreAndCapture (last);
    keep (lastLook, "vst3_storm_last_state.png");
    using host_loop_storm::effectH, host_loop_storm::effectW, host_loop_storm::effectX, host_loop_storm::effectY;
    ASSERT_GT (lastLook.countDiffering (linkedLook, effectX, effectY, effectW, effectH), effectW * effectH / 10)
        << "the two states look different";

    // The storm ends after 3 s (8 s in the sanitizer builds) even if the host's loop is held
    // inside the module then; a restore waits for the host's message lock, which the loop's turns
    // hold.
    host_loop_storm::LoopFigures figures;
    host_loop_storm::ParameterWalk walk (automated.size());
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    const auto [restores, blocks] = host_loop_storm::runStorm (
        host_loop_storm::stormLength, std::chrono::microseconds (10667),
        host_loop_storm::automatedBlocks (automated, walk,
                                          [&] {
                                              buffer.clear();
                                              plugin->processBlock (buffer, midi);
                                          }),
        std::chrono::milliseconds (50),
        [&] (int n) {
            const auto& state = states[(std::size_t) n % states.size()];
            plugin->setStateInformation (state.getData(), (int) state.getSize());
        },
        pumpTimed, figures);

    // The last restore, from a host thread as well, then the loop as a host runs it.
    host_loop_storm::LoopFigures after;
    x11_probe::Snapshot shown;
    const auto showDelayMs = host_loop_storm::showDelayOfLastState (
        [&] { plugin->setStateInformation (last.getData(), (int) last.getSize()); }, pumpTimed, window->nativeWindow(), lastLook,
        after, shown);
    keep (shown, "vst3_storm_after.png");

    figures.print ("storm");
    std::printf ("%d restores, %d blocks; the last state shown %.0f ms after its restore (longest turn then %.1f ms)\n", restores,
                 blocks, showDelayMs, after.longestTurnMs());

    // A turn of the module's own work takes a few milliseconds here and rarely more than 200 on an
    // idle machine; the window tests run on a loaded two-core machine, where a turn that paints
    // the whole editor can take some hundreds. A module that goes on serving its queue while it
    // posts more holds a turn for seconds once its message thread has no time to spare (a slower
    // machine, or this one busy with builds). A second lies between the two; the sanitizer builds
    // have the bound of their own one sweep, relayout and paint.
    EXPECT_LT (figures.longestTurnMs(), host_loop_storm::longestTurnBoundMs) << "the longest turn of the host's loop";
    // 60 pumps of 50 ms fit in 3 s, some 25 with the machine's two cores shared with four busy
    // processes; a loop held for seconds at a time manages a handful (the sanitizer builds: see
    // atLeast).
    EXPECT_GE ((int) figures.pumps(), host_loop_storm::atLeast (15)) << "pumps of 50 ms in 3 s";
    EXPECT_GE (restores, host_loop_storm::atLeast (11)) << "restores from the host thread, each waiting for a turn to end";
    // The editor's tick is 33 ms: a few ticks and a paint, with room for the loaded machine.
    EXPECT_LT (showDelayMs, host_loop_storm::longestTurnBoundMs) << "the editor shows the state restored last";
    EXPECT_LT (after.longestTurnMs(), host_loop_storm::longestTurnBoundMs) << "the longest turn once the storm has stopped";
    EXPECT_EQ (parameterNamed ("Link")->getValue(), 0.0f);
    EXPECT_EQ (parameterNamed ("M/S Mode")->getValue(), 1.0f);
}
} // namespace brackenmoor_test::vst3_editor_gui_test
