/*
 * Runs the dialogs that settle where a picture goes, in which style and at what size. One form
 * serves three roles, told apart by the job's flags, and a second form serves intermediate files.
 * Both work on a copy: the rows change the draft, the lines on size and status are worked out from
 * it afterwards, and the caller's data is replaced only after OK. TargetOf and SetTarget carry the
 * path, bits and compression between a job and the file dialog.
 */
#include "lvdesk/dialogs/print/print_file.h"

#include "common/guards.h"
#include "common/path.h"
#include "common/text.h"
#include "common/window.h"
#include "lvdesk/base/messages.h"
#include "lvdesk/dialogs/file/file_styles.h"
#include "lvdesk/dialogs/kit/form.h"
#include "lvdesk/dialogs/print/print_file_ids.h"
#include "lvdesk/pictures/file_type.h"
#include "lvdesk/print/output_size.h"

namespace {

constexpr int kFullSize = 100; // percent

// What all three roles share until the program ends. It is no part of a job, so Cancel does not take it back.
struct SharedChoices {
    bool toneWhenDone = true;
    int queuePixelWidth = 2048;
} gShared;

struct Role {
    const char* dialog;
    const char* browseTitle;
    SaveLayout layout;
};

// The order decides when several flags are set: setup wins over a queue entry, and a job with
// neither is a plain Save Image.
Role RoleOf(const PrintJob& job)
{
    if (job.flags & FROM_IMAGE_SETUP)
        return {"IMAGESETUP", "Image Setup File", SaveLayout::FolderOnly};
    if (job.flags & FROM_QUEUE_ENTRY)
        return {"TARGETIMAGE", "Target Image File", SaveLayout::WithName};
    return {"PRINTFILE", "Save Image", SaveLayout::WithName};
}

struct TargetDraft {
    PrintJob job;
    PictureLimits limits;
    SIZE pixels; // as chosen for a page in pixels

    bool InPixels() const { return job.iUnits == UNIT_PIXELS; }
    // For a page in pixels the user's choice counts; for the others the size follows from page and
    // resolution, and `pixels` is ignored.
    SIZE Size() const { return InPixels() ? pixels : GetOutputBitmapSize(job.pPage, job.iUnits, job.iDPI); }

    // Each side is clamped by itself, so callers pass a pair that already has the page's
    // proportions.
    void SetPixels(SIZE wanted)
    {
        pixels = {std::clamp(wanted.cx, limits.least.cx, limits.most.cx),
                  std::clamp(wanted.cy, limits.least.cy, limits.most.cy)};
    }
};

std::string BytesLine(const TargetDraft& draft)
{
    if (!IsPictureType(GetFileTypeCode(draft.job.imageName)))
        return "No Print File Active";
    const SIZE size = draft.Size();
    // Before compression, hence the "(Max)". A picture of 1024 by 768 at 24 bits takes 1024 * 768
    // * 3 = 2,359,296 bytes; the product is taken in 64 bits so that large pictures do not
    // overflow.
    return "Size: " + FormatThousands(int64_t{size.cx} * size.cy * (draft.job.bitsPerPixel / 8)) +
           (draft.job.bCompress ? " (Max)" : "");
}

std::string StatusLine(const std::string& path)
{
    if (path.empty())
        return {};
    switch (CheckFileName(path.c_str())) {
    case FILECHECK_OK: return "Status: New";
    case FILECHECK_EXISTS: return "Status: Already Exists";
    case FILECHECK_READ_ONLY: return "Status: Read Only";
    case FILECHECK_UNWRITABLE: return "Status: Can not be Written";
    default: return "Status: ";
    }
}

std::string PageSideText(int side, PageUnit unit)
{
    // Pages are kept in the file's units, so the side is divided by how many of them make one page
    // unit. Inches keep two decimals, other units are rounded to whole numbers.
    const double length = static_cast<double>(side) / FileUnitsPer(unit);
    return unit == UNIT_INCHES ? Format("%.2f", length) : FormatThousands(RoundToNearest(length));
}

void ShrinkToText(HWND dialog, int id)
{
    const HWND label = GetDlgItem(dialog, id);
    const WindowDC dc = BorrowDC(label);
    // A fresh DC does not have the label's font, and measuring without it would give the wrong
    // width. Declared after the DC, so that the old font is selected again before the DC is
    // released.
    const Selected font{dc.Get(), reinterpret_cast<HFONT>(SendMessageA(label, WM_GETFONT, 0, 0))};
    RECT text{};
    DrawTextA(dc.Get(), WindowText(label).c_str(), -1, &text, DT_CALCRECT | DT_SINGLELINE);
    SetWindowPos(label, nullptr, 0, 0, text.right + 1, Height(ControlRect(label)),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// "File Size: 11.00 x 8.50 Inches", closed up so that it reads as one line.
void ShowPageSize(HWND dialog, const PrintJob& job)
{
    SetDlgItemTextA(dialog, IDC_TARGET_PAGE_WIDTH, PageSideText(job.pPage.cx, job.iUnits).c_str());
    SetDlgItemTextA(dialog, IDC_TARGET_PAGE_HEIGHT, PageSideText(job.pPage.cy, job.iUnits).c_str());
    const struct {
        int id;
        int gapAfter; // pixels
    } row[] = {{IDC_TARGET_SIZE_LABEL, 10},
               {IDC_TARGET_PAGE_WIDTH, 7},
               {IDC_TARGET_BY, 7},
               {IDC_TARGET_PAGE_HEIGHT, 7},
               {IDC_TARGET_UNIT, 0}};
    // Each label is shrunk before the next is placed, since the next one's position depends on its
    // new right edge. The texts must be set by then. The last label is moved but keeps its width.
    for (size_t next = 1; next < std::size(row); ++next) {
        ShrinkToText(dialog, row[next - 1].id);
        AlignItemsHorz(dialog, row[next - 1].id, row[next].id, row[next - 1].gapAfter);
    }
}

// The folder, the style and the button that changes both. True when the user has.
bool TargetRows(Form& form, PictureTarget& target, const char* browseTitle, SaveLayout layout)
{
    form.DirectoryLabel(IDC_TARGET_FOLDER, ToUpper(target.path));
    form.Label(IDC_TARGET_STYLE, GetFileStyleName(target.path, target.bits, target.compressed));
    return form.Button(IDC_TARGET_BROWSE) && SaveImageFileDialog(form.Window(), browseTitle, target, layout);
}

void SizeRows(Form& form, TargetDraft& draft)
{
    const auto& [least, most, mostDpi] = draft.limits;
    // Editing one side recomputes the other from the page: at 4 to 3, a width of 800 gives a
    // height of 600. SetPixels then holds both within the limits.
    if (form.Number(IDC_TARGET_WIDTH, draft.pixels.cx, Thousands(least.cx, most.cx)))
        draft.SetPixels(SizeForWidth(draft.job.pPage, draft.pixels.cx));
    if (form.Number(IDC_TARGET_HEIGHT, draft.pixels.cy, Thousands(least.cy, most.cy)))
        draft.SetPixels(SizeForHeight(draft.job.pPage, draft.pixels.cy));
    form.Number(IDC_TARGET_DPI, draft.job.iDPI, Thousands(kLeastDpi, mostDpi));
    // Edited in the shared choices directly, not in the draft.
    form.Number(IDC_SETUP_PIXEL_WIDTH, gShared.queuePixelWidth,
                Thousands(kLeastPictureSide, kMostPictureSide));
    form.UnitLabel(IDC_TARGET_UNIT, draft.job.iUnits);

    form.Show({IDC_TARGET_WIDTH, IDC_TARGET_HEIGHT}, draft.InPixels());
    form.Show({IDC_TARGET_PAGE_WIDTH, IDC_TARGET_PAGE_HEIGHT, IDC_TARGET_DPI_LABEL, IDC_TARGET_DPI},
              !draft.InPixels());
    // Once is enough, since no row changes the page while the dialog is open.
    if (form.Opening() && !draft.InPixels() && !(draft.job.flags & FROM_IMAGE_SETUP))
        ShowPageSize(form.Window(), draft.job);
}

// The queue asks about all its targets at once, when it is started.
bool MayWrite(HWND dialog, const PrintJob& job)
{
    return !(job.flags & FROM_MENU) || MayWriteFile(dialog, job.imageName, ToUpper(job.imageName));
}

void TargetForm(Form& form, TargetDraft& draft)
{
    PrintJob& job = draft.job;
    const Role role = RoleOf(job);
    // `target` is a copy that goes back into the job only when the user has confirmed a change.
    // This comes first, so that the name, size and status below describe the new target.
    if (PictureTarget target = TargetOf(job); TargetRows(form, target, role.browseTitle, role.layout))
        SetTarget(job, target);
    form.Label(IDC_TARGET_NAME, ToUpper(FileNameOf(job.imageName)));
    SizeRows(form, draft);
    form.Label(IDC_TARGET_BYTES, BytesLine(draft));
    form.Label(IDC_TARGET_STATUS, StatusLine(job.imageName));
    form.Check(IDC_TONE_WHEN_DONE, gShared.toneWhenDone);
    form.Note(IDC_SETUP_NOTE_FIRST, IDC_SETUP_NOTE_LAST);

    // Until a picture type is chosen there is nothing to write, so OK is greyed and also tested
    // below. MayWrite stands last there because it may put a question to the user.
    const bool hasTarget = IsPictureType(GetFileTypeCode(job.imageName));
    form.Enable({IDOK, IDC_TONE_WHEN_DONE, IDC_TARGET_WIDTH, IDC_TARGET_HEIGHT, IDC_TARGET_DPI}, hasTarget);
    if (form.Button(IDOK) && hasTarget && MayWrite(form.Window(), job))
        form.End(IDOK);
}

void IntermediateForm(Form& form, IntermediateFileInfo& info)
{
    form.Radios(IDC_INTERMEDIATE_ROUGH, info.percent, {10, 25, 50, kFullSize});
    TargetRows(form, info.target, "Intermediate Files File", SaveLayout::FolderOnly);
    form.Check(IDC_INTERMEDIATE_KEEP, info.keep);
    form.Show({IDC_INTERMEDIATE_KEEP}, info.offerKeep);
}

} // namespace

bool EditPrintTarget(HWND owner, PrintJob& job)
{
    TargetDraft draft{job, PictureLimitsOf(job.pPage), {}};
    // Filled in for every page, though Size reads it only for those in pixels.
    draft.SetPixels(GetOutputBitmapSize(job.pPage, UNIT_PIXELS, job.iDPI));
    // The highest resolution depends on the page, so one that came with the job may be too high
    // for it.
    if (!draft.InPixels())
        draft.job.iDPI = std::clamp(job.iDPI, kLeastDpi, draft.limits.mostDpi);
    if (RunDialog(RoleOf(job).dialog, owner, TargetForm, draft) != IDOK)
        return false;

    job = draft.job;
    // After the assignment, which would otherwise overwrite the size with the draft's old one.
    job.SetPictureSize(draft.Size());
    job.toneWhenDone = gShared.toneWhenDone;
    // A picture is always rendered in the foreground; a queue file may say otherwise.
    job.bBackgroundrender = false;
    return true;
}

int GetQueuePixelWidth()
{
    return gShared.queuePixelWidth;
}

PictureTarget TargetOf(const PrintJob& job)
{
    return {job.imageName, job.bitsPerPixel, job.bCompress};
}

void SetTarget(PrintJob& job, const PictureTarget& target)
{
    job.imageName = target.path;
    job.bitsPerPixel = target.bits;
    job.bCompress = target.compressed;
}

PictureTarget DefaultFolderTarget()
{
    // The file name is a mere placeholder: the folder is what counts, and the extension leads to
    // the row of the type below.
    PictureTarget target{JoinPath(GetFileFolder(FileFolder::PictureSave), "dummy." + GetPictureExtension())};
    // Compressed where the type has such a style; BMP and TIFF files would show none at all.
    const FileStyleEntry* row = FindFileTypeRow(GetFileTypeCode(target.path));
    // Without a row for the type the target stays uncompressed; a negative index means that no
    // compressed style exists at these bits.
    target.compressed = row && FindFileStyle(*row, target.bits, true) >= 0;
    return target;
}

bool EditIntermediateFiles(HWND owner, IntermediateFileInfo& info)
{
    // A copy, so that Cancel also undoes the correction of the percentage below, where 33, say,
    // becomes 100.
    IntermediateFileInfo edited = info;
    // A size that no button stands for is taken as the full one.
    if (edited.percent != 10 && edited.percent != 25 && edited.percent != 50)
        edited.percent = kFullSize;
    if (RunDialog("INTERMEDIATEFILE", owner, IntermediateForm, edited, {.centerStep = 1}) != IDOK)
        return false;
    info = edited;
    return true;
}
