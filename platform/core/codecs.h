// Whether this build has zlib and libpng: packed archive files are inflated
// and PNG images read and written. The browser build has neither (it links
// no system library); it reads a skin archive whose files are all stored as
// they are, with bitmaps in place of the PNG pictures (vfs-pack --web), and
// writes no PNG. Build with -DVELLMARK_ZLIB_PNG=0 for that.
#pragma once

#ifndef VELLMARK_ZLIB_PNG
#define VELLMARK_ZLIB_PNG 1
#endif
