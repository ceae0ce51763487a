#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

// The framework's GUI side is started once here and shut down before main returns. Held in a
// function-local static instead, it was destroyed after the framework's own shutdown at exit
// and the program aborted after every run that had opened an editor.
int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI gui;

    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
