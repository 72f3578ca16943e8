// Pixels that tests draw on, look at and compare.
#pragma once

#include "common/guards.h"
#include "common/owner.h"
#include "gdx32/gdx32.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels; // Top row first.

    COLORREF At(int x, int y) const { return pixels.at(static_cast<size_t>(y) * width + x); }
    int Count(COLORREF color) const;
    // The box around all pixels of any other colour; right and bottom lie outside.
    RECT BoundsOfAllBut(COLORREF background) const;
};

// A 32-bit bitmap in a memory device context that is registered with the graphics layer.
class Canvas : Pinned {
public:
    Canvas(int width, int height, COLORREF background = RGB(255, 255, 255));
    ~Canvas();

    operator HDC() const { return dc_.Get(); }
    // In device pixels, whatever the mapping.
    COLORREF At(int x, int y) const;
    Picture Snapshot() const;

private:
    int width_, height_;
    RGBQUAD* bits_ = nullptr;
    OwnedBitmap bitmap_;
    OwnedDC dc_;
};

// What a rectangle of device pixels shows, whatever the mapping.
Picture CapturePicture(HDC dc, const RECT& area);
Picture CaptureClientArea(HWND window);

// Both go through ImageMagick, so any format will do and none depends on the code under test.
Picture LoadPicture(const std::string& path);
void SavePicture(const Picture& picture, const std::string& path);

struct Tolerance {
    int levels = 0; // A channel may differ by this much,
    int pixels = 0; // and this many pixels by more.
};

// On a mismatch, leaves the expected, the actual and the difference picture among the artifacts.
testing::AssertionResult PicturesMatch(const Picture& actual, const Picture& expected,
                                       Tolerance tolerance = {});

// Against a picture in the source tree. With LUMIVANE_UPDATE_REFERENCES set, replaces it instead.
testing::AssertionResult MatchesReference(const Picture& actual, const std::string& relativePath,
                                          Tolerance tolerance = {});
