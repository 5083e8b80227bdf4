/*
 * Checks the order in which dialogs are queued, shown and answered. show() only queues; pump()
 * brings up the oldest dialog if none is waiting for an answer; answer() takes a button's index,
 * closes the dialog and runs that button's callback. The fixture's buttons add their labels to one
 * shared list, so a test can read which callbacks ran and in what order.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/dialogs.hpp"

namespace {

class DialogsTest : public ::testing::Test {
protected:
    std::vector<plat::DialogButton> buttons(std::initializer_list<const char*> labels) {
        std::vector<plat::DialogButton> out;
        // The callback keeps the bare label pointer, so a label must outlive its dialog, as string
        // literals do.
        for (const char* l : labels) out.push_back({l, [this, l] { pressed.push_back(l); }});
        return out;
    }
    plat::Dialogs dialogs;
    std::vector<std::string> pressed;
};

TEST_F(DialogsTest, PendingAfterPumpUntilAnswered) {
    dialogs.show("Delete list?", "This cannot be undone.", buttons({"Delete", "Keep", "Cancel"}),
                 plat::DialogKind::Warning);
    EXPECT_FALSE(dialogs.has_pending()) << "shown only from pump()";

    dialogs.pump();
    ASSERT_TRUE(dialogs.has_pending());
    const plat::DialogInfo info = *dialogs.pending();
    EXPECT_EQ(info.title, "Delete list?");
    EXPECT_EQ(info.message, "This cannot be undone.");
    EXPECT_EQ(info.buttons, (std::vector<std::string>{"Delete", "Keep", "Cancel"}));
    EXPECT_EQ(info.kind, plat::DialogKind::Warning);

    // Three buttons have the indices 0 to 2, so 3 is the first one out of range: the dialog stays
    // up and no callback runs.
    EXPECT_FALSE(dialogs.answer(3));
    EXPECT_TRUE(dialogs.has_pending());
    EXPECT_TRUE(pressed.empty());

    EXPECT_TRUE(dialogs.answer(1));
    EXPECT_EQ(pressed, std::vector<std::string>{"Keep"});
    EXPECT_FALSE(dialogs.has_pending());
    EXPECT_FALSE(dialogs.answer(0));
}

TEST_F(DialogsTest, OneAtATimeAndCallbacksQueueRatherThanShow) {
    dialogs.show("First", "", {{"OK", [this] {
                                    pressed.push_back("first");
                                    dialogs.show("From callback", "", buttons({"Fine"}));
                                    // The answered dialog is already closed while its callback
                                    // runs, and the new one waits for a later pump().
                                    EXPECT_FALSE(dialogs.has_pending());
                                }}});
    dialogs.show("Second", "", buttons({"Yes", "No"}));

    dialogs.pump();
    EXPECT_EQ(dialogs.pending()->title, "First");
    dialogs.pump();  // still waiting for an answer: nothing new shows
    EXPECT_EQ(dialogs.pending()->title, "First");

    dialogs.answer(0);
    EXPECT_FALSE(dialogs.has_pending());
    // These are "Second" and then "From callback": a dialog shown by a callback goes behind those
    // already queued.
    EXPECT_EQ(dialogs.queued(), 2u);

    dialogs.pump();
    EXPECT_EQ(dialogs.pending()->title, "Second");
    dialogs.answer(1);
    dialogs.pump();
    EXPECT_EQ(dialogs.pending()->title, "From callback");
    dialogs.answer(0);
    EXPECT_EQ(pressed, (std::vector<std::string>{"first", "No", "Fine"}));
}

TEST_F(DialogsTest, ButtonWithoutCallbackStillCloses) {
    dialogs.show("Note", "Saved.", {{"OK", nullptr}});
    dialogs.pump();
    EXPECT_TRUE(dialogs.answer(0));
    EXPECT_FALSE(dialogs.has_pending());
}

TEST_F(DialogsTest, RefusesZeroOrMoreThanThreeButtons) {
    EXPECT_THROW(dialogs.show("t", "m", {}), std::invalid_argument);
    EXPECT_THROW(dialogs.show("t", "m", buttons({"a", "b", "c", "d"})), std::invalid_argument);
    // A refused dialog must leave nothing behind in the queue.
    EXPECT_EQ(dialogs.queued(), 0u);
}

}  // namespace
