/* A peer for scripts/bench: the CRC-32 of one file with zlib's crc32, read in the same
   65,521-byte pieces as sumvane-cli. Prints the value in hexadecimal. */
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>
#include <zlib.h>

int main(int argc, char** argv) {
  static unsigned char buffer[65521];
  if (argc != 2) return 2;
  const int fd = open(argv[1], O_RDONLY);
  if (fd < 0) return 1;
  uLong crc = crc32(0, Z_NULL, 0);
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) crc = crc32(crc, buffer, (uInt)n);
  close(fd);
  if (n < 0) return 1;
  printf("%08lx\n", crc);
  return 0;
}
