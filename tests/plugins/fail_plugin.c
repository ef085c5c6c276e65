/* Test plug-in that claims every file and decodes none, leaving in the block
 * handles pointers the host must not free after a failure. Built three times:
 * as a decoder (AllFail), as an export filter with another API version
 * (Export), and without GetPluginInfo (NoInfo, NO_PLUGIN_INFO); the host must
 * load only the first. */
#include <stdint.h>

#include "input/spi_plugin.h"

#ifndef NO_PLUGIN_INFO
#include "plugin_info.h"

static const char* const kInfo[4] = {API_VERSION, "claims all, decodes none", MASK, FORMAT_NAME};

SPI_EXPORT int GetPluginInfo(int infono, char* buf, int buflen) { return CopyInfo(kInfo, infono, buf, buflen); }
#endif

SPI_EXPORT int IsSupported(const char* filename, uintptr_t dw) {
  (void)filename, (void)dw;
  return 1;
}

SPI_EXPORT int GetPicture(const char* buf, int32_t len, unsigned int flag, void** pHBInfo, void** pHBm,
                          SPI_PROGRESS progress, intptr_t lData) {
  static char notABlock[1];
  (void)buf, (void)len, (void)flag, (void)progress, (void)lData;
  *pHBInfo = notABlock;
  *pHBm = notABlock;
  return SPI_BROKEN_DATA;
}
