#pragma once

#include "EditorTestSupport.h"
#include "core/BrackenmoorProcessor.h"
#include "editor/BrackenmoorEditor.h"

#include <memory>

namespace harrowvane::testing
{
/** A processor with the product editor open on it, as a host opens it; the editor closes first. */
struct OpenEditor
{
    brackenmoor::BrackenmoorProcessor processor;
    std::unique_ptr<brackenmoor::BrackenmoorEditor> editor = openEditor (processor);

    /** Every parameter at a value away from its default. */
    void moveEveryParameter()
    {
        for (auto* parameter : processor.getParameters())
            parameter->setValueNotifyingHost (parameter->getDefaultValue() < 0.5f ? 0.9f : 0.1f);
    }

    bool everyParameterAtDefault() const
    {
        for (auto* parameter : processor.getParameters())
            if (std::abs (parameter->getValue() - parameter->getDefaultValue()) > 1.0e-6f)
                return false;
        return true;
    }
};
} // namespace harrowvane::testing
