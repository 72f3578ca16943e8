#include "lvdesk/base/messages.h"

#include "lvdesk/base/app.h"

namespace {

constexpr UINT kNotice = MB_ICONINFORMATION | MB_OK;
constexpr UINT kWarning = MB_ICONEXCLAMATION | MB_OK;
constexpr UINT kQuestion = MB_ICONQUESTION | MB_YESNO;
constexpr UINT kStop = MB_ICONSTOP | MB_OK;
// Until such a box is answered, no window of the program takes input: it comes in the midst of a change.
constexpr UINT kTaskNotice = kNotice | MB_TASKMODAL;
constexpr UINT kTaskWarning = kWarning | MB_TASKMODAL;

enum TitleString : UINT {
    kRenderingTitle = 701,
    kDebugTitle = 702,
    kLayerTitle = 801,
    kFileTitle = 802,
    kDirectoryTitle = 803,
    kDiskTitle = 804,
    kLightingTitle = 805,
    kUndoTitle = 806,
    kQueueTitle = 807,
    kImageUseTitle = 808,
    kPrinterTitle = 809,
    kIllegalOperationTitle = 810,
    kOperationFailedTitle = 811,
    kProgramTitle = 812,
    kMissingFileTitle = 813,
    kMemoryTitle = 901,
    kClassTitle = 902,
    kSignonTitle = 903,
    kFontTitle = 904,
};

struct MessageRow {
    MessageId id;
    UINT style;
    UINT textString;
    TitleString titleString;
};

constexpr MessageRow kMessages[] = {
    {MSG_ACTIVE_LAYER_ALWAYS_ON, kNotice, 601, kLayerTitle},
    {MSG_HIDDEN_LAYER_NOT_EDITABLE, kNotice, 602, kLayerTitle},
    {MSG_INVALID_FILE_NAME, kWarning, 603, kFileTitle},
    {MSG_OVERWRITE_FILE, kQuestion, 604, kFileTitle},
    {MSG_NAME_IS_SPECIAL, kWarning, 605, kFileTitle},
    {MSG_FILE_READ_ONLY, kWarning, 606, kFileTitle},
    {MSG_FILE_NOT_FOUND, kWarning, 607, kFileTitle},
    {MSG_FILE_IS_SPECIAL, kWarning, 608, kFileTitle},
    {MSG_INVALID_DIRECTORY, kWarning, 609, kDirectoryTitle},
    {MSG_DRIVE_TOO_SMALL, kStop, 610, kDiskTitle},
    {MSG_DRIVE_MAYBE_TOO_SMALL, kNotice, 611, kDiskTitle},
    {MSG_NO_ACTIVE_LIGHTS, kQuestion, 612, kLightingTitle},
    {MSG_QUEUE_REMOVE_IMAGES, kQuestion, 616, kQueueTitle},
    {MSG_QUEUE_REMOVE_ALL, kQuestion, 617, kQueueTitle},
    {MSG_QUEUE_ENTER_ENTRIES, kQuestion, 618, kQueueTitle},
    {MSG_QUEUE_DUPLICATE_TARGETS, kQuestion, 619, kQueueTitle},
    {MSG_OVERWRITE_IMAGES, kQuestion, 620, kFileTitle},
    {MSG_RENAME_INTERMEDIATES, kQuestion, 621, kFileTitle},
    {MSG_QUEUE_FULL, kWarning, 622, kQueueTitle},
    {MSG_USE_REDUCED_IMAGE, kQuestion, 623, kImageUseTitle},
    {MSG_SAVE_REDUCED_IMAGE, kQuestion, 624, kImageUseTitle},
    {MSG_DISK_IS_CD_ROM, kWarning, 625, kDiskTitle},
    {MSG_CANNOT_UNDO, kQuestion, 613, kUndoTitle},
    {MSG_OUT_OF_MEMORY, kWarning, 614, kMemoryTitle},
    {MSG_CLASS_NOT_REGISTERED, kWarning, 615, kClassTitle},
    {MSG_INVALID_IMAGE, kWarning, 626, kImageUseTitle},
    {MSG_NO_MEMORY_TO_PRINT, kWarning, 627, kMemoryTitle},
    {MSG_INVALID_SCENE_SIGNATURE, kWarning, 628, kSignonTitle},
    {MSG_RENDER_COMPLETED, kWarning, 629, kRenderingTitle},
    {MSG_FILE_MISSING, kWarning, 630, kFileTitle},
    {MSG_SCENE_UNREADABLE, kWarning, 631, kFileTitle},
    {MSG_IMAGE_UNREADABLE, kWarning, 632, kFileTitle},
    {MSG_OBJECT_UNREADABLE, kWarning, 633, kFileTitle},
    {MSG_SCENE_UNWRITABLE, kWarning, 634, kFileTitle},
    {MSG_IMAGE_UNWRITABLE, kWarning, 635, kFileTitle},
    {MSG_IMPORT_FAILED, kWarning, 636, kFileTitle},
    {MSG_NO_TWAIN, kWarning, 637, kFileTitle},
    {MSG_HELP_FAILED, kWarning, 638, kFileTitle},
    {MSG_QUEUE_ACTIVE, kWarning, 639, kQueueTitle},
    {MSG_DEBUG, kWarning, 640, kDebugTitle},
    {MSG_FILE_UNWRITABLE, kWarning, 641, kFileTitle},
    {MSG_NO_PRINTER, kWarning, 642, kPrinterTitle},
    {MSG_FILES_MISSING, kWarning, 643, kFileTitle},
    // Task-modal, since it comes up where no window is at hand to own it.
    {MSG_BAD_FONT, kTaskWarning, 644, kFontTitle},
    {MSG_NO_OUTLINE_TO_COMBINE, kTaskWarning, 645, kIllegalOperationTitle},
    {MSG_PASTE_FAILED, kTaskWarning, 646, kOperationFailedTitle},
    {MSG_TOO_MANY_DOCUMENTS, kWarning, 647, kProgramTitle},
    {MSG_PICTURE_MISSING, kTaskNotice, 648, kMissingFileTitle},
    {MSG_INVALID_IMAGES, kWarning, 649, kImageUseTitle},
};

constexpr size_t kMaxTextLength = 251;

// File names end up here, so they are inserted as they are and never read as a format.
std::string WithArguments(std::string text, std::initializer_list<std::string_view> arguments)
{
    constexpr std::string_view kPlaceholder = "%s";
    size_t at = 0;
    for (const std::string_view argument : arguments) {
        at = text.find(kPlaceholder, at);
        if (at == text.npos)
            break;
        text.replace(at, kPlaceholder.size(), argument);
        at += argument.size();
    }
    return text;
}

std::string MessageText(const MessageRow& row, std::string_view first, std::string_view second)
{
    std::string text = LoadText(row.textString);
    if (text.empty())
        text = (first.empty() ? "" : "'%s'\n") + Format("%u - Undefined Message", row.textString);
    return WithArguments(text, {first, second}).substr(0, kMaxTextLength);
}

std::string MessageTitle(const MessageRow& row)
{
    const std::string title = LoadText(row.titleString);
    return title.empty() ? Format("%u - Undefined Title", row.titleString) : title;
}

} // namespace

bool ShowMessageBox(HWND owner, MessageId id, std::string_view first, std::string_view second)
{
    const MessageRow* row = std::ranges::find(kMessages, id, &MessageRow::id);
    if (row == std::end(kMessages))
        return false;
    const int answer = MessageBoxA(QuestionOwner(owner), MessageText(*row, first, second).c_str(),
                                   MessageTitle(*row).c_str(), row->style);
    return answer == IDOK || answer == IDYES;
}

bool ShowDebugMessage(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const std::string text = FormatList(format, arguments);
    va_end(arguments);
    return ShowMessageBox(gApp.frame, MSG_DEBUG, text);
}
