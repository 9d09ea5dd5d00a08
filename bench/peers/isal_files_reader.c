/* A peer for scripts/bench: the block of every file named, one file after another on one
   thread, the least a C program needs: open, 65,521-byte reads through ISA-L's folding kernel,
   close, print the block. No sorting, no existence test; a file that cannot be read shows 0. */
#include <fcntl.h>
#include <isa-l/crc.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

int main(int argc, char** argv) {
  static unsigned char buffer[65521];
  int status = 0;
  for (int i = 1; i < argc; ++i) {
    uint32_t crc = 0;
    const int fd = open(argv[i], O_RDONLY);
    ssize_t n = -1;
    if (fd >= 0) {
      while ((n = read(fd, buffer, sizeof buffer)) > 0)
        crc = crc32_gzip_refl(crc, buffer, (uint64_t)n);
      close(fd);
    }
    if (n < 0) {
      crc = 0;
      status = 1;
    }
    const char* slash = strrchr(argv[i], '/');
    printf("[%s]\n%u={LOCALVERSION?}\n\n", slash ? slash + 1 : argv[i], crc);
  }
  return status;
}
