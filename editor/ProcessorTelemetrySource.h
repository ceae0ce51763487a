#pragma once

#include "core/BrackenmoorProcessor.h"
#include "ui_kit/status/FooterTelemetrySource.h"

namespace harrowvane::brackenmoor
{
/** The footer's figures, read from the processor: its load, latency and rate. The processor
    does not oversample, so the factor stays unknown. */
class ProcessorTelemetrySource final : public ui::strips::FooterTelemetrySource
{
public:
    explicit ProcessorTelemetrySource (const BrackenmoorProcessor& processorToRead) : processor (processorToRead) {}

    ui::strips::FooterTelemetry getTelemetry() const override;

private:
    const BrackenmoorProcessor& processor;
};
} // namespace harrowvane::brackenmoor
