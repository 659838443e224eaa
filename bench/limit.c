/* The floor of a listing: the least work any tool must do to list a tree.
 *
 *   limit [-m] DIR
 *
 * Walks DIR with openat and readdir, one fstatat per entry that is not a
 * folder by its d_type; with -m it also reads the first 10240 and the last
 * 128 bytes of every regular file (what an MP3 play list needs). No sort, no
 * output but the counts, no time conversion. Build: cc -O2 -o limit limit.c
 */
#define _GNU_SOURCE
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

enum { HEAD_BYTES = 10240, TAG_BYTES = 128 };

static int read_media;
static long long files, bytes, tags;

static void read_ends(int dir, const char *name, off_t size) {
  static char buffer[HEAD_BYTES];
  const int fd = openat(dir, name, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  if (pread(fd, buffer, HEAD_BYTES, 0) < 0) perror(name);
  if (size >= TAG_BYTES && pread(fd, buffer, TAG_BYTES, size - TAG_BYTES) == TAG_BYTES &&
      memcmp(buffer, "TAG", 3) == 0)
    ++tags;
  close(fd);
}

static void walk(int fd) {
  DIR *dir = fdopendir(fd);
  if (!dir) {
    close(fd);
    return;
  }
  struct dirent *entry;
  while ((entry = readdir(dir)) != NULL) {
    if (entry->d_name[0] == '.') continue;
    if (entry->d_type == DT_DIR) {
      const int sub = openat(dirfd(dir), entry->d_name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (sub >= 0) walk(sub);
      continue;
    }
    struct stat st;
    if (fstatat(dirfd(dir), entry->d_name, &st, 0) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      const int sub = openat(dirfd(dir), entry->d_name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (sub >= 0) walk(sub);
    } else if (S_ISREG(st.st_mode)) {
      ++files;
      bytes += st.st_size;
      if (read_media) read_ends(dirfd(dir), entry->d_name, st.st_size);
    }
  }
  closedir(dir);
}

int main(int argc, char **argv) {
  int arg = 1;
  if (arg < argc && strcmp(argv[arg], "-m") == 0) {
    read_media = 1;
    ++arg;
  }
  if (arg + 1 != argc) {
    fprintf(stderr, "usage: limit [-m] DIR\n");
    return 64;
  }
  const int fd = open(argv[arg], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    fprintf(stderr, "limit: %s: %s\n", argv[arg], strerror(errno));
    return 1;
  }
  walk(fd);
  if (read_media)
    printf("%lld files, %lld bytes, %lld with a tag\n", files, bytes, tags);
  else
    printf("%lld files, %lld bytes\n", files, bytes);
  return 0;
}
