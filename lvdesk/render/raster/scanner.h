// Turns a shape into rows of coverage. A pixel's coverage depends on the shape alone, never on the clip
// rectangle, which is what lets strips and partial repaints meet without a seam.
#pragma once

#include "lvdesk/render/raster/contour.h"

#include <cstdint>

// The union of a filled area and an outline, either of which may be absent.
struct Shape {
    std::span<const Contour> fill;
    int fillMode = WINDING;            // or ALTERNATE
    std::span<const Contour> stroke{}; // always by the winding rule
};

// The value is the binary logarithm of the samples along each side of a pixel.
enum class Sampling { Center = 0, EightByEight = 3 };

constexpr int kFullCoverage = 255;

// Neighbouring pixels of one coverage: 4 for each of the 64 subpixels, at most kFullCoverage, never 0.
struct CoverageRun {
    int x;
    int length;
    int coverage;
};

// The box around all points; inside out when there are none.
Box ShapeBox(const Shape& shape);

// The pixels of `clip` that the shape can touch.
RECT ShapePixels(const Shape& shape, const RECT& clip);

class Scanner {
public:
    Scanner(const Shape& shape, const RECT& clip, Sampling sampling);

    // Moves down to the next row that the shape reaches; false when there is none.
    bool NextRow();

    int Row() const { return row_; }
    std::span<const CoverageRun> Runs() const { return runs_; } // from left to right
    const RECT& Area() const { return area_; }

private:
    // In samples. Lines are rows of samples.
    struct Edge {
        Vec top;
        double slope;
        int firstLine;
        int endLine;
        int crossing;       // the first sample to the right of the edge on the current line
        int8_t fillTurn;    // what crossing the edge adds to the winding number of the fill
        int8_t outlineTurn; // and to that of the outline
    };

    void AddEdges(std::span<const Contour> contours, bool outline);
    void ChangeEdges(int line);
    // Calls `inside(from, to)` for each stretch of the line's samples that lies in the shape.
    template <class Inside>
    void ScanLine(int line, Inside inside);
    void AddBoundary(int sample, int sign);
    void CollectRuns();

    RECT area_;
    int shift_;
    int fillMask_; // the bits of the winding number that mean "inside"
    int row_;
    int nextChange_ = INT32_MIN; // the first line on which an edge starts or ends
    std::vector<Edge> waiting_;  // the topmost last
    std::vector<Edge> active_;
    std::vector<int> change_;       // per pixel: its samples inside less those of its left neighbour
    std::vector<uint32_t> touched_; // one bit per entry of change_, so that runs cost nothing to cross
    std::vector<CoverageRun> runs_;
};
