// Writing and reading replay files, with the checks that refuse a damaged
// or foreign file.
#include "net/replay_file.h"

#include "ai/bot_level.h"
#include "core/ZorvikHelper.h"
#include "core/record.h"
#include "net/byte_io.h"

#include <cerrno>
#include <cinttypes>
#include <cstring>
#include <zlib.h>

namespace {

// Turns a match into a file of a fixed-size header, one fixed-size record per frame and a closing
// CRC-32, and turns such bytes back into a replay only after checking them. A writer goes through
// replayOpen, any number of replayAppend calls and then replayClose, sharing the file position,
// the frame count and a running checksum of the frames in ReplayWriter. Reading gathers the whole
// file in memory and parses it there, stopping at the first failed check with a reason in text.
constexpr char kMagic[8] = {'Z', 'V', 'K', 'R', 'E', 'P', 'L', 'Y'};

// The write order is the file format: replayParse reads the same fields in the same sequence, so a
// change here needs its twin there. The fields add up to 48 bytes, with the frame count at offset
// 40 and three zero bytes after the bot level as filler.
void writeHeader(ByteWriter& w, const ReplayHeader& h) {
    for (char c : kMagic)
        w.u8(static_cast<uint8_t>(c));
    w.u16(kReplayVersion);
    w.u16(kReplayHeaderBytes);
    w.u64(h.rulesHash);
    w.i32(h.startFrame);
    for (uint8_t v : {h.level, h.teamMode, h.noMonster, h.autofire, h.peers, h.inputDelay})
        w.u8(v);
    for (uint8_t owner : h.slotOwner)
        w.u8(owner);
    w.u8(h.online);
    w.u8(h.testBots);
    w.u32(h.frameCount);
    w.u8(h.botLevel);
    w.u8(0);
    w.u16(0);
}

void writeFrame(ByteWriter& w, const FrameInput& input) {
    for (const SlotWrite& s : input.slots) {
        w.u8(s.written);
        w.u8(s.values);
    }
    w.u8(input.commands);
    w.u8(input.takeover);
}

bool readFrame(ByteReader& r, FrameInput& input) {
    for (SlotWrite& s : input.slots) {
        s.written = r.u8();
        s.values = r.u8();
        // A value bit may only be set where its written bit is set: written 0101 with values 0100
        // passes, values 0010 is refused.
        if (s.written >= 1u << kSlotKeys || (s.values & ~s.written) != 0) return false;
    }
    input.commands = r.u8();
    input.takeover = r.u8();
    return !r.failed && (input.commands & ~kKnownCommands) == 0;
}

uint32_t crcOf(const uint8_t* bytes, size_t size) {
    return static_cast<uint32_t>(crc32(crc32(0L, Z_NULL, 0), bytes, static_cast<uInt>(size)));
}

bool seal(ReplayWriter& writer);

// Returns false so that a failed check can store its reason and leave in one statement.
bool refuse(char* why, size_t size, const char* text) {
    std::snprintf(why, size, "%s", text);
    return false;
}

} // namespace

ReplayHeader headerOfLiveGame(uint64_t rules) {
    // Zeroed first, so the online flag, test bot count, input delay and frame count stay 0 unless
    // the caller fills them in.
    ReplayHeader h{};
    h.rulesHash = rules;
    h.startFrame = m.frameCounter;
    h.level = static_cast<uint8_t>(m.chosenLevel);
    h.teamMode = m.teamModeValue;
    h.noMonster = m.noMonsterMode;
    h.autofire = m.autofireFlag;
    h.botLevel = static_cast<uint8_t>(botLevel(0));
    h.peers = 1;
    // With a single peer, peer 0 owns every slot.
    for (uint8_t& owner : h.slotOwner)
        owner = 0;
    return h;
}

void applyReplayHeader(const ReplayHeader& h) {
    setFrameNumber(h.startFrame);
    chooseLevel(h.level);
    setTeamMode(h.teamMode);
    setNoMonsterMode(h.noMonster);
    setAutofire(h.autofire);
    setAllBotLevels(h.botLevel == 1 ? BotLevel::Clever : BotLevel::Classic);
}

bool replayOpen(ReplayWriter& writer, const char* path, const ReplayHeader& header) {
    writer.header = header;
    // The count must start at zero whatever the caller passed, because seal computes file offsets
    // from it.
    writer.header.frameCount = 0;
    writer.framesCrc = crcOf(nullptr, 0);
    writer.file = std::fopen(path, "wb");
    if (writer.file == nullptr) return false;
    uint8_t bytes[kReplayHeaderBytes];
    ByteWriter w{bytes, sizeof bytes};
    writeHeader(w, writer.header);
    if (std::fwrite(bytes, 1, sizeof bytes, writer.file) != sizeof bytes) return false;
    // Sealing at once makes even a match without frames a whole replay: 48 header bytes and 4 of
    // checksum, 52 in all.
    return seal(writer);
}

namespace {

// Makes the file a whole replay of the frames so far: the checksum after
// them and the frame count in the header. The next frame overwrites the
// checksum. A game that ends without closing its replay (killed, say)
// leaves the replay as it was at the last seal.
bool seal(ReplayWriter& writer) {
    uint8_t header[kReplayHeaderBytes];
    ByteWriter w{header, sizeof header};
    writeHeader(w, writer.header);
    // The header changes with every new frame count, so its checksum is taken afresh and joined to
    // the running one of the frames. This gives the CRC of both in sequence without reading the
    // frames back.
    const uint32_t crc = static_cast<uint32_t>(
        crc32_combine(crcOf(header, sizeof header), writer.framesCrc,
                      static_cast<z_off_t>(writer.header.frameCount) * kReplayFrameBytes));
    uint8_t tail[4];
    ByteWriter t{tail, sizeof tail};
    t.u32(crc);
    // After 60 frames this is 48 + 60 * 18 = 1128, where the checksum goes.
    const long end = kReplayHeaderBytes + static_cast<long>(writer.header.frameCount) * kReplayFrameBytes;
    bool ok = std::fseek(writer.file, end, SEEK_SET) == 0;
    ok = ok && std::fwrite(tail, 1, sizeof tail, writer.file) == sizeof tail;
    ok = ok && std::fseek(writer.file, 0, SEEK_SET) == 0;
    ok = ok && std::fwrite(header, 1, sizeof header, writer.file) == sizeof header;
    ok = ok && std::fflush(writer.file) == 0;
    // Writing the header left the position at byte 48; without this seek the next append would
    // overwrite the first frame.
    ok = ok && std::fseek(writer.file, end, SEEK_SET) == 0;
    return ok;
}

constexpr uint32_t kSealEvery = 60;

} // namespace

bool replayAppend(ReplayWriter& writer, const FrameInput& input) {
    if (writer.file == nullptr) return false;
    uint8_t bytes[kReplayFrameBytes];
    ByteWriter w{bytes, sizeof bytes};
    writeFrame(w, input);
    // Covers the frame bytes only, continuing from the previous value; seal adds the header's
    // share.
    writer.framesCrc = static_cast<uint32_t>(crc32(writer.framesCrc, bytes, sizeof bytes));
    writer.header.frameCount += 1;
    bool ok = std::fwrite(bytes, 1, sizeof bytes, writer.file) == sizeof bytes;
    // seal stands first in the condition so that it runs even when the write before it failed.
    if (writer.header.frameCount % kSealEvery == 0) ok = seal(writer) && ok;
    return ok;
}

bool replayClose(ReplayWriter& writer) {
    if (writer.file == nullptr) return false;
    bool ok = seal(writer);
    // The file is closed even if sealing failed, and the null pointer then makes later appends and
    // closes return false.
    ok = std::fclose(writer.file) == 0 && ok;
    writer.file = nullptr;
    return ok;
}

bool replayParse(const uint8_t* bytes, size_t size, uint64_t rules, Replay& replay, char* why,
                 size_t whySize) {
    ByteReader r{bytes, size};
    char magic[8];
    for (char& c : magic)
        c = static_cast<char>(r.u8());
    if (r.failed || std::memcmp(magic, kMagic, sizeof magic) != 0)
        return refuse(why, whySize, "it is not a Zorvik replay");
    // Checked before the remaining fields, so a replay of another version is named as such and not
    // called damaged.
    const uint16_t version = r.u16();
    if (version != kReplayVersion) {
        std::snprintf(why, whySize, "it is a replay of version %u; this Zorvik reads version %u", version,
                      kReplayVersion);
        return false;
    }
    const uint16_t headerBytes = r.u16();
    if (r.failed || headerBytes != kReplayHeaderBytes || size < kReplayHeaderBytes + 4u)
        return refuse(why, whySize, "it is damaged: its header is cut short");
    ReplayHeader& h = replay.header;
    h.rulesHash = r.u64();
    h.startFrame = r.i32();
    h.level = r.u8();
    h.teamMode = r.u8();
    h.noMonster = r.u8();
    h.autofire = r.u8();
    h.peers = r.u8();
    h.inputDelay = r.u8();
    for (uint8_t& owner : h.slotOwner)
        owner = r.u8();
    h.online = r.u8();
    h.testBots = r.u8();
    h.frameCount = r.u32();
    h.botLevel = r.u8();
    // Skips the three filler bytes, leaving the reader at byte 48, where the frames begin.
    r.u8();
    r.u16();
    // Computed in 64 bits because a damaged count could wrap in 32: 238609295 frames * 18 would
    // come out as 14. Once the length matches, the count is bounded by the bytes really present,
    // which keeps the allocation below in proportion.
    const uint64_t expected =
        kReplayHeaderBytes + static_cast<uint64_t>(h.frameCount) * kReplayFrameBytes + 4;
    if (expected != size)
        return refuse(why, whySize, "it is damaged: its length does not match its frame count");
    // A second reader fetches the checksum so that the first keeps its place at the frames.
    ByteReader tail{bytes + size - 4, 4};
    if (tail.u32() != crcOf(bytes, size - 4))
        return refuse(why, whySize, "it is damaged: its checksum does not match");
    // Compared only after the checksum, so this reason is given for an intact file and not for a
    // corrupted hash.
    if (h.rulesHash != rules) {
        std::snprintf(why, whySize,
                      "it was recorded with other rules (rules hash %016" PRIx64
                      ", this Zorvik has %016" PRIx64 ")",
                      h.rulesHash, rules);
        return false;
    }
    if (h.level > 7 || h.teamMode > 4 || h.peers < 1 || h.peers > 8 || h.inputDelay > 4 || h.botLevel > 1)
        return refuse(why, whySize, "it is damaged: its options are out of range");
    // On a later failure the replay is left partly filled, so its contents count only when true is
    // returned.
    replay.frames.assign(h.frameCount, FrameInput{});
    for (FrameInput& input : replay.frames)
        if (!readFrame(r, input))
            return refuse(why, whySize, "it is damaged: a frame holds keys that do not exist");
    return true;
}

bool replayRead(const char* path, uint64_t rules, Replay& replay, char* why, size_t whySize) {
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        std::snprintf(why, whySize, "it cannot be opened: %s", std::strerror(errno));
        return false;
    }
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        bytes.insert(bytes.end(), chunk, chunk + n);
        // The limit is 67108864 bytes, about 3.7 million frames. Testing after each chunk means at
        // most one chunk beyond it is ever held.
        if (bytes.size() > (64u << 20)) {
            std::fclose(file);
            return refuse(why, whySize, "it is too large for a replay");
        }
    }
    std::fclose(file);
    // A read error ends the loop just as the end of the file does; the bytes are then too few and
    // the parser's length checks refuse them.
    return replayParse(bytes.data(), bytes.size(), rules, replay, why, whySize);
}
