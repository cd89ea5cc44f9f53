// File checks for the asset tests: header readers written from the formats' own rules.
#include "tests/art/file_checks.h"

#include <fstream>
#include <iterator>

namespace art_test {

// Reads asset files and measures them for the tests by two routes. pngHeader, wavHeader and
// mp3Frames work on bytes already in memory, usually from readBytes, and return a struct whose ok
// stays false unless the checks pass; other fields may be filled even then. loadPng leaves
// decoding to cairo, and greyGrid and coverage read the pixels of the surface it gives. The byte
// helpers be32, le32 and le16 do not check bounds, so a reader tests the length before it calls
// them.
std::string assetPath(const std::string& name) { return std::string(PT_ASSET_DIR) + "/" + name; }

std::vector<uint8_t> readBytes(const std::string& path) {
    // A file that cannot be opened gives an empty vector rather than an error, and the header
    // readers then report ok as false.
    std::ifstream f(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

namespace {

uint32_t be32(const std::vector<uint8_t>& b, size_t at) {
    return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | b[at + 3];
}
uint32_t le32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | (uint32_t(b[at + 1]) << 8) | (uint32_t(b[at + 2]) << 16) |
           (uint32_t(b[at + 3]) << 24);
}
uint16_t le16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | (b[at + 1] << 8)); }

}  // namespace

PngInfo pngHeader(const std::vector<uint8_t>& b) {
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    PngInfo info;
    // 33 bytes hold the signature (8) and the whole IHDR chunk: length 4, type 4, data 13,
    // checksum 4. That puts the type at 12, the width at 16 and the height at 20.
    if (b.size() < 33) return info;
    for (int i = 0; i < 8; ++i) {
        if (b[i] != sig[i]) return info;
    }
    if (std::string(b.begin() + 12, b.begin() + 16) != "IHDR") return info;
    info.width = static_cast<int>(be32(b, 16));
    info.height = static_cast<int>(be32(b, 20));
    info.ok = info.width > 0 && info.height > 0;
    return info;
}

Surface loadPng(const std::string& path) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    // Cairo hands back an error surface, not null, when reading fails, so the status is the only
    // sign, and that surface is still given back to cairo.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    return Surface(s);
}

std::vector<double> greyGrid(cairo_surface_t* s, int grid) {
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    std::vector<double> out;
    for (int j = 0; j < grid; ++j) {
        for (int i = 0; i < grid; ++i) {
            // Takes the one pixel at the middle of each cell, without averaging: with a grid of 24
            // and a width of 48, i = 0 reads column 1 and i = 23 reads column 47.
            const int x = (2 * i + 1) * w / (2 * grid), y = (2 * j + 1) * h / (2 * grid);
            const uint32_t p = reinterpret_cast<const uint32_t*>(data + y * stride)[x];
            // Premultiplied ARGB over white.
            const double a = ((p >> 24) & 0xff) / 255.0;
            // The colour is already scaled by alpha, so only the uncovered share of white is
            // added: a clear pixel comes out 255, an opaque black one 0.
            const double r = ((p >> 16) & 0xff) + 255.0 * (1 - a);
            const double g = ((p >> 8) & 0xff) + 255.0 * (1 - a);
            const double bl = (p & 0xff) + 255.0 * (1 - a);
            out.push_back(0.299 * r + 0.587 * g + 0.114 * bl);
        }
    }
    return out;
}

double coverage(cairo_surface_t* s) {
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    long visible = 0;
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        // A pixel of alpha 1 counts as much as an opaque one, so soft edges count in full.
        for (int x = 0; x < w; ++x) visible += (row[x] >> 24) != 0 ? 1 : 0;
    }
    return double(visible) / (double(w) * h);
}

WavInfo wavHeader(const std::vector<uint8_t>& b) {
    WavInfo info;
    if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
        return info;
    }
    size_t at = 12;
    uint32_t dataBytes = 0;
    bool fmt = false, data = false;
    // Walks chunk by chunk from the end of the 12-byte RIFF header, so chunks other than "fmt "
    // and "data" are stepped over wherever they stand.
    while (at + 8 <= b.size()) {
        const std::string id(b.begin() + at, b.begin() + at + 4);
        const uint32_t len = le32(b, at + 4);
        if (id == "fmt " && at + 8 + 16 <= b.size()) {
            if (le16(b, at + 8) != 1) return info;  // PCM only
            info.channels = le16(b, at + 10);
            info.sampleRate = static_cast<int>(le32(b, at + 12));
            info.bits = le16(b, at + 22);
            fmt = true;
        } else if (id == "data") {
            dataBytes = len;
            // A data chunk that claims more bytes than the file holds leaves this false, and the
            // file is refused below.
            data = at + 8 + len <= b.size();
        }
        // RIFF chunks are padded to an even length: one of 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + len + (len & 1);
    }
    if (!fmt || !data || info.channels <= 0 || info.sampleRate <= 0 || info.bits <= 0) return info;
    // Two channels of 16 bits at 44100 take 176400 bytes a second, so 352800 bytes give 2 seconds.
    info.seconds = double(dataBytes) / (info.channels * (info.bits / 8) * double(info.sampleRate));
    info.ok = dataBytes > 0;
    return info;
}

Mp3Info mp3Frames(const std::vector<uint8_t>& b) {
    Mp3Info info;
    size_t at = 0;
    if (b.size() > 10 && b[0] == 'I' && b[1] == 'D' && b[2] == '3') {
        // An ID3v2 size keeps seven bits in each byte: 0, 0, 2, 1 means 257, so with the 10-byte
        // header the frames start at 267.
        at = 10 + ((b[6] & 0x7f) << 21 | (b[7] & 0x7f) << 14 | (b[8] & 0x7f) << 7 | (b[9] & 0x7f));
    }
    // MPEG-1 and MPEG-2 layer III only: what lame writes.
    static const int kbps1[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static const int kbps2[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
    static const int rates1[3] = {44100, 48000, 32000};
    double seconds = 0.0;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xff || (b[at + 1] & 0xe0) != 0xe0) break;
        const int version = (b[at + 1] >> 3) & 3;  // 3: MPEG-1, 2: MPEG-2
        const int layer = (b[at + 1] >> 1) & 3;    // 1: layer III
        const int br = (b[at + 2] >> 4) & 0xf, sr = (b[at + 2] >> 2) & 3, pad = (b[at + 2] >> 1) & 1;
        // Bitrate index 0 (free format) and 15, like sample rate index 3, give no usable frame
        // length, so the walk stops there.
        if (layer != 1 || (version != 3 && version != 2) || br == 0 || br == 15 || sr == 3) break;
        const bool mpeg1 = version == 3;
        const int rate = mpeg1 ? rates1[sr] : rates1[sr] / 2;
        const int kbps = mpeg1 ? kbps1[br] : kbps2[br];
        const int samples = mpeg1 ? 1152 : 576;
        // Whole-number division truncates as the format requires: MPEG-1 at 128 kbit/s and 44100
        // Hz gives 144 * 128000 / 44100 = 417 bytes, or 418 with padding.
        const size_t len = static_cast<size_t>(samples / 8 * kbps * 1000 / rate + pad);
        // A frame cut short by the end of the file is not counted, and `at` stays at its start for
        // the check after the loop.
        if (len < 4 || at + len > b.size()) break;
        info.sampleRate = rate;
        ++info.frames;
        // Summed frame by frame, so the length stays right if the rate changes midway;
        // info.sampleRate keeps the last frame's.
        seconds += double(samples) / rate;
        at += len;
    }
    info.seconds = seconds;
    // A valid file is frames to its end (an ID3v1 tag of 128 bytes may follow).
    info.ok = info.frames > 0 && (at == b.size() || (b.size() - at == 128 && b[at] == 'T'));
    return info;
}

}  // namespace art_test
