/*
 * Builds a folder of hostile entries and the sorted rows a scan of it must print. Entries that are
 * not regular files, or whose names are not listed, are made first and add no row. Listed regular
 * files are then written through a helper that also records each row. The sparse files and the
 * link get rows worked out by hand.
 */
#include "tests/hostile/HostileFolder.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "posix/Descriptor.h"
#include "tests/support/ImageBytes.h"
#include "tests/support/ScanLines.h"

namespace {

// 3 × 1024 × 1024 × 1024 bytes, more than a signed 32-bit count can hold.
constexpr std::int64_t kThreeGiB = 3221225472;
// Bytes of a name before its ".jpg": 254 byte values go into two pieces.
constexpr std::size_t kPieceSize = 127;

// Binding from inside the folder keeps the relative name short enough for sun_path; the descriptor
// closes on return, but the socket's entry stays in the folder.
void MakeSocket(const TempFolder& folder, const char* name) {
    WorkingDirectory inside(folder.Path());
    const Descriptor socket(::socket(AF_UNIX, SOCK_STREAM, 0));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", name);
    if (::bind(socket.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        throw std::runtime_error("bind a socket");
    }
}

// A file of 3 GiB whose only written bytes are a bitmap's header.
void MakeSparseBitmap(const TempFolder& folder, const char* name) {
    const std::string path = folder.Write(name, Bitmap(40, 640, 480));
    // Growing the file by truncate writes no data, so it stays sparse and its size, the one in its
    // row, is exactly kThreeGiB.
    if (::truncate(path.c_str(), kThreeGiB) != 0) {
        throw std::runtime_error("grow a sparse file");
    }
}

// A JFIF start, a hole of 3 GiB, then a frame header and the start of scan:
// the marker walk has to pass the whole hole to find the dimensions. Returns
// the file's size.
std::int64_t MakeSparseJpeg(const TempFolder& folder, const char* name) {
    const std::string path = folder.Write(name, Bytes{}.Add(Jpeg::Soi()).Add(Jpeg::Jfif(1, 2)));
    const Bytes tail = Bytes{}.Add(Jpeg::Frame(0xC0, 48, 64)).Add(Jpeg::Sos());
    const Descriptor file(::open(path.c_str(), O_WRONLY | O_CLOEXEC));
    if (!file.IsOpen() || ::pwrite(file.Get(), tail.data(), tail.size(), kThreeGiB) !=
                              static_cast<ssize_t>(tail.size())) {
        throw std::runtime_error("write a sparse JPEG");
    }
    // The file ends where the tail, written at offset kThreeGiB, ends.
    return kThreeGiB + static_cast<std::int64_t>(tail.size());
}

}  // namespace

std::vector<std::string> EveryByteNames() {
    std::string bytes;
    for (int byte = 0x01; byte <= 0xFF; ++byte) {
        if (byte != '/') {
            bytes += static_cast<char>(byte);
        }
    }
    std::vector<std::string> names;
    // The 254 bytes fall into two names of 131 bytes each, starting with 0x01 and 0x81; "." falls
    // inside the first piece, so neither name begins with it.
    for (std::size_t start = 0; start < bytes.size(); start += kPieceSize) {
        names.push_back(bytes.substr(start, kPieceSize) + ".jpg");
    }
    return names;
}

std::vector<std::string> BuildHostileFolder(const TempFolder& folder) {
    std::vector<std::string> lines;
    // Writes a listed regular file and records its row with the content's own size.
    const auto listed = [&](std::string_view name, const Bytes& content, std::int32_t width,
                            std::int32_t height, std::string_view detail) {
        folder.Write(name, content);
        lines.push_back(
            RowLine(name, static_cast<std::int64_t>(content.size()), width, height, detail));
    };

    // None of these entries adds a row.
    folder.Fifo("a.jpg");
    MakeSocket(folder, "s.gif");
    folder.Link("/dev/zero", "z.bmp");
    // l1.jpg and l2.jpg point at each other, so no lookup through them can end.
    folder.Link("l2.jpg", "l1.jpg");
    folder.Link("l1.jpg", "l2.jpg");
    folder.Link("nowhere", "d.gif");
    folder.Folder("d.jpg");
    folder.Write("d.jpg/inner.gif", Gif("GIF89a", 1, 1));
    folder.Write(".hidden.jpg", Bitmap(40, 1, 1));
    folder.Write("notes.txt", Gif("GIF89a", 1, 1));

    MakeSparseBitmap(folder, "big.bmp");
    lines.push_back(RowLine("big.bmp", kThreeGiB, 640, 480, "BMP(Windows3)"));
    lines.push_back(
        RowLine("big.jpg", MakeSparseJpeg(folder, "big.jpg"), 64, 48, "JPEG(JFIF0102)"));
    listed("empty.gif", Bytes{}, 0, 0, "");
    listed("text.gif", Bytes{}.Text("hello"), 0, 0, "");
    // The negative height is expected back unchanged in the row.
    listed("plain.bmp", Bitmap(40, 640, -480), 640, -480, "BMP(Windows3)");
    listed("-x.jpg", Bitmap(12, 320, 200), 320, 200, "BMP(OS/2)");
    listed("http:a.jpg", Gif("GIF87a", 10, 11), 10, 11, "GIF87a");
    listed("file:b.gif", Jpeg::Small(48, 64, Jpeg::Jfxx(0x10)), 64, 48, "JPEG(JFXX10)");
    for (const std::string& name : EveryByteNames()) {
        listed(name, Jpeg::Small(48, 64), 64, 48, "JPEG(JFIF0102)");
    }
    // 251 bytes plus ".gif" make a name of 255 bytes.
    listed(std::string(251, 'n') + ".gif", Gif("GIF89a", 320, 240), 320, 240, "GIF89a");

    const Bytes target = Gif("GIF89a", 7, 9);
    folder.Write("target.txt", target);
    folder.Link("target.txt", "link.gif");
    // Through the link, the row shows the target's size and dimensions under the link's own name.
    lines.push_back(RowLine("link.gif", static_cast<std::int64_t>(target.size()), 7, 9, "GIF89a"));

    // Scan output is compared after sorting, so the expected rows are sorted the same way.
    std::sort(lines.begin(), lines.end());
    return lines;
}

void ReplaceEntry(int folder, const char* name, Replacement what) {
    ::unlinkat(folder, name, 0);
    if (what == Replacement::Fifo) {
        ::mkfifoat(folder, name, 0644);
    } else if (what == Replacement::DeviceLink) {
        ::symlinkat("/dev/zero", folder, name);
    }
}
