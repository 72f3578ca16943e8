// Proving that operations can be undone: snapshots of a scene, a check of its links, and a random walk.
// To put an operation to the test, run it among the basic ones:
//
//     std::vector<SceneOperation> operations = BasicSceneOperations();
//     operations.push_back({"Align", [](TestScene& scene, Dice& dice) { ... }});
//     RunRandomUndoTest(operations);
#pragma once

#include "tests/support/test_scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

// One line for each live element, bottom first, with all that the user can change about it but its selection.
std::vector<std::string> SnapshotScene(HDC dc);

// Checks the list, the groups and the selection against each other.
testing::AssertionResult LinksAreSound(HDC dc);

// Runs the operation and expects that it changes the scene in one step of that name, which Undo takes back
// and Redo brings back exactly.
void ExpectOneUndoStep(HDC dc, const char* stepName, const std::function<void()>& operation);

// The same numbers for the same seed with every standard library.
class Dice {
public:
    explicit Dice(unsigned seed) : engine_{seed} {}

    // Both ends are possible.
    int Between(int low, int high) { return low + static_cast<int>(engine_() % (high - low + 1)); }
    bool OneIn(int chances) { return Between(1, chances) == 1; }
    // Well inside the page.
    POINT Point(HDC dc);
    // A top-level element that can be picked; null when there is none.
    GE* Element(HDC dc);
    // Replaces the selection by up to that many such elements and answers it.
    std::vector<GE*> Select(HDC dc, int most);

private:
    std::mt19937 engine_;
};

// Opens its own undo step and makes one step, or none when the scene does not suit it.
struct SceneOperation {
    const char* name;
    std::function<void(TestScene&, Dice&)> run;
};

// Creating, deleting, copying, grouping, ungrouping, reordering, and changes of every kind of saved value.
std::vector<SceneOperation> BasicSceneOperations();

// For each seed, mixes the operations at random with Undo, Redo, window resizes and changes of the undo
// levels. Expects every Undo and Redo to give a scene that was passed through, the links to stay sound, and
// no deleted element to outlive the history.
void RunRandomUndoTest(const std::vector<SceneOperation>& operations, int seeds = 5, int steps = 200);
