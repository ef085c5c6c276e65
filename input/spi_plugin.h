/*
 * Pixvane image decoder plug-ins ("00IN" import filters).
 *
 * A plug-in is a native shared library whose file name ends in ".SPI" (any
 * case), placed in Pixvane's start folder; hidden files (names beginning with
 * a dot) are not loaded. It exports the three functions below with C linkage
 * (build with default symbol visibility, or mark them SPI_EXPORT). Pixvane
 * calls them one call at a time, though not always from the same thread (the
 * command-line converter decodes on several).
 *
 *   GetPluginInfo(infono, buf, buflen)
 *     Copies information string number infono into buf as a zero-terminated
 *     string of at most buflen bytes (Pixvane passes a 256-byte buffer and 255):
 *       0  API version, exactly "00IN"; any other value (an export filter's
 *          "00AM", say) makes Pixvane unload the library at once
 *       1  plug-in name and copyright
 *       2  file mask, for example "*.mag" (several masks separated by ';');
 *          Pixvane shows it upper-cased and matches it ignoring case
 *       3  format name, for example "MAG file"
 *     Strings are UTF-8; bytes that are not valid UTF-8 are read as Shift-JIS.
 *     The return value is ignored.
 *
 *   IsSupported(filename, dw)
 *     filename is NULL; dw is the address of the whole file in memory (not a
 *     file handle, and not only its first bytes). At least 2048 bytes are
 *     readable there: a shorter file is followed by zero bytes. Returns
 *     non-zero when the plug-in decodes the data.
 *
 *   GetPicture(buf, len, flag, pHBInfo, pHBm, progress, lData)
 *     Decodes len bytes at buf (flag is 1: the data is in memory). On success
 *     returns SPI_ALL_RIGHT (0) and stores two blocks that the plug-in allocates
 *     with the C library's malloc and Pixvane releases with free (ownership
 *     passes to Pixvane with the return):
 *       *pHBInfo  a 40-byte little-endian BITMAPINFOHEADER (or a larger header
 *                 whose first field says its size) followed by its colour table:
 *                 biClrUsed entries, or 2^biBitCount when it is 0, for 1, 4 and
 *                 8 bits; three colour masks with BI_BITFIELDS (16, 32 bits);
 *       *pHBm     the pixel rows that header describes, each padded to 4 bytes,
 *                 bottom-up for a positive biHeight and top-down for a negative
 *                 one. Uncompressed (BI_RGB or BI_BITFIELDS) 1, 4, 8, 16, 24 or
 *                 32 bits per pixel.
 *     Pixvane checks every size in the header against the allocated size of
 *     the blocks and treats blocks that are too small as a failed decode.
 *     Pictures of 1, 4 and 8 bits keep their depth and colour table in
 *     Pixvane; 16, 24 and 32-bit pictures become 24 bits.
 *     progress may be called with (done, total, lData) while decoding; it
 *     returns 0 to go on. lData is a pointer-sized value to pass back unchanged.
 *     Any other return value of GetPicture means failure: the blocks are then
 *     not read or freed, and the data is offered to the next plug-in.
 *
 * The entry points "GetPictureInfo" and "GetPreview" of other hosts are not
 * called by Pixvane and need not be exported.
 */
#ifndef PIXVANE_SPI_PLUGIN_H
#define PIXVANE_SPI_PLUGIN_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define SPI_ALL_RIGHT 0
#define SPI_NOT_SUPPORTED (-1)
#define SPI_ABORT 1
#define SPI_UNKNOWN_FORMAT 2
#define SPI_BROKEN_DATA 3
#define SPI_NO_MEMORY 4

#define SPI_EXPORT __attribute__((visibility("default")))

typedef int (*SPI_PROGRESS)(int nNum, int nDenom, intptr_t lData);

typedef int (*SPI_GetPluginInfo)(int infono, char* buf, int buflen);
typedef int (*SPI_IsSupported)(const char* filename, uintptr_t dw);
typedef int (*SPI_GetPicture)(const char* buf, int32_t len, unsigned int flag, void** pHBInfo,
                              void** pHBm, SPI_PROGRESS progress, intptr_t lData);

#ifdef __cplusplus
}
#endif

#endif /* PIXVANE_SPI_PLUGIN_H */
