/* Test plug-in, built twice (DualA, dualB): both claim data beginning with
 * "GIF8" and decode it as a 2 x 1 picture of 24 bits in their own colour. Each
 * fails on data whose seventh byte is its FAIL_MARK, so that the host's
 * fall-through to the next plug-in can be seen. */
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "input/spi_plugin.h"
#include "plugin_info.h"

static const char* const kInfo[4] = {"00IN", PLUGIN_NAME, "*.gif", FORMAT_NAME};

SPI_EXPORT int GetPluginInfo(int infono, char* buf, int buflen) { return CopyInfo(kInfo, infono, buf, buflen); }

SPI_EXPORT int IsSupported(const char* filename, uintptr_t dw) {
  (void)filename;
  return memcmp((const void*)dw, "GIF8", 4) == 0;
}

SPI_EXPORT int GetPicture(const char* buf, int32_t len, unsigned int flag, void** pHBInfo, void** pHBm,
                          SPI_PROGRESS progress, intptr_t lData) {
  (void)flag, (void)progress, (void)lData;
  if (len < 7 || buf[6] == FAIL_MARK) return SPI_BROKEN_DATA;
  unsigned char* info = calloc(1, 40);
  unsigned char* pixels = calloc(1, 8);
  if (!info || !pixels) {
    free(info);
    free(pixels);
    return SPI_NO_MEMORY;
  }
  info[0] = 40;  /* biSize */
  info[4] = 2;   /* biWidth */
  info[8] = 1;   /* biHeight */
  info[12] = 1;  /* biPlanes */
  info[14] = 24; /* biBitCount */
  const unsigned char bgr[3] = COLOUR_BGR;
  memcpy(pixels, bgr, 3);
  memcpy(pixels + 3, bgr, 3);
  *pHBInfo = info;
  *pHBm = pixels;
  return SPI_ALL_RIGHT;
}
