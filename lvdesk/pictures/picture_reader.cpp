/*
 * Picks a format by the file's path, opens the file and leaves the decoding to that format's
 * functions. Callers first ask GetImageInfo or GetImageSize, create an image from the answer and
 * then have ReadImage or ScaleImageToDIB fill it. Those two share Read and differ only in the
 * scaling they request. No state is kept between calls: each opens the file anew, so it may have
 * changed in between.
 */
#include "lvdesk/pictures/picture_reader.h"

#include "lvdesk/base/debug_log.h"
#include "lvdesk/base/log_names.h"
#include "lvdesk/pictures/formats/format.h"

namespace {

bool Read(const char* path, const ReadRequest& request)
{
    const PictureFormat* format = FindPictureFormat(path);
    if (!format)
        return false;
    const InputFile file{path};
    BufferedInput input{file};
    if (file && format->read(input, request))
        return true;
    const std::string reader = request.scaling == Scaling::None ? Format("Read%sImage", format->name)
                                                                : Format(kLogScaleImage, format->name);
    // A file that did not open and one that did not decode both return false; only the log tells
    // them apart.
    AuxDebugPrint("%s failed in %s\n", file ? "read" : "open", reader.c_str());
    return false;
}

} // namespace

std::optional<BITMAPINFOHEADER> GetImageInfo(const char* path, PictureFault* fault)
{
    PictureFault unused;
    PictureFault& why = fault ? *fault : unused;
    // Set first, so that each early return below reports it unless a more exact reason replaces
    // it.
    why = PictureFault::Unreadable;
    const PictureFormat* format = FindPictureFormat(path);
    if (!format || !FileExists(path))
        return std::nullopt;

    // A picture that cannot be read is told of by whoever brought it in, once for all the elements that
    // show it: a box here would come up for each of them, and at every repaint.
    const InputFile file{path};
    if (format == &kBmpFormat && file.Size() < kBmpHeadersBytes) {
        AuxDebugPrint("%s failed in GetBMPImageInfo\n", file ? "Read" : "Open");
        return std::nullopt;
    }
    BufferedInput input{file};
    const auto info = format->describe(input);
    if (!info) {
        AuxDebugPrint("%s failed in Get%sImageInfo\n", file ? "read" : "Open", format->name);
        // Running out of memory must not be reported as Unreadable, or a sound file would be taken
        // for a damaged one.
        if (input.RanOutOfMemory())
            why = PictureFault::NoMemory;
        return std::nullopt;
    }
    // Checked here too, so that no caller allocates for a picture that reading would refuse.
    if (IsTooLargeToRead({info->biWidth, info->biHeight})) {
        AuxDebugPrint("Get%sImageInfo: %d x %d pixels are more than can be held\n", format->name,
                      int{info->biWidth}, int{info->biHeight});
        why = PictureFault::TooLarge;
        return std::nullopt;
    }
    why = PictureFault::None;
    return info;
}

std::optional<SIZE> GetImageSize(const char* path, PictureFault* fault)
{
    const auto info = GetImageInfo(path, fault);
    if (!info)
        return std::nullopt;
    return SIZE{info->biWidth, info->biHeight};
}

bool ReadImage(const char* path, ImageDIB& image, const RECT* crop)
{
    return Read(path, {image, crop, Scaling::None});
}

bool ScaleImageToDIB(const char* path, ImageDIB& image, const RECT* crop)
{
    return Read(path, {image, crop, Scaling::ToImageSize});
}
