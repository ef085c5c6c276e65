/* Times how long after a command (a key press or a click sent by xdotool)
   a small square of the screen settles on new content.
   usage: screen_change_timer X Y SIZE SETTLE_MS command [args...]
   Prints "first_ms last_ms": the first change of the square and the last
   change before it stayed still for SETTLE_MS. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

static double NowMs(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static int Grab(xcb_connection_t* c, xcb_window_t root, int x, int y, int size, uint8_t* out, int bytes) {
  xcb_get_image_reply_t* r = xcb_get_image_reply(
      c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root, x, y, size, size, ~0u), NULL);
  if (!r) return 0;
  int n = xcb_get_image_data_length(r);
  memcpy(out, xcb_get_image_data(r), n < bytes ? n : bytes);
  free(r);
  return 1;
}

int main(int argc, char** argv) {
  if (argc < 6) {
    fprintf(stderr, "usage: %s X Y SIZE SETTLE_MS command...\n", argv[0]);
    return 2;
  }
  int x = atoi(argv[1]), y = atoi(argv[2]), size = atoi(argv[3]);
  double settle = atof(argv[4]);
  xcb_connection_t* c = xcb_connect(NULL, NULL);
  if (xcb_connection_has_error(c)) return 1;
  xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  int bytes = size * size * 4;
  uint8_t *before = malloc(bytes), *now = malloc(bytes), *last = malloc(bytes);
  if (!Grab(c, root, x, y, size, before, bytes)) return 1;
  memcpy(last, before, bytes);
  double start = NowMs();
  pid_t child = fork();
  if (child == 0) {
    execvp(argv[5], argv + 5);
    _exit(127);
  }
  double first = -1, lastChange = -1;
  for (;;) {
    if (!Grab(c, root, x, y, size, now, bytes)) return 1;
    double t = NowMs() - start;
    if (memcmp(now, last, bytes) != 0) {
      if (first < 0) first = t;
      lastChange = t;
      memcpy(last, now, bytes);
    }
    if (lastChange >= 0 && t - lastChange > settle) break;
    if (t > 10000) break; /* nothing changed: report -1 */
  }
  waitpid(child, NULL, 0);
  printf("%.1f %.1f\n", first, lastChange);
  return 0;
}
