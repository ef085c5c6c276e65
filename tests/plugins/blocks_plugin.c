/* Test plug-in: decodes "TBK1" files, which carry the two GetPicture blocks
 * verbatim (u32 info length, u32 pixel length, the info block, the pixel
 * block), so tests can hand the host any picture, valid or not. Reports its
 * progress twice. Its name is Shift-JIS ("テスト" + " blocks"). */
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "input/spi_plugin.h"
#include "plugin_info.h"

static const char* const kInfo[4] = {"00IN", "\x83\x65\x83\x58\x83\x67 blocks", "*.tbk", "Test blocks"};

static uint32_t Le32(const unsigned char* p) {
  return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}

SPI_EXPORT int GetPluginInfo(int infono, char* buf, int buflen) { return CopyInfo(kInfo, infono, buf, buflen); }

SPI_EXPORT int IsSupported(const char* filename, uintptr_t dw) {
  (void)filename;
  return memcmp((const void*)dw, "TBK1", 4) == 0;
}

SPI_EXPORT int GetPicture(const char* buf, int32_t len, unsigned int flag, void** pHBInfo, void** pHBm,
                          SPI_PROGRESS progress, intptr_t lData) {
  const unsigned char* p = (const unsigned char*)buf;
  if (flag != 1 || len < 12) return SPI_BROKEN_DATA;
  const uint32_t infoLen = Le32(p + 4), pixelLen = Le32(p + 8);
  if (infoLen == 0 || pixelLen == 0 || infoLen > (uint32_t)len - 12 || pixelLen > (uint32_t)len - 12 - infoLen)
    return SPI_BROKEN_DATA;
  if (progress && progress(0, 1, lData) != 0) return SPI_ABORT;
  *pHBInfo = malloc(infoLen);
  *pHBm = malloc(pixelLen);
  if (!*pHBInfo || !*pHBm) {
    free(*pHBInfo);
    free(*pHBm);
    return SPI_NO_MEMORY;
  }
  memcpy(*pHBInfo, p + 12, infoLen);
  memcpy(*pHBm, p + 12 + infoLen, pixelLen);
  if (progress && progress(1, 1, lData) != 0) return SPI_ABORT;
  return SPI_ALL_RIGHT;
}
