/* The least work a list job needs, as a yardstick for catalix-run: walk the
 * tree with readdir, stat every file once (relative to its directory) and
 * write one line per file ("path size YYYY/MM/DD HH:MM:SS", local time, the
 * zone looked up once per quarter hour met). With --mp3 it also reads the
 * first 10 KiB and the last 128 bytes of every file, as the MP3 tags need.
 *
 * usage: probe [--mp3] DIR OUTPUT
 */
#define _GNU_SOURCE
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

static int mp3;
static FILE* out;
static char buf[10240 + 128];

/* Local time of `t`, converted once per quarter hour (zones move by
 * quarter hours at most). */
static void local_time(time_t t, struct tm* tm) {
  static time_t bucket = -1;
  static struct tm base;
  if (t / 900 != bucket) {
    bucket = t / 900;
    time_t start = bucket * 900;
    localtime_r(&start, &base);
  }
  *tm = base;
  int rest = (int)(t - bucket * 900);
  tm->tm_min += rest / 60;
  tm->tm_sec += rest % 60;
}

static void walk(char* path, size_t len) {
  DIR* dir = opendir(path);
  if (!dir) return;
  struct dirent* e;
  while ((e = readdir(dir))) {
    if (e->d_name[0] == '.') continue;
    size_t n = strlen(e->d_name);
    if (len + 1 + n >= 4096) continue;
    path[len] = '/';
    memcpy(path + len + 1, e->d_name, n + 1);
    if (e->d_type == DT_DIR) {
      walk(path, len + 1 + n);
      continue;
    }
    struct stat st;
    if (fstatat(dirfd(dir), e->d_name, &st, 0) != 0 || !S_ISREG(st.st_mode)) continue;
    if (mp3) {
      int fd = openat(dirfd(dir), e->d_name, O_RDONLY);
      if (fd >= 0) {
        if (pread(fd, buf, 10240, 0) < 0) perror(path);
        if (st.st_size >= 128 && pread(fd, buf, 128, st.st_size - 128) < 0) perror(path);
        close(fd);
      }
    }
    struct tm tm;
    local_time(st.st_mtime, &tm);
    fprintf(out, "%s %lld %04d/%02d/%02d %02d:%02d:%02d\r\n", path, (long long)st.st_size,
            tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
  }
  closedir(dir);
  path[len] = 0;
}

int main(int argc, char** argv) {
  int i = 1;
  if (argc > 1 && strcmp(argv[1], "--mp3") == 0) mp3 = i = 2;
  if (argc - i != 2) {
    fprintf(stderr, "usage: probe [--mp3] DIR OUTPUT\n");
    return 64;
  }
  out = fopen(argv[i + 1], "w");
  if (!out) return 1;
  static char path[4096];
  snprintf(path, sizeof path, "%s", argv[i]);
  walk(path, strlen(path));
  return fclose(out) == 0 ? 0 : 1;
}
