#pragma once
// The game's numbers, written once. The game, the computer's search, the
// dictionary builder (tools/dicobuild.cpp) and the build (CMake reads this
// file) all take them from here: keep each as "constexpr int kName = value;"
// on a line of its own, which is what CMake looks for.

// The letter tiles of the board, and so the longest word.
constexpr int kTiles = 8;
// The shortest word: the claim's first length and the smallest dictionary.
constexpr int kShortestWord = 3;
// The round's countdown, in seconds.
constexpr int kRoundSeconds = 30;
// A letter's draw: the frames that roll through its tile, and the pause after
// each, in milliseconds.
constexpr int kDrawFrames = 30;
constexpr int kFramePause = 9;
