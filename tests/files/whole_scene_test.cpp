// Scenes kept as files beside this test: each is opened, rendered and compared with its reference picture,
// then saved again and compared with its own bytes. Between them they hold every element type and fill, soft
// shadows of both kinds, groups, texts and pictures; the DOS scene goes through the importer instead.
#include "lvdesk/files/dos_import.h"
#include "lvdesk/files/scene_file.h"
#include "lvdesk/print/picture_render.h"
#include "lvdesk/scene/element.h"
#include "lvdesk/scene/update.h"
#include "tests/support/host.h"
#include "tests/support/picture.h"
#include "tests/support/test_scene.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

constexpr SIZE kPicture{660, 510};
const std::string kFolder = "tests/scenes/";

// Copies a stored file into the test's own folder, where saving cannot touch the original.
std::string Fetch(const std::string& name)
{
    PutFile(name, FileBytes(SourceFile(kFolder + name)));
    return name;
}

Picture Rendered(TestScene& scene)
{
    SetViewMapping(scene);
    UpdateAllGE(scene);
    EXPECT_TRUE(ForegroundImagePrint({.owner = scene,
                                      .imageName = "picture.tga",
                                      .outputBitmap = {0, 0, kPicture.cx - 1, kPicture.cy - 1},
                                      .bitsPerPixel = 24},
                                     false));
    return LoadPicture("picture.tga");
}

// On a difference, leaves the saved file among the artifacts.
testing::AssertionResult SameBytes(const std::string& saved, const std::string& original)
{
    const std::vector<uint8_t> bytes = FileBytes(saved);
    if (bytes == FileBytes(original))
        return testing::AssertionSuccess();
    const std::string kept = ArtifactFile(saved);
    PutFile(kept, bytes);
    return testing::AssertionFailure() << "saved differently from " << original << "; see " << HostPath(kept);
}

// A folder of a given name that is the current directory for the object's life.
class FixedFolder : Pinned {
public:
    explicit FixedFolder(std::string path) : path_{std::move(path)}
    {
        fs::remove_all(path_);
        fs::create_directory(path_);
        fs::current_path(path_);
    }
    ~FixedFolder()
    {
        std::error_code ignored;
        fs::current_path(previous_, ignored);
        fs::remove_all(path_, ignored);
    }

private:
    fs::path previous_ = fs::current_path();
    std::string path_;
};

class StoredScene : public testing::TestWithParam<const char*> {};

} // namespace

TEST_P(StoredScene, OpensRendersAndSavesAsItWasStored)
{
    const std::string name = GetParam();
    Fetch("landscape.bmp");
    const std::string path = Fetch(name + ".WSC");

    TestScene scene;
    // A file keeps the serial numbers of its writer, and these files were written by a program just started.
    ResetGESerials();
    ASSERT_EQ(ReadSceneFile(scene, path.c_str(), StopPolling::Off), Outcome::Done);
    EXPECT_TRUE(MatchesReference(Rendered(scene), kFolder + name + ".png", {.levels = 8}));

    const std::string again = name + ".AGAIN.WSC";
    ASSERT_TRUE(WriteSceneFile(scene, again.c_str()));
    EXPECT_TRUE(SameBytes(again, path));
}

INSTANTIATE_TEST_SUITE_P(, StoredScene, testing::Values("SHAPES", "TEXT", "PICTURES", "SHADOWS"),
                         [](const auto& scene) { return std::string{scene.param}; });

TEST(StoredDosScene, ImportsRendersAndSavesAsBefore)
{
    // The import stores where it found the picture, so the folder must be the same in every run.
    const FixedFolder folder{"C:\\OLDDAYS"};
    Fetch("PHOTO.BMP");
    const std::string path = Fetch("OLDDAYS.SCN");

    TestScene scene;
    ResetGESerials();
    ASSERT_TRUE(ImportDOSZELScene(scene, path, "", [](const std::string&) { return "Arial"; }));
    EXPECT_TRUE(MatchesReference(Rendered(scene), kFolder + "OLDDAYS.png", {.levels = 8}));

    ASSERT_TRUE(WriteSceneFile(scene, "OLDDAYS.WSC"));
    const std::string expected = SourceFile(kFolder + "OLDDAYS.WSC");
    if (std::getenv("LUMIVANE_UPDATE_REFERENCES"))
        PutFile(expected, FileBytes("OLDDAYS.WSC"));
    EXPECT_TRUE(SameBytes("OLDDAYS.WSC", expected));
}
