// Every test program runs with the real application object, so that errors
// escaping handlers reach the default error handler as in the game.
#include <gtest/gtest.h>

#include "platform/Forms.h"

int main(int argc, char** argv) {
    InitApplication(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
