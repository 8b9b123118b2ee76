// zorvik_demo_recorder: records the demos of the attract sequence and the
// values the demo check expects of them.
//
//   zorvik_demo_recorder record --theme T --start F [--players N] [--frames L]
//                               [--bonus B] [--tries K] --out FILE
//     plays one round of N (7 or 8, default 8) bots in theme T from the
//     frame counter F, at most L frames long, checks the recording by its
//     replay and writes it; B is where the bricks' bonus choice starts in
//     its table (0..98, default 0); when the round ends too early or the replay
//     differs, it tries the next start frame, up to K times (default 1).
//   zorvik_demo_recorder expect DIR
//     plays the attract sequence over DIR/itemNN.bin (the sixteen demo
//     items), checks that every demo ends in its live round's arena, writes
//     DIR/expected_hashes.txt and prints the demo check's frame counters.
#include "core/record.h"
#include "tools/demo_recorder/attract_run.h"
#include "tools/demo_recorder/demo_recording.h"
#include "tools/demo_recorder/game_session.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

int usage() {
    std::fprintf(stderr, "usage: zorvik_demo_recorder record --theme T --start F [--players N] [--frames L] "
                         "[--bonus B] [--tries K] "
                         "--out FILE\n"
                         "       zorvik_demo_recorder expect DIR\n");
    return 2;
}

int record(int argc, char** argv) {
    demos::RecordingRequest request;
    int tries = 1;
    std::string out;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        const char* value = argv[i + 1];
        if (key == "--theme")
            request.theme = std::atoi(value);
        else if (key == "--start")
            request.startFrame = static_cast<int32_t>(std::strtol(value, nullptr, 10));
        else if (key == "--players")
            request.players = std::atoi(value);
        else if (key == "--frames")
            request.maxFrames = std::atoi(value);
        else if (key == "--bonus")
            request.bonusStart = static_cast<uint32_t>(std::atoi(value));
        else if (key == "--tries")
            tries = std::atoi(value);
        else if (key == "--out")
            out = value;
        else
            return usage();
    }
    if (out.empty() || tries < 1) return usage();
    for (int attempt = 0; attempt < tries; ++attempt) {
        const demos::Recording r = demos::recordAndCheck(request);
        if (!r.ok) {
            std::printf("start %" PRId32 ": refused: %s\n", request.startFrame, r.why.c_str());
            request.startFrame += 1;
            continue;
        }
        std::ofstream file(out, std::ios::binary);
        file.write(reinterpret_cast<const char*>(r.bytes.data()),
                   static_cast<std::streamsize>(r.bytes.size()));
        if (!file) {
            std::fprintf(stderr, "cannot write %s\n", out.c_str());
            return 1;
        }
        std::printf(
            "start %" PRId32 ": theme %d, %d players, %d frames%s, %d bonus codes, %d players left, "
            "%d frames of apocalypse, %d frames with a rider, %d jumps, stream ends at %d, replay checked: "
            "%s\n",
            request.startFrame, request.theme, request.players, r.frames,
            r.roundEnded ? " (the round ends right after)"
                         : (r.parted ? " (cut where the replay parts)" : ""),
            r.bonusCodes, r.playersLeft, r.apocalypseFrames, r.riderFrames, r.jumps,
            demos::kStreamStart + r.streamBytes, out.c_str());
        return 0;
    }
    return 1;
}

bool loadItem(const std::string& dir, int item) {
    char name[32];
    std::snprintf(name, sizeof name, "/item%02d.bin", item);
    std::ifstream in(dir + name, std::ios::binary);
    std::vector<char> bytes(kPictureBytes, 0);
    in.read(bytes.data(), kPictureBytes);
    if (in.gcount() != kPictureBytes) {
        std::fprintf(stderr, "cannot read %s%s\n", dir.c_str(), name);
        return false;
    }
    std::memcpy(picture(item), bytes.data(), kPictureBytes);
    return true;
}

int expect(const std::string& dir) {
    if (!demos::startFreshSession(nullptr)) return 1;
    for (int item : demos::attractOrder())
        if (!loadItem(dir, item)) return 1;
    const std::vector<demos::DemoEnd> ends = demos::runAttract(16, 3200 + 16 * 12000);
    bool ok = ends.size() == 16;
    int riding = 0;
    for (const demos::DemoEnd& end : ends) {
        const bool same = end.arenaHash == end.recordedArenaHash;
        std::printf("item %d: ends at frame %" PRId32 ", arena %s, %d frames with a rider, %d jumps\n",
                    end.item, end.frameCounter, same ? "as recorded" : "DIFFERS from the live round",
                    end.riderFrames, end.jumps);
        ok = ok && same;
        riding += end.riderFrames > 0 && end.jumps > 0 ? 1 : 0;
    }
    std::printf("%d demos show a rider and a jump\n", riding);
    if (!ok) {
        std::fprintf(stderr, "the demos do not replay as recorded\n");
        return 1;
    }
    if (!demos::writeExpected(dir + "/expected_hashes.txt", ends)) return 1;
    std::printf("kFrameResult = {");
    for (size_t k = 0; k < ends.size(); ++k)
        std::printf("%s%" PRId32, k == 0 ? "" : ", ", ends[k].frameCounter);
    std::printf("}\n");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "record") == 0) return record(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "expect") == 0) return expect(argv[2]);
    return usage();
}
