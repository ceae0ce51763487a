#pragma once

#include "core/BrackenmoorCore.h"
#include "core/LaneFeed.h"
#include "core/LaneMode.h"
#include "core/SpectrumAnalyzer.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <vector>

namespace harrowvane::brackenmoor
{
/** The object the host creates: two stereo buses, the core with its parameters, and the meter
    levels, spectrum analysers and load figure an editor reads from its timer. */
class BrackenmoorProcessor : public juce::AudioProcessor
{
public:
    BrackenmoorProcessor();
    ~BrackenmoorProcessor() override;

    const juce::String getName() const override { return "BrackenmoorEQ"; }

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    using juce::AudioProcessor::processBlock;

    bool supportsDoublePrecisionProcessing() const override { return false; }
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }
    void reset() override;

    /** A new BrackenmoorEditor on this processor. Defined with the plug-in's entry
        (plugin/PluginFactories.cpp), so that the core never includes the editor. */
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    /** Hosts' conformance checks reject a program without a name. */
    const juce::String getProgramName (int) override { return "Default"; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    BrackenmoorCore& getCore() noexcept { return core; }
    juce::AudioProcessorValueTreeState& getValueTreeState() noexcept { return core.getValueTreeState(); }
    juce::UndoManager& getUndoManager() noexcept { return core.getUndoManager(); }

    /** The measured load, 0..100; 0 while nothing has been measured. */
    float getCpuLoadPercent() const noexcept;

    /** The lane mode the current "link" and "msMode" values select. */
    LaneMode getLaneMode() const noexcept;

    /** Clears the four analysers and sets the four meter levels to 0. */
    void clearAnalyzers() noexcept;

    // What an editor reads of the audio side. Lane 0 is lane A, 1 lane B; any other lane reads
    // as lane B. The output side is after processing, the input side before it.
    /** Linear RMS of the last block's lane signal. Any thread. */
    float getMeterLevel (int lane, bool outputSide) const noexcept;
    /** The display levels (dB, 256 bins) of a lane's analyser for the latest complete frame,
        transformed here when it is new. Message thread only. */
    void copySpectrum (int lane, bool outputSide, std::array<float, SpectrumAnalyzer::numDisplayBins>& levels) noexcept;
    /** Centre frequency (Hz) of a display bin, as the analysers use it. */
    float getSpectrumBinFrequency (int bin) const noexcept;

private:
    void feedAnalyzers (const juce::AudioBuffer<float>& buffer, int numSamples, LaneMode mode, bool inputSide) noexcept;
    void processCore (juce::AudioBuffer<float>& buffer) noexcept;
    SpectrumAnalyzer& analyzerFor (int lane, bool outputSide) noexcept;

    BrackenmoorCore core;
    juce::AudioProcessLoadMeasurer loadMeasurer;

    // The last block's lane levels, before (input) and after (output) processing. Written by the
    // audio thread, read by the editor's timer.
    LaneLevel inputLevelA;
    LaneLevel inputLevelB;
    LaneLevel outputLevelA;
    LaneLevel outputLevelB;

    SpectrumAnalyzer inputAnalyzerA;
    SpectrumAnalyzer inputAnalyzerB;
    SpectrumAnalyzer outputAnalyzerA;
    SpectrumAnalyzer outputAnalyzerB;

    bool feedPrepared = false; // the feed starts with the first prepareToPlay
    LaneMode analyzerLaneMode = LaneMode::Stereo;

    friend struct ProcessorProbe;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrackenmoorProcessor)
};
} // namespace harrowvane::brackenmoor
