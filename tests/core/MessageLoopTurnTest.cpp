// What a turn of the host's loop allows, counted by the marks a client sets where the turn starts
// and where it ends: each kind of work once inside a turn, a turn begun inside another one as a
// turn of its own, and no count while no turn is open.

#include "core/MessageLoopTurn.h"

#include <gtest/gtest.h>

namespace message_loop_turn_test
{
namespace
{
using harrowvane::brackenmoor::MessageLoopTurn;

TEST (MessageLoopTurn, InsideATurnEachWorkRunsOnceANestedTurnHasItsOwnAndWithNoTurnOpenOnlyRunningWorkWaits)
{
    MessageLoopTurn::Budget sweep, relayout;

    // No turn open: work may run again and again, just not while other work runs.
    {
        const MessageLoopTurn::Scope running (sweep);
        EXPECT_FALSE (relayout.mayStart());
        EXPECT_TRUE (MessageLoopTurn::isBusy());
    }
    EXPECT_TRUE (sweep.mayStart());
    EXPECT_FALSE (MessageLoopTurn::isBusy());

    {
        const MessageLoopTurn::Turn outer;
        EXPECT_TRUE (sweep.mayStart());
        {
            const MessageLoopTurn::Scope running (sweep);
        }
        EXPECT_FALSE (sweep.mayStart()) << "spent for this turn";
        EXPECT_TRUE (relayout.mayStart()) << "each kind of work has its own budget";

        {
            const MessageLoopTurn::Turn inner;
            EXPECT_TRUE (sweep.mayStart()) << "a turn begun inside another is a turn of its own";
            const MessageLoopTurn::Scope running (sweep);
        }
        EXPECT_FALSE (sweep.mayStart()) << "what the inner turn spent stays spent for the rest of the outer one";
    }
    EXPECT_TRUE (sweep.mayStart()) << "no turn open once every turn has ended";

    // An end without its begin leaves no turn open.
    MessageLoopTurn::end();
    {
        const MessageLoopTurn::Scope running (sweep);
    }
    EXPECT_TRUE (sweep.mayStart());
}
} // namespace
} // namespace message_loop_turn_test
