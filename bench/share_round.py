"""The share round of bench/run: one top folder of the wide tree (10,000 files in 101
folders) seen through a share, where every metadata call is a round trip.

  slowfs 200us, slowfs 1ms  bench/slowfs.c (a FUSE view that waits a fixed time before
                 every metadata call, served on many threads) over the folder
  sshfs          an sshfs mount of the folder over 127.0.0.1, from an sshd of its own
                 (port 2222, keys made here), its caches of names and attributes off, on
                 one SSH connection and on four (max_conns)

On each: `limit`, `find -printf` (a name, size and time a file), `plimit -j 8/16/32/64`,
catalix-run at its default (the read-ahead finds its width) and with `-j 1`, and both
the default run and `plimit -j 32/64` pinned to two cores (`taskset -c 0,1`). Ratios are
medians over the rounds of the ratios within a round: the default run against the best
`plimit -j N` of that round (on all cores, and pinned against pinned), and against
`find -printf`.

Needs root (FUSE mounts, sshd); installs fuse3, libfuse3-dev, sshfs and openssh-server
with apt-get where they are missing (they are for this round alone).
"""
import os
import shutil
import statistics
import subprocess
import sys
import time

import bench_setup
from bench_setup import DATA, TREES

SHARE = os.path.join(DATA, "share")
SLOWFS_C = os.path.join(os.path.dirname(os.path.abspath(__file__)), "slowfs.c")
SSH_PORT = "2222"
PLIMIT_JOBS = (8, 16, 32, 64)
PINNED = ["taskset", "-c", "0,1"]


def ensure_packages():
    """Installs what the round needs and the machine lacks (Debian packages)."""
    wanted = {"fusermount3": "fuse3", "sshfs": "sshfs", "/usr/sbin/sshd": "openssh-server"}
    missing = [pkg for tool, pkg in wanted.items() if not shutil.which(tool)]
    if subprocess.run(["pkg-config", "--exists", "fuse3"]).returncode != 0:
        missing.append("libfuse3-dev")
    if missing:
        subprocess.run(["apt-get", "install", "-y"] + missing, check=True,
                       stdout=subprocess.DEVNULL)


def measure(cmd, env):
    start = time.perf_counter()
    code = subprocess.call(cmd, env=env, stdout=subprocess.DEVNULL)
    wall = time.perf_counter() - start
    if code != 0:
        sys.exit("failed: %s" % " ".join(cmd))
    return wall


class Mounts:
    """The mounts of the round, and the sshd behind sshfs; all undone by close()."""

    def __init__(self):
        self.points, self.sshd = [], None

    @staticmethod
    def point(name):
        """An empty mount point: what an earlier, killed round left there is unmounted."""
        point = os.path.join(SHARE, name)
        os.makedirs(point, exist_ok=True)
        while os.path.ismount(point):
            subprocess.run(["fusermount3", "-u", "-z", point], check=True)
        return point

    def slowfs(self, binary, source, delay_us):
        point = self.point("slow%d" % delay_us)
        subprocess.run([binary, source, point, "-o", "delay_us=%d" % delay_us], check=True)
        self.points.append(point)
        return point

    def sshfs(self, source, conns=1):
        keys = os.path.join(SHARE, "ssh")
        os.makedirs(keys, exist_ok=True)
        host, user = os.path.join(keys, "host"), os.path.join(keys, "user")
        for key in (host, user):
            if not os.path.isfile(key):
                subprocess.run(["ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-f", key],
                               check=True)
        shutil.copy(user + ".pub", os.path.join(keys, "authorized"))
        config = os.path.join(keys, "sshd_config")
        with open(config, "w") as f:
            f.write("ListenAddress 127.0.0.1\nPort %s\nHostKey %s\nPermitRootLogin yes\n"
                    "AuthorizedKeysFile %s\nPasswordAuthentication no\nUsePAM no\n"
                    "Subsystem sftp internal-sftp\nPidFile %s\n"
                    % (SSH_PORT, host, os.path.join(keys, "authorized"),
                       os.path.join(keys, "sshd.pid")))
        if not self.sshd:
            os.makedirs("/run/sshd", exist_ok=True)
            self.sshd = subprocess.Popen(["/usr/sbin/sshd", "-D", "-e", "-f", config],
                                         stderr=subprocess.DEVNULL)
            time.sleep(0.5)
        point = self.point("sshfs%d" % conns)
        # Its caches are off, so every call is a round trip; sshfs then gives a
        # folder a new inode number whenever the kernel has forgotten it, which
        # the run takes for what it is (no change). max_conns opens that many
        # SSH connections.
        subprocess.run(["sshfs", "%s@127.0.0.1:%s" % (os.environ.get("USER", "root"), source),
                        point, "-p", SSH_PORT, "-o", "IdentityFile=" + user,
                        "-o", "StrictHostKeyChecking=no", "-o", "UserKnownHostsFile=/dev/null",
                        "-o", "dir_cache=no", "-o", "attr_timeout=0", "-o", "entry_timeout=0",
                        "-o", "negative_timeout=0", "-o", "max_conns=%d" % conns],
                       check=True, stderr=subprocess.DEVNULL)
        self.points.append(point)
        return point

    def close(self):
        for point in reversed(self.points):
            subprocess.run(["fusermount3", "-u", "-z", point])
        if self.sshd:
            self.sshd.terminate()
            self.sshd.wait()


def share_jobs(point, tool, limit, plimit, wide_cxl, env):
    """(name, command, environment) of every command of the round over `point`."""
    job_env = dict(env, CATALIX_DRIVES="T=%s;O=%s" % (point, os.path.join(SHARE, "out")))
    jobs = [("limit", [limit, point], env),
            ("find -printf", ["find", point, "-printf", "%p %s %T@\n"], env)]
    jobs += [("plimit -j %d" % j, [plimit, "-j", str(j), point], env) for j in PLIMIT_JOBS]
    jobs += [("catalix", [tool, "--quiet", wide_cxl], job_env),
             ("catalix -j 1", [tool, "--quiet", "-j", "1", wide_cxl], job_env),
             ("2 cores: catalix", PINNED + [tool, "--quiet", wide_cxl], job_env)]
    jobs += [("2 cores: plimit -j %d" % j, PINNED + [plimit, "-j", str(j), point], env)
             for j in (32, 64)]
    return jobs


def report(title, jobs, times):
    print(title)
    for name, *_ in jobs:
        walls = times[name]
        print("  %-22s %8.3f s  (%.3f - %.3f)" % (name, statistics.median(walls), min(walls),
                                                  max(walls)))

    def ratio(name, floors, target):
        per_round = [times[name][r] / min(times[f][r] for f in floors)
                     for r in range(len(times[name]))]
        print("  %-22s / %-26s %5.2f  (%4.2f - %4.2f)  target <= %s" % (
            name, " or ".join(floors) if len(floors) == 1 else "best of " + ", ".join(
                f.split()[-1] for f in floors), statistics.median(per_round), min(per_round),
            max(per_round), target))

    plimits = ["plimit -j %d" % j for j in PLIMIT_JOBS]
    ratio("catalix", plimits, "1.3")
    ratio("2 cores: catalix", ["2 cores: plimit -j %d" % j for j in (32, 64)], "1.3")
    ratio("catalix", ["find -printf"], "0.3")
    ratio("catalix -j 1", ["limit"], "-")
    print()


def run(rounds, tool, limit, plimit, env):
    """Times the round `rounds` times over each mount, in turn within a round."""
    ensure_packages()
    os.makedirs(os.path.join(SHARE, "out"), exist_ok=True)
    slowfs = os.path.join(DATA, "slowfs")
    cflags = subprocess.run(["pkg-config", "--cflags", "--libs", "fuse3"], check=True,
                            capture_output=True, text=True).stdout.split()
    subprocess.run(["cc", "-O2", "-o", slowfs, SLOWFS_C] + cflags, check=True)
    wide = os.path.join(TREES, "wide")
    source = os.path.join(wide, sorted(os.listdir(wide))[0])
    mounts = Mounts()
    try:
        for title, point in (("slowfs, 200 us a call", mounts.slowfs(slowfs, source, 200)),
                             ("slowfs, 1 ms a call", mounts.slowfs(slowfs, source, 1000)),
                             ("sshfs over 127.0.0.1", mounts.sshfs(source)),
                             ("sshfs over 127.0.0.1, 4 SSH connections", mounts.sshfs(source, 4))):
            jobs = share_jobs(point, tool, limit, plimit, bench_setup.WIDE_CXL, env)
            measure(jobs[2][1], jobs[2][2])  # the server and the binaries warm
            times = {name: [] for name, *_ in jobs}
            for _ in range(rounds):
                for name, cmd, job_env in jobs:
                    times[name].append(measure(cmd, job_env))
            report("share round, %s (%s), %d rounds" % (title, source, rounds), jobs, times)
    finally:
        mounts.close()
