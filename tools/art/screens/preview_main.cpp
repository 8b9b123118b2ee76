// zorvik_screenpreview: writes every full-screen picture as a PNG file so
// that the art can be looked at outside the game.
//
//   zorvik_screenpreview OUTDIR [SCALE]
//
// writes OUTDIR/item05.png ... item27.png and OUTDIR/menu_christmas.png,
// each scaled up SCALE times (1 when not given).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/art/screens/png_writer.h"
#include "tools/art/screens/screen_art.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTDIR [SCALE]\n", argv[0]);
        return 1;
    }
    const std::string dir = argv[1];
    const int scale = argc > 2 ? std::atoi(argv[2]) : 1;
    if (scale < 1 || scale > 8) {
        std::fprintf(stderr, "scale must be 1..8\n");
        return 1;
    }
    static art::Picture picture;
    int written = 0;
    for (int item = 0; item < 57; ++item) {
        if (!art::makeScreenPicture(item, picture)) continue;
        char name[32];
        std::snprintf(name, sizeof name, "/item%02d.png", item);
        if (!art::screens::writePng(dir + name, picture, scale)) {
            std::fprintf(stderr, "cannot write %s%s\n", dir.c_str(), name);
            return 1;
        }
        ++written;
    }
    art::makeChristmasMenu(picture);
    if (!art::screens::writePng(dir + "/menu_christmas.png", picture, scale)) {
        std::fprintf(stderr, "cannot write %s/menu_christmas.png\n", dir.c_str());
        return 1;
    }
    std::printf("wrote %d pictures and the Christmas menu to %s\n", written, dir.c_str());
    return 0;
}
