// The Print to File command against Cairo, and the repaint against bare GDI. All of it runs in the program's
// own frame, with the status bar and the progress dialog alive.
#include "bench/bench.h"

#include "bench/print_command.h"
#include "common/numeric.h"
#include "common/owner.h"
#include "common/text.h"
#include "lvdesk/base/app.h"
#include "lvdesk/pictures/picture_reader.h"
#include "lvdesk/pictures/picture_writer.h"
#include "lvdesk/scene/atoms.h"
#include "lvdesk/scene/update.h"
#include "lvdesk/scene/view.h"
#include "lvdesk/shell/scene_window.h"
#include "lvdesk/shell/startup.h"
#include "tests/support/host.h"

#include <random>

namespace {

constexpr SIZE kLarge{4096, 2736};
// Exactly half of kLarge each way, so a quarter of the pixels.
constexpr SIZE kHalf{2048, 1368};
constexpr int kRuns = 3;
constexpr double kMemoryLimit = 128;

// Empties the queue without blocking, so that pending paints and notifications do not land in a
// later measurement.
void HandleWaitingMessages()
{
    for (MSG message; PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);)
        DispatchMessageA(&message);
}

// A maximised scene window whose page has the aspect of the pictures, and random elements for it.
class BenchScene : Pinned {
public:
    BenchScene()
    {
        // The program starts with the first scene only; later scenes share the running frame.
        static const bool started = StartProgram(SW_SHOW);
        Require(started, "starting the program");
        window_ = CreateSceneWindow("Benchmark");
        dc_ = DocumentDC(window_);
        SendMessageA(gApp.client, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(window_), 0);
        const SIZE page{kLarge.cx * kFileUnitsPerPixel, kLarge.cy * kFileUnitsPerPixel};
        Require(ChangePageFormat(dc_, {"Benchmark", PAGE_LANDSCAPE, UNIT_PIXELS, page}), "setting the page");
        HandleWaitingMessages();
    }
    ~BenchScene() { DiscardDocument(window_); }

    HDC DC() const { return dc_; }
    HWND Window() const { return window_; }
    // Both ends are included: Between(50, 600) picks among 551 values.
    int Between(int low, int high) { return low + static_cast<int>(random_() % (high - low + 1)); }
    // The top byte stays zero, as the Cairo program's colours require.
    COLORREF AnyColor() { return Between(0, 0xFFFFFF); }
    // From pixels of the large picture.
    int Units(int pixels) const { return MulDiv(pixels, SceneOf(dc_).pageWidth, kLarge.cx); }

    // Somewhere on the page, 50 to 600 pixels a side. Call UpdateAllGE when all are set up.
    GE* Add(GEType type)
    {
        OwnedGE ge = CreateDefaultGE(dc_, type);
        Require(ge != nullptr, "creating an element");
        ge->flags |= GEF_LIVE | GEF_LAYERVISIBLE;
        // Braced lists are evaluated from left to right, so the random numbers are drawn in a
        // fixed order here and in the box below.
        ge->SetPosition({Units(Between(0, kLarge.cx)), Units(Between(0, kLarge.cy))});
        ge->data.box = {Units(Between(50, 600)), Units(Between(50, 600))};
        // Two equal colours stand for a plain fill in the list for Cairo; a gradient needs
        // colors[1] changed afterwards.
        ge->attr.brush.lbColor = ge->attr.colors[0] = ge->attr.colors[1] = AnyColor();
        // The list takes over the element, and the caller gets a plain pointer through which to
        // adjust it.
        return InsertGE(dc_, std::move(ge), GetGEList(dc_).top);
    }

private:
    // The fixed seed gives each scene the same sequence, so a benchmark draws the same elements
    // every time.
    std::mt19937 random_{1};
    HWND window_;
    HDC dc_;
};

// The best of a few runs of the command on the active scene.
double PrintSeconds(SIZE size)
{
    // BestSeconds would include the answering of the dialogs; the command's own figure starts at
    // the final OK.
    double best = INFINITY;
    for (int run = 0; run < kRuns; ++run)
        best = std::min(best, RunPrintToFileCommand(size.cx));
    Require(GetImageSize("ours.tga") == size, "printing at the chosen size");
    return best;
}

// The scene in the form that cairo/reference.cpp reads.
std::string EllipseList(HDC dc)
{
    const SceneHeader& scene = SceneOf(dc);
    const COLORREF* ground = scene.background.colors;
    // A solid background repeats its first colour, which the reader takes as a plain fill.
    std::string list = Format("%ld %ld %lu %lu\n", kLarge.cx, kLarge.cy, ground[0],
                              ground[scene.background.kind == BACKGROUND_SOLID ? 0 : 1]);
    // Converts page units into pixels of the large picture, the reverse of BenchScene::Units.
    const double scale = static_cast<double>(kLarge.cx) / scene.pageWidth;
    // The reader paints in the order of the list, so the lowest element has to come first.
    for (const GE* ge : BottomUp(dc)) {
        const GEAttributes& style = ge->attr;
        // A transparency of 40 becomes an opacity of 0.6, and a null pen a width of 0, which draws
        // no outline. The angle of a linear fill is not passed on.
        list += Format("%f %f %f %f %d %f %f %lu %lu\n", ge->posX * scale, ge->posY * scale,
                       ge->data.box.width * scale, ge->data.box.height * scale, style.fillKind == FILL_RADIAL,
                       1 - style.transparency / 100.0,
                       style.pen.lopnStyle == PS_NULL ? 0 : style.pen.lopnWidth.x * scale, style.colors[0],
                       style.colors[1]);
    }
    return list;
}

std::string Run(const std::string& command)
{
    const HostResult result = RunHostCommand(command);
    // The command's output goes into the message, since it usually holds the reason.
    Require(result.status == 0, (command + ": " + result.output).c_str());
    return result.output;
}

// Draws one scene with both programs and first makes sure that the pictures agree, so that a speed
// gained by drawing something else does not count.
void RaceCairo(const BenchScene& scene, const std::string& what, double limit)
{
    constexpr double kMostMeanDifference = 0.01; // of the full range of a channel

    PutTextFile("scene.txt", EllipseList(scene.DC()));
    const std::string reference = "'" + HostPath(SourceFile("build/native/cairo_reference")) + "'";
    double cairo = INFINITY;
    // The time is the one that the program prints, without its start-up. Removing the old picture
    // first means that a stale one cannot be compared.
    for (int run = 0; run < kRuns; ++run)
        cairo = std::min(cairo, std::stod(Run("rm -f cairo.tga && " + reference + " scene.txt cairo.tga")));
    // The last of these runs leaves the "ours.tga" that is compared below.
    const double ours = PrintSeconds(kLarge);
    // The mean of the difference is 0 for equal pictures and 1 for black against white; the limit
    // of 0.01 is about 2.5 levels out of 255.
    const std::string difference = Run(
        "convert ours.tga cairo.tga -auto-orient -compose difference -composite -format '%[fx:mean]' info:");
    Require(std::stod(difference) < kMostMeanDifference, "drawing the same picture as Cairo");
    ReportRatio(what + " / Cairo", ours, cairo, limit);
}

void CompareSizes(const std::string& what)
{
    // Four times the pixels should take about four times as long; 4.5 leaves some room for costs
    // that grow faster.
    ReportRatio(what + ", 4096 / 2048 pixels wide", PrintSeconds(kLarge), PrintSeconds(kHalf), 4.5);
}

// The program's own Print to File at its largest size.
double PeakMegabytesOfPrint()
{
    return PeakMegabytesDuring([] { RunPrintToFileCommand(kLarge.cx); });
}

void AddPlainEllipses(BenchScene& scene)
{
    // Three in every ten are translucent, so 300 of the 1,000 have to be blended with what lies
    // below.
    for (int index = 0; index < 1000; ++index)
        scene.Add(GE_ELLIPSE)->attr.transparency = index % 10 < 3 ? 40 : 0;
}

void AddGradientEllipses(BenchScene& scene)
{
    SceneBackground& background = SceneOf(scene.DC()).background;
    background.kind = BACKGROUND_LINEAR;
    background.colorMask = 3;
    for (int index = 0; index < 300; ++index) {
        GEAttributes& style = scene.Add(GE_ELLIPSE)->attr;
        style.transparency = index % 10 < 3 ? 40 : 0;
        style.fillKind = index % 2 ? FILL_RADIAL : FILL_LINEAR;
        // The Cairo program draws linear fills at 45 degrees only, so another angle would make the
        // pictures differ.
        style.fillAngle = kPi / 4;
        style.colors[1] = scene.AnyColor();
        // Black and four pixels wide in the large picture; black is also the one colour in which
        // the Cairo program strokes.
        style.pen = {PS_SOLID, {scene.Units(4), 0}, 0};
    }
}

void AddShadowedEllipses(BenchScene& scene)
{
    for (int index = 0; index < 200; ++index) {
        GEAttributes& style = scene.Add(GE_ELLIPSE)->attr;
        style.shadowStyle = SHADOW_ON_OBJECTS;
        style.shadowDrop = scene.Units(40);
        style.shadowBlur = scene.Between(5, 30);
        // One in four gets a mix of 0 replaced by nothing else: index 0, 4, 8 and so on take 30,
        // the rest 0.
        style.shadowMix = index % 4 ? 0 : 30;
        style.shadowTransparency = 30;
    }
}

void AddPagePicture(BenchScene& scene)
{
    const OwnedImageDIB photo = CreateImageDIB(kLarge);
    Require(photo != nullptr, "making a picture");
    for (int y = 0; y < kLarge.cy; ++y) {
        // The counter restarts with each row, and the casts wrap it, so the blue ramp repeats
        // every 256 pixels.
        for (int x = 0; RGBQUAD & pixel : photo->Row(y))
            pixel = {static_cast<BYTE>(x++), static_cast<BYTE>(y), static_cast<BYTE>(y / 11), 0};
    }
    Require(WriteImage("photo.tga", *photo, {}), "writing a picture");

    GE* image = scene.Add(GE_IMAGE);
    image->data.box = {scene.Units(kLarge.cx), scene.Units(kLarge.cy)};
    // Add chose a random place and size; centred at half its own box, the image covers the page
    // from corner to corner.
    image->SetPosition({image->data.box.width / 2, image->data.box.height / 2});
    SetAtomName(image->attr.imageAtom, "photo.tga");
}

// One polygon whose 100,000 corners zigzag round a circle as high as the page.
void AddLongPolygon(BenchScene& scene)
{
    constexpr int kCorners = 100'000;
    OwnedGE polygon = CreateDefaultGE(scene.DC(), GE_POLY);
    ZelPtr<POINT[]> corners = ZelAllocArray<POINT>(kCorners);
    Require(polygon && corners, "creating the polygon");
    const double radius = scene.Units(kLarge.cy / 2);
    for (int i = 0; i < kCorners; ++i) {
        const double angle = 2 * kPi * i / kCorners;
        // Even corners lie at nine tenths of the radius and odd ones on it, so neighbouring edges
        // keep changing direction.
        const double reach = i % 2 ? radius : radius * 0.9;
        corners[i] = {std::lround(reach * std::cos(angle)), std::lround(reach * std::sin(angle))};
    }
    // The default polygon's own data has to go before the next line overwrites the pointer to it.
    FreeGETypeData(GE_POLY, polygon->data);
    // From here the polygon owns the corners. They are relative to its position, which is why they
    // circle round zero.
    polygon->data.poly = {TRUE, kCorners, corners.release()};
    polygon->flags |= GEF_LIVE | GEF_LAYERVISIBLE;
    polygon->SetPosition({scene.Units(kLarge.cx / 2), scene.Units(kLarge.cy / 2)});
    InsertGE(scene.DC(), std::move(polygon), GetGEList(scene.DC()).top);
}

} // namespace

BENCHMARK(Render)
{
    const struct {
        const char* what;
        void (*fill)(BenchScene&);
        double cairoLimit; // 0 for a scene that Cairo does not draw
    } scenes[] = {{"1,000 ellipses", AddPlainEllipses, 2.5},
                  {"300 ellipses with gradients and outlines", AddGradientEllipses, 4},
                  {"200 ellipses with soft shadows", AddShadowedEllipses, 0},
                  {"a page-sized picture", AddPagePicture, 0},
                  {"a polygon of 100,000 corners", AddLongPolygon, 0}};
    // The temporary scene lives to the end of the expression, so the baseline includes the started
    // program and one empty scene.
    const double idle = (BenchScene{}, ResidentMegabytes());
    for (const auto& [name, fill, cairoLimit] : scenes) {
        BenchScene scene;
        fill(scene);
        // The fill functions change elements after inserting them, so the update has to follow the
        // fill and precede any printing.
        Require(UpdateAllGE(scene.DC()), "updating the elements");
        const std::string what = std::string{"Print "} + name;
        if (cairoLimit > 0)
            RaceCairo(scene, what, cairoLimit);
        else
            CompareSizes(what);
        // Memory is taken in a print of its own, so that the sampling thread does not disturb the
        // timed ones.
        ReportMemory(what + ", above idle", PeakMegabytesOfPrint() - idle, kMemoryLimit);
    }
}

BENCHMARK(Repaint)
{
    BenchScene scene;
    const POINT middle = Center(GetPageRect(scene.DC()));
    std::vector<std::pair<COLORREF, std::vector<POINT>>> polygons;
    for (int left = 2000; left > 0; --left) {
        GE* ge = scene.Add(GE_REGPOLY);
        // The last polygon added is centred on the page, so that the pixel read back in the middle
        // falls on it.
        if (left == 1)
            ge->SetPosition(middle);
        ge->data.regPoly.sides = scene.Between(3, 12);
        // Taken once the sides are set; the corners are then shifted to the element's position,
        // since bare GDI has only page coordinates to go by.
        polygons.emplace_back(ge->attr.brush.lbColor, RegPolyCorners(ge->data.regPoly));
        for (POINT& corner : polygons.back().second)
            corner = corner + ge->Position();
    }
    UpdateAllGE(scene.DC());

    // Reading a pixel back waits until the window system has drawn everything.
    const HDC dc = scene.DC();
    COLORREF ours = 0, theirs = 0;
    // Blackens the page before each run, so that a pixel left by the other way of drawing cannot
    // pass for a result.
    const auto wipe = [&] {
        HandleWaitingMessages();
        PatBlt(dc, 0, 0, 2 * middle.x, 2 * middle.y, BLACKNESS);
        GetPixel(dc, middle.x, middle.y);
    };
    const auto repaint = [&] {
        // RDW_UPDATENOW paints before the call returns, which keeps the whole repaint on the
        // clock.
        RedrawWindow(scene.Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        ours = GetPixel(dc, middle.x, middle.y);
    };
    const auto drawBare = [&] {
        // Without a pen, Polygon fills the shape and draws no outline.
        const Selected pen{dc, GetStockObject(NULL_PEN)};
        for (const auto& [color, corners] : polygons) {
            const OwnedBrush brush{CreateSolidBrush(color)};
            // Destroyed before the brush, in reverse order of declaration, so the brush is out of
            // the context when it is deleted.
            const Selected selected{dc, brush.Get()};
            Polygon(dc, corners.data(), static_cast<int>(corners.size()));
        }
        theirs = GetPixel(dc, middle.x, middle.y);
    };
    const double seconds = BestSeconds(repaint, wipe);
    const double bare = BestSeconds(drawBare, wipe);
    // GetPixel answers CLR_INVALID outside the clipping region, and two such answers would compare
    // equal.
    Require(ours == theirs && ours != CLR_INVALID, "drawing the same polygons as GDI");
    ReportRatio("Repaint 2,000 polygons / bare GDI", seconds, bare, 3);
}
