/* The information strings every test plug-in answers GetPluginInfo with. */
#ifndef PIXVANE_TEST_PLUGIN_INFO_H
#define PIXVANE_TEST_PLUGIN_INFO_H

#include <string.h>

static int CopyInfo(const char* const info[4], int infono, char* buf, int buflen) {
  if (infono < 0 || infono > 3 || buflen <= 0) return 0;
  strncpy(buf, info[infono], (size_t)buflen);
  buf[buflen - 1] = '\0';
  return (int)strlen(buf);
}

#endif
