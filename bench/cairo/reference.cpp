// Draws a list of ellipses with Cairo and writes them as a raw 24-bit Targa file, for the renderer to race.
// A native program: reference <list> <picture> prints the seconds that one run took.
//
// The list begins with "width height" and the two colours of the background. Each further line is an ellipse:
// "x y width height radial opacity penWidth" and two colours. Two equal colours make a plain fill.
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

// Positions and sizes are in pixels, and x and y are the centre. The page's background borrows
// this type too, so that SetFill serves both.
struct Ellipse {
    double x, y, width, height;
    bool radial;
    double opacity, penWidth;
    unsigned colors[2]; // 0xBBGGRR
};

// Red is the low byte: 0x0000FF gives 1, 0, 0. Blue is shifted without a mask, so the byte above
// it has to be zero.
void AddStop(cairo_pattern_t* pattern, double offset, unsigned color, double opacity)
{
    cairo_pattern_add_color_stop_rgba(pattern, offset, (color & 255) / 255.0, (color >> 8 & 255) / 255.0,
                                      (color >> 16) / 255.0, opacity);
}

void SetFill(cairo_t* cairo, const Ellipse& e)
{
    const unsigned color = e.colors[0];
    if (color == e.colors[1]) {
        cairo_set_source_rgba(cairo, (color & 255) / 255.0, (color >> 8 & 255) / 255.0, (color >> 16) / 255.0,
                              e.opacity);
        return;
    }
    // Half the gradient's extent along each axis at 45 degrees, chosen so that the end colours
    // fall on the corners of the bounding box. A box of 200 x 100 gives 75: its corner at (100,
    // 50) projects onto the line at (75, 75).
    const double diagonal = (e.width + e.height) / 4;
    cairo_pattern_t* pattern =
        e.radial
            ? cairo_pattern_create_radial(e.x, e.y, 0, e.x, e.y, std::max(e.width, e.height) / 2)
            : cairo_pattern_create_linear(e.x - diagonal, e.y - diagonal, e.x + diagonal, e.y + diagonal);
    AddStop(pattern, 0, color, e.opacity);
    AddStop(pattern, 1, e.colors[1], e.opacity);
    cairo_set_source(cairo, pattern);
    // The context holds its own reference to the pattern, so this drops only ours.
    cairo_pattern_destroy(pattern);
}

void Draw(cairo_t* cairo, const Ellipse& e)
{
    cairo_save(cairo);
    cairo_translate(cairo, e.x, e.y);
    cairo_scale(cairo, e.width / 2, e.height / 2);
    cairo_arc(cairo, 0, 0, 1, 0, 2 * M_PI);
    // The path outlives the restore, but the scaling does not. Otherwise the pen would be
    // stretched with the ellipse, and SetFill's page coordinates would be scaled as well.
    cairo_restore(cairo);
    SetFill(cairo, e);
    if (e.penWidth > 0) {
        // Keeps the path for the stroke. cairo_stroke and cairo_fill both clear it, so the next
        // ellipse starts with an empty path.
        cairo_fill_preserve(cairo);
        cairo_set_source_rgb(cairo, 0, 0, 0);
        cairo_set_line_width(cairo, e.penWidth);
        cairo_stroke(cairo);
    } else {
        cairo_fill(cairo);
    }
}

bool WriteTarga(cairo_surface_t* surface, const char* path)
{
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    // Nine little-endian words form the 18-byte header: type 2 is uncompressed true colour, and
    // the last word holds 24 bits a pixel with a zero descriptor, which means that the bottom row
    // comes first.
    const std::uint16_t header[9] = {0, 2, 0, 0, 0, 0, std::uint16_t(width), std::uint16_t(height), 24};
    std::ofstream file{path, std::ios::binary};
    file.write(reinterpret_cast<const char*>(header), sizeof header);
    std::vector<char> row(3 * width);
    for (int y = height - 1; y >= 0; --y) {
        // A pixel takes four bytes, in memory blue, green, red and one unused, so the first three
        // are already in Targa's order. The stride is asked for because rows may be padded.
        const unsigned char* pixel =
            cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
        for (char* out = row.data(); out < row.data() + row.size(); out += 3, pixel += 4)
            std::copy_n(pixel, 3, out);
        file.write(row.data(), row.size());
    }
    // Closing first brings out errors of the last buffered write, which good() then reports.
    file.close();
    return file.good();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    std::ifstream list{argv[1]};
    Ellipse page{.opacity = 1};
    list >> page.width >> page.height >> page.colors[0] >> page.colors[1];
    page.x = page.width / 2;
    page.y = page.height / 2;
    std::vector<Ellipse> ellipses;
    // Reading stops at the end of the list or at the first entry that does not parse.
    for (Ellipse e; list >> e.x >> e.y >> e.width >> e.height >> e.radial >> e.opacity >> e.penWidth >>
                    e.colors[0] >> e.colors[1];)
        ellipses.push_back(e);

    // Parsing the list is off the clock; drawing, writing the file and releasing the surface are
    // on it.
    const auto start = std::chrono::steady_clock::now();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, page.width, page.height);
    cairo_t* cairo = cairo_create(surface);
    SetFill(cairo, page);
    cairo_paint(cairo);
    for (const Ellipse& ellipse : ellipses)
        Draw(cairo, ellipse);
    cairo_surface_flush(surface);
    // A context keeps its first error, so one check here covers all the drawing above.
    const bool done = cairo_status(cairo) == CAIRO_STATUS_SUCCESS && WriteTarga(surface, argv[2]);
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
    std::printf("%f\n", std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    return done ? 0 : 1;
}
