/* A peer for scripts/bench: the block of every file named in a list (one path a line, from the
   file given or standard input), read by THREADS threads that take the next name from one
   counter: open, 65,521-byte reads through ISA-L's folding kernel, close. With "own-table"
   each thread first takes a table of open files of its own, so that its opens and closes do
   not meet the others' at the table's lock. The blocks are printed in the list's order at the
   end. No sorting, no existence test; a file that cannot be read shows 0.

   Usage: isal_threads_reader THREADS shared-table|own-table [LIST] */
#define _GNU_SOURCE
#include <fcntl.h>
#include <isa-l/crc.h>
#include <pthread.h>
#include <sched.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

struct work {
  char** names;
  uint32_t* crcs;
  size_t count;
  atomic_size_t next;
  int own_table;
  atomic_int failed;
};

static void* reader(void* argument) {
  struct work* work = argument;
  unsigned char* buffer = malloc(65521);
  if (!buffer || (work->own_table && unshare(CLONE_FILES) != 0)) {
    atomic_store(&work->failed, 2);
    free(buffer);
    return NULL;
  }
  for (size_t i; (i = atomic_fetch_add(&work->next, 1)) < work->count;) {
    uint32_t crc = 0;
    const int fd = open(work->names[i], O_RDONLY);
    ssize_t n = -1;
    if (fd >= 0) {
      while ((n = read(fd, buffer, 65521)) > 0) crc = crc32_gzip_refl(crc, buffer, (uint64_t)n);
      close(fd);
    }
    if (n < 0) {
      crc = 0;
      atomic_store(&work->failed, 1);
    }
    work->crcs[i] = crc;
  }
  free(buffer);
  return NULL;
}

static int read_list(FILE* list, struct work* work) {
  size_t capacity = 1024;
  work->names = malloc(capacity * sizeof *work->names);
  char* line = NULL;
  size_t size = 0;
  ssize_t length;
  while (work->names && (length = getline(&line, &size, list)) > 0) {
    if (line[length - 1] == '\n') line[length - 1] = '\0';
    if (work->count == capacity) {
      capacity *= 2;
      work->names = realloc(work->names, capacity * sizeof *work->names);
      if (!work->names) break;
    }
    work->names[work->count++] = strdup(line);
  }
  free(line);
  work->crcs = calloc(work->count + 1, sizeof *work->crcs);
  return work->names && work->crcs ? 0 : -1;
}

int main(int argc, char** argv) {
  if (argc < 3 || atoi(argv[1]) < 1) {
    fprintf(stderr, "usage: %s THREADS shared-table|own-table [LIST]\n", argv[0]);
    return 2;
  }
  static struct work work;
  work.own_table = strcmp(argv[2], "own-table") == 0;
  FILE* list = argc > 3 ? fopen(argv[3], "r") : stdin;
  if (!list || read_list(list, &work) != 0) return 2;
  const int threads = atoi(argv[1]);
  pthread_t* ids = calloc((size_t)threads, sizeof *ids);
  int started = 0;
  while (ids && started < threads && pthread_create(&ids[started], NULL, reader, &work) == 0)
    ++started;
  for (int i = 0; i < started; ++i) pthread_join(ids[i], NULL);
  if (started == 0 || atomic_load(&work.failed) == 2) return 2;
  for (size_t i = 0; i < work.count; ++i) {
    const char* slash = strrchr(work.names[i], '/');
    printf("[%s]\n%u={LOCALVERSION?}\n\n", slash ? slash + 1 : work.names[i], work.crcs[i]);
  }
  return atomic_load(&work.failed);
}
