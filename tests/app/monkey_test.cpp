// For a long run, set LUMIVANE_MONKEY_SEED, LUMIVANE_MONKEY_EVENTS and LUMIVANE_TEST_SECONDS.
#include "tests/app/monkey.h"

namespace {

constexpr int kEventsPerRound = 500;

// What may outlive the documents: the renderer's buffers, the guide paths and the last picture chosen.
constexpr int kKeptHandles = 8;
constexpr int kKeptBlocks = 16;
// The system's font and glyph caches fill up too.
constexpr size_t kKeptHeapBytes = 24 << 20;

void SaveChequeredPicture(const std::string& name)
{
    Picture picture{48, 32};
    for (int i = 0; i < picture.width * picture.height; ++i)
        picture.pixels.push_back(i / 8 % 2 ? RGB(250, 200, 40) : RGB(20, 60, i % 256));
    SavePicture(picture, name);
}

void ExpectNoGrowth(const Usage& now, const Usage& start)
{
    EXPECT_TRUE(now.heapsIntact);
    EXPECT_LE(now.handles, start.handles + kKeptHandles);
    EXPECT_LE(now.blocks, start.blocks + kKeptBlocks);
    EXPECT_LE(now.heapBytes, start.heapBytes + kKeptHeapBytes);
}

void RunMonkey(int seed, int events, bool posting)
{
    SaveChequeredPicture("given.bmp");
    Program app;
    Monkey monkey{app, static_cast<unsigned>(seed)};
    if (posting)
        monkey.PostCommandsAtRandom();
    monkey.TidyUp();
    const Usage start = app.ReadUsage();

    try {
        while (monkey.Events() < events && !testing::Test::HasFailure()) {
            for (const int end = monkey.Events() + kEventsPerRound; monkey.Events() < end;)
                monkey.Act();
            monkey.TidyUp();
            const Usage now = app.ReadUsage();
            std::printf("seed %d, %d events: %d handles, %d blocks, %zu KB\n", seed, monkey.Events(),
                        now.handles, now.blocks, now.heapBytes >> 10);
            std::fflush(stdout);
            ExpectNoGrowth(now, start);
        }
    } catch (const std::exception& error) {
        ADD_FAILURE() << error.what() << "\nSeed " << seed << ", last events:\n" << monkey.LastEvents();
    }
    std::printf("%s\n", monkey.Tally().c_str());
}

} // namespace

TEST(Monkey, CannotBreakTheProgram)
{
    RunMonkey(Setting("LUMIVANE_MONKEY_SEED", 1), Setting("LUMIVANE_MONKEY_EVENTS", 1000), false);
}

// Other programs post commands at any moment, also while a dialog or a tool holds the program.
class PostingMonkey : public testing::TestWithParam<int> {};

TEST_P(PostingMonkey, CannotBreakTheProgram)
{
    RunMonkey(Setting("LUMIVANE_MONKEY_SEED", GetParam()), Setting("LUMIVANE_MONKEY_EVENTS", 1500), true);
}

INSTANTIATE_TEST_SUITE_P(Seeds, PostingMonkey, testing::Values(11, 12, 13));
