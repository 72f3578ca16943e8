#include "lvdesk/pictures/image_dib.h"
#include "lvdesk/scene/registry.h"
#include "lvdesk/shell/image_window.h"
#include "lvdesk/shell/saving.h"
#include "tests/support/faults.h"
#include "tests/support/message_boxes.h"
#include "tests/support/picture.h"

namespace {

class ImageDocument : public testing::Test {
protected:
    ~ImageDocument() override { DestroyImageWindowRecord(key); }

    const LeakCheck leaks;
    const Canvas key{1, 1};
    ImageWindowRecord& image = *CreateImageWindowRecord(key);
};

TEST_F(ImageDocument, AReducedPictureIsNotSavedWithoutAWarning)
{
    image.fullSize = FALSE;
    image.modified = TRUE;
    const MessageBoxes boxes{IDNO};
    EXPECT_FALSE(SaveDocument(key));
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{
                                 "This image is smaller than the original.\nDo you really want to Save?"});
    EXPECT_TRUE(image.modified);
}

TEST_F(ImageDocument, UndoBringsTheOldPictureBackOnceAndItCountsAsAChange)
{
    image.undoDib = CreateImageDIB({30, 20}).release();
    UndoImage(key);
    UndoImage(key);
    EXPECT_EQ(image.dib->Size(), (SIZE{30, 20}));
    EXPECT_EQ(image.crop, (RECT{0, 0, 29, 19}));
    EXPECT_TRUE(image.modified);
}

} // namespace
