// vfs-pack: writes a skin archive from a folder.
//   vfs-pack [--stored | --packed | --web] FOLDER ARCHIVE
// By default a file is packed with zlib when that makes it smaller. --web
// writes the browser build's archive: every file stored, PNG pictures as
// bitmaps of the same pixels.
#include <cstdio>
#include <string>

#include "tools/skin/archive_writer.h"
#include "tools/skin/web_skin.h"

int main(int argc, char** argv) {
    using namespace vellmark::tools;
    Packing packing = Packing::Auto;
    bool web = false;
    int arg = 1;
    if (arg < argc && std::string(argv[arg]) == "--stored")
        packing = Packing::Stored, ++arg;
    else if (arg < argc && std::string(argv[arg]) == "--packed")
        packing = Packing::Packed, ++arg;
    else if (arg < argc && std::string(argv[arg]) == "--web")
        packing = Packing::Stored, web = true, ++arg;
    if (argc - arg != 2) {
        std::fprintf(stderr, "usage: vfs-pack [--stored | --packed | --web] FOLDER ARCHIVE\n");
        return 2;
    }
    ArchiveEntry root;
    std::string error;
    std::vector<std::uint8_t> bytes;
    if (!readFolder(argv[arg], root, error) || (web && !bitmapsForPngs(root, error)) ||
        !writeArchive(root, packing, bytes, error)) {
        std::fprintf(stderr, "vfs-pack: %s\n", error.c_str());
        return 1;
    }
    if (!writeFile(argv[arg + 1], bytes)) {
        std::fprintf(stderr, "vfs-pack: cannot write %s\n", argv[arg + 1]);
        return 1;
    }
    return 0;
}
