/* A peer for scripts/bench: the CRC-32 of one file with ISA-L's folding kernel, read in the
   same 65,521-byte pieces as sumvane-cli. Prints the value in hexadecimal. */
#include <fcntl.h>
#include <isa-l/crc.h>
#include <stdio.h>
#include <unistd.h>

int main(int argc, char** argv) {
  static unsigned char buffer[65521];
  if (argc != 2) return 2;
  const int fd = open(argv[1], O_RDONLY);
  if (fd < 0) return 1;
  uint32_t crc = 0;
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) crc = crc32_gzip_refl(crc, buffer, (uint64_t)n);
  close(fd);
  if (n < 0) return 1;
  printf("%08x\n", crc);
  return 0;
}
