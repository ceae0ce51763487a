/*
 * Checks that a new processor has two input channels and two output channels.
 */
#include <gtest/gtest.h>
#include "core/BrackenmoorProcessor.h"

TEST (Smoke, ProcessorHasStereoBuses)
{
    harrowvane::brackenmoor::BrackenmoorProcessor p;
    EXPECT_EQ (p.getTotalNumInputChannels(), 2);
    EXPECT_EQ (p.getTotalNumOutputChannels(), 2);
}
