// The stb code the engine calls, for the web build only: natively Debian's libstb holds the same implementations.
// Reading pictures (textures), writing PNGs (screenshots), font outlines and the glyph atlas's packer.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>
