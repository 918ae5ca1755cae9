// Finds the player's ball in a raw 8-bit RGB shot: prints "x y", the middle of the
// orange of its stripes (the loose orange balls are darker), or nothing when too
// little of it is in sight. A shell loop over the pixels takes seconds a shot on a
// busy machine, while the ball stays at rest only until the first throw.
// Usage: find_ball <shot> <width> <height>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
  if (argc != 4) {
    fprintf(stderr, "usage: find_ball <shot> <width> <height>\n");
    return 2;
  }
  const long width = atol(argv[2]), height = atol(argv[3]);
  FILE* shot = fopen(argv[1], "rb");
  if (!shot || width <= 0 || height <= 0) return 2;
  long n = 0;
  double sumX = 0.0, sumY = 0.0;
  unsigned char pixel[3];
  for (long i = 0; i < width * height && fread(pixel, 1, 3, shot) == 3; i++) {
    const int r = pixel[0], g = pixel[1], b = pixel[2];
    if (r > 185 && b < 75 && g > 0.53 * r && g < 0.66 * r) {
      n++;
      sumX += (double)(i % width);
      sumY += (double)(i / width);
    }
  }
  fclose(shot);
  // A few stripes' worth: the charge badge in the ball's middle hides the rest.
  if (n >= 32) printf("%d %d\n", (int)(sumX / n), (int)(sumY / n));
  return 0;
}
